#include "controls/ui/printing_list_dialogs.h"

#include "controls/core/control_services.h"
#include "controls/ui/print_text_file.h"
#include "controls/ui/sel_edit.h"

#include <QApplication>
#include <QPointer>

namespace vlm::controls {

void PrintingListDialogs::PrintTextFile(const std::string& path) { vlm::controls::PrintTextFile(path, exportHtml()); }

void PrintingListDialogs::ShowExportedFile(const std::string& path) {
    // One window, shown again for the next export; it does not hold up the program.
    static QPointer<CSelEdit> dialog;
    if (!dialog) dialog = new CSelEdit(QApplication::activeWindow());
    dialog->m_strPath = path;
    dialog->ensureInitialised();
    dialog->ShowPath();
    dialog->show();
    dialog->raise();
}

}  // namespace vlm::controls
