#pragma once
// A window's placement as the 44-byte record, and back.
#include "controls/core/layout_record_store.h"

class QWidget;

namespace vlm::controls {

PlacementRecord placementOf(const QWidget* window);
// Applies the normal rectangle (when it is not empty) and a maximised state.
void applyPlacement(QWidget* window, const PlacementRecord& record);

}  // namespace vlm::controls
