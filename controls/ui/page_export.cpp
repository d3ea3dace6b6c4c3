/*
 * Runs the export and the print of a page's chosen rows. RunPageExport gets a path through the
 * list dialogs: while printing, a format choice and the print file; otherwise a save file, with a
 * check for free space in its folder. It then fills the list and hands the rows to the registered
 * range export, or writes the selected rows itself. RunPagePrint sets the print mode around one
 * export and prints the file only when it was written. The range export lives in one
 * function-local static that setRangeListExport replaces.
 */
#include "controls/ui/page_export.h"

#include "app/core/data_file_entries.h"
#include "controls/core/control_services.h"
#include "controls/core/list_export.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_owner.h"

#include <QFileInfo>

using namespace vlm::controls;

namespace {


// Holds g_bFillingList at 1 for the whole run and puts back the value it found on every return,
// the early ones included.
struct BusyLists {
    int saved = g_bFillingList;
    BusyLists() { g_bFillingList = 1; }
    ~BusyLists() { g_bFillingList = saved; }
};

// Made on first use; an empty function means no range export is registered.
RangeListExport& rangeListExport() {
    static RangeListExport exporter;
    return exporter;
}

}  // namespace

void setRangeListExport(RangeListExport exporter) { rangeListExport() = std::move(exporter); }

bool rangeListExportRegistered() { return static_cast<bool>(rangeListExport()); }

int RunPageExport(const PageExportRun& run) {
    // Without a list there is nothing to write, and the run counts as cancelled.
    if (!run.rows) return 2;
    BusyLists busy;
    std::string path;
    if (printExport()) {
        if (!listDialogs().ChooseExportFormat(run.parent)) return 2;
        path = vlm::controls::filePath(vlm::entry::kPrintExport);
    } else {
        bool html = exportHtml();
        const auto chosen = listDialogs().ChooseSaveFile(run.parent, html);
        if (!chosen) return 2;
        if (!listDialogs().CheckFreeSpace(QFileInfo(QString::fromStdString(*chosen)).absolutePath().toStdString() + "/"))
            return 2;
        path = *chosen;
        // The chosen file's extension sets the export type: 1 for an HTML path, 0 otherwise.
        exportType() = IsHtmlExportPath(path) ? 1 : 0;
    }
    // The fill comes after the dialogs, so a cancelled dialog leaves the list unfilled.
    if (run.fill) run.fill();
    // Without the range export (the kit's own tests, which have no notes
    // part; the program does not start without it) the rows are written as
    // they show.
    if (rangeListExport()) {
        // Any result but 1 counts as a failure, and the file is not offered.
        if (rangeListExport()(run, path) != 1) return 2;
        if (!printExport()) listDialogs().ShowExportedFile(path);
        return 1;
    }
    ListRows& rows = run.rows->Rows();
    std::string body;
    // Only selected rows are written, one line each, in list order.
    for (int r = 0; r < rows.Count(); ++r)
        if (rows.At(r).selected) body += ExportRowLine(rows, run.rows->Columns(), r);
    if (!plainWrite(path, ExportFile(body, exportHtml()))) return 2;
    if (!printExport()) listDialogs().ShowExportedFile(path);
    return 1;
}

int RunPagePrint(const PageExportRun& run) {
    // The print flag covers this one export and is cleared whatever the result, so a later export
    // asks for a save file again.
    printExport() = true;
    const int result = RunPageExport(run);
    if (result == 1)
        listDialogs().PrintTextFile(vlm::controls::filePath(vlm::entry::kPrintExport));
    printExport() = false;
    return result;
}
