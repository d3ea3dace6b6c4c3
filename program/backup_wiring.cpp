#include "program/backup_wiring.h"

#include "app/core/page_index.h"
#include "app/core/replace_question.h"
#include "app/core/tree_file.h"
#include "app/ui/vlm1_app.h"
#include "controls/core/control_services.h"
#include "controls/ui/backup_dialog.h"
#include "controls/ui/exchange_file.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/comment_page.h"
#include "navigation/ui/subject_sheet.h"
#include "navigation/ui/tools_sheet.h"
#include "notes/core/backup_exchange.h"
#include "notes/core/comment_file.h"
#include "notes/core/note_backups.h"
#include "notes/core/note_place.h"
#include "notes/core/subject_backup.h"
#include "notes/ui/subject_page.h"
#include "platform/checked_format.h"
#include "platform/file_system.h"
#include "platform/long_operation.h"
#include "search/core/result_backup.h"
#include "search/core/result_backup_series.h"


namespace vlm::program {

namespace {

constexpr std::uint32_t kResultBackups = 20204, kSubjectBackups = 20302, kCommentBackups = 20414;
constexpr std::uint32_t kShowComments = 20412, kShowSubjects = 20301;
constexpr int kCommentTemplate = 1197, kSubjectTemplate = 1195, kResultTemplate = 1178;
constexpr int kCaptionComments = 33, kCaptionSubjects = 19, kCaptionResults = 11;
constexpr int kMessRestoreResult = 40, kMessRestoreSubjects = 45, kMessRestoreComments = 46;

void (*g_dialogHook)(CBackupDialog& dialog) = nullptr;
BackupFileChooser g_chooser = nullptr;
constexpr int kUiNotRead = 806, kUiNotOpened = 807, kUiImporting = 1342, kUiTooLarge = 1343;
constexpr int kMessNotCreated = 15, kMessMissing = 16, kMessEmptyEntry = 91, kMessOtherVersion = 100;
constexpr std::uint64_t kExportRoom = 10485760;

std::optional<std::string> chooseFile(QWidget* parent, bool save, const std::string& name, const char* kindFilter) {
    if (g_chooser) return g_chooser(save, name);
    return vlm::controls::ChooseExchangeFile(parent, save, name, kindFilter ? kindFilter : "");
}

std::string shownPath(Cvlm1App& app, const std::string& path) { return app.UnicodeToCode(QString::fromStdString(path)); }

void exportAllBackups(Cvlm1App& app, CBackupDialog& dialog, BackupExchangeSeries series) {
    const std::string name = std::string(backupExchangeEntryName(series)) + ".ZIP";
    auto chosen = chooseFile(&dialog, true, name, nullptr);
    if (!chosen || !app.CheckFreeSpace(kExportRoom, folderOf(*chosen))) return;
    std::string path = *chosen;
    if (QString::fromStdString(extensionOf(path)).compare(".zip", Qt::CaseInsensitive) != 0) path += ".zip";
    // The file dialog asked about the name it was given, not about the one with ".zip".
    if (path != *chosen && !askReplaceFile(app, path)) return;
    BackupIndex index = dialog.listed();
    index.stamp = BackupStamp(app.m_strMergeVersion);
    std::string detail;
    if (!ExportBackupExchange(path, series, BackupIndexBytes(index), index.entries, &detail)) {
        app.TraceLog("backup export: " + detail);
        app.MessBox(kMessNotCreated, shownPath(app, path));
    }
}

void importAllBackups(Cvlm1App& app, CBackupDialog& dialog, BackupExchangeSeries series) {
    const std::string name = std::string(backupExchangeEntryName(series)) + ".ZIP";
    const auto chosen = chooseFile(&dialog, false, name, series == BackupExchangeSeries::Comments ? "COMMENT FILE" : "SUBJECT FILE");
    if (!chosen) return;
    const std::string shown = shownPath(app, *chosen);
    // One archive at a time, with progress in status pane 1; Esc stops
    // between archives and keeps the backups added so far.
    BackupExchangeSteps steps;
    steps.add = [&dialog](const ImportedBackup& b) {
        return b.archiveBytes.empty() || dialog.AddBackup(b.label, b.archiveBytes);  // an empty one has nothing to keep
    };
    const std::string label = app.UiString(kUiImporting);
    int shownPercent = -1;
    app.StopFlag = 0;
    longop::clearKeyPresses();
    steps.progress = [&](std::size_t done, std::size_t total) {
        const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
        if (percent > shownPercent && app.m_statusPane1) {
            shownPercent = percent;
            app.m_statusPane1(" " + label + " " + std::to_string(percent) + "%");
        }
        return !app.PeekAndCheckStop();
    };
    const auto result = ImportBackupExchange(*chosen, series, app.m_strMergeVersion, app.g_nLibraryBooks, steps);
    if (app.m_statusPane1) app.m_statusPane1({});
    app.StopFlag = 0;
    switch (result.status) {
    case BackupExchangeImport::NotOpened:
        app.TraceLog("backup import: " + result.detail);
        app.MessBox(0, formatChecked(app.UiString(kUiNotOpened), {shown}));
        return;
    case BackupExchangeImport::Damaged:
        app.TraceLog("backup import refused: " + result.detail);
        app.MessBox(0, formatChecked(app.UiString(kUiNotRead), {shown}));
        return;
    case BackupExchangeImport::TooLarge:
        app.TraceLog("backup import refused: " + result.detail);
        app.MessBox(0, formatChecked(app.UiString(kUiTooLarge),
                                     {shown, static_cast<long long>(kLargestBackupExchange >> 20)}));
        return;
    case BackupExchangeImport::NotAdded: app.MessBox(kMessNotCreated, shownPath(app, dialog.series().folder)); return;
    case BackupExchangeImport::EmptyIndex: app.MessBox(kMessEmptyEntry); return;
    case BackupExchangeImport::OtherVersion: app.MessBox(kMessOtherVersion); return;
    case BackupExchangeImport::MissingArchive: app.MessBox(kMessMissing, result.missingPath); return;
    case BackupExchangeImport::NoIndex:
    case BackupExchangeImport::Stopped:
    case BackupExchangeImport::Read: return;
    }
}

bool runDialog(Cvlm1App& app, CMainFrame& frame, CBackupDialog::Setup setup) {
    CBackupDialog dialog(app, std::move(setup), &frame);
    dialog.ensureInitialised();
    if (g_dialogHook) g_dialogHook(dialog);
    return dialog.exec() == QDialog::Accepted && dialog.result() == QDialog::Accepted;
}

CComment* commentPage(CMainFrame& frame) {
    auto* dock = dynamic_cast<ToolsSheetDock*>(frame.m_pToolsDock);
    return dock ? dock->commentPage() : nullptr;
}

CSubject* subjectPage(CMainFrame& frame) {
    auto* dock = dynamic_cast<SubjectSheetDock*>(frame.m_pSubjectDock);
    return dock ? dock->subjectPage() : nullptr;
}

// Where each comment of a comment archive lies, as the comments page words it.
std::vector<std::string> commentPreview(Cvlm1App& app, const std::string& archive) {
    std::string bytes;
    std::vector<std::string> rows;
    if (!readBackupArchive(archive, bytes)) return rows;
    const auto comments = parseCommentFile(bytes);
    if (!comments) return rows;
    const UiText ui = [&app](int n) { return app.UiString(n); };
    CPageA pages(app);
    std::uint32_t loaded = 0;
    for (const Comment& c : *comments) {
        if (!bookExists(app, c.book)) {
            rows.push_back(" " + app.UiString(1596));
            continue;
        }
        if (c.book != loaded) {
            pages.ReadBook(static_cast<int>(c.book));
            loaded = c.book;
        }
        const NotePlace place = notePlace(pages, c.part, c.partPosition);
        rows.push_back(commentDescription(app.g_aBookTable[c.book - 1], c.part, place.label, ui));
    }
    return rows;
}

// The subjects and cards of a subject archive, indented by their level.
std::vector<std::string> subjectPreview(const std::string& archive) {
    std::string bytes, tree, state;
    std::vector<std::string> rows;
    if (!readBackupArchive(archive, bytes) || !ParseSubjectBackupArchive(bytes, tree, state)) return rows;
    std::vector<_Memhold> nodes;
    if (vlm::ReadTreeNodes(tree, vlm::kTreeKeyLength, nodes, archive)) return rows;
    for (const _Memhold& n : nodes)
        rows.push_back(std::string(static_cast<std::size_t>(std::max(0, static_cast<int>(n.level) - 1)) * 4, ' ') + n.text);
    return rows;
}

std::vector<std::string> resultPreview(const std::string& archive) {
    std::string bytes;
    if (!readBackupArchive(archive, bytes)) return {};
    return search::resultArchiveStatements(bytes);
}

// The subject files are saved when the sheet closes; the automatic backup
// follows when the nodes changed since the tree was loaded or backed up (a new
// selection or focus alone makes none).
void autoSubjectBackup(Cvlm1App& app, CMainFrame& frame) {
    if (!frame.m_bSaveSettings) return;
    CSubject* page = subjectPage(frame);
    if (!page || !page->SaveSubjects()) return;
    if (!app.m_settings.backupSubjectTree || !page->TreeChangedSinceBackup()) return;
    if (AutoSubjectBackup(app.FileServices()) != BackupMade::Failed) page->TreeBackedUp();
}

}  // namespace

void setBackupDialogHook(void (*hook)(CBackupDialog& dialog)) { g_dialogHook = hook; }
void setBackupFileChooser(BackupFileChooser chooser) { g_chooser = chooser; }

bool runCommentBackups(Cvlm1App& app, CMainFrame& frame) {
    CBackupDialog::Setup setup;
    setup.kind = BackupKind::Comments;
    setup.templateId = kCommentTemplate;
    setup.captionNumber = kCaptionComments;
    setup.restoreQuestion = kMessRestoreComments;
    setup.preview = [&app](const std::string& archive) { return commentPreview(app, archive); };
    setup.importAll = [&app](CBackupDialog& d) { importAllBackups(app, d, BackupExchangeSeries::Comments); };
    setup.exportAll = [&app](CBackupDialog& d) { exportAllBackups(app, d, BackupExchangeSeries::Comments); };
    setup.restore = [&app, &frame](const std::string& archive) {
        if (!RestoreCommentBackup(app.FileServices(), archive)) return false;
        if (CComment* page = commentPage(frame)) page->ReloadComments();
        return true;
    };
    if (!runDialog(app, frame, std::move(setup))) return false;
    frame.OnCommand(kShowComments);
    return true;
}

bool runSubjectBackups(Cvlm1App& app, CMainFrame& frame) {
    CBackupDialog::Setup setup;
    setup.kind = BackupKind::Subjects;
    setup.templateId = kSubjectTemplate;
    setup.captionNumber = kCaptionSubjects;
    setup.restoreQuestion = kMessRestoreSubjects;
    setup.enterRestores = true;
    setup.preview = subjectPreview;
    setup.importAll = [&app](CBackupDialog& d) { importAllBackups(app, d, BackupExchangeSeries::Subjects); };
    setup.exportAll = [&app](CBackupDialog& d) { exportAllBackups(app, d, BackupExchangeSeries::Subjects); };
    setup.restore = [&app, &frame](const std::string& archive) {
        if (!RestoreSubjectBackup(app.FileServices(), archive)) return false;
        if (CSubject* page = subjectPage(frame)) {
            page->LoadSubjects();
            // The chosen cards were node numbers of the tree that went.
            controls::sendToMainFrame(controls::kUmRehighlight, 1);
        }
        return true;
    };
    if (!runDialog(app, frame, std::move(setup))) return false;
    frame.OnCommand(kShowSubjects);
    return true;
}

bool runResultBackups(Cvlm1App& app, CMainFrame& frame) {
    CBackupDialog::Setup setup;
    setup.kind = BackupKind::Results;
    setup.templateId = kResultTemplate;
    setup.captionNumber = kCaptionResults;
    setup.restoreQuestion = kMessRestoreResult;
    setup.preview = resultPreview;
    setup.restore = [&app, &frame](const std::string& archive) {
        // The hits of the result that goes are taken off the book windows first.
        const std::int32_t shown = app.m_settings.showSearchHits;
        app.m_settings.showSearchHits = 1;
        frame.OnShowSearchHits();
        app.m_settings.showSearchHits = shown;
        return search::RestoreResultBackup(app.FileServices(), archive);
    };
    if (!runDialog(app, frame, std::move(setup))) return false;
    frame.OnSearchResult(1);
    return true;
}

void wireBackups(Cvlm1App& app, CMainFrame& frame) {
    const auto always = [] { return true; };
    frame.SetCommand(kCommentBackups, always, [&app, &frame] { runCommentBackups(app, frame); });
    frame.SetCommand(kSubjectBackups, always, [&app, &frame] { runSubjectBackups(app, frame); });
    frame.SetCommand(kResultBackups, [&frame] { return frame.m_nSearchState.load() == 0; },
                     [&app, &frame] { runResultBackups(app, frame); });
    // The automatic backups when a sheet closes: a sheet that only loses its
    // tab to another stays open (it is not hidden). None is made while the
    // newest archive holds the same files.
    if (QDockWidget* tools = frame.m_pToolsDock)
        QObject::connect(tools, &QDockWidget::visibilityChanged, &frame, [&app, tools](bool visible) {
            if (visible || !tools->isHidden() || !app.m_settings.backupComments) return;
            AutoCommentBackup(app.FileServices());
        });
    if (QDockWidget* subjects = frame.m_pSubjectDock) {
        QObject::connect(subjects, &QDockWidget::visibilityChanged, &frame, [&app, &frame, subjects](bool visible) {
            if (visible || !subjects->isHidden()) return;
            autoSubjectBackup(app, frame);
        });
        // The program's end closes the sheet too; the frame has saved its files by then.
        QObject::connect(&frame, &CMainFrame::SavingSettings, &frame, [&app, &frame] { autoSubjectBackup(app, frame); });
    }
}

}  // namespace vlm::program
