#pragma once
// The removal of the personal collection's references from the user's own
// files: the subject tree and its cards, the comments, the favourites, the
// last search result and the backups of all of them lose every record of a
// book above the library's; the search range, the saved ranges and the
// word-result archive are deleted. After an add road the books the road kept
// keep their cards, comments and favourites (and their backups), renumbered
// to the books' new places, and the saved book windows of the settings
// follow them; only what names a book that went is removed, and counted. A file is replaced by a rename only once
// its cleaned copy is whole on the disk: a failure that may pass (a full
// disk, a temporary that cannot be made, too little memory) leaves the file
// as it was and the removal unfinished, to run again at the next start. A
// file of another data version or a damaged one is reported and kept.
#include "app/core/damaged_file.h"
#include "app/core/data_file_entries.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vlm::frame {

inline constexpr int kSubjectTree = entry::kSubjectTree, kSearchRange = entry::kSearchRange, kFavorites = entry::kFavorites,
                     kComments = entry::kComments, kResults = entry::kResults, kHitPositions = entry::kHitPositions,
                     kResultBackups = entry::kResultBackupIndex, kCommentBackups = entry::kCommentBackupIndex,
                     kSubjectBackups = entry::kSubjectBackupIndex, kArchiveIndex = entry::kSearchArchiveIndex,
                     kRangeBackups = entry::kRangeBackupIndex, kSubjectState = entry::kSubjectTreeState,
                     kSettings = entry::kSettings, kStatementList = entry::kStatementList;

struct RemovalSetup {
    std::function<std::string(int entry)> path;  // the read-write entries' files
    // The series folders, each ending in '/': subject, comment and result
    // backups, saved ranges, word-result archive.
    std::string subjectFolder, commentFolder, resultFolder, rangeFolder, cacheFolder;
    std::string journalPath;
    std::string mergeVersion;
    std::uint32_t libraryBooks = 0;
    // The book count the search results were made with (library and
    // collection), unless the journal of a removal cut short says otherwise.
    std::uint32_t resultBooks = 0;
    // The count the kept hits are numbered for: the library's, with the books
    // of a collection whose installation follows the removal.
    std::uint32_t newBooks = 0;
    std::uint16_t archiveWordWidth = 0;
    // After an add road: for each book of the installed collection (from 0)
    // its place in the new one, -1 for a book that went. Asked once, when a
    // removal starts afresh (a removal run again keeps the places it
    // started with). Unset, or answering nothing: every reference to a book
    // of the collection goes.
    std::function<std::optional<std::vector<int>>()> bookPlaces;
    // Set when the removal gives up the installation that was to follow it
    // (Remove Personal Collection while one waits): the journal of the
    // earlier run is not read, since no note is renumbered now and every
    // reference to a book of the collection goes whatever that run did. The
    // search results may be numbered for the books before that run or after
    // it: only their hits in the library's main texts stay, the same under
    // either count. Called once the removal's own journal says so, before
    // any file is touched.
    std::function<void()> giveUpInstallation;
};

// What a finished removal did: whether the references to the books an add
// road kept stayed, and how many cards, comments and favourites it removed
// with their books.
struct RemovalReport {
    bool keptBooks = false;
    std::uint32_t dropped = 0;
    // The journal of the removal cut short is damaged, and the user left it
    // for later or it no longer tells which files are done: every file
    // stayed as it was.
    bool waitsForJournal = false;
    // The user went on, but the journal no longer tells which files were
    // renumbered: the removal, which renumbers, cannot be finished.
    bool journalTellsNothing = false;
};

struct RemovalServices {
    // Puts each temporary in place of its entry's file under the write-state
    // protocol; false when every file stayed as it was.
    std::function<bool(const std::vector<std::pair<int, std::string>>& entryTemporaries)> replaceEntries;
    std::function<void(const std::string& path)> deleteBackupCopy;
    std::function<void(const std::string& path)> otherVersion;  // message 100
    std::function<void(const DamagedFile& damaged)> damaged;
    // A damaged live file that its own reader names when the program reads
    // it (the subject tree, the comments, the favourites, the search
    // result): kept as it is, and named there only. Unset: as damaged.
    std::function<void(const DamagedFile& damaged)> damagedNamedByItsReader;
    // The journal of a removal cut short is damaged (why says how): true to
    // go on with what its copy, or a check line of either left whole, tells
    // of the files already renumbered, false to leave every file as it is,
    // the removal waiting for the next start. Unset: it waits. When neither
    // tells, a removal that renumbers (bookPlaces set) waits all the same; one
    // that does not goes on, as for a given-up installation (above).
    std::function<bool(const std::string& journalPath, const std::string& why)> goOnWithDamagedJournal;
    std::function<void(const std::string& path)> notCleaned;  // kept after a failure that may pass
    // Status pane 1, when the status bar shows; progressLabel heads its texts.
    std::function<void(const std::string& text)> statusPane;
    std::string progressLabel;
};

// True when the removal is finished (its journal marked complete); false
// when it must run again. A removal whose journal is already complete (its
// start was cut short before the installation that follows it) is not run
// again. report, when given, tells what the removal did.
bool RemoveCollectionReferences(const RemovalSetup& setup, const RemovalServices& services,
                                RemovalReport* report = nullptr);

}  // namespace vlm::frame
