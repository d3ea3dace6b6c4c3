// Books opened from the Book sheet come back at the next start: a first start
// of the wired program in this process picks a group, opens two
// books from the list and one from the tree, moves within them and closes;
// the real program then starts on the same library folder, reopens the saved
// windows at their places and saves them again when it closes.
#include "app/core/settings_file.h"
#include "app/ui/vlm1_app.h"
#include "controls/core/list_menu.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/color_menu.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/tree_box.h"
#include "frame/core/book_sheet_settings.h"
#include "frame/ui/frame_sheets.h"
#include "frame/ui/main_frame.h"
#include "tests/e2e/wired_program.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "navigation/core/book_list_fill.h"
#include "navigation/ui/book_list_page.h"
#include "navigation/ui/book_sheet.h"
#include "navigation/ui/book_tree_page.h"
#include "platform/asker.h"
#include "platform/single_instance.h"
#include "program/program.h"
#include "search/ui/group_dialog.h"
#include "tests/e2e/program_run.h"
#include "tests/support/test_library.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>

namespace {

namespace fs = std::filesystem;
using vlm::test::readFile;

std::vector<int> booksOpenedIn(const std::string& trace) {
    std::vector<int> opened;
    const std::string mark = "Mainfrm OpenBookWindow ";
    for (auto at = trace.find(mark); at != std::string::npos; at = trace.find(mark, at + 1))
        opened.push_back(std::atoi(trace.c_str() + at + mark.size()));
    return opened;
}

int rowOfBook(CListCtrlEx* list, int book) {
    for (int r = 0; r < list->GetItemCount(); ++r)
        if (list->GetItemText(r, vlm::nav::kListBookColumn) == std::to_string(book)) return r;
    return -1;
}

int treeRowWithText(CTreeBox* tree, const std::string& text) {
    for (int r = 0; r < tree->GetItemCount(); ++r)
        if (tree->GetItemText(r, vlm::controls::kTreeText) == text) return r;
    return -1;
}

template <typename Rows>
void select(Rows& rows, const std::vector<int>& chosen) {
    rows.ClearSelection();
    for (int r : chosen) rows.SetSelected(r, true);
    if (!chosen.empty()) rows.SetFocus(chosen.front());
}

// Right-clicks the row as a user does and picks the item of the command from
// the menu that opens; false when the menu did not offer it.
bool rightClickAndChoose(CListCtrlEx* list, int row, int command) {
    list->EnsureVisible(row);
    QApplication::processEvents();
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions())
            if (!a->menu() && CColorMenu::commandOf(a) == command) {
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                chosen = true;
                return;
            }
        menu->close();
    });
    const int y = (row - list->TopRow()) * list->RowHeight() + list->RowHeight() / 2;
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(list->viewport()->width() / 2, y));
    QApplication::processEvents();
    return chosen;
}

vlm::SettingsValues readSettings(const std::string& path) {
    vlm::SettingsValues s;
    EXPECT_EQ(vlm::parseSettings(readFile(path), s).state, vlm::SettingsParse::Complete) << path;
    return s;
}

std::map<int, int> caretsOf(const vlm::SettingsValues& s) {
    std::map<int, int> carets;
    for (const WindowRecord& w : s.g_pSavedWindows) carets[w.book] = w.caretPos;
    return carets;
}

// Show state and normal rectangle of each book's window.
std::map<int, std::vector<std::int64_t>> placementsOf(const vlm::SettingsValues& s) {
    std::map<int, std::vector<std::int64_t>> placements;
    for (const WindowRecord& w : s.g_pSavedWindows) {
        const vlm::WindowPlacement& p = w.placement;
        placements[w.book] = {p.showCmd, p.left, p.top, p.right, p.bottom};
    }
    return placements;
}

}  // namespace

