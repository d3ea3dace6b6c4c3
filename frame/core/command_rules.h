#pragma once
// When a command of the main frame is enabled: the frame's state and the
// rules the command table names.
#include <cstdint>
#include <vector>

namespace vlm::frame {

// The frame's state the enabling rules read; the frame fills it afresh each time.
struct FrameState {
    int textViews = 0;             // open book text views, three per book window
    bool resultLoaded = false;     // a search result is loaded in the results window
    std::uint32_t searchState = 0; // 0 idle, 1 stop requested, 2 running, 3 close requested
    bool savedResultExists = false;
    bool selectedCards = false;    // the selected-cards list is not empty
    bool textViewActive = false;   // the active pane of the active book window is a text view
    bool selection = false;        // ... and it has a selection
    bool rulingAnswers = false;    // the answer list of the rulings tree page is not empty
    int toolsPage = 0;             // the active page of the Tools sheet
    bool toolsListFilled = false;  // the list of that page is not empty
    bool personalCollection = false;
    bool personalBook = false;     // the active book window shows a personal book
    bool bookAppendices = false;   // the active book window's book has appendices
};

enum class CommandRule {
    Always,
    Never,
    BookOpen,
    TwoBooks,
    ResultIdle,       // a result is loaded and no search runs
    SavedResultIdle,  // a saved result exists and no search runs
    SearchRunning,
    HitNavigation,    // a result is loaded, a book window is open, no search runs
    SelectedCards,
    TextSelection,    // the active pane is a text view with a selection
    TextView,         // the active pane is a text view
    RulingAnswers,
    ToolsList,        // page 1 always, the other pages when their list is filled
    PersonalCollection,
    PersonalBook,
    BookAppendices,
};

bool ruleEnabled(CommandRule rule, const FrameState& state);

}  // namespace vlm::frame
