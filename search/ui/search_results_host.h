#pragma once
// What the search-results window needs of the windows above it: the search
// state, opening a hit in its book window, the frame's commands and a beep.
// The main frame implements it.
#include <cstdint>

namespace vlm::search {

class SearchResultsHost {
public:
    virtual ~SearchResultsHost() = default;
    // No search runs: a result may be loaded.
    virtual bool SearchIdle() const = 0;
    // Opens (or activates) the book's window, moves its main text to
    // mainPos and, for a commentary (1) or footnote (2) hit, that pane to
    // partPos (opening a collapsed pane) as the active pane; then tells the
    // frame the active book changed. False when no window opened.
    virtual bool OpenHit(int book, std::uint32_t mainPos, int part, std::uint32_t partPos) = 0;
    // A WM_COMMAND to the main window (the show-hits switch, command::kShowSearchHits).
    virtual void FrameCommand(int id) = 0;
    virtual void Beep() = 0;
};

}  // namespace vlm::search
