/*
 * Runs a find-all through the control's steps, switching the find's command and restoring it
 * whatever the outcome.
 */
#include "controls/ui/find_all_export.h"

#include "controls/core/control_services.h"
#include "controls/core/list_export.h"
#include "controls/ui/list_owner.h"

namespace vlm::controls {

bool RunFindAll(FindOptions& o, const FindAllSteps& steps) {
    const int savedCommand = o.command;
    // PrepareFindText runs only when the command really changes here.
    if (o.command != kFindFirst) {
        o.command = kFindFirst;
        PrepareFindText(o);
    }
    const int first = steps.findNext();
    bool written = false;
    if (first >= 0) {
        // HTML or plain text is chosen once, so every block of the file has one format.
        const bool html = exportHtml();
        if (std::optional<std::string> body = steps.start(first, html)) {
            o.command = kFindNext;
            PrepareFindText(o);
            if (steps.beforeFurtherHits) steps.beforeFurtherHits();
            for (;;) {
                if (steps.stopRequested()) break;
                const int row = steps.findNext();
                // No further hit (a wrap refused included) ends the list too.
                if (row < 0 || row == first) break;
                *body += ExportBlock(steps.hitLine(row), html);
            }
            // The file is shown only when the write succeeds.
            if (plainWrite(o.outputPath, ExportFileOfBlocks(*body, html))) listDialogs().ShowExportedFile(o.outputPath);
            written = true;
        }
    }
    // Restoring and preparing again happens also when no hit was found.
    o.command = savedCommand;
    PrepareFindText(o);
    return written;
}

}  // namespace vlm::controls
