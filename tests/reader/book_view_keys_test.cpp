// Keys, wheel and Tab of the book text views on a sample book.
#include "tests/reader/book_window_fixture.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QWheelEvent>

namespace {

using vlm::test::BookWindows;

class BookViewKeys : public ::testing::Test {
protected:
    void SetUp() override {
        // The largest book: many pages, and decoding goes on while the test runs.
        int largest = 1;
        for (int b = 1; b <= w.app->g_nAllBooks; ++b)
            if (w.app->PartLength(b, 0) > w.app->PartLength(largest, 0)) largest = b;
        OpenBook(largest);
    }
    void OpenBook(int b) {
        book = b;
        view = w.Open(book);
        ASSERT_TRUE(view);
        QApplication::setActiveWindow(w.frame.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.frame.get()));
        view->setFocus();
        view->repaint();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, QWidget* to = nullptr) {
        QTest::keyClick(to ? to : view, key, mods);
        (to ? to : view)->repaint();
    }
    void Wheel(int delta) {
        const QPointF at(view->width() / 2.0, view->height() / 2.0);
        QWheelEvent e(at, view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &e);
        view->repaint();
    }
    int PageStart(int page) const { return static_cast<int>(view->PageIndex().m_aPages[static_cast<std::size_t>(page)].firstChar); }

    BookWindows w;
    int book = 0;
    CStudy* view = nullptr;
};

TEST_F(BookViewKeys, ArrowsKeepASelectionAndEscapeRemovesIt) {
    view->GoTo(0, 10, 0);
    for (int i = 0; i < 4; ++i) Key(Qt::Key_Left, Qt::ShiftModifier);
    const int start = view->m_nSelStart, end = view->m_nSelEnd;
    ASSERT_LT(start, end);
    Key(Qt::Key_Left);
    Key(Qt::Key_Down);
    EXPECT_EQ(view->m_nSelStart, start);
    EXPECT_EQ(view->m_nSelEnd, end);
    Key(Qt::Key_Escape);
    EXPECT_EQ(view->m_nSelStart, view->m_nSelEnd);
    // Delete in a read-only view acts as Escape and changes no text.
    for (int i = 0; i < 2; ++i) Key(Qt::Key_Left, Qt::ShiftModifier);
    const vlm::text::TextBuffer before = view->m_text;
    Key(Qt::Key_Delete);
    EXPECT_EQ(view->m_nSelStart, view->m_nSelEnd);
    EXPECT_EQ(view->m_text, before);
}

TEST_F(BookViewKeys, ControlKeysMoveByTextStartAndPages) {
    const int pages = static_cast<int>(view->PageIndex().m_aPages.size());
    ASSERT_GT(pages, 3);
    // Control+Home with the caret at 0 but the display further down.
    view->GoTo(PageStart(3), 0, 0);
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(view->m_nFirstShown, 0);
    // Control+Page Down shows the next page's start; on the last page it stays.
    view->GoTo(PageStart(1) + 1, PageStart(1) + 1, 0);
    Key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(view->m_nFirstShown, PageStart(2));
    Key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(view->m_nFirstShown, PageStart(1));
    view->GoTo(PageStart(pages - 1), PageStart(pages - 1), 0);
    Key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(view->m_nFirstShown, PageStart(pages - 1));
    // Control+Page Up on the first page shows its start.
    view->GoTo(5, 5, 0);
    Key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(view->m_nFirstShown, 0);
}

TEST_F(BookViewKeys, AWheelNotchScrollsThreeLinesAndHalfANotchOne) {
    struct Case {
        int delta, lines;
    } cases[] = {{-120, 3}, {-60, 1}, {-240, 6}};
    for (const auto& c : cases) {
        view->GoTo(PageStart(2), PageStart(2), 0);
        ASSERT_GT(view->LineCountLaidOut(), c.lines);
        const int expected = view->LineAt(c.lines)->firstChar;
        Wheel(c.delta);
        EXPECT_EQ(view->m_nFirstShown, expected) << c.delta;
    }
    // Back up: the lines before come into view.
    view->GoTo(PageStart(2), PageStart(2), 0);
    const int top = view->m_nFirstShown;
    Wheel(120);
    EXPECT_LT(view->m_nFirstShown, top);
    // At the text start nothing moves.
    view->GoTo(0, 0, 0);
    Wheel(120);
    EXPECT_EQ(view->m_nFirstShown, 0);
}

TEST_F(BookViewKeys, TabWalksThroughTheOpenPanes) {
    OpenBook(w.FindBook([](const _BooksInf& b) { return b.footnoteCount > 0 && b.commentaryCount > 0; }));
    CSplitfrm* f = view->Frame();
    CStudy* commentary = f->View(1);
    CStudy* footnotes = f->View(2);
    ASSERT_FALSE(commentary->PartEmpty() || footnotes->PartEmpty());
    // Closed contents column and no attachments: Shift+Tab from the main text
    // goes to the footnotes, then the commentary.
    if (f->ColumnOpen(f->OuterSplitter(), 1)) f->ToggleContents();
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(footnotes->hasFocus());
    f->ToggleRow(3);
    view->setFocus();
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(commentary->hasFocus());
    // Forwards from the main text: the commentary, whose caret was past its end, gets it at 0.
    commentary->m_nCaretPos = commentary->m_nPartLength + 1;
    view->setFocus();
    Key(Qt::Key_Tab);
    EXPECT_TRUE(commentary->hasFocus());
    EXPECT_EQ(commentary->m_nCaretPos, 0);
    // With every other pane closed Tab stays.
    f->ToggleRow(2);
    view->setFocus();
    Key(Qt::Key_Tab);
    EXPECT_TRUE(view->hasFocus());
}

