// The Subject sheet reloaded and shown again in one run of the program: a
// restored backup replaces the tree on screen (twice, and after a restart);
// automatic backups only when the sheet closes after an edit; an imported
// subject file keeps the open rows and the focus; the cards page refills
// only when it comes into sight; the card marks of the book windows a
// restart reopens are there from the start.
#include "app/core/command_numbers.h"
#include "app/core/backup_index.h"
#include "app/core/tree_file.h"
#include "app/ui/vlm1_app.h"
#include "controls/core/control_services.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/backup_dialog.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/tree_box.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/subject_sheet.h"
#include "notes/core/card_selection.h"
#include "notes/core/subject_files.h"
#include "notes/ui/cards_sel_page.h"
#include "notes/ui/subject_page.h"
#include "program/backup_wiring.h"
#include "reader/core/view_styles.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QDockWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

using namespace vlm::command;

namespace vlm::test {
namespace {

// The button code used wherever a question must be answered Yes.
constexpr int kYes = 6;
// The user-file entry holding the subject backup index.
constexpr int kSubjectIndex = 113;

// The same unchecked cast as in the other tests; callers assert the result.
vlm::nav::SubjectSheetDock* subjectDock(const WiredProgram& p) { return static_cast<vlm::nav::SubjectSheetDock*>(p.frame()->SubjectDock()); }

// The texts of the rows on screen, and of every node the page holds.
std::vector<std::string> rowTexts(CTreeBox& tree) {
    // Only rows on screen are collected, so the children of a closed row are missing here but
    // present in nodeTexts.
    std::vector<std::string> texts;
    for (int r = 0; r < tree.Rows().Count(); ++r) texts.push_back(tree.Rows().Text(r, controls::kTreeText));
    return texts;
}
std::vector<std::string> nodeTexts(CTreeBox& tree) {
    std::vector<std::string> texts;
    for (const _Memhold& n : tree.Tree().nodes()) texts.push_back(n.text);
    return texts;
}

// Card i goes in book 1 from 10·i to 10·i+5, so cards 0 and 1 cover 0–5 and 10–15.
void fileCards(nav::SubjectSheetDock& dock, const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(dock.subjectPage()->cards().AddCard(1, 0, 0, static_cast<int>(10 * i), static_cast<int>(10 * i + 5), texts[i]), 1);
}

// The row count is read again on each pass, so rows added by an expansion are visited too, and
// their "+" rows are expanded as well.
void expandAll(CTreeBox& tree) {
    for (int r = 0; r < tree.Rows().Count(); ++r)
        if (tree.Tree().SignOf(r) == "+") tree.ExpandRow(r);
}

// Returns 0 when the index is missing or cannot be read; otherwise returns its entry count.
std::size_t subjectBackups(const WiredProgram& p) {
    BackupIndex index;
    if (ParseBackupIndex(readFile(p.userFile(kSubjectIndex)), p.app().m_strMergeVersion, index) != BackupIndexRead::Read)
        return 0;
    return index.entries.size();
}

// Restores the newest backup (the last row) of the dialog once it shows.
void restoreNewest(controls::CBackupDialog& dialog) {
    // A zero-time single shot runs once the dialog's event loop is running. It restores the last
    // row and then rejects the dialog if it is still shown, so the modal call returns. An empty
    // list would make last −1.
    QTimer::singleShot(0, &dialog, [&dialog] {
        const int last = dialog.backupList()->GetItemCount() - 1;
        dialog.backupList()->Rows().SelectOnly(last);
        dialog.backupList()->Rows().SetFocus(last);
        dialog.OnRestore();
        if (dialog.isVisible()) dialog.done(QDialog::Rejected);
    });
}

}  // namespace

TEST(SubjectReloadE2e, ARestoredBackupIsTheTreeOnScreenEachTimeAndAfterARestart) {
    // Two Yes answers, one for the restore question in each of the two rounds.
    WiredProgram p("english", {kYes, kYes});
    ASSERT_TRUE(p.started());
    nav::SubjectSheetDock* dock = subjectDock(p);
    ASSERT_TRUE(dock);
    CSubject& page = *dock->subjectPage();
    CTreeBox& tree = *page.tree();
    fileCards(*dock, {"first", "second"});
    page.m_askBackupLabel = [](const std::string&) { return std::optional<std::string>("two cards"); };
    page.OnBackup();
    ASSERT_EQ(subjectBackups(p), 1u);
    // The backup holds three nodes: the root and the two cards.
    const std::vector<std::string> backedUp = nodeTexts(tree);

    program::setBackupDialogHook(restoreNewest);
    for (int round = 1; round <= 2; ++round) {
        // A new card brings the tree to 4 nodes, so after the restore it must be back at the
        // backup's 3.
        fileCards(*dock, {"third " + std::to_string(round)});
        ASSERT_EQ(tree.Tree().NodeCount(), 4) << "round " << round;
        ASSERT_TRUE(p.frame()->OnCommand(kSubjectBackups));
        QApplication::processEvents();
        EXPECT_TRUE(dock->isVisible()) << "the sheet shows the restored tree";
        EXPECT_EQ(nodeTexts(tree), backedUp) << "no hidden copy beside the restored nodes, round " << round;
        expandAll(tree);
        std::vector<std::string> shown = backedUp;
        EXPECT_EQ(rowTexts(tree), shown) << "the rows on screen, round " << round;
        // The next save writes the restored tree alone.
        ASSERT_TRUE(page.SaveSubjects());
        std::vector<_Memhold> saved;
        ASSERT_EQ(vlm::ReadTreeNodes(readFile(p.userFile(notes::kSubjectTreeEntry)), vlm::kTreeKeyLength, saved, "tree"), std::nullopt);
        EXPECT_EQ(saved.size(), backedUp.size()) << "round " << round;
    }
    program::setBackupDialogHook(nullptr);

    // After the restart the page and tree are new objects, so they are fetched again from the new
    // frame.
    ASSERT_TRUE(p.Restart());
    CTreeBox& again = *subjectDock(p)->subjectPage()->tree();
    EXPECT_EQ(nodeTexts(again), backedUp) << "the restored tree survives the restart";
    expandAll(again);
    EXPECT_EQ(rowTexts(again), backedUp);
}

// The open book shows the cards there are: a deleted card and the cards a
// restored backup replaced lose their marks at once, the others keep theirs.
TEST(SubjectReloadE2e, DeletedAndReplacedCardsLoseTheirMarksInTheOpenBook) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    // kCardsAll so that cards from every book count, not just a chosen scope.
    p.app().m_settings.subjectCardScope = notes::kCardsAll;
    nav::SubjectSheetDock* dock = subjectDock(p);
    ASSERT_TRUE(dock);
    CSubject& page = *dock->subjectPage();
    CTreeBox& tree = *page.tree();
    p.app().OpenBookAt(1, 0, 0, 0, 1);
    QApplication::processEvents();
    ASSERT_TRUE(p.frame()->ActiveBookFrame());
    CStudy* view = p.frame()->ActiveBookFrame()->MainView();
    ASSERT_TRUE(view);
    const int card = reader::cardStyleOf(0);
    // A start counts as marked only if both it and start+4 carry card style 0, that is, both ends
    // of a 5-character card. Events are processed first so that pending marking is done.
    const auto marked = [&] {
        QApplication::processEvents();
        std::vector<int> starts;
        for (int start : {0, 10, 30})
            if (view->StyleAt(start) == card && view->StyleAt(start + 4) == card) starts.push_back(start);
        return starts;
    };

