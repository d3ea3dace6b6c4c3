#pragma once
// Closing the running program from outside its menus: a later start's close
// request and a logout's termination signal.
namespace vlm::program {

class Program;

// Closes the program as Exit does. A modal dialog that is up goes first (as
// with its close box), and the close runs once its caller has returned, so
// the close steps never take a window from under a caller that waits in a
// dialog. With no main window yet the event loop ends.
void CloseProgram(Program& program);

}  // namespace vlm::program
