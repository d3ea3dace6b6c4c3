#pragma once
// The search's parts in the running program: the frame's search session
// made over the application's state, and the tools that send it text.
#include <memory>

class CMainFrame;
class Cvlm1App;

namespace vlm::search {
class MainFrameWords;
class SearchSession;
}  // namespace vlm::search

namespace vlm::program {

// The session with its results window; without word data it has no dialog.
std::unique_ptr<vlm::search::SearchSession> buildSearchSession(Cvlm1App& app, CMainFrame& frame,
                                                               vlm::search::MainFrameWords* words);
// After the frame's creation: the reference tools page sends its item to the search.
void wireSearch(CMainFrame& frame);

}  // namespace vlm::program
