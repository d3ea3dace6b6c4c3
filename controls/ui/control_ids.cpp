/*
 * Reads the "controlId" and "helpId" properties that kit widgets set on themselves, and turns
 * right clicks into a help pair through noteContextHelp. The window id is either found by walking
 * up the parent chain or given by the caller.
 */
#include "controls/ui/control_ids.h"

#include "controls/core/help_context.h"

#include <QMouseEvent>
#include <QVariant>
#include <QWidget>

namespace vlm::controls {

// An absent property converts to 0, and so does a null widget.
int controlIdOf(const QWidget* widget) { return widget ? widget->property("controlId").toInt() : 0; }

int helpIdOf(const QWidget* widget) {
    // The nearest widget, starting with the widget itself, that has a "helpId" wins; 0 when none
    // on the chain has one.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant id = w->property("helpId");
        if (id.isValid()) return id.toInt();
    }
    return 0;
}

void rightClickHelp(QWidget* control) { noteContextHelp(helpIdOf(control), controlIdOf(control)); }

bool rightClickHelpIn(QWidget* window, int windowId, const QMouseEvent* event) {
    if (event->button() != Qt::RightButton) return false;
    // childAt gives the deepest child under the point, so a part inside a control that has no id
    // of its own gives control id 0.
    QWidget* child = window->childAt(event->position().toPoint());
    noteContextHelp(windowId, child ? controlIdOf(child) : 0);
    return true;
}

}  // namespace vlm::controls
