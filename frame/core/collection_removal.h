#pragma once
// The removal of the personal collection's references from the user's own
// files: the subject tree and its cards, the comments, the favourites, the
// last search result and the backups of all of them lose every record of a
// book above the library's; the search range, the saved ranges and the
// word-result archive are deleted. A file is replaced by a rename only once
// its cleaned copy is whole on the disk: a failure that may pass (a full
// disk, a temporary that cannot be made, too little memory) leaves the file
// as it was and the removal unfinished, to run again at the next start. A
// file of another data version or a damaged one is reported and kept.
#include "app/core/damaged_file.h"
#include "app/core/data_file_entries.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vlm::frame {

inline constexpr int kSubjectTree = entry::kSubjectTree, kSearchRange = entry::kSearchRange, kFavorites = entry::kFavorites,
                     kComments = entry::kComments, kResults = entry::kResults, kHitPositions = entry::kHitPositions,
                     kResultBackups = entry::kResultBackupIndex, kCommentBackups = entry::kCommentBackupIndex,
                     kSubjectBackups = entry::kSubjectBackupIndex, kArchiveIndex = entry::kSearchArchiveIndex,
                     kRangeBackups = entry::kRangeBackupIndex;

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
};

struct RemovalServices {
    // Puts each temporary in place of its entry's file under the write-state
    // protocol; false when every file stayed as it was.
    std::function<bool(const std::vector<std::pair<int, std::string>>& entryTemporaries)> replaceEntries;
    std::function<void(const std::string& path)> deleteBackupCopy;
    std::function<void(const std::string& path)> otherVersion;  // message 100
    std::function<void(const DamagedFile& damaged)> damaged;
    std::function<void(const std::string& path)> notCleaned;  // kept after a failure that may pass
    // Status pane 1, when the status bar shows; progressLabel heads its texts.
    std::function<void(const std::string& text)> statusPane;
    std::string progressLabel;
};

// True when the removal is finished (its journal marked complete); false
// when it must run again.
bool RemoveCollectionReferences(const RemovalSetup& setup, const RemovalServices& services);

}  // namespace vlm::frame