TEST(BookSheetEndToEnd, BooksOpenedFromTheSheetComeBackAtTheNextStart) {
    vlm::test::TempFolder folder;
    vlm::test::buildTestLibrary(folder.path(), "english");
    const std::string settingsPath = folder.path() + "/user/F5016";
    const std::string tracePath = folder.path() + "/user/temp/TempMem.Txt";

    std::map<int, int> placesSet;
    {
        vlm::ScriptedAsker asker;
        vlm::program::ProgramOptions options;
        options.folder = folder.path();
        options.asker = &asker;
        const auto program = vlm::program::BuildProgram(options);
        ASSERT_TRUE(program);
        ASSERT_TRUE(program->Start()) << vlm::test::startFailureReport(folder.path(), asker);
        CMainFrame* frame = program->frame();
        ASSERT_TRUE(frame);
        frame->show();
        QApplication::processEvents();
        auto* dock = static_cast<vlm::nav::BookSheetDock*>(frame->BookDock());
        ASSERT_TRUE(dock && dock->isVisible());
        EXPECT_TRUE(frame->BookFrames().empty());

        // The group dialog of the list page: the Quran, Manners and Ethics ticked.
        bool groupsChosen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CGroup*>(QApplication::activeModalWidget());
            if (!dialog) return;
            CListCtrlEx* groups = dialog->list();
            for (int r = 0; r < groups->GetItemCount(); ++r) {
                const std::string name = groups->GetItemText(r, 0);
                const bool tick = name == "The Quran and its sciences" || name == "Manners" || name == "Ethics";
                groups->SetItemText(r, CGroup::kTickColumn, tick ? "1" : "0");
            }
            groupsChosen = true;
            dialog->accept();
        });
        dock->listPage()->OnGroupSelect();
        ASSERT_TRUE(groupsChosen) << "the group dialog did not come up";
        CListCtrlEx* list = dock->listPage()->list();
        ASSERT_GE(rowOfBook(list, 1), 0);
        ASSERT_GE(rowOfBook(list, 4), 0);

        select(list->Rows(), {rowOfBook(list, 1), rowOfBook(list, 4)});
        dock->sheet()->button(CAllControlsSheet::IdOk)->click();
        EXPECT_FALSE(dock->isVisible()) << "the sheet goes once books opened";

        dock->show();
        dock->sheet()->setActivePage(1);
        CTreeBox* tree = dock->treePage()->tree();
        const int manners = treeRowWithText(tree, "Manners");
        ASSERT_GE(manners, 0);
        tree->ExpandRow(manners);
        tree->ExpandRow(manners + 1);  // the two-volume work
        select(tree->Rows(), {manners + 3});
        ASSERT_EQ(dock->treePage()->GetFocusedBook(), 3);
        dock->sheet()->button(CAllControlsSheet::IdOk)->click();

        const std::vector<CSplitfrm*> windows = frame->BookFrames();
        std::vector<int> books;
        for (CSplitfrm* w : windows) books.push_back(w->m_nBook);
        ASSERT_EQ(books, (std::vector<int>{1, 4, 3})) << "real book windows, in the order they were opened";
        ASSERT_EQ(frame->ActiveBookFrame(), windows.back());
        // Each window moved to its own place before the close.
        for (CSplitfrm* w : windows) {
            CStudy* view = w->MainView();
            ASSERT_TRUE(view);
            ASSERT_GT(view->m_nPartLength, 40) << "book " << w->m_nBook;
            const int place = view->m_nPartLength / (2 + w->m_nBook);
            view->GoTo(place, place, 1);
            placesSet[w->m_nBook] = view->m_nCaretPos;
            EXPECT_EQ(view->m_nCaretPos, place);
        }
        frame->close();
        program->End();
        EXPECT_EQ(booksOpenedIn(readFile(tracePath)), (std::vector<int>{1, 4, 3}));
    }

    const vlm::SettingsValues first = readSettings(settingsPath);
    ASSERT_EQ(first.g_pSavedWindows.size(), 3u);
    EXPECT_EQ(first.g_nActiveBook, 3) << "the book opened last was the active one";
    EXPECT_EQ(first.g_pSavedWindows.front().book, 3) << "the active window is recorded first";
    EXPECT_EQ(caretsOf(first), placesSet);
    EXPECT_EQ(first.g_pSavedWindows.front().placement.showCmd, vlm::WindowPlacement::kShowMaximized);
    for (const WindowRecord& w : first.g_pSavedWindows) EXPECT_LE(w.firstPos, w.caretPos) << "book " << w.book;

    std::string errors;
    ASSERT_TRUE(vlm::test::runProgramOnce(folder.path(), errors)) << errors;
    // The other windows in their recorded order, the active one last.
    std::vector<int> expected;
    for (const WindowRecord& w : first.g_pSavedWindows)
        if (w.book != first.g_nActiveBook) expected.push_back(w.book);
    expected.push_back(first.g_nActiveBook);
    EXPECT_EQ(booksOpenedIn(readFile(tracePath)), expected);

    const vlm::SettingsValues second = readSettings(settingsPath);
    EXPECT_EQ(second.g_nActiveBook, 3) << "the active window is active again";
    ASSERT_EQ(second.g_pSavedWindows.size(), 3u);
    EXPECT_EQ(second.g_pSavedWindows.front().book, 3);
    EXPECT_EQ(caretsOf(second), placesSet) << "every window came back at its place";
    EXPECT_EQ(placementsOf(second), placementsOf(first)) << "and with its placement";
}

