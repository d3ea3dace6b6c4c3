#pragma once
// The docks of a main window moved to the other side, as a switch of the
// reading direction asks: each dock on the left goes to the right and each on
// the right to the left, with its tab group, the page left on top and its width.
class QMainWindow;

namespace vlm::frame {

void mirrorDockSides(QMainWindow& window);

}  // namespace vlm::frame
