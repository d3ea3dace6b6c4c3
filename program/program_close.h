#pragma once
// Closing the running program from outside its menus: a later start's close
// request, a logout's termination signal, a damaged library file.
class CMainFrame;

namespace vlm::program {

class Program;

// Closes the program as Exit does, at any moment: a request made before or
// while the start runs is kept, and the close runs as soon as the start is
// done. With no main window and no start to wait for, the event loop ends.
void CloseProgram(Program& program);

// The close of a made frame: a modal dialog that is up goes first (as with
// its close box), and the close runs once its caller has returned, so the
// close steps never take a window from under a caller that waits in a dialog.
void CloseFrameWhenFree(CMainFrame& frame);

}  // namespace vlm::program
