#pragma once
// The file dialog of the ZIP exchanges (comments, subjects, all backups):
// open offers files of the exchange's own name in any common case, save any
// ZIP file, starting at that name.
#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace vlm::controls {

// kind: the filter's title for opening, e.g. "COMMENT FILE".
std::optional<std::string> ChooseExchangeFile(QWidget* parent, bool save, const std::string& name, const QString& kind);

}  // namespace vlm::controls
