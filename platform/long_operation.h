#pragma once
// Keeps the windows alive while a long loop runs on the GUI thread.
//
// peekAppMessage() lets timers, paints and posted calls run, but no user input:
// key presses that arrive meanwhile are recorded (the loop takes them with
// checkStop(), so Esc can stop it) and mouse input is dropped. A nested call
// from inside an event it delivered does nothing.
#include <functional>
#include <optional>

namespace vlm::longop {

void peekAppMessage();

// The one Esc check of a long operation: takes the oldest recorded key press
// (one per look, so a loop keeps its pace; any other key is lost) and says
// whether the operation stops. Esc stops it, or, with confirmStop, asks that
// and stops when it answers true.
bool checkStop(const std::function<bool()>& confirmStop = {});

// The step of a long loop on the GUI thread: peekAppMessage(), then checkStop().
bool peekAndCheckStop(const std::function<bool()>& confirmStop = {});

// The oldest key press recorded by peekAppMessage(), removed from the record.
std::optional<int> takeKeyPress();
void clearKeyPresses();

// Lets a test feed a key as if it had been pressed during a peek.
void recordKeyPress(int qtKey);

}  // namespace vlm::longop
