#pragma once
// The file dialog of the ZIP exchanges (comments, subjects, all backups):
// both list the ZIP files of the folder (an export may have been saved under
// any name) and start at the exchange's own name; the filters read in the
// interface language.
#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace vlm::controls {

// kindText: the UI string naming the exchange's files in the open dialog's
// filter (0: ZIP files).
std::optional<std::string> ChooseExchangeFile(QWidget* parent, bool save, const std::string& name, int kindText);

// The filters the dialog offers, first the one chosen at the start.
QString ExchangeFileFilters(bool save, int kindText);

}  // namespace vlm::controls
