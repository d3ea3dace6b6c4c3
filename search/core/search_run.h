#pragma once
// The file work of one search run, as the search worker does it: the
// statements of the statement-list temporary run one after the other into
// the result and hit-position temporaries, each statement's counts go back
// into the list, and at the end the three temporaries replace entries 95, 96
// and 97. Windows, messages and backups are left to the caller.
#include "search/core/statement_engine.h"

#include <functional>
#include <string>
#include <vector>

namespace vlm::search {

struct SearchRunFiles {
    std::string statements;  // entry 95; the list is read from "<path>.tmp"
    std::string results;     // entry 96
    std::string positions;   // entry 97
};

struct SearchRunHooks {
    // The application keeps entries 95-97 open between runs: closed before
    // they are replaced, opened again after.
    std::function<void()> closeEntries, reopenEntries;
    // The write-state bytes of the entries (95, 96, 97) while they are
    // replaced, all set before any is touched and cleared after all.
    std::function<void(const std::vector<int>& entries, bool writing)> setWriteStates;
    // Seconds of a steady clock.
    std::function<double()> clock;
};

struct SearchRunOutcome {
    enum class End {
        NotStarted,         // a temporary could not be made: nothing was replaced
        DamagedStatements,  // the statement list does not fit its file: nothing was replaced
        Completed,
        Stopped,            // entries 96 and 97 are empty; entry 95 holds the completed statements' counts
        Failed,             // as Stopped, but a statement could not run to its end while nobody stopped it
    };
    End end = End::NotStarted;
    SearchResultHeader header;
    std::uint32_t statements = 0;  // in the list
    std::uint32_t completed = 0;   // statements that ran to their end
    int message = 0;               // kNoHitFound, kSearchStopped or kErrorOccurred of vlm::message; 0 for none
};

// The state becomes running once the temporaries are made; the caller sets
// it back to idle.
SearchRunOutcome RunSearch(const StatementSetup& setup, QueryWordResults& words, SearchStateFlag& state,
                           const SearchProgress& progress, const SearchRunFiles& files, const SearchRunHooks& hooks = {});

}  // namespace vlm::search
