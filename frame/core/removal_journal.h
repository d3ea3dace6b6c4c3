#pragma once
// What a removal of the personal collection that may be cut short keeps for
// its next run: the book counts the search results are renumbered from and
// to, after an add road the places the kept books moved to and how many
// references each file lost, and the fingerprints of the files it has
// already renumbered. A file renumbered twice would lose records (a result
// file its footnote and commentary hits, a comment file the comments of a
// book that moved twice), so the next run skips a file whose bytes match a
// fingerprint. The journal is marked complete before the purge byte is
// cleared; a journal found without the mark belongs to the removal being run
// again, one with it to a removal whose installation has still to follow.
// Its first and last lines check the lines between them, so a damaged
// journal is told from a whole one; a second copy beside it (written after
// it, before the file the write notes is replaced) stands in for a journal
// damaged on the disk.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vlm::frame {

// A cleaned copy about to replace target, one of files replaced together
// (the result file and its hit positions). When a run is cut short between
// their renames, the next run finishes the renames whose copies are still
// there, provided one of the targets already holds its cleaned bytes (a
// restore of the older files from their safe-write backups undoes the group).
// Named by entry and file name, as the whole journal names files: a library
// moved whole keeps what its journal says.
struct PendingRename {
    std::string fingerprint;  // of the cleaned bytes
    std::string temporary;    // its file name, in the folder of the target
    int target = 0;           // the entry it replaces
    bool operator==(const PendingRename&) const = default;
};

struct RemovalJournal {
    std::uint32_t oldBooks = 0, newBooks = 0;  // the counts the result units are read and written with
    // After an add road: for each book of the collection (from 0) its place
    // in the new one, -1 for a book that went. Without it every reference to
    // a book of the collection goes.
    std::optional<std::vector<int>> places;
    // The references each live file (by entry) lost to books that went.
    std::map<int, std::uint32_t> dropped;
    std::set<std::string> cleaned;  // fingerprints of renumbered result files
    std::vector<PendingRename> pending;
    bool complete = false;
};

// The result count of a journal begun without the one before it (which could
// not tell, or belonged to an installation given up): the results may be
// numbered for the books before or after that run. Read with a count above
// any unit, every unit names a book's main text, and only units up to the
// library's books stay: the library's main-text hits, numbered alike under
// either count.
inline constexpr std::uint32_t kResultBooksUnknown = 0xffffffffu;

// A journal holds a few numbers per book and a fingerprint per file: one
// larger than this is damaged.
inline constexpr std::uint64_t kLargestJournal = 64ull << 20;
// The largest file a pending rename replaces (a search result), as the
// results window reads it.
inline constexpr std::uint64_t kLargestRenamed = 1ull << 30;

std::string journalBytes(const RemovalJournal& journal);
// False for bytes that are not a whole journal (cut, emptied, changed).
bool parseJournal(const std::string& bytes, RemovalJournal& journal);
std::string fingerprint(const std::string& bytes);

// Finishes or drops the pending renames (see PendingRename), the entries'
// files at path, and clears them.
void settlePendingRenames(RemovalJournal& journal, const std::function<std::string(int entry)>& path);

// Rewritten whole through a temporary and a rename, then its copy the same
// way; false when either could not be.
bool writeJournal(const std::string& path, const RemovalJournal& journal);

// What a damaged journal still vouches for: its lines, when one of its two
// check lines is left whole and checks them (the damage took only the other
// one, lost at the end or changed in place). Nothing otherwise: which files
// were renumbered is then unknown, and no line that merely reads whole may
// stand in for that (a cut can end at a line's end, a changed byte can leave
// a fingerprint that names no file). A journal of an earlier layout, which
// named files otherwise, vouches for nothing either.
std::optional<RemovalJournal> salvageJournal(const std::string& damaged);

}  // namespace vlm::frame
