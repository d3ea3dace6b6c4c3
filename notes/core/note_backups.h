#pragma once
// The comment and subject backups: made by hand, made automatically when a
// sheet closes (skipped while the newest archive holds the same bytes), and
// restored over the current files under the backup-and-write-state protocol.
#include "app/core/backup_series.h"

#include <string>


namespace vlm::notes {

// The comment file (entry 94) as a labelled backup; nothing without a
// comment (a file of 8 bytes or less).
BackupMade MakeCommentBackup(const UserFileServices& services, const AskBackupLabel& ask);
// Labelled with UI string 555 and the date and time.
BackupMade AutoCommentBackup(const UserFileServices& services);
// False, after the message naming the archive as a damaged file of the
// user's (kept as it is), when it is no comment file of this data version;
// the comment file is then left as it was.
bool RestoreCommentBackup(const UserFileServices& services, const std::string& archivePath);

// The subject and state files (entries 90, 91) as an archive, labelled by
// the interface language with the date and time.
BackupMade AutoSubjectBackup(const UserFileServices& services);
// Both files rewritten together; false, after the message naming the
// archive as a damaged file of the user's (kept as it is), when its lengths
// do not add up.
bool RestoreSubjectBackup(const UserFileServices& services, const std::string& archivePath);

}  // namespace vlm::notes
