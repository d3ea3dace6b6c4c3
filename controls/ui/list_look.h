#pragma once
// Fonts and colours of the text styles the lists and trees paint with
// (13 rows, 14 highlighted rows, 15 current header column, 19 header). Taken
// from the widget until the program's text styles are in place.
#include "controls/core/control_services.h"

class QWidget;

namespace vlm::controls {

TextStyleLook listTextStyle(int style, const QWidget* widget);

// The list row height: height plus external leading of style 13's font, plus 2.
int listRowHeight(const QWidget* widget);

}  // namespace vlm::controls
