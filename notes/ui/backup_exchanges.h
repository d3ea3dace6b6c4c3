#pragma once
// The exchange of all backups of a series as one file (F6001.ZIP for the
// comments, F6002.ZIP for the subjects), run from the backup dialog's
// Export and Import buttons.
#include "notes/core/backup_exchange.h"

#include <optional>
#include <string>

class CBackupDialog;
class Cvlm1App;

namespace vlm::notes {

void exportAllBackups(Cvlm1App& app, CBackupDialog& dialog, BackupExchangeSeries series);
void importAllBackups(Cvlm1App& app, CBackupDialog& dialog, BackupExchangeSeries series);

// The file dialogs of the exchange of all backups (save: the export); tests answer them.
using BackupFileChooser = std::optional<std::string> (*)(bool save, const std::string& defaultName);
void setBackupFileChooser(BackupFileChooser chooser);

}  // namespace vlm::notes
