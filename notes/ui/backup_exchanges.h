#pragma once
// The exchange of all backups of a series as one file (F6001.ZIP for the
// comments, F6002.ZIP for the subjects), run from the backup dialog's
// Export and Import buttons.
#include "notes/core/backup_exchange.h"

#include <optional>
#include <string>

namespace vlm::controls { class CBackupDialog; }
class CShare;
namespace vlm {
class LibraryData;
class StatusLine;
class UserFiles;
}  // namespace vlm

namespace vlm::notes {

// files: the room in the chosen folder.
void exportAllBackups(CShare& share, UserFiles& files, vlm::controls::CBackupDialog& dialog, BackupExchangeSeries series);
// status: the import's progress in status pane 1; library: the library's
// book count, which tells the personal books' backups apart.
void importAllBackups(CShare& share, StatusLine& status, const LibraryData& library, vlm::controls::CBackupDialog& dialog,
                      BackupExchangeSeries series);

// The file dialogs of the exchange of all backups (save: the export); tests answer them.
using BackupFileChooser = std::optional<std::string> (*)(bool save, const std::string& defaultName);
void setBackupFileChooser(BackupFileChooser chooser);

}  // namespace vlm::notes
