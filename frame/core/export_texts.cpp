/*
 * Brings the switched-on header, splitter and footer texts to the form the exporters write, and
 * resets the splitter text when its switch is off.
 */
#include "frame/core/export_texts.h"

namespace vlm::frame {

namespace {

void endWithLineBreak(std::string& text) {
    // An empty text becomes a bare CRLF. A text that already ends in '\n', whether as CRLF or a
    // lone LF, is left as it is.
    if (text.empty() || text.back() != '\n') text += "\r\n";
}

}  // namespace

void normaliseExportTexts(DialogStyleSet& styles) {
    if (styles.exportHeaderOn) endWithLineBreak(styles.exportHeaderText);
    if (styles.exportSplitterOn) endWithLineBreak(styles.exportSplitterText);
    else styles.exportSplitterText = "\r\n";
    if (styles.exportFooterOn) endWithLineBreak(styles.exportFooterText);
}

}  // namespace vlm::frame
