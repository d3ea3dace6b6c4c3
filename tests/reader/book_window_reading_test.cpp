// The reading tools inside an opened book window: Insert saving the
// selection as a card and marking it, copy with reference, the contents pane
// following the caret and opening its entries, Tab from the pane back into
// the text, and the jump-to-page command.
#include "app/core/command_numbers.h"
#include "app/core/style_objects.h"
#include "app/core/tree_file.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/core/list_rows.h"
#include "controls/core/tree_data.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/n_status.h"
#include "frame/ui/frame_sheets.h"
#include "notes/core/card_key.h"
#include "notes/core/note_sources.h"
#include "notes/core/subject_cards.h"
#include "notes/core/subject_files.h"
#include "reader/core/contents_sync.h"
#include "reader/core/view_styles.h"
#include "reader/ui/contents_pane.h"
#include "reader/ui/jump_dialog.h"
#include "tests/reader/book_window_fixture.h"
#include "tests/support/damage_ignored.h"

#include <QClipboard>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

using namespace vlm::command;

namespace {

using vlm::test::BookWindows;

// A book window over the sample library with a subject tree of one subject
// taking the cards.
class BookWindowReading : public ::testing::Test {
protected:
    explicit BookWindowReading(const std::string& language = "english") : w(language) {}
    void SetUp() override {
        ASSERT_TRUE(w.app->CheckWriteState());
        _Memhold root;
        root.level = 1;
        root.kind = 1;
        root.text = "Subjects";
        ASSERT_EQ(tree.LoadTreeBytes(vlm::WriteTreeNodes({root}, vlm::kTreeKeyLength), true, "tree"), std::nullopt);
        rows.SelectOnly(0);
        rows.SetFocus(0);
        vlm::notes::noteSources() = {&subject, nullptr, nullptr, &subject};
    }
    void TearDown() override { vlm::notes::noteSources() = {}; }

    // Opens the first book with contents entries at distinct places and
    // gives its main view the focus.
    CStudy* OpenBookWithContents() {
        const int book = w.FindBook([](const _BooksInf& b) { return b.contentsCount >= 3 && b.pageCount1 + b.pageCount2 >= 3; });
        EXPECT_GT(book, 0);
        CStudy* main = w.Open(book);
        if (!main) return nullptr;
        QApplication::setActiveWindow(w.frame.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.frame.get()));
        main->setFocus();
        BookWindows::Settle();
        return main;
    }
    std::vector<_Memhold> SavedNodes() {
        std::vector<_Memhold> nodes;
        EXPECT_EQ(vlm::ReadTreeNodes(vlm::test::readFile(w.app->FilePath(vlm::notes::kSubjectTreeEntry)), 29, nodes, "tree"), std::nullopt);
        return nodes;
    }
    static void Select(CStudy* view, int start, int end) {
        view->m_nSelStart = view->m_nAnchor = start;
        view->m_nSelEnd = view->m_nHead = end;
        view->m_nCaretPos = end;
    }

    BookWindows w;
    vlm::controls::ListRows rows;
    vlm::controls::TreeData tree{rows, vlm::test::damageIgnored()};
    vlm::notes::SubjectCards subject{tree, vlm::controls::internalError};
};

TEST_F(BookWindowReading, InsertSavesTheSelectionAsACardAndTheMarkOutlastsARebuild) {
    CStudy* main = OpenBookWithContents();
    ASSERT_TRUE(main);
    ASSERT_GT(main->m_nPartLength, 40);
    ASSERT_EQ(main->StyleCount(), vlm::reader::kViewStyleCount);
    EXPECT_EQ(main->Style(0)->styleNumber, vlm::reader::plainDisplayStyle(0));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(w.app->FilePath(vlm::notes::kSubjectStateEntry))));

    // Without a selection Insert files nothing.
    QTest::keyClick(main, Qt::Key_Insert);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(w.app->FilePath(vlm::notes::kSubjectTreeEntry))));

    Select(main, 30, 10);  // made backwards
    const vlm::reader::SelectionReference reference = main->Marks().GetSelectionReference(main->PageIndex(), 10, 30);
    QTest::keyClick(main, Qt::Key_Insert);
    const std::vector<_Memhold> nodes = SavedNodes();
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[1].key, vlm::notes::formatCardKey({main->Book(), reference.positionValue, 0, 10, 30}).value_or("none"));
    EXPECT_EQ(nodes[1].level, 2);
    EXPECT_EQ(nodes[1].text, reference.text);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(w.app->FilePath(vlm::notes::kSubjectStateEntry))));
    EXPECT_EQ(main->m_nSelStart, main->m_nSelEnd) << "the selection gives way to the mark";
    const auto styles = [&] { return std::vector<int>{main->StyleAt(9), main->StyleAt(10), main->StyleAt(29), main->StyleAt(30)}; };
    const int card = vlm::reader::cardStyleOf(0);
    EXPECT_EQ(styles(), (std::vector<int>{0, card, card, 0}));

    // The display built again (an option changed) shows the card again.
    main->InitDisplay();
    EXPECT_EQ(styles(), (std::vector<int>{0, card, card, 0}));
    // With the card-mark option off the range is plain.
    w.app->m_settings.showCardMarks = 0;
    main->InitDisplay();
    EXPECT_EQ(main->StyleAt(10), 0);
}

