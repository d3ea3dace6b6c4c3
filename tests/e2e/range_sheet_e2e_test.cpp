// The Range sheet in the running program: the first start's whole-library
// range, a range of two books chosen from the Search menu that comes back
// after a restart (entry 92), saved ranges, and a saved range whose rows no
// longer fit the books list.
#include "app/core/command_numbers.h"
#include "app/core/message_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/data_file_entries.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/list_ctrl_ex.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/aq_range_page.h"
#include "navigation/ui/aq_tree_page.h"
#include "navigation/ui/aqaed_sheet.h"
#include "platform/asker.h"
#include "program/program.h"
#include "reader/ui/splitfrm.h"
#include "search/core/search_range_file.h"
#include "search/ui/range_books_page.h"
#include "search/ui/range_summary_page.h"
#include "controls/ui/list_owner.h"
#include "notes/ui/su_to_txt.h"
#include "tests/e2e/range_sheet_opening.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_library.h"
#include "controls/ui/tree_box.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

using namespace vlm::command;

namespace vlm::test {
namespace {

// File entry numbers handed to FilePath: the search range file and the saved ranges index.
constexpr int kSearchRangeEntry = 92, kSavedRangeEntry = 115;

// One run of the program over a library folder; the frame closes and the
// run ends with the object.
struct ProgramRun {
    // If building fails, Start fails or no frame results, construction stops early. frame() then
    // returns null, and each test asserts on it before going on.
    ProgramRun(const std::string& folder, ScriptedAsker& asker) {
        vlm::program::ProgramOptions options;
        options.folder = folder;
        options.asker = &asker;
        program = vlm::program::BuildProgram(options);
        if (!program || !program->Start() || !program->frame()) return;
        // Showing the frame and processing events makes it visible before a test acts on it.
        program->frame()->show();
        QApplication::processEvents();
    }
    // Closing the frame comes before End, so the close runs with the program still there. A built
    // program whose Start failed still gets End.
    ~ProgramRun() {
        if (!program) return;
        if (CMainFrame* f = program->frame()) f->close();
        program->End();
    }
    CMainFrame* frame() const { return program ? program->frame() : nullptr; }
    std::unique_ptr<vlm::program::Program> program;
};

// The pages are reached by fixed index, 0 for books and 3 for the summary; the casts depend on
// that page order.
CRange1* booksPage(CAllControlsSheet& sheet) { return static_cast<CRange1*>(sheet.page(0)); }
CSelsrch* summaryPage(CAllControlsSheet& sheet) { return static_cast<CSelsrch*>(sheet.page(3)); }

// Selects the rows of the given books alone, commentary and footnotes off.
void chooseBooks(CRange1& page, const std::vector<int>& books) {
    // The old selection is cleared first, so only the listed books end up chosen.
    CListCtrlEx* list = page.list();
    list->Rows().ClearSelection();
    for (int r = 0; r < list->GetItemCount(); ++r)
        for (const int b : books)
            if (list->GetItemText(r, CRange1::kBookColumn) == std::to_string(b)) {
                list->Rows().SetSelected(r, true);
                // In a chosen row, columns 0 and 1 are turned from "1" to "0"; other rows keep
                // their flags.
                for (int c : {0, 1})
                    if (list->GetItemText(r, c) == "1") list->SetItemText(r, c, "0");
            }
    // OnItemChanged makes the page take in the new selection, including its m_nSelected count.
    page.OnItemChanged();
}

std::vector<std::string> summaryTexts(const CSelsrch& page) {
    std::vector<std::string> out;
    // Each row is flattened to kind|text|unit, so two summaries can be compared as plain strings.
    for (const auto& r : page.rows()) out.push_back(r.kind + "|" + r.text + "|" + std::to_string(r.unit));
    return out;
}

class RangeSheetE2e : public ::testing::Test {
protected:
    // Each test builds a fresh Arabic library in its own folder. The one asker serves every run in
    // a test, so its asked() list keeps growing from run to run.
    void SetUp() override { buildTestLibrary(folder.path(), "arabic"); }
    std::string entry(ProgramRun& run, int n) const { return run.program->app().FilePath(n); }
    TempFolder folder;
    ScriptedAsker asker;
};

TEST_F(RangeSheetE2e, AChosenRangeOfTwoBooksComesBackAfterARestart) {
    search::SearchRangeState chosen;
    {
        ProgramRun run(folder.path(), asker);
        ASSERT_TRUE(run.frame());
        CMainFrame& frame = *run.frame();
        // No search range file yet: every listed book is in the range.
        const std::size_t listed = frame.m_searchRange.g_aRangeBooks.size();
        EXPECT_GT(listed, 3u);
        // The range count is compared with at least the number of listed books, not with that
        // number exactly.
        EXPECT_GE(frame.m_nSearchRangeCount(), listed);

        ASSERT_TRUE(withRangeSheet(frame, [&](CAllControlsSheet& sheet) {
            CRange1* books = booksPage(sheet);
            EXPECT_EQ(books->m_nSelected, static_cast<int>(listed)) << "the whole library, as built at the start";
            chooseBooks(*books, {2, 3});
            sheet.setActivePage(3);
            QApplication::processEvents();
            // The summary holds one row per chosen book plus one per selected row of the beliefs
            // page's tree; two books and three tree rows would give five.
            EXPECT_EQ(summaryPage(sheet)->rows().size(), 2u + sheet.page(1)->findChild<CTreeBox*>()->Rows().SelectedCount());
            sheet.setActivePage(0);
            sheet.resize(760, 560);
            QApplication::processEvents();
            EXPECT_TRUE(sheet.grab().save(vlm::test::screenshotPath(QStringLiteral("range_sheet_arabic.png"))));
            // Only the books: the beliefs page's subjects out as well.
            static_cast<CAqRange*>(sheet.page(1))->tree()->Rows().ClearSelection();
            // OK applies the choice to the frame's search range and closes the sheet.
            sheet.OnButtonOk();
        }));
        // A copy is taken, to be compared after the restart.
        chosen = frame.m_searchRange;
        ASSERT_EQ(chosen.g_aRangeBooks.size(), 2u);
        const auto& units = frame.SearchRangeUnits();
        ASSERT_EQ(chosen.m_aSearchRange.size(), 2u);
        // The first range entry is unit 2 and starts at unitEnds[0]; the second ends one before
        // unitEnds[2].
        EXPECT_EQ(chosen.m_aSearchRange[0].unit, 2u);
        EXPECT_EQ(chosen.m_aSearchRange[0].first, units.unitEnds[0]);
        EXPECT_EQ(chosen.m_aSearchRange[1].last, units.unitEnds[2] - 1) << "book 3's main text to its last character";
    }
    {
        // A second run over the same folder reads the range file that the first run's close wrote.
        ProgramRun run(folder.path(), asker);
        ASSERT_TRUE(run.frame());
        const std::string saved = readFile(entry(run, kSearchRangeEntry));
        search::SearchRangeState read;
        ASSERT_EQ(search::parseSearchRangeFile(saved, read), search::SearchRangeParse::Read);
        // The parsed file and the live state must both equal the copy taken in the first run.
        EXPECT_EQ(read, chosen);
        EXPECT_EQ(run.frame()->m_searchRange, chosen) << "the range is back";
        ASSERT_TRUE(withRangeSheet(*run.frame(), [&](CAllControlsSheet& sheet) {
            EXPECT_EQ(booksPage(sheet)->m_nSelected, 2) << "and so is the books page's choice";
        }));
    }
}

// A damaged range file: the start says the defaults are used, and they are:
// the whole library is the range, shown on the books page and kept at the close.
TEST_F(RangeSheetE2e, ADamagedRangeFileGivesTheWholeLibraryAsItsMessageSays) {
    std::size_t listed = 0;
    {
        ProgramRun run(folder.path(), asker);
        ASSERT_TRUE(run.frame());
        listed = run.frame()->m_searchRange.g_aRangeBooks.size();
        ASSERT_GT(listed, 3u);
    }
    // The file is overwritten after the first run has closed, so only the second start meets the
    // damage and reports it through the asker.
    writeFile(folder.file("user/F5008"), "damaged");
    {
        ProgramRun run(folder.path(), asker);
        ASSERT_TRUE(run.frame());
        CMainFrame& frame = *run.frame();
        EXPECT_FALSE(asker.asked().empty()) << "the damaged file is named";
        EXPECT_EQ(frame.m_searchRange.g_aRangeBooks.size(), listed);
        EXPECT_GE(frame.m_nSearchRangeCount(), listed);
        ASSERT_TRUE(withRangeSheet(frame, [&](CAllControlsSheet& sheet) {
            EXPECT_EQ(booksPage(sheet)->m_nSelected, static_cast<int>(listed));
        }));
    }
    // A third run reads the file written by the second run's close, showing that the defaults were
    // saved.
    ProgramRun run(folder.path(), asker);
    ASSERT_TRUE(run.frame());
    search::SearchRangeState read;
    ASSERT_EQ(search::parseSearchRangeFile(readFile(entry(run, kSearchRangeEntry)), read), search::SearchRangeParse::Read);
    EXPECT_EQ(read.g_aRangeBooks.size(), listed) << "kept at the close";
}

TEST_F(RangeSheetE2e, ASavedRangeLoadsBackToTheSameSummary) {
    ProgramRun run(folder.path(), asker);
    ASSERT_TRUE(run.frame());
    const std::string index = entry(run, kSavedRangeEntry);
    // The index is removed, so the save below makes a new index holding one entry.
    std::filesystem::remove(index);
    ASSERT_TRUE(withRangeSheet(*run.frame(), [&](CAllControlsSheet& sheet) {
        chooseBooks(*booksPage(sheet), {1, 3});
        CSelsrch* summary = summaryPage(sheet);
        sheet.setActivePage(3);
        // The name prompt is replaced: it checks that a date and time text is offered and answers
        // with a fixed name.
        summary->m_askName = [](const std::string& date) -> std::optional<std::string> {
            EXPECT_FALSE(date.empty()) << "the date and time are offered";
            return std::string("two books");
        };
        ASSERT_TRUE(summary->SaveRange());
        const auto savedRows = summaryTexts(*summary);
        const std::string bytes = readFile(index);
        ASSERT_GE(bytes.size(), 1028u) << "an index its own reader accepts";
        EXPECT_EQ(bytes.substr(12, 1), "1");

        // A different choice changes the summary, so the load below has something to undo.
        chooseBooks(*booksPage(sheet), {2});
        summary->OnSetActive();
        EXPECT_NE(summaryTexts(*summary), savedRows);

        search::SavedRangeIndex read;
        ASSERT_EQ(summary->store().ReadIndex(read), search::SavedRangeStore::Status::Ok);
        ASSERT_EQ(read.entries.size(), 1u);
        EXPECT_EQ(read.entries[0].name, "two books");
        search::RangeArchive archive;
        ASSERT_EQ(summary->store().ReadArchive(read, 0, archive), search::SavedRangeStore::Status::Ok);
        // Loading entry 0 must restore both the summary rows and the two-book choice.
        ASSERT_TRUE(summary->LoadRange(archive));
        EXPECT_EQ(summaryTexts(*summary), savedRows);
        EXPECT_EQ(booksPage(sheet)->m_nSelected, 2);
    }));
}

TEST_F(RangeSheetE2e, ASavedRangeWhoseRowsNoLongerFitIsRefused) {
    ProgramRun run(folder.path(), asker);
    ASSERT_TRUE(run.frame());
    ASSERT_TRUE(withRangeSheet(*run.frame(), [&](CAllControlsSheet& sheet) {
        chooseBooks(*booksPage(sheet), {2});
        CSelsrch* summary = summaryPage(sheet);
        sheet.setActivePage(3);
        const auto before = summaryTexts(*summary);
        search::RangeArchive stale;
        stale.booksSortColumn = CRange1::kBookColumn;
        // Sorted by book column, the archive names books 0 and 400. The check below expects these
        // rows not to fit the books list.
        stale.books = {{0, '0', '0'}, {400, '0', '0'}};
        // The message count is taken first, so exactly one new question can be checked for.
        const std::size_t messages = asker.asked().size();
        EXPECT_FALSE(summary->LoadRange(stale));
        ASSERT_EQ(asker.asked().size(), messages + 1) << "the user is told";
        const vlm::AskRequest told = asker.asked().back();
        EXPECT_EQ(told.caption, run.program->app().Caption(0)) << "the box carries the program's name";
        EXPECT_NE(told.caption, run.program->app().UiString(vlm::ui_string::kOk));
        EXPECT_EQ(booksPage(sheet)->m_nSelected, 1) << "the choice stays as it was";
        summary->OnSetActive();
        EXPECT_EQ(summaryTexts(*summary), before);
    }));
}

namespace {

// Stands in for the save dialog: it returns the set path as a plain-text choice and always reports
// enough free space.
class SaveSourcesTo : public vlm::controls::ListDialogs {
public:
    std::optional<std::string> ChooseSaveFile(QWidget*, bool& html) override {
        html = false;
        return path;
    }
    bool CheckFreeSpace(const std::string&) override { return true; }
    std::string path;
};

}  // namespace

TEST_F(RangeSheetE2e, TheBeliefsTreeListsTheSourcesOfItsBooks) {
    ProgramRun run(folder.path(), asker);
    ASSERT_TRUE(run.frame());
    CMainFrame& frame = *run.frame();
    ASSERT_TRUE(frame.AqaedDock());
    ASSERT_TRUE(frame.OnCommand(kAqaedSheet));
    QApplication::processEvents();
    auto* page = static_cast<CAqTree*>(frame.AqaedTreePage());
    CTreeBox* tree = page->tree();
    ASSERT_GT(tree->GetItemCount(), 5) << "the sample tree, expanded";
    // The Quran's node and the second volume's have sources; the first volume's none.
    std::vector<std::pair<int, int>> counts;
    // Focusing each row and calling OnTreeItemChanged refills the sources list; each pair records
    // the node's book and how many sources it shows.
    for (int r = 0; r < tree->GetItemCount(); ++r) {
        tree->Rows().SetFocus(r);
        page->OnTreeItemChanged();
        counts.push_back({page->BookOfNode(tree->Tree().NodeOf(r)), page->sources()->GetItemCount()});
    }
    // One pair per tree row, nine in all; for example row 2 is book 1 with three sources.
    const std::vector<std::pair<int, int>> expected{{0, 0}, {0, 0}, {1, 3}, {0, 0}, {0, 0}, {2, 0}, {3, 2}, {0, 0}, {5, 1}};
    EXPECT_EQ(counts, expected);
    // The last source of the Quran does not run into the next book's texts.
    tree->Rows().SetFocus(2);
    page->OnTreeItemChanged();
    ASSERT_EQ(page->sources()->GetItemCount(), 3);
    const std::string last = page->sources()->GetItemText(2, 1);
    EXPECT_EQ(run.program->app().CodeToUnicode(last).toStdString(), "سورة الإخلاص: قل هو الله أحد");
    // Export writes only the chosen sources' book text, under the subject's path.
    {
        page->sources()->Rows().SelectOnly(2);
        SaveSourcesTo dialogs;
        dialogs.path = folder.file("sources.txt");
        // The previous dialogs are saved and put back after the export, so the replacement reaches
        // no later code.
        auto* const previousDialogs = &vlm::controls::listDialogs();
        vlm::controls::setListDialogs(&dialogs);
        bool ran = false;
        vlm::test::whenModal<CSuToTxt>([&](CSuToTxt& dialog) {
            // ran becomes true only when the export dialog opens with text only on and the titled
            // path off.
            ran = dialog.m_bTextOnly == 1 && dialog.m_bTitledPath == 0;
            dialog.accept();
        });
        page->OnExport();
        vlm::controls::setListDialogs(previousDialogs);
        EXPECT_TRUE(ran) << "Export properties, text only";
        EXPECT_EQ(page->m_nExportResult, 1);
        const QString written = run.program->app().CodeToUnicode(readFile(dialogs.path));
        // The heading, then the source's book text (the Quran's, with its marks) without the item line.
        const qsizetype heading = written.indexOf(QString::fromUtf8("- العقائد"));
        ASSERT_GE(heading, 0) << written.toStdString();
        // More than 300 characters must follow the heading, so the book text itself was written
        // and not only the heading.
        EXPECT_GT(written.size() - heading, 300) << written.toStdString();
        EXPECT_FALSE(written.contains(QString::fromUtf8("سورة الإخلاص: قل"))) << "no item line in text-only exports";
    }
    frame.resize(1100, 700);
    QApplication::processEvents();
    EXPECT_TRUE(frame.AqaedDock()->grab().save(vlm::test::screenshotPath(QStringLiteral("beliefs_tree_arabic.png"))));
    // Opening a source opens the book at it.
    page->sources()->Rows().SetFocus(1);
    // With source row 1 focused, ShowItem opens its book; the active book frame must then be book
    // 1.
    page->ShowItem(0);
    QApplication::processEvents();
    ASSERT_TRUE(frame.ActiveBookFrame());
    EXPECT_EQ(frame.ActiveBookFrame()->m_nBook, 1);
}

TEST_F(RangeSheetE2e, ChosenGroupsAddTheirBooksSortedByNumber) {
    ProgramRun run(folder.path(), asker);
    ASSERT_TRUE(run.frame());
    Cvlm1App& app = run.program->app();
    ASSERT_TRUE(withRangeSheet(*run.frame(), [&](CAllControlsSheet& sheet) {
        CRange1* page = booksPage(sheet);
        page->list()->SortByColumn(4);
        chooseBooks(*page, {1});
        // The group chooser is replaced: it clears every group flag and sets index 1, then answers
        // as if the user confirmed.
        page->m_chooseGroups = [&] {
            std::fill(app.g_abRangeGroups.begin(), app.g_abRangeGroups.end(), 0);
            app.g_abRangeGroups[1] = 1;  // group 2
            return true;
        };
        page->OnGroupSelect();
        EXPECT_EQ(page->list()->Header()->m_nSortColumn, CRange1::kBookColumn);
        std::vector<std::string> chosen;
        for (const int r : page->list()->Rows().SelectedRows())
            chosen.push_back(page->list()->GetItemText(r, CRange1::kBookColumn));
        // The expected list starts with book 1, then every book whose table column 5 is "2",
        // numbered b + 1 in table order. Table rows 3 and 6 holding "2" would give 1, 4, 7.
        std::vector<std::string> expected{"1"};
        for (std::size_t b = 0; b < app.g_aBookTable.size(); ++b)
            if (app.g_aBookTable[b][5] == "2") expected.push_back(std::to_string(b + 1));
        EXPECT_GT(expected.size(), 1u);
        EXPECT_EQ(chosen, expected) << "the first book stays chosen, group 2's books join it";
        EXPECT_EQ(page->m_nSelected, static_cast<int>(expected.size()));
    }));
}

// A beliefs tree damaged after the start's signature check (cut short, or
// grown to gigabytes of holes that the quick check folds away): read by the
// Range sheet, it is named by message 5, left as it is, and the program
// closes, as a damaged library file at the start ends the start.
TEST_F(RangeSheetE2e, ADamagedBeliefsTreeIsNamedAndLeftAloneAndTheProgramCloses) {
    const struct {
        const char* name;
        std::string bytes;
        std::uint64_t sparseSize;  // grown to this size after the bytes, 0: as written
    } cases[] = {
        {"cut short", std::string("\x05\x00\x00\x00short", 9), 0},
        {"grown to 4 GiB", {}, 4ull << 30},
    };
    // Each case gets its own asker and run, and the good tree is written back at the end of the
    // loop for the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedAsker runAsker;
        ProgramRun run(folder.path(), runAsker);
        ASSERT_TRUE(run.frame());
        // The Range sheet reads the tree each time it is built.
        const std::string tree = run.program->app().FilePath(vlm::entry::kBeliefsTreeArabic);
        const std::string good = readFile(tree);
        // resize_file lengthens the file with zero bytes up to 4 GiB; otherwise the short bytes
        // replace the tree.
        if (c.sparseSize) std::filesystem::resize_file(tree, c.sparseSize);
        else writeFile(tree, c.bytes);
        // The close may come before the sheet is on screen; shown, it lists nothing.
        int rows = 0;
        // The result is not asserted, because the program may close before the sheet shows.
        withRangeSheet(*run.frame(), [&](CAllControlsSheet& sheet) {
            rows = static_cast<CAqRange*>(sheet.page(1))->tree()->GetItemCount();
        });
        bool named = false;
        // Any question with the damaged-file message that names this tree counts, whatever else
        // was asked.
        for (const auto& r : runAsker.asked())
            named = named || (r.number == vlm::message::kLibraryFileDamaged && r.shownName == tree);
        EXPECT_TRUE(named) << "message 5 names the file";
        EXPECT_EQ(rows, 0);
        // Waits up to 500 × 10 ms, five seconds, for the frame to hide.
        for (int i = 0; i < 500 && run.frame()->isVisible(); ++i) QTest::qWait(10);
        EXPECT_FALSE(run.frame()->isVisible()) << "the program closes";
        // The damaged file must be exactly as the test left it, in size or in bytes.
        if (c.sparseSize) EXPECT_EQ(std::filesystem::file_size(tree), c.sparseSize);
        else EXPECT_EQ(readFile(tree), c.bytes);
        writeFile(tree, good);
    }
}

TEST_F(RangeSheetE2e, DeletingABooksSummaryRowDeselectsTheBook) {
    ProgramRun run(folder.path(), asker);
    ASSERT_TRUE(run.frame());
    ASSERT_TRUE(withRangeSheet(*run.frame(), [&](CAllControlsSheet& sheet) {
        CRange1* books = booksPage(sheet);
        chooseBooks(*books, {2, 3});
        static_cast<CAqRange*>(sheet.page(1))->tree()->Rows().ClearSelection();
        sheet.setActivePage(3);
        CSelsrch* summary = summaryPage(sheet);
        ASSERT_EQ(summary->rows().size(), 2u);
        // The delete confirmation is turned off, so OnDelete removes the row without asking.
        summary->list()->m_bConfirmDelete = 0;
        // Row 0 is book 2's row. Deleting it leaves book 3's row, and the books page must then
        // have only book 3 chosen.
        summary->list()->Rows().SelectOnly(0);
        summary->list()->OnDelete();
        ASSERT_EQ(summary->rows().size(), 1u);
        EXPECT_EQ(summary->rows()[0].unit, 3u);
        const auto chosen = books->list()->Rows().SelectedRows();
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_EQ(books->list()->GetItemText(chosen[0], CRange1::kBookColumn), "3");
    }));
}

}  // namespace
}  // namespace vlm::test
