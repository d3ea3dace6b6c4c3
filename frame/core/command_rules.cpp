/*
 * Decides whether a command rule holds for a given frame state. One switch reads only the fields
 * that rule needs and keeps nothing between calls.
 */
#include "frame/core/command_rules.h"

namespace vlm::frame {

namespace {
using R = CommandRule;
}  // namespace

bool ruleEnabled(CommandRule rule, const FrameState& s) {
    // Only state 0 counts as idle. A stop or close request (1 or 3) disables the result commands
    // just as a running search (2) does.
    const bool idle = s.searchState == 0;
    switch (rule) {
    case R::Always: return true;
    case R::Never: return false;
    case R::BookOpen: return s.textViews > 0;
    // A book window has three text views, so 6 means at least two windows. With one window (3
    // views) the window-cycling commands stay off.
    case R::TwoBooks: return s.textViews >= 6;
    case R::ResultIdle: return s.resultLoaded && idle;
    case R::SavedResultIdle: return s.savedResultExists && idle;
    case R::SearchRunning: return s.searchState == 2;
    case R::HitNavigation: return s.resultLoaded && s.textViews > 0 && idle;
    case R::SelectedCards: return s.selectedCards;
    case R::TextSelection: return s.textViewActive && s.selection;
    case R::TextView: return s.textViewActive;
    case R::RulingAnswers: return s.rulingAnswers;
    case R::ToolsList: return s.toolsPage == 1 || s.toolsListFilled;
    case R::PersonalCollection: return s.personalCollection;
    case R::PersonalBook: return s.personalBook;
    case R::BookAppendices: return s.bookAppendices;
    }
    return false;
}

}  // namespace vlm::frame
