#pragma once
// The docks of a main window moved to the other side, as a switch of the
// reading direction asks: each dock on the left goes to the right and each on
// the right to the left, with its tab group, the page left on top and its width.
#include <Qt>

class CShare;
class QMainWindow;

namespace vlm::frame {

void mirrorDockSides(QMainWindow& window);

// The side every navigation sheet docks on, the leading side of the
// interface language: left in English, right in Arabic and Farsi. A saved
// layout is put back on this side, so every sheet must be added here.
Qt::DockWidgetArea sheetsReadingSide(const CShare& share);

}  // namespace vlm::frame
