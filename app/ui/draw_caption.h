#pragma once
// The caption of a dialog or sheet in the interface language. Window
// managers draw the title bar themselves and shape right-to-left titles, so
// the caption becomes the window's title.
#include <string>

class CShare;
class QWidget;

namespace vlm {

// Sets text (program code) as the title of window; a minimised window is
// left as it is. The button count and frame kind only placed the text in a
// painted title bar and are kept for the callers.
void DrawCaption(const CShare& share, QWidget* window, const std::string& text, int captionButtons = 0,
                 bool resizable = false);

}  // namespace vlm
