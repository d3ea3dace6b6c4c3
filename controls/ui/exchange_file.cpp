#include "controls/ui/exchange_file.h"

#include "controls/ui/save_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace vlm::controls {

std::optional<std::string> ChooseExchangeFile(QWidget* parent, bool save, const std::string& name, const QString& kind) {
    const QString shown = QString::fromStdString(name);
    const QString mixed = QFileInfo(shown).completeBaseName() + ".zip";
    const QString path =
        save ? askSaveFileName(parent, shown, "Zip Files (*.zip *.ZIP);;All Files (*)")
             : QFileDialog::getOpenFileName(parent, {}, shown,
                                            QString("%1 (%2 %3 %4)").arg(kind, shown, mixed, shown.toLower()));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

}  // namespace vlm::controls