// The profile is the user's, shared by every library: one library's layout
// (its Book sheet moved to the other side and closed, its Subject sheet open)
// must not reach another. A library's first start shows the Book sheet on its
// reading side, and so does its next start, whatever ran in between; the
// library that moved its sheets finds them as it left them.
TEST(BookSheetEndToEnd, EachLibraryKeepsItsOwnLayoutAndAFirstStartShowsTheBookSheetOnTheReadingSide) {
    struct Case {
        const char* language;
        Qt::DockWidgetArea reading, other;
    };
    const Case cases[] = {{"arabic", Qt::RightDockWidgetArea, Qt::LeftDockWidgetArea},
                          {"farsi", Qt::RightDockWidgetArea, Qt::LeftDockWidgetArea},
                          {"english", Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        vlm::test::TempFolder moved, fresh;
        vlm::test::buildTestLibrary(moved.path(), c.language);
        vlm::test::buildTestLibrary(fresh.path(), c.language);
        const auto run = [](const std::string& folder, const std::function<void(CMainFrame&)>& work) {
            vlm::ScriptedAsker asker;
            vlm::program::ProgramOptions options;
            options.folder = folder;
            options.asker = &asker;
            const auto program = vlm::program::BuildProgram(options);
            ASSERT_TRUE(program && program->Start() && program->frame());
            CMainFrame& frame = *program->frame();
            frame.show();
            QApplication::processEvents();
            work(frame);
            frame.close();
            program->End();
        };
        const auto moveSheets = [&c](CMainFrame& frame) {
            frame.addDockWidget(c.other, frame.BookDock());
            frame.BookDock()->hide();
            frame.SubjectDock()->show();
            QApplication::processEvents();
        };
        const auto expectFirstStartLayout = [&c](CMainFrame& frame, const char* when) {
            EXPECT_TRUE(frame.BookDock()->isVisible()) << when;
            EXPECT_EQ(frame.dockWidgetArea(frame.BookDock()), c.reading) << when;
            EXPECT_FALSE(frame.SubjectDock()->isVisible()) << when;
        };

        run(moved.path(), moveSheets);
        run(fresh.path(), [&](CMainFrame& frame) { expectFirstStartLayout(frame, "first start"); });
        run(moved.path(), [&](CMainFrame& frame) {
            EXPECT_FALSE(frame.BookDock()->isVisible()) << "the moved library keeps its own layout";
            EXPECT_TRUE(frame.SubjectDock()->isVisible());
            moveSheets(frame);
        });
        run(fresh.path(), [&](CMainFrame& frame) { expectFirstStartLayout(frame, "second start"); });
    }
}

// F6 hands the keyboard to the Book sheet's list on its selected row, from
// the book text or with the sheet already shown at a first start, on either
// page; Enter then opens the selected book.
TEST(BookSheetEndToEnd, F6PutsTheKeyboardOnTheSelectedRowAndEnterOpensItsBook) {
    for (const char* language : {"english", "arabic"}) {
        SCOPED_TRACE(language);
        vlm::test::WiredProgram p(language);
        ASSERT_TRUE(p.started());
        auto* dock = static_cast<vlm::nav::BookSheetDock*>(p.frame()->BookDock());
        ASSERT_TRUE(dock && dock->isVisible()) << "a first start shows the sheet";
        CListCtrlEx* list = dock->listPage()->list();
        ASSERT_GT(list->GetItemCount(), 2);
        const auto pressF6 = [&](QWidget* from) {
            from->setFocus();
            QApplication::processEvents();
            QTest::keyClick(from, Qt::Key_F6);
            QApplication::processEvents();
        };

        // At the first start, the keyboard in the main window.
        pressF6(p.frame());
        EXPECT_EQ(QApplication::focusWidget(), list);
        const int first = list->Rows().FocusedRow();
        EXPECT_GE(first, 0);
        EXPECT_EQ(list->Rows().FocusedSelectedRow(), first) << "the focus is on the selected row";

        // From the text of an open book, with another row selected.
        list->Rows().SelectOnly(2);
        p.app().OpenBookAt(1, 0, 0, 0, 1);
        CSplitfrm* window = p.frame()->ActiveBookFrame();
        ASSERT_TRUE(window && window->MainView());
        pressF6(window->MainView());
        EXPECT_EQ(QApplication::focusWidget(), list);
        EXPECT_EQ(list->Rows().FocusedSelectedRow(), 2);
        const int book = std::atoi(list->GetItemText(2, vlm::nav::kListBookColumn).c_str());
        QTest::keyClick(list, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(p.frame()->ActiveBookFrame());
        EXPECT_EQ(p.frame()->ActiveBookFrame()->m_nBook, book) << "Enter opened the selected book";

        // The tree page: its tree takes the keyboard.
        dock->sheet()->setActivePage(1);
        pressF6(p.frame()->ActiveBookFrame()->MainView());
        EXPECT_EQ(QApplication::focusWidget(), dock->treePage()->tree());
        dock->sheet()->setActivePage(0);
    }
}

// The list's menu acts on the row the right-click pointed at: with another
// row selected, Open opens the book of the row clicked; inside a selection of
// several rows the selection stays and Open opens them all.
TEST(BookSheetEndToEnd, ARightClickOpensTheBookOfTheRowItPointsAt) {
    for (const char* language : {"english", "arabic"}) {
        SCOPED_TRACE(language);
        vlm::test::WiredProgram p(language);
        ASSERT_TRUE(p.started());
        auto* dock = static_cast<vlm::nav::BookSheetDock*>(p.frame()->BookDock());
        ASSERT_TRUE(dock && dock->isVisible());
        CListCtrlEx* list = dock->listPage()->list();
        // Rows of one volume: Open asks nothing about them.
        std::vector<int> rows;
        for (int r = 0; r < list->GetItemCount(); ++r) {
            const std::string& volume = list->GetItemText(r, vlm::nav::kListVolumeColumn);
            if (volume.empty() || volume == "1") rows.push_back(r);
        }
        ASSERT_GE(rows.size(), 4u);
        const auto bookOf = [&](int row) { return std::atoi(list->GetItemText(row, vlm::nav::kListBookColumn).c_str()); };
        const auto openedBooks = [&] {
            std::vector<int> books;
            for (CSplitfrm* w : p.frame()->BookFrames()) books.push_back(w->m_nBook);
            return books;
        };

        select(list->Rows(), {rows[0]});
        ASSERT_TRUE(rightClickAndChoose(list, rows[3], vlm::controls::kCmdOpen));
        ASSERT_TRUE(p.frame()->ActiveBookFrame());
        EXPECT_EQ(p.frame()->ActiveBookFrame()->m_nBook, bookOf(rows[3])) << "the row clicked, not the one selected";
        EXPECT_NE(p.frame()->ActiveBookFrame()->m_strTitle.find(list->GetItemText(rows[3], vlm::nav::kListTitleColumn)),
                  std::string::npos);
        EXPECT_EQ(openedBooks(), std::vector<int>{bookOf(rows[3])});
        EXPECT_EQ(list->Rows().SelectedRows(), std::vector<int>{rows[3]});

        dock->show();
        QApplication::processEvents();
        const std::vector<int> several = {rows[0], rows[1], rows[2]};
        select(list->Rows(), several);
        ASSERT_TRUE(rightClickAndChoose(list, rows[1], vlm::controls::kCmdOpen));
        EXPECT_EQ(list->Rows().SelectedRows(), several) << "a right-click inside the selection keeps it";
        EXPECT_EQ(openedBooks(), (std::vector<int>{bookOf(rows[3]), bookOf(rows[0]), bookOf(rows[1]), bookOf(rows[2])}));
    }
}
