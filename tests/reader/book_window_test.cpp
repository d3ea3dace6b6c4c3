// Book windows: opening and activating, the window limit, Window-menu items
// and used, titles, the pane sizes and their toggles.
#include "app/core/command_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "reader/core/book_window_layout.h"
#include "reader/core/book_window_title.h"
#include "tests/reader/book_window_fixture.h"

#include <QAction>
#include <QMenu>
#include <QSplitter>

using namespace vlm::command;

namespace {

using vlm::test::BookWindows;

// Keeps the ids in menu order, so the tests compare whole sequences; when no book window is open
// the list comes back empty, because the separator goes with the last window's item.
std::vector<unsigned> windowMenuIds(CMainFrame& frame) {
    std::vector<unsigned> ids;
    // The separator and the book windows' items (30000 + slot), not the arranging commands.
    for (QAction* a : frame.MenuGroups()[4]->actions())
        if (const unsigned id = a->data().toUInt(); id == 20000 || (id >= kFirstWindowSlot && id < kFirstWindowSlot + 100))
            ids.push_back(id);
    return ids;
}

// The volume field t[3] is left unset here, and the title has no volume part; once it holds "2", "
// - VOL 2" is appended before the closing space.
TEST(BookWindowTitle, ShortFormWithoutAVolume) {
    BookTable t;
    t[1] = "Title";
    t[2] = "Author";
    EXPECT_EQ(vlm::reader::bookWindowTitle(t, "VOL"), " Title - Author ");
    t[3] = "2";
    EXPECT_EQ(vlm::reader::bookWindowTitle(t, "VOL"), " Title - Author - VOL 2 ");
}

// The window is 900 by 600. With every part present, the contents column takes a third of the
// width (300), leaving 600 for the text, and the attachments take 120 of the 600 height, leaving
// 480. The four rows share the height as 200, 200, 100 and 100. A plain book gives all 600 to the
// second row. Turning the contents and attachments off changes only the columns. Closing the
// picture row moves its 200 into the second row, which becomes 400.
TEST(BookWindowLayout, SizesFollowWhatTheBookHoldsAndTheOptions) {
    _BooksInf all;
    all.contentsCount = 3;
    all.footnoteCount = 2;
    all.commentaryCount = 1;
    all.hasAttachments = 1;
    const _BooksInf plain;
    struct Case {
        const char* name;
        _BooksInf book;
        vlm::reader::BookWindowOptions options;
        vlm::reader::BookWindowLayout expected;
    } cases[] = {
        {"everything", all, {}, {300, 300, 600, 120, 480, {200, 200, 100, 100}}},
        {"plain text only", plain, {}, {0, 0, 900, 0, 0, {0, 600, 0, 0}}},
        {"contents off, attachments off", all, {false, false, 1}, {0, 0, 900, 0, 0, {200, 200, 100, 100}}},
        {"picture row always closed", all, {true, true, 0}, {300, 300, 600, 120, 480, {0, 400, 100, 100}}},
    };
    for (const auto& c : cases) {
        const auto l = vlm::reader::bookWindowLayout(900, 600, c.book, c.options);
        EXPECT_EQ(l.contents, c.expected.contents) << c.name;
        EXPECT_EQ(l.contentsRestore, c.expected.contentsRestore) << c.name;
        EXPECT_EQ(l.textColumn, c.expected.textColumn) << c.name;
        EXPECT_EQ(l.attachments, c.expected.attachments) << c.name;
        EXPECT_EQ(l.picture, c.expected.picture) << c.name;
        EXPECT_EQ(l.rows, c.expected.rows) << c.name;
    }
}

// Slots are taken lowest first. Freeing slot 1 after taking 0, 1 and 2 makes the next take return
// 1, not 3. A full array returns -1.
TEST(BookWindowSlots, TheLowestFreeSlotIsTaken) {
    std::array<std::uint8_t, vlm::reader::kWindowSlots> used{};
    EXPECT_EQ(vlm::reader::takeWindowSlot(used), 0);
    EXPECT_EQ(vlm::reader::takeWindowSlot(used), 1);
    EXPECT_EQ(vlm::reader::takeWindowSlot(used), 2);
    vlm::reader::freeWindowSlot(used, 1);
    EXPECT_EQ(vlm::reader::takeWindowSlot(used), 1);
    used.fill(1);
    EXPECT_EQ(vlm::reader::takeWindowSlot(used), -1);
    vlm::reader::freeWindowSlot(used, 99);  // outside: nothing happens
}

// The book needs more than one page so that position 40 lies inside its text; the test then checks
// the caret and the first shown position against it.
TEST(BookWindow, OpensActivatesAndClosesWithItsMenuItems) {
    BookWindows w;
    const int first = w.FindBook([](const _BooksInf& b) { return b.pageCount1 + b.pageCount2 > 1; });
    ASSERT_GT(first, 0);
    // Any other book will do for the second window; this assumes the sample library holds at least
    // two books.
    const int second = first == 1 ? 2 : 1;
    CStudy* view = w.Open(first, 40);
    ASSERT_TRUE(view);
    EXPECT_EQ(w.app->g_nTextViews, 3);
    EXPECT_EQ(view->Book(), first);
    EXPECT_EQ(view->m_nCaretPos, 40);
    EXPECT_LE(view->m_nFirstShown, 40);
    CSplitfrm* f = w.frame->ActiveBookFrame();
    const BookTable& t = w.app->g_aBookTable[static_cast<std::size_t>(first) - 1];
    EXPECT_EQ(f->m_strTitle, vlm::reader::bookWindowTitle(t, w.app->UiString(vlm::ui_string::kReferenceVolume)));
    // A maximised book window's title goes into the frame's caption instead.
    if (f->parentWidget()->isMaximized())
        EXPECT_TRUE(w.frame->windowTitle().contains(w.app->CodeToUnicode(f->m_strTitle)));
    else
        EXPECT_EQ(f->parentWidget()->windowTitle(),
                  vlm::reader::bookWindowCaption(
                      t, w.app->UiString(vlm::ui_string::kReferenceVolume),
                      [&](const std::string& s) { return w.app->CodeToUnicode(s); }, false));
    // With one window the Window menu holds the separator and the item of slot 0.
    EXPECT_EQ(windowMenuIds(*w.frame), (std::vector<unsigned>{20000, kFirstWindowSlot}));

    ASSERT_TRUE(w.Open(second));
    EXPECT_EQ(windowMenuIds(*w.frame), (std::vector<unsigned>{20000, kFirstWindowSlot, kFirstWindowSlot + 1}));
    // Opening the first book again activates its window, which keeps its place.
    const int firstShown = view->m_nFirstShown;
    // A request for the start of the book only activates the open window. The caret stays at 40
    // and the first shown position is unchanged, and no third frame is made.
    CStudy* again = w.frame->OpenBookWindowView(w.app->RequestAtStart(first));
    EXPECT_EQ(again, view);
    EXPECT_EQ(w.frame->BookFrames().size(), 2u);
    EXPECT_EQ(again->m_nCaretPos, 40);
    EXPECT_EQ(again->m_nFirstShown, firstShown);
    EXPECT_EQ(w.frame->ActiveBookFrame()->m_nBook, first);

    // Closing the first frees slot 0 for the next opening; closing the last removes the separator.
    w.frame->ActiveBookFrame()->parentWidget()->close();
    BookWindows::Settle();
    EXPECT_EQ(w.app->g_nTextViews, 3);
    // The second window's item stays at slot 1, which is 30001 by the numbering in windowMenuIds.
    EXPECT_EQ(windowMenuIds(*w.frame), (std::vector<unsigned>{20000, 30001}));
    ASSERT_TRUE(w.Open(first));
    // The reopened book takes slot 0, the lowest free one, even though slot 1 is still used.
    EXPECT_EQ(w.frame->ActiveBookFrame()->m_nSlot, 0);
    w.frame->OnCloseAllWindows();
    BookWindows::Settle();
    EXPECT_EQ(w.app->g_nTextViews, 0);
    EXPECT_TRUE(windowMenuIds(*w.frame).empty());
    // Closing all windows clears every one of the 32 slot flags.
    EXPECT_EQ(w.app->g_abWindowSlot, (std::array<std::uint8_t, 32>{}));
}

// With a limit of one book, opening the second asks message 48 through the scripted asker. All
// windows are then closed, and the new window starts at slot 0.
TEST(BookWindow, AtTheLimitMessage48ClosesEveryWindowAndTheNewOneTakesSlotZero) {
    BookWindows w;
    w.app->m_settings.g_nMaxOpenBooks = 1;
    ASSERT_TRUE(w.Open(1));
    ASSERT_TRUE(w.Open(2));
    BookWindows::Settle();
    EXPECT_EQ(w.asker.askedNumbers(), std::vector<int>{48});
    ASSERT_EQ(w.frame->BookFrames().size(), 1u);
    EXPECT_EQ(w.frame->BookFrames()[0]->m_nBook, 2);
    EXPECT_EQ(w.frame->BookFrames()[0]->m_nSlot, 0);
    EXPECT_EQ(w.app->g_nTextViews, 3);
    EXPECT_EQ(windowMenuIds(*w.frame), (std::vector<unsigned>{20000, kFirstWindowSlot}));
    // A nested call while an opening runs returns at once.
    w.app->g_bOpeningBookWindow = true;
    EXPECT_EQ(w.frame->OpenBookWindowView(w.app->RequestAtStart(3)), nullptr);
    w.app->g_bOpeningBookWindow = false;
    EXPECT_EQ(w.frame->BookFrames().size(), 1u);
}

// Book numbers below 1 or above g_nAllBooks open no frame, add no menu item and take no slot.
TEST(BookWindow, ABookOutsideTheLibraryOpensNothing) {
    BookWindows w;
    for (int book : {0, -3, w.app->g_nAllBooks + 1}) {
        EXPECT_EQ(w.frame->OpenBookWindowView(w.app->RequestAtStart(book)), nullptr) << book;
    }
    EXPECT_TRUE(w.frame->BookFrames().empty());
    EXPECT_TRUE(windowMenuIds(*w.frame).empty());
    EXPECT_EQ(w.app->g_abWindowSlot, (std::array<std::uint8_t, 32>{}));
}

// A book with footnotes, commentary and contents gets every pane. The contents column is a third
// of the width and each of rows 2 and 3 a sixth of the height, within 6 pixels, as in the 900 by
// 600 layout case.
TEST(BookWindow, RowsAndColumnsFollowTheBookAndToggleBack) {
    BookWindows w;
    const int full = w.FindBook([](const _BooksInf& b) { return b.footnoteCount > 0 && b.commentaryCount > 0 && b.contentsCount > 0; });
    const int bare = w.FindBook([](const _BooksInf& b) { return b.footnoteCount == 0 && b.commentaryCount == 0; });
    ASSERT_GT(full, 0);
    ASSERT_TRUE(w.Open(full));
    CSplitfrm* f = w.frame->ActiveBookFrame();
    BookWindows::Settle();
    QSplitter* panes = f->PaneSplitter();
    QSplitter* outer = f->OuterSplitter();
    EXPECT_NEAR(CSplitfrm::SizeOf(outer, 1), f->width() / 3, 6);
    EXPECT_NEAR(CSplitfrm::SizeOf(panes, 2), f->height() / 6, 6);
    EXPECT_NEAR(CSplitfrm::SizeOf(panes, 3), f->height() / 6, 6);

    // Each toggle closes its pane, gives the room to the main text, and opens it again.
    const int main = CSplitfrm::SizeOf(panes, 1);
    const int commentary = CSplitfrm::SizeOf(panes, 2);
    f->ToggleRow(vlm::reader::kCommentaryRow);
    EXPECT_EQ(CSplitfrm::SizeOf(panes, 2), 0);
    EXPECT_NEAR(CSplitfrm::SizeOf(panes, 1), main + commentary, 2);
    f->ToggleRow(vlm::reader::kCommentaryRow);
    EXPECT_NEAR(CSplitfrm::SizeOf(panes, 2), commentary, 2);
    const int contents = CSplitfrm::SizeOf(outer, 1);
    f->ToggleContents();
    EXPECT_EQ(CSplitfrm::SizeOf(outer, 1), 0);
    f->ToggleContents();
    // Centred on contents + 2 with a margin of 2, the check accepts a reopened column from its old
    // width up to 4 pixels wider.
    EXPECT_NEAR(CSplitfrm::SizeOf(outer, 1), contents + 2, 2);

    // A double click maximises one row; the second gives the four back.
    const std::array<int, 4> before{CSplitfrm::SizeOf(panes, 0), CSplitfrm::SizeOf(panes, 1), CSplitfrm::SizeOf(panes, 2),
                                    CSplitfrm::SizeOf(panes, 3)};
    // MaximizeRow leaves the main row at 0 and gives index 3 all but 20 pixels of the splitter. A
    // second call with the same row restores the four sizes taken before, each within 2 pixels.
    f->MaximizeRow(vlm::reader::kFootnoteRow);
    EXPECT_EQ(CSplitfrm::SizeOf(panes, 1), 0);
    EXPECT_GT(CSplitfrm::SizeOf(panes, 3), panes->height() - 20);
    f->MaximizeRow(vlm::reader::kFootnoteRow);
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(CSplitfrm::SizeOf(panes, r), before[static_cast<std::size_t>(r)], 2) << r;

    // FindBook returns 0 when no book lacks both footnotes and commentary; this part is then
    // skipped.
    if (bare == 0) return;
    ASSERT_TRUE(w.Open(bare));
    CSplitfrm* b = w.frame->ActiveBookFrame();
    BookWindows::Settle();
    for (int row : {vlm::reader::kCommentaryRow, vlm::reader::kFootnoteRow}) {
        EXPECT_EQ(CSplitfrm::SizeOf(b->PaneSplitter(), row), 0);
        b->ToggleRow(row);
        EXPECT_EQ(CSplitfrm::SizeOf(b->PaneSplitter(), row), 0) << "a book without that part never gets the row";
    }
}

// The window must be active and its main view focused for Control+digit to reach it. Control+1
// toggles the contents column; Control+2 and Control+3 toggle pane rows 2 and 3. Each key is
// pressed twice, once to close the pane and once to open it.
TEST(BookWindow, ControlDigitsToggleThePanesOfTheActiveWindow) {
    BookWindows w;
    const int full = w.FindBook([](const _BooksInf& b) { return b.footnoteCount > 0 && b.commentaryCount > 0 && b.contentsCount > 0; });
    ASSERT_TRUE(w.Open(full));
    CSplitfrm* f = w.frame->ActiveBookFrame();
    QApplication::setActiveWindow(w.frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.frame.get()));
    f->MainView()->setFocus();
    BookWindows::Settle();
    struct Case {
        Qt::Key key;
        QSplitter* splitter;
        int index;
    } cases[] = {{Qt::Key_1, f->OuterSplitter(), 1}, {Qt::Key_2, f->PaneSplitter(), 2}, {Qt::Key_3, f->PaneSplitter(), 3}};
    for (const auto& c : cases) {
        ASSERT_GT(CSplitfrm::SizeOf(c.splitter, c.index), 0) << c.key;
        QTest::keyClick(f->MainView(), c.key, Qt::ControlModifier);
        EXPECT_EQ(CSplitfrm::SizeOf(c.splitter, c.index), 0) << c.key;
        QTest::keyClick(f->MainView(), c.key, Qt::ControlModifier);
        EXPECT_GT(CSplitfrm::SizeOf(c.splitter, c.index), 0) << c.key;
    }
}

}  // namespace

