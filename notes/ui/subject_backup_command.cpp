#include "notes/ui/subject_backup_command.h"

#include "app/core/backup_series.h"
#include "app/core/indexed_strings.h"
#include "app/ui/vlm1_app.h"
#include "notes/core/subject_backup.h"
#include "notes/core/subject_files.h"
#include "notes/ui/subject_page.h"

namespace vlm::notes {

bool MakeSubjectBackup(Cvlm1App& app, CSubject& page, const AskBackupLabel& askLabel) {
    if (!askLabel) return false;
    if (!page.SaveSubjects()) return false;
    std::string tree, state;
    if (readFileBounded(app.FilePath(kSubjectTreeEntry), kMaxDataFileBytes, tree) != BoundedRead::Read ||
        readFileBounded(app.FilePath(kSubjectStateEntry), kMaxDataFileBytes, state) != BoundedRead::Read)
        return false;
    BackupRequest request;
    request.archiveBytes = SubjectBackupArchiveBytes(tree, state);
    request.ask = askLabel;
    if (appendBackup(app.FileServices(), backupSeries(app, BackupKind::Subjects), request) != BackupMade::Made) return false;
    page.TreeBackedUp();
    return true;
}

}  // namespace vlm::notes