TEST_F(BookWindowReading, CopyWithReferencePutsReferenceTextAndDescriptionOnTheClipboard) {
    CStudy* main = OpenBookWithContents();
    ASSERT_TRUE(main);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    w.frame->ReadingCommand(kCopyWithReference);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before")) << "no selection, nothing copied";

    Select(main, 5, 25);
    w.frame->ReadingCommand(kCopyWithReference);
    const QString copied = QGuiApplication::clipboard()->text();
    const std::string reference = main->Marks().GetSelectionReference(main->PageIndex(), 5, 25).text;
    EXPECT_TRUE(copied.contains(w.app->CodeToUnicode(reference)));
    EXPECT_TRUE(copied.contains(w.app->CodeToUnicode(main->SelectedText()).replace(QStringLiteral("\n"), QStringLiteral("\r\n"))));
    EXPECT_TRUE(copied.contains(w.app->CodeToUnicode(w.app->UiString(vlm::ui_string::kBook))));
    EXPECT_FALSE(main->SelectedText().empty());
}

TEST_F(BookWindowReading, ContentsPaneFollowsTheCaretOpensEntriesAndTabsBackToTheText) {
    CStudy* main = OpenBookWithContents();
    ASSERT_TRUE(main);
    auto* pane = qobject_cast<CContents*>(main->Frame()->Contents());
    ASSERT_TRUE(pane) << "the window's contents column holds the contents pane";
    const std::vector<int> positions = pane->RowPositions();
    ASSERT_GE(positions.size(), 3u);
    // The last row of the sample book starts past the first one.
    const int last = static_cast<int>(positions.size()) - 1;
    ASSERT_GT(positions[static_cast<std::size_t>(last)], positions[0]);

    // The caret going into the last entry selects its row.
    w.app->m_bookWindows.goToPosition(0, positions[static_cast<std::size_t>(last)] + 1);
    BookWindows::Settle();
    EXPECT_EQ(pane->List().Rows().FirstSelected(), last);
    // Back before the second entry: the first row.
    w.app->m_bookWindows.goToPosition(0, 0);
    BookWindows::Settle();
    EXPECT_EQ(pane->List().Rows().FirstSelected(), 0);

    // Choosing a row in the list moves the main text there.
    pane->List().setFocus();
    BookWindows::Settle();
    QTest::keyClick(&pane->List(), Qt::Key_End);
    BookWindows::Settle();
    EXPECT_EQ(pane->List().Rows().FirstSelected(), last);
    EXPECT_EQ(main->m_nCaretPos, positions[static_cast<std::size_t>(last)]);

    // Tab in the list hands the focus to the main text.
    QTest::keyClick(&pane->List(), Qt::Key_Tab);
    BookWindows::Settle();
    EXPECT_TRUE(main->hasFocus());
}

TEST_F(BookWindowReading, JumpToPageGoesToTheChosenPage) {
    CStudy* main = OpenBookWithContents();
    ASSERT_TRUE(main);
    const auto& pages = main->PageIndex().m_aPages;
    ASSERT_GE(pages.size(), 3u);
    const int target = static_cast<int>(pages[2].firstChar);
    const auto choose = [](int row, bool ok) {
        QTimer::singleShot(0, qApp, [row, ok] {
            auto* dialog = qobject_cast<CJump*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog) << "the jump dialog runs";
            EXPECT_EQ(dialog->List().Rows().FirstSelected(), 0) << "the current page is selected";
            dialog->List().Rows().SelectOnly(row);
            if (ok) dialog->OnOK();
            else dialog->reject();
        });
    };
    choose(2, false);
    QTest::keyClick(main, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(main->m_nCaretPos, 0) << "cancel goes nowhere";

    choose(2, true);
    w.frame->ReadingCommand(kJumpToPage);
    EXPECT_EQ(main->m_nCaretPos, target);
    EXPECT_LE(main->m_nFirstShown, target);
}

