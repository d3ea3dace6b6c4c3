// A library copied or moved to another folder keeps its lists: the saved
// ranges and the result backups made before the move are listed by the
// dialogs that show them, their indexes are not emptied, and a saved range
// is deleted only after the list's question. The saved-ranges dialog shows
// Restore, Close and Help, its column caption, and F2 renames a range for
// good.
#include "app/core/command_numbers.h"
#include "app/core/backup_index.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/backup_dialog.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "frame/ui/main_frame.h"
#include "options/ui/explorer1.h"
#include "options/ui/help_tip.h"
#include "program/backup_wiring.h"
#include "search/ui/range_books_page.h"
#include "search/ui/range_summary_page.h"
#include "search/ui/saved_ranges_dialog.h"
#include "search/ui/srch_win.h"
#include "tests/e2e/range_sheet_opening.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"
#include "search/ui/search_session.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace vlm::command;

namespace vlm::test {
namespace {

namespace fs = std::filesystem;

// Numbers given to the app's FilePath to reach the result-backup index (111) and the saved-range
// index (115), the two files the first test reads before the move and compares after it.
constexpr int kResultIndex = 111, kRangeIndex = 115;

// One run of the program over a library folder, ended with the object.
struct LibraryRun {
    // Builds and starts the program over folder with a scripted asker. If building, starting or
    // making the frame fails, it returns early and frame() gives null, so each test asserts
    // run.frame() before going on.
    explicit LibraryRun(const std::string& folder, std::vector<int> answers = {}) : asker(std::move(answers)) {
        vlm::program::ProgramOptions options;
        options.folder = folder;
        options.asker = &asker;
        program = vlm::program::BuildProgram(options);
        if (!program || !program->Start() || !program->frame()) return;
        program->frame()->show();
        QApplication::processEvents();
    }
    // Closes the frame before End, as the tests that build the program by hand do; a run whose
    // program was never built has nothing to end.
    ~LibraryRun() {
        if (!program) return;
        if (CMainFrame* f = program->frame()) f->close();
        program->End();
    }
    CMainFrame* frame() const { return program ? program->frame() : nullptr; }
    Cvlm1App& app() const { return program->app(); }
    // Declared before program, so it is built first and destroyed after it; the program keeps a
    // pointer to it through options.asker.
    ScriptedAsker asker;
    std::unique_ptr<vlm::program::Program> program;
};

// Column 0 of every row in list order; an empty list gives an empty vector.
std::vector<std::string> rowTexts(CListCtrlEx* list) {
    std::vector<std::string> rows;
    for (int r = 0; r < list->GetItemCount(); ++r) rows.push_back(list->GetItemText(r, 0));
    return rows;
}

// The rows the saved-ranges dialog lists when the summary page's "Saved
// scopes" opens it; work runs in it before it is closed.
std::vector<std::string> savedRangeRows(CMainFrame& frame, const std::function<void(CSaveRang&)>& work = {}) {
    // Stays empty if the range sheet never shows; the EXPECT below reports that case.
    std::vector<std::string> rows;
    const bool shown = withRangeSheet(frame, [&](CAllControlsSheet& sheet) {
        // The handler is registered before OnSavedScopes opens the dialog, so it is in place when
        // the dialog shows. It reads the rows before work runs, so callers get the list as it was
        // on opening, and it rejects the dialog at the end.
        sheet.setActivePage(3);
        whenModal<CSaveRang>([&](CSaveRang& dialog) {
            rows = rowTexts(dialog.list());
            if (work) work(dialog);
            dialog.reject();
        });
        static_cast<CSelsrch*>(sheet.page(3))->OnSavedScopes();
    });
    EXPECT_TRUE(shown);
    return rows;
}

// readBackupRows captures nothing, so the rows it reads are left here; resultBackupRows clears it
// before each use.
std::vector<std::string> g_backupRows;
void readBackupRows(controls::CBackupDialog& dialog) {
    // Queued with a zero delay instead of run at once, so the list is read only once events are
    // processed after the hook returns; done(Rejected) then closes the dialog.
    QTimer::singleShot(0, &dialog, [&dialog] {
        g_backupRows = rowTexts(dialog.backupList());
        dialog.done(QDialog::Rejected);
    });
}

// The hook is set only around runResultBackups and reset to null afterwards, so no later backup
// dialog is caught. If no dialog opens, the result is empty.
std::vector<std::string> resultBackupRows(LibraryRun& run) {
    g_backupRows.clear();
    program::setBackupDialogHook(readBackupRows);
    program::runResultBackups(run.app(), *run.frame());
    program::setBackupDialogHook(nullptr);
    return g_backupRows;
}

// Saves the range of books 1 and 3 under name from the summary page.
void saveRange(CMainFrame& frame, const std::string& name) {
    ASSERT_TRUE(withRangeSheet(frame, [&](CAllControlsSheet& sheet) {
        auto* books = static_cast<CRange1*>(sheet.page(0));
        CListCtrlEx* list = books->list();
        // Clears the selection first, so that only the rows whose book column reads "1" or "3" are
        // chosen.
        list->Rows().ClearSelection();
        for (int r = 0; r < list->GetItemCount(); ++r) {
            const std::string book = list->GetItemText(r, CRange1::kBookColumn);
            if (book == "1" || book == "3") list->Rows().SetSelected(r, true);
        }
        // Called after the selection is set, so the books page takes up books 1 and 3 before the
        // summary page saves.
        books->OnItemChanged();
        sheet.setActivePage(3);
        auto* summary = static_cast<CSelsrch*>(sheet.page(3));
        // Stands in for the name prompt: whatever name is offered, name is returned.
        summary->m_askName = [name](const std::string&) { return std::optional<std::string>(name); };
        ASSERT_TRUE(summary->SaveRange());
    }));
}

TEST(LibraryMove, ACopiedLibraryStillListsItsSavedRangesAndResultBackups) {
    TempFolder before;
    buildTestLibrary(before.path(), "english");
    std::string rangeIndex, resultIndex;
    {
        LibraryRun run(before.path());
        ASSERT_TRUE(run.frame());
        saveRange(*run.frame(), "two books");
        CSrchWin& results = *run.frame()->search()->Results();
        results.m_askLabel = [](const std::string&) { return std::optional<std::string>("before the move"); };
        results.OnBackup();
        ASSERT_EQ(resultBackupRows(run), std::vector<std::string>{"before the move"});
        rangeIndex = readFile(run.app().FilePath(kRangeIndex));
        resultIndex = readFile(run.app().FilePath(kResultIndex));
    }
    // The index holds the old folder's path, so the listing after the move cannot rest on that
    // path still leading to the archives.
    ASSERT_NE(rangeIndex.find(before.path()), std::string::npos) << "the index names the archives by their whole paths";

    // The library goes to another folder; the old one is gone.
    TempFolder after;
    // The copy target is emptied first, so fs::copy makes it an exact image of the old folder.
    fs::remove_all(after.path());
    fs::copy(before.path(), after.path(), fs::copy_options::recursive);
    // The old folder is recreated empty, so its path exists but holds none of the archives.
    fs::remove_all(before.path());
    fs::create_directories(before.path());

    // Two starts: the first start after the move must leave the indexes as they were, and the
    // second must still list from what the first one left.
    for (int start = 0; start < 2; ++start) {
        LibraryRun run(after.path());
        ASSERT_TRUE(run.frame());
        EXPECT_EQ(savedRangeRows(*run.frame()), std::vector<std::string>{"two books"}) << "start " << start;
        EXPECT_EQ(resultBackupRows(run), std::vector<std::string>{"before the move"}) << "start " << start;
        EXPECT_EQ(readFile(run.app().FilePath(kRangeIndex)), rangeIndex) << "the saved-range index is left as it was";
        BackupIndex results;
        ASSERT_EQ(ParseBackupIndex(readFile(run.app().FilePath(kResultIndex)), run.app().m_strMergeVersion, results),
                  BackupIndexRead::Read);
        ASSERT_EQ(results.entries.size(), 1u) << "the result-backup index keeps its entry";
        // The one entry's archive is found by its file name in the new folder's result-backup
        // folder.
        EXPECT_TRUE(fs::exists(run.app().m_folders.lastsrch + fs::path(results.entries[0].path).filename().string()));
        EXPECT_TRUE(run.asker.askedNumbers().empty());
    }
}

TEST(LibraryMove, ASavedRangeIsDeletedOnlyAfterTheListsQuestion) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    saveRange(*p.frame(), "two books");
    const std::string archive = p.app().m_folders.lastsrchr + "RNG1.ARS";
    ASSERT_TRUE(fs::exists(archive));
    // Builds the work for savedRangeRows: select the first row, queue answer for the question,
    // then delete.
    const auto deleteFirst = [&p](int answer) {
        return [&p, answer](CSaveRang& dialog) {
            dialog.list()->Rows().SelectOnly(0);
            p.asker.push(answer);
            dialog.OnDeleteChosen();
        };
    };
    // The rows are read before the delete runs, so both calls show "two books"; only the third
    // opening shows the deletion.
    EXPECT_EQ(savedRangeRows(*p.frame(), deleteFirst(kNo)), std::vector<std::string>{"two books"});
    // No deletes nothing: question 42 is asked and RNG1.ARS stays.
    EXPECT_EQ(p.asker.askedNumbers(), std::vector<int>{42});
    EXPECT_TRUE(fs::exists(archive)) << "No keeps the saved range";
    EXPECT_EQ(savedRangeRows(*p.frame(), deleteFirst(kYes)), std::vector<std::string>{"two books"});
    EXPECT_FALSE(fs::exists(archive));
    EXPECT_TRUE(savedRangeRows(*p.frame()).empty());
}

TEST(LibraryMove, TheSavedRangesDialogRestoresRenamesAndHelps) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    saveRange(*p.frame(), "two books");
    const auto text = [&p](int ui) { return p.app().UiString(ui); };
    std::vector<std::string> captions;
    std::string column;
    int helpWindow = 0;
    savedRangeRows(*p.frame(), [&](CSaveRang& dialog) {
        // Visible image buttons are taken in child order, and that is the order compared below.
        for (auto* b : dialog.findChildren<CImageButtonWithStyle*>())
            if (b->isVisible()) captions.push_back(b->caption());
        column = dialog.list()->Column(0).caption;
        // F2 on the list asks the new name.
        dialog.m_askLabel = [](const std::string& old) {
            EXPECT_EQ(old, "two books");
            return std::optional<std::string>("both books");
        };
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(dialog.list(), &f2);
        EXPECT_EQ(rowTexts(dialog.list()), std::vector<std::string>{"both books"});
        // Help asks for the passage of the dialog's template (a passage in every language).
        helpWindow = dialog.templateId();
    });
    EXPECT_EQ(captions, (std::vector<std::string>{text(vlm::ui_string::kRestore), text(vlm::ui_string::kClose),
                                                  text(vlm::ui_string::kHelp)}));
    EXPECT_EQ(column, text(vlm::ui_string::kBackups));
    EXPECT_EQ(helpWindow, CSaveRang::kTemplateId);
    // Reopening lists the new name, and so does the next start, so F2 changes more than the row on
    // screen.
    EXPECT_EQ(savedRangeRows(*p.frame()), std::vector<std::string>{"both books"}) << "the new name is kept";
    ASSERT_TRUE(p.Restart());
    EXPECT_EQ(savedRangeRows(*p.frame()), std::vector<std::string>{"both books"}) << "and after a restart";
}