    fileCards(*dock, {"first", "second"});
    page.m_askBackupLabel = [](const std::string&) { return std::optional<std::string>("two cards"); };
    page.OnBackup();
    // "third" at 30–35 is added after the backup, so the backup holds only "first" and "second".
    ASSERT_EQ(dock->subjectPage()->cards().AddCard(1, 0, 0, 30, 35, "third"), 1);
    controls::remarkCards(true);
    ASSERT_EQ(marked(), (std::vector<int>{0, 10, 30}));

    // Delete "second" in the tree.
    expandAll(tree);
    const std::vector<std::string> rows = rowTexts(tree);
    const auto second = std::find(rows.begin(), rows.end(), "second");
    ASSERT_NE(second, rows.end());
    tree.Rows().SelectOnly(static_cast<int>(second - rows.begin()));
    tree.Rows().SetFocus(static_cast<int>(second - rows.begin()));
    // The Yes is queued before OnDelete so that the delete question is answered.
    p.asker.push(kYes);
    tree.OnDelete();
    ASSERT_EQ(nodeTexts(tree).size(), 3u);
    EXPECT_EQ(marked(), (std::vector<int>{0, 30})) << "the deleted card's mark goes";

    // Restore the backup: "third" goes, "second" comes back.
    p.asker.push(kYes);
    program::setBackupDialogHook(restoreNewest);
    ASSERT_TRUE(p.frame()->OnCommand(kSubjectBackups));
    program::setBackupDialogHook(nullptr);
    ASSERT_EQ(nodeTexts(tree).size(), 3u);
    EXPECT_EQ(marked(), (std::vector<int>{0, 10})) << "the marks are those of the restored cards";
    EXPECT_TRUE(saveScreenshot(p.frame(), QStringLiteral("card_marks_after_restore_english.png")));
}