// The text status pane 4 shows (the frame's status bar, whichever kind of
// pane it has).
QString statusPane(CMainFrame& frame, int pane) {
    if (auto* label = frame.statusBar()->findChild<QLabel*>(QStringLiteral("pane%1").arg(pane))) return label->text();
    if (auto* status = qobject_cast<CNStatus*>(frame.statusBar()))
        return Cvlm1App::Instance()->CodeToUnicode(CNStatus::shownText(status->paneText(pane)));
    return {};
}

// A caret moved line by line inside the shown lines (no scroll, no full
// repaint) takes status pane 4 and the contents selection with it; so does a
// jump from the contents list, which keeps the focus.
TEST_F(BookWindowReading, PaneFourAndTheContentsFollowCaretMovesAndContentsJumps) {
    CStudy* main = OpenBookWithContents();
    ASSERT_TRUE(main);
    auto* pane = qobject_cast<CContents*>(main->Frame()->Contents());
    ASSERT_TRUE(pane);
    const std::vector<int> positions = pane->RowPositions();
    const auto expectedPane4 = [&] {
        return w.app->CodeToUnicode(w.app->UiString(vlm::ui_string::kPage) + ":" +
                                    main->PageIndex().m_aLabels[static_cast<std::size_t>(main->m_nCurrentPage)]);
    };
    w.app->m_bookWindows.goToPosition(0, 0);
    BookWindows::Settle();
    const int first = main->m_nFirstShown;
    int pagesCrossed = 0, rowsCrossed = 0;
    for (int step = 0; step < 60 && main->m_nCaretPos < main->m_nLastShown; ++step) {
        const int page = main->m_nCurrentPage;
        const int row = pane->List().Rows().FirstSelected();
        QTest::keyClick(main, Qt::Key_Down);
        main->repaint();
        if (main->m_nFirstShown != first) break;  // the text scrolled: a full repaint
        pagesCrossed += main->m_nCurrentPage != page;
        EXPECT_EQ(statusPane(*w.frame, 4), expectedPane4()) << "step " << step;
        const int moved = vlm::reader::contentsSyncRow(positions, pane->RowParts(), 0, main->m_nCaretPos, row);
        const int expectedRow = moved < 0 ? row : moved;
        EXPECT_EQ(pane->List().Rows().FirstSelected(), expectedRow) << "step " << step;
        rowsCrossed += expectedRow != row;
    }
    EXPECT_GT(pagesCrossed + rowsCrossed, 0) << "the caret crossed a page or an entry inside the shown lines";

    // The list keeps the focus while its rows move the text.
    pane->List().setFocus();
    BookWindows::Settle();
    QTest::keyClick(&pane->List(), Qt::Key_End);
    BookWindows::Settle();
    ASSERT_TRUE(pane->List().hasFocus());
    EXPECT_EQ(main->m_nCaretPos, positions.back());
    EXPECT_EQ(statusPane(*w.frame, 4), expectedPane4());
    EXPECT_NE(main->m_nCurrentPage, 0);
}

}  // namespace

class ArabicBookWindowReading : public BookWindowReading {
protected:
    ArabicBookWindowReading() : BookWindowReading("arabic") {}
};

