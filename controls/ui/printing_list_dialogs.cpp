#include "controls/ui/printing_list_dialogs.h"

#include "controls/core/control_services.h"
#include "controls/ui/print_text_file.h"
#include "controls/ui/sel_edit.h"

#include <QApplication>

namespace vlm::controls {

void PrintingListDialogs::PrintTextFile(const std::string& path) { vlm::controls::PrintTextFile(path, exportHtml()); }

void PrintingListDialogs::SetOwner(QWidget* owner) { m_owner = owner; }

void PrintingListDialogs::ShowExportedFile(const std::string& path) {
    // One dialog, made once for its owner and run again for each export. It
    // is modal: it cannot drop behind the main window and be left there.
    QWidget* owner = m_owner ? m_owner.data() : QApplication::activeWindow();
    if (m_dialog && m_dialog->parentWidget() != owner) delete m_dialog;
    if (!m_dialog) m_dialog = new CSelEdit(owner);
    m_dialog->m_strPath = path;
    m_dialog->exec();
}

}  // namespace vlm::controls
