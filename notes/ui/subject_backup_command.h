#pragma once
// The subject page's Backup button: the subject files saved as a labelled
// archive of the subject series and listed in its index (entry 113). A
// damaged or short index is reported and made again from the archives in
// the series folder, so backups go on.
#include "app/core/backup_series.h"

class CSubject;
class Cvlm1App;

namespace vlm::notes {

// True when an archive was written and listed.
bool MakeSubjectBackup(Cvlm1App& app, CSubject& page, const AskBackupLabel& askLabel);

}  // namespace vlm::notes
