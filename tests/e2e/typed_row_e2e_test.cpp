// A row found by typing in a list is the row Enter opens: in the Book sheet's
// list and tree after a click on another row, and in the page chooser
// (Ctrl+W) with its keyboard switched by F2, the typed row becomes the
// selection that Enter acts on. Keys are pressed as a user presses them: the
// Latin key of each letter in the typing language.
#include "app/core/command_numbers.h"
#include "app/core/page_index.h"
#include "app/core/share.h"
#include "controls/core/control_services.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/tree_box.h"
#include "frame/ui/main_frame.h"
#include "navigation/core/book_list_fill.h"
#include "navigation/ui/book_list_page.h"
#include "navigation/ui/book_sheet.h"
#include "navigation/ui/book_tree_page.h"
#include "reader/ui/jump_dialog.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "tests/e2e/book_window_opening.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace vlm::test {
namespace {

// The keys that type text (program code) into a list with the current typing
// language: for each byte, the key whose character the list takes as it.
// Empty when a byte has no key.
QString keysFor(const std::string& code) {
    QString keys;
    for (const unsigned char byte : code) {
        QChar key;
        for (char16_t c = 32; c < 127 && key.isNull(); ++c) {
            if (c >= u'A' && c <= u'Z') continue;  // type-ahead takes letters in lower case
            const std::uint8_t local = controls::latinToLocal(c);
            if ((local ? local : c) == byte) key = QChar(c);
        }
        if (key.isNull()) return {};
        keys += key;
    }
    return keys;
}

int bookOfListRow(CListCtrlEx& list, int row) { return std::atoi(list.GetItemText(row, nav::kListBookColumn).c_str()); }

void clickRow(CListCtrlEx& list, int row) {
    list.EnsureVisible(row);
    QApplication::processEvents();
    const int y = (row - list.TopRow()) * list.RowHeight() + list.RowHeight() / 2;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(list.viewport()->width() / 2, y));
    QApplication::processEvents();
}

int activeBook(WiredProgram& p) {
    CSplitfrm* window = p.frame()->ActiveBookFrame();
    return window ? window->m_nBook : 0;
}

nav::BookSheetDock* bookSheet(WiredProgram& p) {
    auto* dock = static_cast<nav::BookSheetDock*>(p.frame()->BookDock());
    if (!dock) return nullptr;
    p.frame()->resize(1280, 900);
    QTest::keyClick(p.frame(), Qt::Key_F6);
    QApplication::processEvents();
    return dock;
}

}  // namespace

// Farsi: F6, a click on the first row (the Quran), 4, Enter: book 4 opens.
TEST(TypedRowE2e, TheBookTypedInTheBookListIsTheBookEnterOpens) {
    WiredProgram p("farsi");
    ASSERT_TRUE(p.started());
    nav::BookSheetDock* dock = bookSheet(p);
    ASSERT_TRUE(dock && dock->isVisible());
    CListCtrlEx& list = *dock->listPage()->list();
    ASSERT_GT(list.GetItemCount(), 4);
    clickRow(list, 0);
    ASSERT_EQ(list.Rows().SelectedRows(), std::vector<int>{0});
    ASSERT_NE(bookOfListRow(list, 0), 4);

    const QString keys = keysFor("4");
    ASSERT_FALSE(keys.isEmpty());
    QTest::keyClicks(&list, keys);
    const int typed = list.Rows().FocusedRow();
    ASSERT_GE(typed, 0);
    EXPECT_EQ(bookOfListRow(list, typed), 4) << "the frame is on book 4";
    EXPECT_EQ(list.Rows().SelectedRows(), std::vector<int>{typed}) << "and so is the selection";
    saveScreenshot(p.frame(), QStringLiteral("typed_book_row_farsi.png"));

    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return activeBook(p) == 4; })) << "Enter opened book " << activeBook(p);
}

// The Book sheet's tree: a click on one book, the title of another typed,
// Enter: the typed book opens.
TEST(TypedRowE2e, TheBookTypedInTheBookTreeIsTheBookEnterOpens) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    nav::BookSheetDock* dock = bookSheet(p);
    ASSERT_TRUE(dock);
    dock->sheet()->setActivePage(1);
    QApplication::processEvents();
    CBookTree& page = *dock->treePage();
    CTreeBox& tree = *page.tree();
    for (int r = 0; r < tree.GetItemCount(); ++r)
        if (tree.Tree().SignOf(r) == "+") tree.ExpandRow(r);
    QApplication::processEvents();

    // Two book rows; the second's title no other row begins with.
    const auto bookOf = [&](int row) {
        const int node = tree.Tree().NodeOf(row);
        return node >= 0 && node < static_cast<int>(page.nodeBooks().size()) ? page.nodeBooks()[static_cast<std::size_t>(node)] : 0;
    };
    const auto text = [&](int row) { return tree.GetItemText(row, controls::kTreeText); };
    int clicked = -1, target = -1;
    for (int r = 0; r < tree.GetItemCount() && target < 0; ++r) {
        if (bookOf(r) <= 0) continue;
        if (clicked < 0) {
            clicked = r;
            continue;
        }
        bool alone = bookOf(r) != bookOf(clicked) && !keysFor(text(r)).isEmpty();
        for (int o = 0; o < tree.GetItemCount() && alone; ++o)
            if (o != r && text(o).rfind(text(r), 0) == 0) alone = false;
        if (alone) target = r;
    }
    ASSERT_GE(clicked, 0);
    ASSERT_GE(target, 0) << "a book whose title can be typed";
    clickRow(tree, clicked);
    ASSERT_EQ(tree.Rows().SelectedRows(), std::vector<int>{clicked});

    QTest::keyClicks(&tree, keysFor(text(target)));
    EXPECT_EQ(tree.Rows().FocusedRow(), target);
    EXPECT_EQ(tree.Rows().SelectedRows(), std::vector<int>{target});

    QTest::keyClick(&tree, Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return activeBook(p) == bookOf(target); }))
        << "Enter opened book " << activeBook(p) << ", not " << bookOf(target);
}