// Drawn offscreen for a person to look at (screenshots/ beside the test program).
TEST_F(ArabicBookWindowReading, ScreenshotOfAWindowWithItsContentsPaneAndAMarkedCard) {
    CStudy* main = OpenBookWithContents();
    ASSERT_TRUE(main);
    const std::u16string_view text(main->m_text.data(), static_cast<std::size_t>(main->m_nPartLength));
    // The words of the second verse, without its number.
    const std::size_t second = text.find(u'\n', text.find(u'\n') + 1);
    const std::size_t number = text.find(u'(', second + 1);
    ASSERT_NE(number, std::u16string_view::npos);
    Select(main, static_cast<int>(second) + 1, static_cast<int>(number) - 1);
    ASSERT_TRUE(main->SaveSelectionAsCard());
    BookWindows::Settle();
    main->repaint();

    const QImage shot = w.frame->grab().toImage();
    ASSERT_TRUE(shot.save(vlm::test::screenshotPath(QStringLiteral("book_window_contents_and_card_arabic.png"))));
    // The card's background shows in the text.
    const QImage view = main->grab().toImage();
    const QColor cardBack = vlm::colorOf(main->Style(vlm::reader::cardStyleOf(0))->backColor);
    ASSERT_NE(cardBack, vlm::colorOf(main->Style(0)->backColor));
    int cardPixels = 0;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x) cardPixels += view.pixelColor(x, y) == cardBack;
    EXPECT_GT(cardPixels, 200);
    auto* pane = qobject_cast<CContents*>(main->Frame()->Contents());
    ASSERT_TRUE(pane);
    EXPECT_GT(pane->width(), 0);
    EXPECT_GE(pane->List().GetItemCount(), 3);
}

// The main face has no brackets, so a verse with its number is shaped with
// the undefined script; a card over it must still show its colours.
TEST_F(ArabicBookWindowReading, ACardOverAVerseWithItsNumberStaysVisible) {
    CStudy* main = OpenBookWithContents();
    ASSERT_TRUE(main);
    const std::u16string_view text(main->m_text.data(), static_cast<std::size_t>(main->m_nPartLength));
    const std::size_t second = text.find(u'\n', text.find(u'\n') + 1);
    const std::size_t end = text.find(u'\n', second + 1);
    ASSERT_NE(end, std::u16string_view::npos);
    ASSERT_NE(text.substr(second, end - second).find(u')'), std::u16string_view::npos);
    Select(main, static_cast<int>(second) + 1, static_cast<int>(end));
    ASSERT_TRUE(main->SaveSelectionAsCard());
    BookWindows::Settle();
    main->repaint();

    const QImage view = main->grab().toImage();
    const QColor cardBack = vlm::colorOf(main->Style(vlm::reader::cardStyleOf(0))->backColor);
    int cardPixels = 0;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x) cardPixels += view.pixelColor(x, y) == cardBack;
    // The whole verse is covered (about 5,000 pixels), not only the bracket
    // and digit runs (about 200).
    EXPECT_GT(cardPixels, 2000);
}

// The contents list's book-information command shows the window's book.
TEST_F(BookWindowReading, ContentsPaneAsksForTheIdentityOfItsBook) {
    CStudy* main = OpenBookWithContents();
    ASSERT_TRUE(main);
    auto* pane = qobject_cast<CContents*>(main->Frame()->Contents());
    ASSERT_TRUE(pane);
    pane->OnListCommand(&pane->List(), CContents::kBookInfoCommand);
    EXPECT_EQ(w.parts.identities, std::vector<int>{main->Book()});
}

// Control+Alt+Page Down/Up in the main text step the contents list, and the
// text follows the row; the list never steps past its first row.
TEST_F(BookWindowReading, ControlAltPageKeysStepTheContentsList) {
    CStudy* main = OpenBookWithContents();
    ASSERT_TRUE(main);
    auto* pane = qobject_cast<CContents*>(main->Frame()->Contents());
    ASSERT_TRUE(pane);
    const std::vector<int> positions = pane->RowPositions();
    ASSERT_GE(positions.size(), 3u);
    w.app->m_bookWindows.goToPosition(0, 0);
    BookWindows::Settle();
    ASSERT_EQ(pane->List().Rows().FirstSelected(), 0);

    const Qt::KeyboardModifiers controlAlt = Qt::ControlModifier | Qt::AltModifier;
    struct Step {
        Qt::Key key;
        int row;
    };
    for (const Step& step : {Step{Qt::Key_PageDown, 1}, Step{Qt::Key_PageDown, 2}, Step{Qt::Key_PageUp, 1},
                             Step{Qt::Key_PageUp, 0}, Step{Qt::Key_PageUp, 0}}) {
        main->setFocus();
        QTest::keyClick(main, step.key, controlAlt);
        BookWindows::Settle();
        EXPECT_EQ(pane->List().Rows().FirstSelected(), step.row);
        EXPECT_EQ(main->m_nCaretPos, positions[static_cast<std::size_t>(step.row)]) << step.row;
    }
}