TEST(SubjectReloadE2e, AutomaticBackupsOnlyWhenTheSheetClosesAfterAnEdit) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    // Automatic backups are on; the test checks when they happen.
    p.app().m_settings.backupSubjectTree = 1;
    nav::SubjectSheetDock* dock = subjectDock(p);
    ASSERT_TRUE(dock);
    CTreeBox& tree = *dock->subjectPage()->tree();
    ASSERT_TRUE(p.frame()->OnCommand(kSubjectSheet));
    QApplication::processEvents();
    // Tabbing the books dock with the subject dock makes raise() switch tabs without closing
    // either sheet.
    auto* books = p.frame()->findChild<QDockWidget*>(QStringLiteral("BookSheetDock"));
    ASSERT_TRUE(books);
    if (!p.frame()->tabifiedDockWidgets(dock).contains(books)) p.frame()->tabifyDockWidget(books, dock);
    ASSERT_TRUE(p.frame()->tabifiedDockWidgets(dock).contains(books)) << "the sheets share their tabs";

    // Tabs switched and the selection moved: the sheet never closed.
    for (int i = 0; i < 3; ++i) {
        books->raise();
        QApplication::processEvents();
        dock->raise();
        QApplication::processEvents();
        tree.Rows().SelectOnly(0);
        tree.Rows().SetFocus(0);
        dock->sheet()->setActivePage(i % 2);
        QApplication::processEvents();
    }
    EXPECT_EQ(subjectBackups(p), 0u) << "no backup for a tab switch";

    // Each row opens the sheet again, edits it or not, moves the focus and closes it; backups is
    // the running total after that close: 1, 1, 2, 2.
    const struct {
        const char* what;
        bool edit;
        std::size_t backups;
    } closings[] = {{"closed after a new card", true, 1}, {"closed again unchanged", false, 1},
                    {"closed after another card", true, 2}, {"closed with only a new focus", false, 2}};
    for (const auto& c : closings) {
        ASSERT_TRUE(p.frame()->OnCommand(kSubjectSheet));
        QApplication::processEvents();
        if (c.edit) fileCards(*dock, {c.what});
        tree.Rows().SelectOnly(tree.Rows().Count() - 1);
        tree.Rows().SetFocus(tree.Rows().Count() - 1);
        dock->close();
        QApplication::processEvents();
        EXPECT_EQ(subjectBackups(p), c.backups) << c.what;
    }
    // The program's end is a closing too.
    ASSERT_TRUE(p.frame()->OnCommand(kSubjectSheet));
    fileCards(*dock, {"before the end"});
    // The restart closes the program with an unsaved edit, which brings the total to 3.
    ASSERT_TRUE(p.Restart());
    EXPECT_EQ(subjectBackups(p), 3u) << "the edit before the end is backed up";
}

