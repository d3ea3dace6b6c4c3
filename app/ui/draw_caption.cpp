/*
 * Sets a window's title from program-code text, converted to Unicode, skipping null or minimised
 * windows.
 */
#include "app/ui/draw_caption.h"

#include "app/core/share.h"

#include <QWidget>

namespace vlm {

void DrawCaption(const CShare& share, QWidget* window, const std::string& text, int, bool) {
    if (!window || window->isMinimized()) return;
    window->setWindowTitle(share.CodeToUnicode(text));
}

}  // namespace vlm