namespace {

// The record taken from the subwindow holds the book, the caret and the first shown position.
// Reopening from it puts the caret back at 200, with the caret inside the shown lines.
TEST(BookWindow, AnOpenWindowIsRecordedAndReopensAtItsPlace) {
    BookWindows w;
    const int book = w.FindBook([](const _BooksInf& b) { return b.pageCount1 + b.pageCount2 > 2; });
    CStudy* view = w.Open(book, 200);
    ASSERT_TRUE(view);
    auto* sub = qobject_cast<QMdiSubWindow*>(w.frame->ActiveBookFrame()->parentWidget());
    const auto record = w.frame->RecordBookWindow(sub);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->book, book);
    EXPECT_EQ(record->caretPos, 200);
    EXPECT_EQ(record->firstPos, view->m_nFirstShown);

    w.frame->OnCloseAllWindows();
    BookWindows::Settle();
    ASSERT_TRUE(w.frame->OpenBookWindow({record->book, record->firstPos, record->caretPos, record->placement}));
    CStudy* again = w.frame->ActiveBookFrame()->MainView();
    EXPECT_EQ(again->m_nCaretPos, 200);
    EXPECT_LE(again->m_nFirstShown, record->firstPos);
    EXPECT_GE(again->m_nLastShown, 200);
}

}  // namespace