TEST(SubjectReloadE2e, AnImportedSubjectFileKeepsTheOpenRowsAndTheFocus) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    nav::SubjectSheetDock* dock = subjectDock(p);
    ASSERT_TRUE(dock);
    CSubject& page = *dock->subjectPage();
    CTreeBox& tree = *page.tree();
    tree.Rows().SelectOnly(0);
    tree.Rows().SetFocus(0);
    // With row 0 focused, the folder goes in as the root's first child and Insert returns 0.
    ASSERT_EQ(tree.Tree().Insert("Folder", true, true, {}), 0);
    expandAll(tree);
    // The folder's row focused: the cards go under it.
    const int folderRow = 1;
    ASSERT_EQ(tree.Rows().Text(folderRow, controls::kTreeText), "Folder");
    tree.Rows().SelectOnly(folderRow);
    tree.Rows().SetFocus(folderRow);
    // The cards go under the focused folder, so the rows become root, Folder, card a, card b, and
    // row 3 is "card b".
    fileCards(*dock, {"card a", "card b"});
    expandAll(tree);
    const int focused = 3;
    tree.Rows().SelectOnly(focused);
    tree.Rows().SetFocus(focused);
    const std::string archive = p.folder.file("subjects.zip");
    page.m_chooseExportFile = [&](QWidget*) { return std::optional<std::string>(archive); };
    page.OnExportTree();
    page.m_chooseImportFile = [&](QWidget*) { return std::optional<std::string>(archive); };

    // Each import appends one closed row last, its name taking "_1" again: "Folder_1", then
    // "Folder_1_1". The earlier rows, the focus on row 3 and the open folder stay as they were.
    for (int import = 1; import <= 2; ++import) {
        const std::vector<std::string> before = rowTexts(tree);
        page.OnImport();
        const std::vector<std::string> after = rowTexts(tree);
        ASSERT_EQ(after.size(), before.size() + 1) << "the open rows stay open, import " << import;
        EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin())) << "import " << import;
        EXPECT_EQ(after.back(), import == 1 ? "Folder_1" : "Folder_1_1") << "the imported folder, closed, last";
        EXPECT_EQ(tree.Rows().FocusedRow(), focused) << "import " << import;
        EXPECT_EQ(tree.Tree().SignOf(folderRow), "-");
    }
}

TEST(SubjectReloadE2e, TheCardsPageRefillsOnlyWhenItComesIntoSight) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    nav::SubjectSheetDock* dock = subjectDock(p);
    ASSERT_TRUE(dock);
    fileCards(*dock, {"one", "two", "three"});
    CCardsSel& cards = *dock->cardsPage();
    vlm::controls::ListRows& rows = cards.list()->Rows();
    ASSERT_TRUE(p.frame()->OnCommand(kSubjectSheet));
    QApplication::processEvents();
    // The selection is made on the hidden cards page; showing page 1 refills it and resets the
    // focus to row 0.
    for (int showing = 1; showing <= 2; ++showing) {
        dock->sheet()->setActivePage(0);
        QApplication::processEvents();
        rows.SelectOnly(2);
        rows.SetFocus(2);
        dock->sheet()->setActivePage(1);
        QApplication::processEvents();
        ASSERT_EQ(rows.Count(), 3) << "showing " << showing;
        EXPECT_EQ(rows.FocusedRow(), 0) << "refilled as it came into sight, showing " << showing;
        rows.SelectOnly(2);
        rows.SetFocus(2);
        // OnSetActive while the page is already shown does not refill it, so the focus stays on
        // row 2.
        cards.OnSetActive();  // activated again while it is shown
        EXPECT_EQ(rows.FocusedRow(), 2) << "not refilled while shown, showing " << showing;
    }
}

TEST(SubjectReloadE2e, CardMarksOfReopenedBookWindowsAreThereFromTheStart) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    nav::SubjectSheetDock* dock = subjectDock(p);
    ASSERT_TRUE(dock);
    p.app().OpenBookAt(1, 0, 0, 0, 1);
    ASSERT_TRUE(p.frame()->ActiveBookFrame());
    // The card covers 10–20 in book 1; the book stays open so that the restarts reopen its window.
    ASSERT_EQ(dock->subjectPage()->cards().AddCard(1, 0, 0, 10, 20, "marked"), 1);
    for (int restart = 1; restart <= 2; ++restart) {
        ASSERT_TRUE(p.Restart()) << "restart " << restart;
        CSplitfrm* window = p.frame()->ActiveBookFrame();
        ASSERT_TRUE(window) << "the book window is reopened, restart " << restart;
        ASSERT_EQ(window->m_nBook, 1);
        CStudy* view = window->MainView();
        ASSERT_TRUE(view);
        // The cards page was never shown, so the marks must come from the restart itself.
        EXPECT_FALSE(subjectDock(p)->cardsPage()->isVisible()) << "the cards page was not shown";
        // Positions 10 and 19 are marked but 20 is not, so the card's end is exclusive.
        EXPECT_EQ(view->StyleAt(10), reader::cardStyleOf(0)) << "restart " << restart;
        EXPECT_EQ(view->StyleAt(19), reader::cardStyleOf(0));
        EXPECT_NE(view->StyleAt(20), reader::cardStyleOf(0));
    }
}

}  // namespace vlm::test
