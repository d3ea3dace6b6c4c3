#pragma once
// The export and print of the rows a page has chosen, shared by the list
// pages: Export asks for a file (with room for it; HTML for an htm or html
// extension) or, while printing, for the format and writes the print file
// (entry 104); the rows go into the page's export list, whose selected rows
// are written between the frame's header and footer; an export then offers
// the written file, a print prints it. Row changes are ignored throughout.
#include <functional>

class CListCtrlEx;
class QWidget;

struct PageExportRun {
    QWidget* parent = nullptr;
    // The list whose selected rows are written.
    CListCtrlEx* rows = nullptr;
    // Fills the list after the dialogs (null: it already holds its rows).
    std::function<void()> fill;
};

// 1 when the file was written, 2 when it was cancelled or could not be.
int RunPageExport(const PageExportRun& run);
// The export in print mode, then the print of entry 104 when it was written.
int RunPagePrint(const PageExportRun& run);
