#pragma once
// The subject page's Backup button: the subject files saved as a labelled
// archive of the subject series and listed in its index (entry 113). A
// damaged or short index is reported and made again from the archives in
// the series folder, so backups go on.
#include "app/core/backup_series.h"
#include "app/core/user_file_services.h"

class CSubject;

namespace vlm::notes {

// True when an archive was written and listed.
bool MakeSubjectBackup(const UserFileServices& services, CSubject& page, const AskBackupLabel& askLabel);

}  // namespace vlm::notes
