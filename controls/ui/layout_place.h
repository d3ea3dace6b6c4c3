#pragma once
// Whether a control's place belongs to a layout of its window: such a control
// is moved only by that layout, never by code that sets its text or metrics.
class QWidget;

namespace vlm::controls {

bool hasLayoutPlace(const QWidget* widget);

}  // namespace vlm::controls