namespace {

// Book 1 is opened at 300, and then a start-of-book request for it only activates that window. The
// following request for book 2 must still open at position 0, not at the place the activation
// reported.
TEST(BookWindow, APlaceReportedByAnActivationIsNotUsedForTheNextBook) {
    BookWindows w;
    ASSERT_TRUE(w.Open(1, 300));
    // An opener that names only the book, as the book sheet does.
    ASSERT_TRUE(w.frame->OpenBookWindow(w.app->RequestAtStart(1)));
    ASSERT_TRUE(w.frame->OpenBookWindow(w.app->RequestAtStart(2)));
    CStudy* second = w.frame->ActiveBookFrame()->MainView();
    EXPECT_EQ(second->Book(), 2);
    EXPECT_EQ(second->m_nCaretPos, 0);
    EXPECT_EQ(second->m_nFirstShown, 0);
}

}  // namespace

namespace {

// A maximised window keeps the rectangle it had while normal: the record
// written at the close holds it, and the window reopens maximised over it.
TEST(BookWindow, AMaximisedWindowSavesItsNormalRectangle) {
    // The placement's right and bottom are one past the last pixel, so 1 is taken off before
    // comparing with the inclusive QRect. For the normal rectangle (30, 20, 420, 310) they are 450
    // and 330.
    BookWindows w;
    ASSERT_TRUE(w.Open(1));
    auto* sub = qobject_cast<QMdiSubWindow*>(w.frame->ActiveBookFrame()->parentWidget());
    ASSERT_TRUE(sub);
    EXPECT_TRUE(sub->isMaximized()) << "a book opened at a place opens maximised";
    sub->showNormal();
    const QRect normal(30, 20, 420, 310);
    sub->setGeometry(normal);
    BookWindows::Settle();
    sub->showMaximized();
    BookWindows::Settle();
    ASSERT_TRUE(sub->isMaximized());
    const auto record = w.frame->RecordBookWindow(sub);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->placement.showCmd, vlm::WindowPlacement::kShowMaximized);
    EXPECT_EQ(record->placement.length, vlm::WindowPlacement::kSize);
    EXPECT_EQ(QRect(QPoint(record->placement.left, record->placement.top),
                    QPoint(record->placement.right - 1, record->placement.bottom - 1)),
              normal);

