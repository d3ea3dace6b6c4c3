#include "frame/core/command_rules.h"

namespace vlm::frame {

namespace {
using R = CommandRule;
}  // namespace

const std::vector<CommandEntry>& commandTable() {
    static const std::vector<CommandEntry> table = {
        {20101, 20101, R::Always},
        {20103, 20104, R::Never},
        {20105, 20105, R::BookOpen},
        {20106, 20106, R::BookOpen},
        {20108, 20110, R::BookOpen},
        {20111, 20111, R::Always},
        {20201, 20201, R::Always, "the search dialog"},
        {20202, 20202, R::Always, "the Range sheet"},
        {20203, 20203, R::ResultIdle, "the search-results window"},
        {20204, 20204, R::SavedResultIdle, "the saved-results dialog"},
        {20205, 20205, R::SearchRunning, "the search run"},
        {20206, 20206, R::ResultIdle, "the search-results window"},
        {20207, 20210, R::HitNavigation, "the search-results window"},
        {20301, 20301, R::Always, "the Subject sheet"},
        {20302, 20302, R::Always, "the subject-backup dialog"},
        {20303, 20304, R::SelectedCards, "the selected-cards page"},
        {20305, 20307, R::TextSelection},
        {20401, 20401, R::Always, "the Tools sheet"},
        {20402, 20406, R::Always, "the Tools sheet"},
        {20407, 20407, R::Always, "the Tools sheet"},
        {20409, 20409, R::Always, "the Tools sheet"},
        {20410, 20410, R::TextView, "the favourites page"},
        {20412, 20412, R::Always, "the Tools sheet"},
        {20413, 20413, R::TextView, "the comment page"},
        {20414, 20414, R::Always, "the comment-backup dialog"},
        {20416, 20416, R::Always, "the Ahkam sheet"},
        {20417, 20418, R::RulingAnswers, "the rulings tree page"},
        {20419, 20420, R::ToolsList, "the Tools sheet"},
        {20421, 20423, R::Always, "the Tools sheet"},
        {20425, 20425, R::Always, "the Aqaed sheet"},
        {20426, 20427, R::Always, "the beliefs answer-cards page"},
        {20501, 20501, R::TwoBooks},
        {20502, 20502, R::BookOpen},
        {20503, 20503, R::TwoBooks},
        {20504, 20504, R::BookOpen},
        {57650, 57652, R::TwoBooks},
        {30000, 30032, R::Always},
        {20601, 20601, R::Always, "the Options sheet"},
        {20602, 20602, R::Always, "the print set-up dialog"},
        {20603, 20603, R::Always, "the tool-bar dialog"},
        {20701, 20701, R::Always, "the help window"},
        {20702, 20703, R::Always, "the help tip"},
        {57670, 57670, R::Always, "the help window"},
        {1616, 1616, R::Always},
        {20801, 20801, R::Always, "the personal-book import"},
        {20802, 20802, R::PersonalCollection, "the personal-book import"},
        {20803, 20803, R::Always, "the personal-book import"},
        {20804, 20804, R::PersonalCollection, "the personal-book import"},
        {1608, 1608, R::Always},
        {1617, 1618, R::Always},
        {1626, 1626, R::Always},
        {1629, 1629, R::Always},
        {1620, 1620, R::Always, "the appendices dialog"},
        {1621, 1621, R::PersonalBook, "the personal-book export"},
        {1622, 1625, R::BookAppendices, "the appendices dialog"},
        {20926, 20929, R::BookAppendices, "the appendices dialog"},
    };
    return table;
}

const CommandEntry* findCommand(std::uint32_t id) {
    for (const CommandEntry& e : commandTable())
        if (id >= e.first && id <= e.last) return &e;
    return nullptr;
}

bool ruleEnabled(CommandRule rule, const FrameState& s) {
    const bool idle = s.searchState == 0;
    switch (rule) {
    case R::Always: return true;
    case R::Never: return false;
    case R::BookOpen: return s.textViews > 0;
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
