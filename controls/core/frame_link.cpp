#include "controls/core/frame_link.h"

#include "controls/core/main_frame_registration.h"
#include "platform/missing_registration.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace vlm::controls {

namespace {

FrameLink* g_frame = nullptr;

}  // namespace

long long StubFrame::sendMessage(int message, std::uintptr_t wParam, long long lParam) {
    std::lock_guard lock(mutex_);
    log_.push_back({FrameLogEntry::Sent, message, wParam, lParam});
    return okAnswer;
}

void StubFrame::command(int id) {
    std::lock_guard lock(mutex_);
    log_.push_back({FrameLogEntry::Command, id, 0, 0});
}

void StubFrame::notePosted(int message, std::uintptr_t wParam, long long lParam) {
    std::lock_guard lock(mutex_);
    log_.push_back({FrameLogEntry::Posted, message, wParam, lParam});
}

std::vector<FrameLogEntry> StubFrame::log() const {
    std::lock_guard lock(mutex_);
    return log_;
}

std::vector<int> StubFrame::messages() const {
    std::lock_guard lock(mutex_);
    std::vector<int> out;
    for (const auto& e : log_) out.push_back(e.message);
    return out;
}

void StubFrame::clear() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

StubFrame& stubFrame() {
    static StubFrame stub;
    return stub;
}

FrameLink& mainFrame() {
    if (!g_frame) vlm::missingRegistration("the main frame's messages");
    return *g_frame;
}

bool mainFrameRegistered() { return g_frame != nullptr; }

void setMainFrame(FrameLink* frame) { g_frame = frame; }

long long sendToFrame(int message, std::uintptr_t wParam, long long lParam) {
    return mainFrame().sendMessage(message, wParam, lParam);
}

void postToFrame(int message, std::uintptr_t wParam, long long lParam) {
    QObject* target = QCoreApplication::instance();
    if (!target) return;
    QMetaObject::invokeMethod(
        target,
        [message, wParam, lParam] {
            FrameLink& frame = mainFrame();
            if (&frame == &stubFrame()) stubFrame().notePosted(message, wParam, lParam);
            else frame.sendMessage(message, wParam, lParam);
        },
        Qt::QueuedConnection);
}

void frameCommand(int id) { mainFrame().command(id); }

}  // namespace vlm::controls
