#pragma once
// SIGTERM and SIGINT delivered as a call on the GUI thread, so that a stop
// asked by the session (logout, kill, Ctrl+C) closes the program the normal
// way and saves what a close saves.
#include <functional>

namespace vlm {

// Installs the handlers; later calls replace the function, and an empty one
// gives the signals back their default (the process ends).
void onTerminationSignal(std::function<void()> handler);

}  // namespace vlm
