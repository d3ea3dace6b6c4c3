/*
 * Connects the page export of book ranges to a CSuToTxt dialog built over the given services. The
 * run's result is 1 when the dialog is accepted and 2 otherwise.
 */
#include "notes/ui/range_list_export.h"

#include "controls/ui/page_export.h"
#include "notes/ui/su_to_txt.h"

namespace vlm::notes {

void installRangeListExport(const RangeExportServices& services) {
    setRangeListExport([services](const vlm::controls::PageExportRun& run, const std::string& path) {
        CSuToTxt dialog(services, run.parent);
        dialog.m_strPath = path;
        dialog.m_pExportList = run.rows;
        dialog.m_bTitledPath = run.titledPath ? 1 : 0;
        dialog.m_bTextOnly = run.textOnly ? 1 : 0;
        return dialog.exec() == QDialog::Accepted ? 1 : 2;
    });
}

void removeRangeListExport() { setRangeListExport(nullptr); }

}  // namespace vlm::notes
