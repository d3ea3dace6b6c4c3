#pragma once
// What a removal of the personal collection that may be cut short keeps for
// its next run: the book counts the search results are renumbered from and
// to, and the
// fingerprints of the result files it has already renumbered. A result file
// renumbered twice would lose its footnote and commentary hits, so the next
// run skips a file whose bytes match a fingerprint. The journal is marked
// complete before the purge byte is cleared and removed after, so a journal
// found without the mark belongs to the removal being run again.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace vlm::frame {

// A cleaned copy about to replace target, one of files replaced together
// (the result file and its hit positions). When a run is cut short between
// their renames, the next run finishes the renames whose copies are still
// there, provided one of the targets already holds its cleaned bytes (a
// restore of the older files from their safe-write backups undoes the group).
struct PendingRename {
    std::string fingerprint;  // of the cleaned bytes
    std::string temporary, target;
    bool operator==(const PendingRename&) const = default;
};

struct RemovalJournal {
    std::uint32_t oldBooks = 0, newBooks = 0;  // the counts the result units are read and written with
    std::set<std::string> cleaned;  // fingerprints of renumbered result files
    std::vector<PendingRename> pending;
    bool complete = false;
};

std::string journalBytes(const RemovalJournal& journal);
// False for a journal that is not one (the removal then starts afresh).
bool parseJournal(const std::string& bytes, RemovalJournal& journal);
std::string fingerprint(const std::string& bytes);

// Finishes or drops the pending renames (see PendingRename) and clears them.
void settlePendingRenames(RemovalJournal& journal);

// Rewritten whole through a temporary and a rename; false when it could not be.
bool writeJournal(const std::string& path, const RemovalJournal& journal);

}  // namespace vlm::frame
