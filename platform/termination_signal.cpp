/*
 * Delivers SIGTERM and SIGINT as a call of one stored function on the Qt event loop. The signal
 * handler only writes one byte into a socket pair, and a QSocketNotifier on the other end reads it
 * and calls the stored function. The pair and the notifier are made once, on the first call with a
 * non-empty function; later calls only swap the function or give the signals back their default
 * action.
 */
#include "platform/termination_signal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

namespace vlm {
namespace {

int g_pipe[2] = {-1, -1};
std::function<void()> g_handler;

void onSignal(int) {
    const char byte = 1;
    // Only async-signal-safe work here: wake the GUI thread.
    [[maybe_unused]] const auto n = ::write(g_pipe[1], &byte, 1);
}

}  // namespace

void onTerminationSignal(std::function<void()> handler) {
    g_handler = std::move(handler);
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    if (!g_handler) {
        // Nobody to close any more: the signals end the process again.
        action.sa_handler = SIG_DFL;
        ::sigaction(SIGTERM, &action, nullptr);
        ::sigaction(SIGINT, &action, nullptr);
        return;
    }
    if (g_pipe[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) return;
        auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        // Each wake-up drains its one byte, and g_handler is read again here, so a function
        // replaced or cleared after the signal came decides what runs.
        QObject::connect(notifier, &QSocketNotifier::activated, [] {
            char byte = 0;
            [[maybe_unused]] const auto n = ::read(g_pipe[0], &byte, 1);
            if (g_handler) g_handler();
        });
    }
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

}  // namespace vlm
