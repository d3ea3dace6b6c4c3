#include "notes/ui/subject_backup_command.h"

#include "app/core/indexed_strings.h"
#include "app/core/vlm1_app.h"
#include "controls/core/control_services.h"
#include "notes/core/subject_backup.h"
#include "notes/core/subject_files.h"
#include "notes/ui/subject_page.h"
#include "platform/checked_format.h"
#include "platform/file_system.h"

namespace vlm {

namespace {

constexpr int kMessOtherVersion = 100, kMessEmptyLabel = 19, kMessDuplicateLabel = 17, kMessNotCreated = 15;
constexpr int kUiIndexRebuilt = 1341;
constexpr int kAnswerYes = 6, kAnswerNo = 7;

}  // namespace

bool MakeSubjectBackup(Cvlm1App& app, CSubject& page, const AskBackupLabel& askLabel) {
    const std::string indexPath = app.FilePath(kSubjectBackupIndexEntry);
    const std::string folder = app.m_folders.lastsubj;
    if (indexPath.empty() || folder.empty()) return false;
    BackupIndex index;
    index.stamp = BackupStamp(app.m_strMergeVersion);
    if (fileExists(indexPath)) {
        std::string bytes;
        const bool read = readWholeFile(indexPath, bytes) == LoadResult::Ok;
        switch (read ? ParseBackupIndex(bytes, app.m_strMergeVersion, index) : BackupIndexRead::Damaged) {
        case BackupIndexRead::Read: break;
        case BackupIndexRead::OtherVersion: app.MessBox(kMessOtherVersion); return false;
        case BackupIndexRead::Damaged:
            // Rather than stop every later backup, the list is made again from the archives.
            app.TraceLog("subject backup index damaged: " + indexPath);
            index = RebuildSubjectBackupIndex(folder, app.m_strMergeVersion);
            app.MessBox(0, formatChecked(app.UiString(kUiIndexRebuilt), {app.UnicodeToCode(QString::fromStdString(indexPath))}));
            break;
        }
    }
    std::string text;
    app.FormatLocalDate(text);
    std::string label;
    for (;;) {
        const auto answer = askLabel ? askLabel(text) : std::nullopt;
        if (!answer) return false;
        label = text = *answer;
        if (label.empty()) {
            app.MessBox(kMessEmptyLabel);
            continue;
        }
        bool taken = false;
        for (const auto& e : index.entries) taken = taken || e.label == label;
        if (!taken) break;
        const int again = app.MessBox(kMessDuplicateLabel, label);
        if (again == kAnswerYes) break;
        if (again != kAnswerNo) return false;
    }
    if (!page.SaveSubjects()) return false;
    std::string tree, state;
    if (readWholeFile(app.FilePath(kSubjectTreeEntry), tree) != LoadResult::Ok ||
        readWholeFile(app.FilePath(kSubjectStateEntry), state) != LoadResult::Ok)
        return false;
    const std::string counter = IncrementCode(index.counter);
    const std::string archive = folder + "SUB" + counter + ".ARS";
    if (fileExists(archive) || !controls::plainWrite(archive, SubjectBackupArchiveBytes(tree, state))) {
        app.MessBox(kMessNotCreated, app.UnicodeToCode(QString::fromStdString(archive)));
        return false;
    }
    index.counter = counter;
    index.entries.push_back({label, archive});
    return app.SafeWriteFile(kSubjectBackupIndexEntry, BackupIndexBytes(index));
}

}  // namespace vlm
