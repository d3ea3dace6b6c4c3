/*
 * Prints a file with the settings CPsetup reads: the whole file is read, plain text gets its line
 * ends normalised under a status message, and the text goes to page printing.
 */
#include "controls/ui/print_text_file.h"

#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/core/print_text.h"
#include "controls/ui/psetup.h"
#include "platform/bounded_read.h"

namespace vlm::controls {

void PrintTextFile(const std::string& path, bool html) {
    CPsetup setup;
    setup.ReadSettings();
    auto read = readWholeFile(path);
    // An unreadable file prints nothing.
    if (!read) return;
    std::string text = std::move(*read);
    if (!html) {
        setStatusPane1(uiString(vlm::ui_string::kPreparingPrint));
        text = NormalisePrintLineEnds(std::move(text));
        setStatusPane1({});
    }
    setup.m_strPrintText = std::move(text);
    setup.m_bHtml = html;
    setup.PrintPages(CPsetup::kNoSelection | CPsetup::kShowHelp, 0, -1);
}

}  // namespace vlm::controls
