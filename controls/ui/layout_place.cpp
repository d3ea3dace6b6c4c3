/*
 * Tells whether a widget is placed by its parent's layout by searching that layout and its nested
 * layouts for the widget; a null widget, a widget without a parent, or a parent without a layout
 * gives false.
 */
#include "controls/ui/layout_place.h"

#include <QLayout>
#include <QWidget>

namespace vlm::controls {

namespace {

bool layoutHolds(const QLayout* layout, const QWidget* widget) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (!item) continue;
        if (item->widget() == widget) return true;
        // Nested layouts are searched depth first, because a widget in a sub-layout is still moved
        // by the parent's layout.
        if (const QLayout* inner = item->layout(); inner && layoutHolds(inner, widget)) return true;
    }
    return false;
}

}  // namespace

bool hasLayoutPlace(const QWidget* widget) {
    const QWidget* parent = widget ? widget->parentWidget() : nullptr;
    const QLayout* layout = parent ? parent->layout() : nullptr;
    return layout && layoutHolds(layout, widget);
}

}  // namespace vlm::controls