    // Reopened from the record, it restores to the same rectangle.
    w.frame->OnCloseAllWindows();
    BookWindows::Settle();
    ASSERT_TRUE(w.frame->OpenBookWindow({record->book, 0, 0, record->placement}));
    auto* again = qobject_cast<QMdiSubWindow*>(w.frame->ActiveBookFrame()->parentWidget());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isMaximized());
    again->showNormal();
    BookWindows::Settle();
    EXPECT_EQ(again->geometry(), normal);
}

// The titles a book window is given, as its title bar would show them.
class TitlesGiven : public QObject {
public:
    // Only title changes of widgets named "BookWindow" are kept. Returning false lets every event
    // go on to its target.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowTitleChange && watched->objectName() == "BookWindow")
            titles.push_back(static_cast<QWidget*>(watched)->windowTitle());
        return false;
    }
    std::vector<QString> titles;
};

// The filter is installed on the application before the opening, so it sees every title set while
// the window is being shown.
TEST(BookWindow, AWindowOpenedMaximisedNeverHasATitleOfItsOwn) {
    BookWindows w;
    TitlesGiven given;
    qApp->installEventFilter(&given);
    ASSERT_TRUE(w.Open(1));
    BookWindows::Settle();
    CSplitfrm* f = w.frame->ActiveBookFrame();
    auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    ASSERT_TRUE(sub);
    ASSERT_TRUE(sub->isMaximized());
    // Given one while it was being shown, Qt would shape and elide it on each of the window's events.
    for (const QString& title : given.titles) EXPECT_TRUE(title.isEmpty()) << title.toStdString();
    EXPECT_TRUE(sub->windowTitle().isEmpty());
    EXPECT_TRUE(w.frame->windowTitle().contains(w.app->CodeToUnicode(f->m_strTitle)));

    // Restored, it has its caption; maximised again, the frame's caption has it.
    sub->showNormal();
    BookWindows::Settle();
    EXPECT_FALSE(f->m_strCaption.isEmpty());
    EXPECT_EQ(sub->windowTitle(), f->m_strCaption);
    EXPECT_FALSE(w.frame->windowTitle().contains(w.app->CodeToUnicode(f->m_strTitle)));
    sub->showMaximized();
    BookWindows::Settle();
    EXPECT_TRUE(sub->windowTitle().isEmpty());
    EXPECT_TRUE(w.frame->windowTitle().contains(w.app->CodeToUnicode(f->m_strTitle)));
    qApp->removeEventFilter(&given);
}

}  // namespace
