#pragma once
// Opening a book window in the wired program as a reader does, and letting
// the program settle, for the e2e tests that look at a book's views.
#include "frame/ui/main_frame.h"
#include "reader/ui/splitfrm.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/wait_for.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>

#include <functional>

namespace vlm::test {

// Runs the event loop for ms milliseconds, for layouts and repaints; what a
// test asserts on that arrives later is awaited by its condition (waitFor).
inline void settle(int ms = 200) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents();
}

// The book opened at position in a maximised window of a 1280 x 900 frame.
inline CSplitfrm* openBook(WiredProgram& p, int book, int position = 0) {
    p.frame()->resize(1280, 900);
    p.app().OpenBookAt(book, position, position, 0, 1);
    waitFor([&] { return p.frame()->ActiveBookFrame() != nullptr; });
    CSplitfrm* window = p.frame()->ActiveBookFrame();
    if (window)
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) sub->showMaximized();
    settle();
    return window;
}

}  // namespace vlm::test
