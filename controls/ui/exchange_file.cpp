/*
 * Builds the filter list of an exchange's file dialog and runs the save or open dialog with it,
 * answering the chosen path as a std::string.
 */
#include "controls/ui/exchange_file.h"

#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/file_filters.h"
#include "controls/ui/save_file_dialog.h"

#include <QFileDialog>

namespace vlm::controls {

QString ExchangeFileFilters(bool save, int kindText) {
    // The save dialog ignores kindText.
    const int kind = save || kindText == 0 ? vlm::ui_string::kZipFiles : kindText;
    return FileFilter(kind, QStringLiteral("*.zip *.ZIP")) + ";;" + AllFilesFilter();
}

std::optional<std::string> ChooseExchangeFile(QWidget* parent, bool save, const std::string& name, int kindText) {
    const QString shown = QString::fromStdString(name);
    const QString filters = ExchangeFileFilters(save, kindText);
    const QString path = save ? askSaveFileName(parent, shown, filters) : QFileDialog::getOpenFileName(parent, {}, shown, filters);
    // An empty path means the user cancelled, which answers no value.
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

}  // namespace vlm::controls
