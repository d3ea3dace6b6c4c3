/*
 * Reads and sets the size of a two-pane splitter's first pane, in pixels along its orientation.
 */
#include "controls/ui/pane_splitter_position.h"

#include <QSplitter>

#include <algorithm>

namespace vlm::controls {

int firstPaneSize(const QSplitter& splitter) {
    const QList<int> sizes = splitter.sizes();
    // A splitter with no widgets gives 0.
    return sizes.isEmpty() ? 0 : sizes.front();
}

void setFirstPaneSize(QSplitter& splitter, int size) {
    const QList<int> sizes = splitter.sizes();
    // Any pane count but two leaves the splitter as it is.
    if (sizes.size() != 2) return;
    const int room = sizes[0] + sizes[1];
    const bool across = splitter.orientation() == Qt::Horizontal;
    const auto smallest = [&](int i) {
        const QWidget* w = splitter.widget(i);
        return across ? std::max(w->minimumSizeHint().width(), w->minimumWidth())
                      : std::max(w->minimumSizeHint().height(), w->minimumHeight());
    };
    // When both minima cannot fit, the first pane's wins: room 300 with minima 200 and 150 gives
    // low 200 and high max(150, 200) = 200, so the first pane takes 200 and the second 100.
    const int low = std::min(smallest(0), room);
    const int high = std::max(room - smallest(1), low);
    const int first = std::clamp(size, low, high);
    splitter.setSizes({first, room - first});
}

}  // namespace vlm::controls
