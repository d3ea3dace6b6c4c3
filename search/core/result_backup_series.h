#pragma once
// The search-result backups made after a search when the option asks for
// them, and the restore of a result archive over the result, hit-position
// and statement list files (entries 96, 97, 95).
#include "app/core/backup_series.h"

#include <string>


namespace vlm::search {

// Always a new archive, labelled by the interface language. GUI thread only:
// it may ask questions.
BackupMade AutoResultBackup(const UserFileServices& services);
// A new archive of the current result keeps, beside it, what the result file
// keeps beside itself: the stamp of the data that result was made from
// ("<archive>.stamp") and whether it was made over the personal collection
// ("<archive>.collection"); the archive's layout is unchanged.
void keepResultOrigin(const UserFileServices& services, const std::string& archivePath);
// The three files rewritten together, with the archive's stamp and
// collection mark (or none) beside the result file; false, after the message
// naming the archive as a damaged file of the user's (kept as it is), when
// its lengths do not add up.
bool RestoreResultBackup(const UserFileServices& services, const std::string& archivePath);

}  // namespace vlm::search
