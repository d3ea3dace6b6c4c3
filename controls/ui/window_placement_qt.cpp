/*
 * Converts between a widget's geometry and window state and a PlacementRecord whose right and
 * bottom are exclusive edges.
 */
#include "controls/ui/window_placement_qt.h"

#include <QWidget>

namespace vlm::controls {

PlacementRecord placementOf(const QWidget* window) {
    PlacementRecord p;
    // A maximised or minimised window records its restored rectangle; one at x 10, width 100 saves
    // left 10 and right 110.
    const QRect g = window->isMaximized() || window->isMinimized() ? window->normalGeometry() : window->geometry();
    p.left = g.x();
    p.top = g.y();
    p.right = g.x() + g.width();
    p.bottom = g.y() + g.height();
    p.showCmd = window->isMaximized()   ? PlacementRecord::kShowMaximized
                : window->isMinimized() ? PlacementRecord::kShowMinimized
                                        : PlacementRecord::kShowNormal;
    return p;
}

void applyPlacement(QWidget* window, const PlacementRecord& r) {
    if (r.right > r.left && r.bottom > r.top) window->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
    // A record saved as minimised is applied as a normal window.
    if (r.showCmd == PlacementRecord::kShowMaximized) window->showMaximized();
}

}  // namespace vlm::controls
