/*
 * Makes a labelled subject backup. It saves the subject files, reads both back within a size bound
 * and packs them into one archive. It then appends that archive to the subject backup series and
 * returns false at the first step that fails.
 */
#include "notes/ui/subject_backup_command.h"

#include "app/core/backup_series.h"
#include "app/core/indexed_strings.h"
#include "app/core/user_files.h"
#include "notes/core/subject_backup.h"
#include "notes/core/subject_files.h"
#include "notes/ui/subject_page.h"

namespace vlm::notes {

bool MakeSubjectBackup(const UserFileServices& services, CSubject& page, const AskBackupLabel& askLabel) {
    if (!askLabel) return false;
    // Saving first makes the archive hold the tree as the page now shows it.
    if (!page.SaveSubjects()) return false;
    std::string tree, state;
    if (readFileBounded(services.files.Path(kSubjectTreeEntry), kMaxDataFileBytes, tree) != BoundedRead::Read ||
        readFileBounded(services.files.Path(kSubjectStateEntry), kMaxDataFileBytes, state) != BoundedRead::Read)
        return false;
    BackupRequest request;
    request.archiveBytes = SubjectBackupArchiveBytes(tree, state);
    request.ask = askLabel;
    if (appendBackup(services, backupSeries(services.files, BackupKind::Subjects), request) != BackupMade::Made)
        return false;
    // The baseline moves only after the series took the archive, so a failed backup still counts
    // as a change.
    page.TreeBackedUp();
    return true;
}

}  // namespace vlm::notes
