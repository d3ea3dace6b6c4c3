#pragma once
// The export and print of the rows a page has chosen, shared by the list
// pages: Export asks for a file (with room for it; HTML for an htm or html
// extension) or, while printing, for the format and writes the print file
// (entry 104); the rows go into the page's export list, whose selected rows
// are written between the frame's header and footer; an export then offers
// the written file, a print prints it. Row changes are ignored throughout.
//
// Lists of book ranges (number, card key, text, path) are written by the
// program's list export, which adds each range's book text; without one
// the rows are written as they stand.
#include <functional>
#include <string>

class CListCtrlEx;
class QWidget;

namespace vlm::controls {

struct PageExportRun {
    QWidget* parent = nullptr;
    // The list whose selected rows are written.
    CListCtrlEx* rows = nullptr;
    // Fills the list after the dialogs (null: it already holds its rows).
    std::function<void()> fill;
    bool titledPath = false;  // headings name the path with a title (answers)
    bool textOnly = false;    // only the ranges' text, each one character shorter
};

// Writes the selected rows of a list of book ranges into path: 1 when written.
using RangeListExport = std::function<int(const PageExportRun& run, const std::string& path)>;

}  // namespace vlm::controls

void setRangeListExport(vlm::controls::RangeListExport exporter);  // empty removes it
bool rangeListExportRegistered();                   // the start checks it

// 1 when the file was written, 2 when it was cancelled or could not be.
int RunPageExport(const vlm::controls::PageExportRun& run);
// The export in print mode, then the print of entry 104 when it was written.
int RunPagePrint(const vlm::controls::PageExportRun& run);
