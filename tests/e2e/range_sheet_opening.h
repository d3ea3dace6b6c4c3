#pragma once
// The Range sheet opened from the Search menu in the wired program, for the
// e2e tests that work in it.
#include "app/core/command_numbers.h"
#include "controls/ui/all_controls_sheet.h"
#include "frame/ui/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <functional>

namespace vlm::test {

// Runs command 20202 from the Search menu and works in the modal sheet once
// it runs (its lists fill first, serving the event queue as they go); the
// sheet is cancelled after work unless work closed it. False when it never
// showed.
inline bool withRangeSheet(CMainFrame& frame, const std::function<void(CAllControlsSheet&)>& work) {
    QAction* action = nullptr;
    for (QAction* a : frame.findChildren<QAction*>())
        if (a->data().toUInt() == vlm::command::kRangeSheet && !a->menu()) action = a;
    if (!action) return false;
    bool shown = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* sheet = qobject_cast<CAllControlsSheet*>(QApplication::activeModalWidget());
        if (!sheet || sheet->objectName() != QStringLiteral("RangeSheet")) return;
        poll.stop();
        shown = true;
        work(*sheet);
        if (sheet->isVisible()) sheet->OnButtonCancel();
    });
    poll.start();
    // A menu enables its items as it opens.
    action->setEnabled(frame.CommandEnabled(vlm::command::kRangeSheet));
    action->trigger();
    poll.stop();
    return shown;
}

}  // namespace vlm::test
