/*
 * Connects the three backup dialogs and the automatic backups to the main frame. Each run function
 * fills a CBackupDialog::Setup with its kind, texts and callbacks for preview, exchange and
 * restore, then runDialog shows it modally and keeps its splitter in the settings; on acceptance
 * the frame opens the matching sheet or result. wireBackups registers the three commands and hooks
 * the docks' visibility and the frame's settings save to the automatic backups.
 */
#include "program/backup_wiring.h"

#include "app/core/command_numbers.h"

#include "app/core/message_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/core/control_services.h"
#include "controls/ui/backup_dialog.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/comment_page.h"
#include "navigation/ui/subject_sheet.h"
#include "navigation/ui/tools_sheet.h"
#include "notes/core/note_backups.h"
#include "notes/core/subject_backup.h"
#include "notes/ui/backup_exchanges.h"
#include "notes/ui/backup_previews.h"
#include "notes/ui/subject_page.h"
#include "search/core/result_backup.h"
#include "search/core/result_backup_preview.h"
#include "search/core/result_backup_series.h"
#include "search/core/result_collection_mark.h"
#include "search/ui/search_session.h"
#include "search/ui/srch_win.h"

namespace vlm::program {

namespace {

using vlm::command::kResultBackups, vlm::command::kSubjectBackups, vlm::command::kCommentBackups;
constexpr int kCommentTemplate = 1197, kSubjectTemplate = 1195, kResultTemplate = 1178;
constexpr int kCaptionComments = 33, kCaptionSubjects = 19, kCaptionResults = 11;

// Set by setBackupDialogHook; it sees each dialog after its setup and saved splitter are given and
// before exec runs it.
void (*g_dialogHook)(controls::CBackupDialog& dialog) = nullptr;

// splitter: the settings field that keeps where the user left the dialog's splitter.
bool runDialog(Cvlm1App& app, CMainFrame& frame, controls::CBackupDialog::Setup setup, std::int32_t& splitter) {
    controls::CBackupDialog dialog(app, app.FileServices(), std::move(setup), &frame);
    dialog.ensureInitialised();
    dialog.GiveSavedSplitter1984(splitter);
    if (g_dialogHook) g_dialogHook(dialog);
    const bool accepted = dialog.exec() == QDialog::Accepted && dialog.result() == QDialog::Accepted;
    // The splitter is written back whether or not the dialog was accepted, so a cancelled dialog
    // still keeps where the user left it.
    splitter = dialog.KeptSplitter1984();
    return accepted;
}

CComment* commentPage(CMainFrame& frame) {
    // dynamic_cast gives null when the tools dock is not a ToolsSheetDock, and then no comment
    // page is reloaded after a restore.
    auto* dock = dynamic_cast<vlm::nav::ToolsSheetDock*>(frame.ToolsDock());
    return dock ? dock->commentPage() : nullptr;
}

CSubject* subjectPage(CMainFrame& frame) {
    auto* dock = dynamic_cast<nav::SubjectSheetDock*>(frame.SubjectDock());
    return dock ? dock->subjectPage() : nullptr;
}

// The subject files are saved when the sheet closes; the automatic backup
// follows when the nodes changed since the tree was loaded or backed up (a new
// selection or focus alone makes none).
void autoSubjectBackup(Cvlm1App& app, CMainFrame& frame) {
    // The subject files are saved first, and a failed save stops here, so no backup is made of
    // files that could not be saved.
    if (!frame.SavesSettings()) return;
    CSubject* page = subjectPage(frame);
    if (!page || !page->SaveSubjects()) return;
    if (!app.m_settings.backupSubjectTree || !page->TreeChangedSinceBackup()) return;
    // Any result but Failed resets the change mark; after a failure the next close tries again.
    if (notes::AutoSubjectBackup(app.FileServices()) != BackupMade::Failed) page->TreeBackedUp();
}

// The exchange of all backups of a series as one file, each owner named: the
// same object holds them all.
void importSeriesBackups(Cvlm1App& app, controls::CBackupDialog& dialog, notes::BackupExchangeSeries series) {
    // The one app object is passed as each of the interfaces importAllBackups asks for.
    CShare& share = app;
    StatusLine& status = app;
    const LibraryData& library = app;
    notes::importAllBackups(share, status, library, dialog, series);
}

void exportSeriesBackups(Cvlm1App& app, controls::CBackupDialog& dialog, notes::BackupExchangeSeries series) {
    CShare& share = app;
    UserFiles& files = app;
    notes::exportAllBackups(share, files, dialog, series);
}

}  // namespace

void setBackupDialogHook(void (*hook)(controls::CBackupDialog& dialog)) { g_dialogHook = hook; }

bool runCommentBackups(Cvlm1App& app, CMainFrame& frame) {
    controls::CBackupDialog::Setup setup;
    setup.kind = BackupKind::Comments;
    setup.templateId = kCommentTemplate;
    setup.captionNumber = kCaptionComments;
    setup.restoreQuestion = vlm::message::kCommentsReplacedByBackup;
    // The preview takes the library and shared texts from the app each time it is asked.
    setup.preview = [&app](const std::string& archive) {
        LibraryData& library = app;
        const CShare& texts = app;
        return notes::commentPreview(library, texts, archive);
    };
    setup.importAll = [&app](controls::CBackupDialog& d) {
        importSeriesBackups(app, d, notes::BackupExchangeSeries::Comments);
    };
    setup.exportAll = [&app](controls::CBackupDialog& d) {
        exportSeriesBackups(app, d, notes::BackupExchangeSeries::Comments);
    };
    setup.restore = [&app, &frame](const std::string& archive) {
        // A failed restore leaves the open page alone and returns false to the dialog.
        if (!notes::RestoreCommentBackup(app.FileServices(), archive)) return false;
        if (CComment* page = commentPage(frame)) page->ReloadComments();
        return true;
    };
    if (!runDialog(app, frame, std::move(setup), app.m_settings.commentBackupSplitter)) return false;
    frame.OnCommand(vlm::command::kComments);
    return true;
}

bool runSubjectBackups(Cvlm1App& app, CMainFrame& frame) {
    controls::CBackupDialog::Setup setup;
    setup.kind = BackupKind::Subjects;
    setup.templateId = kSubjectTemplate;
    setup.captionNumber = kCaptionSubjects;
    setup.restoreQuestion = vlm::message::kSubjectsReplacedByBackup;
    setup.enterRestores = true;
    setup.preview = notes::subjectPreview;
    setup.importAll = [&app](controls::CBackupDialog& d) {
        importSeriesBackups(app, d, notes::BackupExchangeSeries::Subjects);
    };
    setup.exportAll = [&app](controls::CBackupDialog& d) {
        exportSeriesBackups(app, d, notes::BackupExchangeSeries::Subjects);
    };
    setup.restore = [&app, &frame](const std::string& archive) {
        if (!notes::RestoreSubjectBackup(app.FileServices(), archive)) return false;
        if (CSubject* page = subjectPage(frame)) {
            page->LoadSubjects();
            // The chosen cards were node numbers of the tree that went.
            controls::remarkCards(true);
        }
        return true;
    };
    if (!runDialog(app, frame, std::move(setup), app.m_settings.subjectBackupSplitter)) return false;
    frame.OnCommand(vlm::command::kSubjectSheet);
    return true;
}

bool runResultBackups(Cvlm1App& app, CMainFrame& frame) {
    controls::CBackupDialog::Setup setup;
    setup.kind = BackupKind::Results;
    setup.templateId = kResultTemplate;
    setup.captionNumber = kCaptionResults;
    setup.restoreQuestion = vlm::message::kResultReplacedByBackup;
    setup.preview = search::resultPreview;
    // Only the result dialog's setup clears the collection mark beside an archive.
    setup.forgetBeside = [](const std::string& archive) { search::markResultCollection(archive, false); };
    setup.restore = [&app, &frame](const std::string& archive) {
        // The hits of the result that goes are taken off the book windows first.
        const std::int32_t shown = app.m_settings.showSearchHits;
        // showSearchHits is forced to 1 only for the OnShowSearchHits call and put back at once,
        // so the user's setting is unchanged whether or not the restore succeeds.
        app.m_settings.showSearchHits = 1;
        frame.OnShowSearchHits();
        app.m_settings.showSearchHits = shown;
        if (!search::RestoreResultBackup(app.FileServices(), archive)) return false;
        // The search object and its results may both be absent; only when both exist are the
        // results told their files were replaced.
        if (frame.search() && frame.search()->Results()) frame.search()->Results()->ResultFilesReplaced();
        return true;
    };
    if (!runDialog(app, frame, std::move(setup), app.m_settings.resultBackupSplitter)) return false;
    // An accepted dialog opens the saved search result, as the other two open their sheets.
    frame.OnSearchResult(CMainFrame::kSavedResult);
    return true;
}

void wireBackups(Cvlm1App& app, CMainFrame& frame) {
    const auto always = [] { return true; };
    frame.SetCommand(kCommentBackups, always, [&app, &frame] { runCommentBackups(app, frame); });
    frame.SetCommand(kSubjectBackups, always, [&app, &frame] { runSubjectBackups(app, frame); });
    // The enable test reads m_nSearchState each time it is asked, so the result backups are
    // offered only while it is 0.
    frame.SetCommand(kResultBackups, [&frame] { return frame.m_nSearchState.load() == 0; },
                     [&app, &frame] { runResultBackups(app, frame); });
    // The automatic backups when a sheet closes: a sheet that only loses its
    // tab to another stays open (it is not hidden). None is made while the
    // newest archive holds the same files.
    if (QDockWidget* tools = frame.ToolsDock())
        QObject::connect(tools, &QDockWidget::visibilityChanged, &frame, [&app, tools](bool visible) {
            // isHidden tells a real close from a lost tab: a dock tabbed away reports not visible
            // but is not hidden.
            if (visible || !tools->isHidden() || !app.m_settings.backupComments) return;
            notes::AutoCommentBackup(app.FileServices());
        });
    // The subject sheet is backed up both on its close and on the frame's settings save; the
    // change test in autoSubjectBackup keeps the second one from making a backup when nothing
    // changed in between.
    if (QDockWidget* subjects = frame.SubjectDock()) {
        QObject::connect(subjects, &QDockWidget::visibilityChanged, &frame, [&app, &frame, subjects](bool visible) {
            if (visible || !subjects->isHidden()) return;
            autoSubjectBackup(app, frame);
        });
        // The program's end closes the sheet too; the frame has saved its files by then.
        QObject::connect(&frame, &CMainFrame::SavingSettings, &frame, [&app, &frame] { autoSubjectBackup(app, frame); });
    }
}

}  // namespace vlm::program