TEST(LibraryMove, TheSavedRangesDialogsHelpButtonShowsItsPassage) {
    const struct {
        const char* language;
        const char* passage;
    } cases[] = {{"english", "Saved ranges."}, {"arabic", "النطاقات المحفوظة."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        WiredProgram p(c.language);
        ASSERT_TRUE(p.started());
        saveRange(*p.frame(), "two books");
        QString shown;
        savedRangeRows(*p.frame(), [&](CSaveRang& dialog) {
            CImageButtonWithStyle* help = nullptr;
            for (auto* b : dialog.findChildren<CImageButtonWithStyle*>())
                if (b->isVisible() && b->caption() == p.app().UiString(vlm::ui_string::kHelp)) help = b;
            ASSERT_TRUE(help);
            // Registered before the click that opens the tip; the handler reads and photographs
            // the tip, then rejects it.
            whenModal<CHelpTip>([&](CHelpTip& tip) {
                shown = tip.Browser()->toPlainText();
                tip.grab().save(screenshotPath(QStringLiteral("saved_ranges_help_%1.png").arg(c.language)));
                tip.reject();
            });
            QTest::mouseClick(help, Qt::LeftButton);
        });
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.passage))) << shown.toStdString();
    }
}

}  // namespace
}  // namespace vlm::test
