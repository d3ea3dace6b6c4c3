#pragma once
// The search's parts in the running program: the dialog's links to the
// application, the word data and the frame, and the setup of each run.
#include <string>

class CMainFrame;
class Cvlm1App;

namespace vlm::search {
class MainFrameWords;
}

namespace vlm::program {

void wireSearch(Cvlm1App& app, CMainFrame& frame, vlm::search::MainFrameWords& words);
// The search dialog opened with text in its edit (and without the last list
// when skipSavedList), as the tools and the book views send it.
void SearchWithText(CMainFrame& frame, const std::string& text, bool skipSavedList);

}  // namespace vlm::program
