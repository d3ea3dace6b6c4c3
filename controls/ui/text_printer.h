#pragma once
// Prints a text (plain, or the program's styled HTML, in program code) page by
// page through the styled-text engine on a printer: inside the margins, with
// the line spacing and the page-number band of the print settings, for a
// character range and a page range.
#include "controls/core/print_settings.h"

#include <string>

class CDspFormt;
class QPrinter;

namespace vlm::controls {

struct PrintJob {
    std::string text;           // program code
    bool html = false;          // styled HTML; plain text when it has no style block
    int firstChar = 0;
    int endChar = -1;           // -1: the end of the text
    int firstPage = 0;          // 0: from the first page
    int lastPage = 0;           // 0: to the last page
};

enum class PrintOutcome {
    Printed,
    Empty,    // nothing to print: no document was started
    NoRoom,   // a page without room for one line: the pages before it were printed
    Failed,   // the printer could not be started
};

// The margins and line spacing in the printer's device units leave room for
// text; false means nothing can be printed with these settings.
bool PageHasRoom(const QPrinter& printer, const PrintSettings& settings);

// Lays out and draws job on printer with the engine (whose styles and lines
// it replaces and frees afterwards). The page numbers are counted from the
// first page of the character range.
PrintOutcome PrintTextPages(CDspFormt& engine, QPrinter& printer, const PrintSettings& settings, const PrintJob& job);

}  // namespace vlm::controls
