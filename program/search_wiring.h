#pragma once
// The search's parts in the running program: the dialog's links to the
// application, the word data and the frame, and the setup of each run.
class CMainFrame;
class Cvlm1App;

namespace vlm::search {
class MainFrameWords;
}

namespace vlm::program {

void wireSearch(Cvlm1App& app, CMainFrame& frame, vlm::search::MainFrameWords& words);

}  // namespace vlm::program