TEST_F(BookViewKeys, AHeldPageKeyStepsThroughPageLabelsUntilItIsReleased) {
    if (view->FullyDecoded()) GTEST_SKIP() << "decoded before the key came";
    const int pages = static_cast<int>(view->PageIndex().m_aPages.size());
    ASSERT_GT(pages, 10);
    const auto send = [&](QEvent::Type type, bool repeat) {
        QKeyEvent e(type, Qt::Key_PageDown, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(view, &e);
    };
    send(QEvent::KeyPress, false);
    send(QEvent::KeyPress, true);
    EXPECT_TRUE(view->Stepping());
    const int firstStep = view->m_nStepPage;
    // Repeats while stepping are part of it; another key's release is not taken.
    send(QEvent::KeyPress, true);
    QKeyEvent other(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(view, &other);
    EXPECT_TRUE(view->Stepping());
    // However slow the machine, the timer steps on while the key is held.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->m_nStepPage > firstStep + 1; }, 10000))
        << "pages step on a timer while the key is held";
    const int reached = view->m_nStepPage;
    send(QEvent::KeyRelease, false);
    EXPECT_FALSE(view->Stepping());
    view->repaint();
    EXPECT_EQ(view->m_nFirstShown, PageStart(reached));
}

TEST_F(BookViewKeys, DraggingTheThumbNamesThePageAndReleasingShowsItsParagraph) {
    view->GoTo(0, 0, 0);
    QScrollBar* bar = view->ScrollBar();
    EXPECT_EQ(bar->maximum(), view->m_nPartLength - 1) << "the bar counts characters";
    const int target = PageStart(5) + 30;
    bar->setSliderDown(true);
    bar->setSliderPosition(target);
    view->repaint();
    EXPECT_EQ(view->m_nFirstShown, 0) << "the text waits for the release";
    EXPECT_EQ(view->LabelBox(), view->PageLabelAt(target));
    EXPECT_FALSE(view->LabelBox().isEmpty());
    bar->setSliderDown(false);
    view->repaint();
    const int first = view->m_nFirstShown;
    EXPECT_LE(first, target);
    EXPECT_GT(first, 0);
    EXPECT_EQ(view->m_text[static_cast<std::size_t>(first) - 1], u'\n');
    EXPECT_TRUE(view->LabelBox().isEmpty());
}

TEST_F(BookViewKeys, AnEmptyPartPassesTheFocusToThePictureRow) {
    const int plain = w.FindBook([](const _BooksInf& b) { return b.commentaryCount == 0 || b.footnoteCount == 0; });
    ASSERT_GT(plain, 0);
    OpenBook(plain);
    CStudy* empty = view->Frame()->View(w.app->BooksInfOf(plain)->commentaryCount == 0 ? 1 : 2);
    ASSERT_TRUE(empty->PartEmpty());
    empty->setFocus();
    BookWindows::Settle();
    EXPECT_TRUE(view->Frame()->Picture()->hasFocus());
}

}  // namespace

namespace {

// The label box takes the widest label of the view in the page-label style
// (text style 23), so it keeps one size while labels of other lengths run
// through it, and draws in that style's colours.
TEST_F(BookViewKeys, TheLabelBoxIsSizedForEveryLabelInThePageLabelStyle) {
    const QFont font = w.app->StyleObjects.textFonts[23];
    const QFontMetrics metrics(font);
    int widest = 0;
    std::size_t shortest = 0, longest = 0;
    const auto& labels = view->PageIndex().m_aLabels;
    ASSERT_GT(labels.size(), 10u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const int width = metrics.horizontalAdvance(w.app->CodeToUnicode(labels[i]));
        widest = std::max(widest, width);
        if (labels[i].size() < labels[shortest].size()) shortest = i;
        if (labels[i].size() > labels[longest].size()) longest = i;
    }
    ASSERT_LT(labels[shortest].size(), labels[longest].size());
    EXPECT_EQ(view->LabelWidth(), widest);

    const QColor fill = vlm::colorOf(w.app->TextStyles.styles[23].backColor);
    QCursor::setPos(view->mapToGlobal(QPoint(view->width() / 3, 40)));
    const auto boxPixels = [&](std::size_t page) {
        QScrollBar* bar = view->ScrollBar();
        bar->setSliderDown(true);
        bar->setSliderPosition(PageStart(static_cast<int>(page)) + 1);
        view->repaint();
        EXPECT_EQ(view->LabelBox(), w.app->CodeToUnicode(labels[page]));
        const QImage shot = view->grab().toImage();
        QRect box;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == fill) box |= QRect(x, y, 1, 1);
        bar->setSliderDown(false);
        view->repaint();
        return box;
    };
    const QRect forShort = boxPixels(shortest);
    const QRect forLong = boxPixels(longest);
    EXPECT_FALSE(forShort.isEmpty()) << "the box is filled in the page-label style's background";
    EXPECT_EQ(forShort, forLong) << "one size for every label";
    EXPECT_GE(forLong.width(), widest) << "the widest label fits";
}

}  // namespace
