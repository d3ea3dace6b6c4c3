/*
 * Runs a short, time-bounded pass of the Qt event loop during a long loop on the GUI thread, with
 * a temporary application-wide filter that swallows user input and queues each key press in a
 * process-wide deque. The loop then takes keys from that queue one at a time to decide whether to
 * stop. A depth counter shared by all calls stops a peek from starting inside another.
 */
#include "platform/long_operation.h"

#include <QCoreApplication>
#include <Qt>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include <deque>

namespace vlm::longop {
namespace {

std::deque<int> g_keys;
// Nonzero only while a peek is processing events, so an event handler that calls peekAppMessage()
// returns at once.
int g_depth = 0;

class InputRecorder : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
            // A first press is always queued, but auto-repeats are queued only while fewer than 16
            // keys wait, so holding a key cannot grow the queue without bound.
            if (!static_cast<QKeyEvent*>(e)->isAutoRepeat() || g_keys.size() < 16)
                g_keys.push_back(static_cast<QKeyEvent*>(e)->key());
            return true;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ShortcutOverride:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
        }
    }
};

}  // namespace

void peekAppMessage() {
    auto* app = QCoreApplication::instance();
    if (!app || g_depth > 0) return;
    ++g_depth;
    InputRecorder recorder;
    app->installEventFilter(&recorder);
    // Handles pending events for at most about 5 ms, then returns to the loop.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    app->removeEventFilter(&recorder);
    --g_depth;
}

bool checkStop(const std::function<bool()>& confirmStop) {
    const auto key = takeKeyPress();
    // confirmStop is called only once Esc has been taken; an empty one counts as a yes.
    return key && *key == Qt::Key_Escape && (!confirmStop || confirmStop());
}

bool peekAndCheckStop(const std::function<bool()>& confirmStop) {
    peekAppMessage();
    return checkStop(confirmStop);
}

std::optional<int> takeKeyPress() {
    if (g_keys.empty()) return std::nullopt;
    const int k = g_keys.front();
    g_keys.pop_front();
    return k;
}

void clearKeyPresses() { g_keys.clear(); }

void recordKeyPress(int qtKey) { g_keys.push_back(qtKey); }

}  // namespace vlm::longop
