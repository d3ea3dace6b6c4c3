// The jump-to-page dialog: the current page selected, OK and a double click
// going to the chosen page, Cancel going nowhere.
#include "app/core/page_index.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "reader/ui/jump_dialog.h"
#include "tests/reader/reading_tools_fixture.h"

#include <QTest>

namespace {

class JumpDialogTest : public vlm::test::ReadingToolsTest {
protected:
    void SetUp() override {
        ReadingToolsTest::SetUp();
        pages = std::make_unique<CPageA>(*app, app.get());
        // Books are scanned from 1 and the loop stops at the first one that reads and has at least
        // four pages; if none qualifies, book ends one past g_nLibraryBooks and the assertion
        // below fails.
        for (book = 1; book <= app->g_nLibraryBooks; ++book)
            if (pages->ReadBook(book) && pages->m_aPages.size() >= 4) break;
        ASSERT_LE(book, app->g_nLibraryBooks) << "a sample book of four pages";
    }
    // Gives the first character offset of a page, so the tests can compare against the positions
    // CJump reports.
    int PageStart(int page) const { return static_cast<int>(pages->m_aPages[static_cast<std::size_t>(page)].firstChar); }
    int book = 1;
    std::unique_ptr<CPageA> pages;
};

TEST_F(JumpDialogTest, SelectsTheCurrentPageAndGoesToTheChosenOne) {
    // The position is one character past the start of page 2, so the selection of row 2 shows the
    // dialog picks the page that contains a position, not only one that starts exactly there.
    CJump dialog(*app, *app, book, 0, PageStart(2) + 1);
    ASSERT_EQ(dialog.List().GetItemCount(), static_cast<int>(pages->m_aPages.size()));
    EXPECT_EQ(dialog.List().GetItemText(1, 0), pages->m_aLabels[1]);
    EXPECT_EQ(dialog.List().Rows().FirstSelected(), 2);
    std::vector<int> moves;
    // Replacing m_goTo records each move instead of navigating, so the tests can count calls.
    dialog.m_goTo = [&](int p) { moves.push_back(p); };
    dialog.List().Rows().SelectOnly(3);
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The chosen position is the start of the selected page, here PageStart(3), not the position
    // the dialog opened with.
    EXPECT_EQ(dialog.ChosenPosition(), PageStart(3));
    EXPECT_EQ(moves, std::vector<int>{PageStart(3)});
}

TEST_F(JumpDialogTest, DoubleClickActsAsOkAndCancelGoesNowhere) {
    CJump dialog(*app, *app, book, 0, 0);
    EXPECT_EQ(dialog.List().Rows().FirstSelected(), 0);
    std::vector<int> moves;
    dialog.m_goTo = [&](int p) { moves.push_back(p); };
    dialog.show();
    const int h = dialog.List().RowHeight();
    // With rows h high, y = h + h / 2 is the middle of row 1, so the double click should go to
    // PageStart(1).
    QTest::mouseClick(dialog.List().viewport(), Qt::LeftButton, {}, QPoint(20, h + h / 2));
    QTest::mouseDClick(dialog.List().viewport(), Qt::LeftButton, {}, QPoint(20, h + h / 2));
    EXPECT_EQ(moves, std::vector<int>{PageStart(1)});

    // Enter on the list is OK too.
    CJump entered(*app, *app, book, 0, PageStart(2));
    entered.m_goTo = [&](int p) { moves.push_back(p); };
    entered.show();
    QTest::keyClick(&entered.List(), Qt::Key_Return);
    EXPECT_EQ(entered.result(), QDialog::Accepted);
    EXPECT_EQ(moves.back(), PageStart(2));
    // Cleared so that the cancel check below sees only its own calls.
    moves.clear();

    CJump cancelled(*app, *app, book, 0, 0);
    cancelled.m_goTo = [&](int p) { moves.push_back(p); };
    cancelled.Button(CJump::IdCancel)->click();
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    // A cancelled dialog reports -1 and never calls m_goTo.
    EXPECT_EQ(cancelled.ChosenPosition(), -1);
    EXPECT_TRUE(moves.empty());
}

TEST_F(JumpDialogTest, CommentaryPlaceSelectsItsMainPageAndNoBookListsNothing) {
    int withEntries = 1;
    for (; withEntries <= app->g_nLibraryBooks; ++withEntries)
        if (pages->ReadBook(withEntries) && pages->m_aCommentaries.size() >= 2) break;
    ASSERT_LE(withEntries, app->g_nLibraryBooks);
    const vlm::EntryRecord& last = pages->m_aCommentaries.back();
    // Opened with 1 and the last commentary entry's first character, the dialog is expected to
    // select that entry's page row.
    CJump dialog(*app, *app, withEntries, 1, static_cast<int>(last.firstChar));
    EXPECT_EQ(dialog.List().Rows().FirstSelected(), last.page);

    // Book 0 gives an empty list; OK with nothing selected still leaves the chosen position at -1.
    CJump none(*app, *app, 0, 0, 0);
    EXPECT_EQ(none.List().GetItemCount(), 0);
    none.OnOK();
    EXPECT_EQ(none.ChosenPosition(), -1);
}

}  // namespace
