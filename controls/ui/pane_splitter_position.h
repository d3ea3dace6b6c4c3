#pragma once
// The position a dialog keeps of its two-pane splitter: the size of the
// first pane, which holds whatever the layout direction.
class QSplitter;

namespace vlm::controls {

int firstPaneSize(const QSplitter& splitter);
// The first pane takes size, within what leaves each pane its smallest size.
void setFirstPaneSize(QSplitter& splitter, int size);

}  // namespace vlm::controls