// The page chooser: in Farsi book 4 (pages الف, ب, پ, ت) with the keyboard
// switched to Farsi by F2, پ; in Arabic book 2, 3. Enter goes to the page typed.
TEST(TypedRowE2e, ThePageTypedInThePageChooserIsThePageEnterGoesTo) {
    struct Case {
        const char* language;
        int book;
        const char* label;  // UTF-8
        bool farsiKeyboard;
    };
    const Case cases[] = {
        {"farsi", 4, "پ", true},
        {"arabic", 2, "3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        WiredProgram p(c.language);
        ASSERT_TRUE(p.started());
        CSplitfrm* window = openBook(p, c.book);
        ASSERT_TRUE(window && window->MainView());
        CStudy* view = window->MainView();
        const CPageA& pages = view->PageIndex();
        const std::string label = p.app().UnicodeToCode(QString::fromUtf8(c.label));
        int page = -1;
        for (std::size_t i = 0; i < pages.m_aLabels.size(); ++i)
            if (pages.m_aLabels[i] == label) page = static_cast<int>(i);
        ASSERT_GT(page, 0) << "the book has the page, after its first";
        view->setFocus();
        view->GoTo(0, 0, 1);
        ASSERT_TRUE(waitFor([&] { return view->m_nCurrentPage == 0; })) << "on the first page";

        bool typed = false;
        whenModal<CJump>([&](CJump& dialog) {
            CListCtrlEx& list = dialog.List();
            list.setFocus();
            if (c.farsiKeyboard) {
                for (int presses = 0; presses < 3 && p.app().TypingLanguage != kLangFarsi; ++presses)
                    QTest::keyClick(&list, Qt::Key_F2);
                EXPECT_EQ(p.app().TypingLanguage, kLangFarsi) << "F2 switched the keyboard to Farsi";
            }
            const QString keys = keysFor(label);
            EXPECT_FALSE(keys.isEmpty());
            QTest::keyClicks(&list, keys);
            typed = list.Rows().FocusedRow() == page && list.Rows().SelectedRows() == std::vector<int>{page};
            saveScreenshot(&dialog, QStringLiteral("typed_page_%1.png").arg(QString::fromLatin1(c.language)));
            QTest::keyClick(&list, Qt::Key_Return);
            if (QApplication::activeModalWidget() == &dialog) dialog.reject();
        });
        ASSERT_TRUE(p.frame()->OnCommand(command::kJumpToPage));
        EXPECT_TRUE(typed) << "the typed page is focused and selected";
        EXPECT_TRUE(waitFor([&] { return view->m_nCurrentPage == page; }))
            << "Enter went to the page typed, not to page " << view->m_nCurrentPage;
    }
}

// The English Book tree with the keyboard on English (F2): a key typed finds
// the group whose name begins with it, capital or small.
TEST(TypedRowE2e, ALatinKeyFindsTheRowWhateverTheCaseOfItsLetter) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    nav::BookSheetDock* dock = bookSheet(p);
    ASSERT_TRUE(dock);
    dock->sheet()->setActivePage(1);
    QApplication::processEvents();
    CTreeBox& tree = *dock->treePage()->tree();
    const auto rowOf = [&](const std::string& text) {
        for (int r = 0; r < tree.GetItemCount(); ++r)
            if (tree.GetItemText(r, controls::kTreeText) == text) return r;
        return -1;
    };
    const int library = rowOf("Library");
    ASSERT_GE(library, 0);
    clickRow(tree, library);
    tree.setFocus();
    for (int presses = 0; presses < 3 && p.app().TypingLanguage != kLangEnglish; ++presses)
        QTest::keyClick(&tree, Qt::Key_F2);
    ASSERT_EQ(p.app().TypingLanguage, kLangEnglish) << "F2 switched the keyboard to English";

    struct Case {
        const char* typed;
        const char* row;
    };
    for (const Case& c : {Case{"E", "Ethics"}, Case{"e", "Ethics"}, Case{"m", "Manners"}, Case{"M", "Manners"}}) {
        SCOPED_TRACE(c.typed);
        clickRow(tree, library);
        // A key typed after a pause starts a new text.
        QTest::qWait(1600);
        const int row = rowOf(c.row);
        ASSERT_GE(row, 0);
        QTest::keyClicks(&tree, QString::fromLatin1(c.typed));
        EXPECT_EQ(tree.Rows().FocusedRow(), row);
        EXPECT_EQ(tree.Rows().SelectedRows(), std::vector<int>{row});
    }
    saveScreenshot(p.frame(), QStringLiteral("typed_capital_english.png"));
}

}  // namespace vlm::test
