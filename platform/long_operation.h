#pragma once
// Keeps the windows alive while a long loop runs on the GUI thread.
//
// peekAppMessage() lets timers, paints and posted calls run, but no user input:
// key presses that arrive meanwhile are recorded (the loop takes them with
// takeKeyPress(), so Esc can stop it) and mouse input is dropped. A nested call
// from inside an event it delivered does nothing.
#include <optional>

namespace vlm::longop {

void peekAppMessage();

// The oldest key press recorded by peekAppMessage(), removed from the record.
std::optional<int> takeKeyPress();
void clearKeyPresses();

// Lets a test feed a key as if it had been pressed during a peek.
void recordKeyPress(int qtKey);

}  // namespace vlm::longop
