#pragma once
// The comment file exchanged as a ZIP archive holding the entry "F5010" (a
// comment file), and the merge of an imported file into the comment list.
// A damaged, foreign or oversized archive is refused whole.
#include "app/core/damaged_file.h"
#include "notes/core/comment_file.h"

#include <string>
#include <vector>

namespace vlm::notes {

inline constexpr const char* kCommentEntryName = "F5010";
inline constexpr std::uint64_t kMaxCommentFileBytes = 256ull << 20;

enum class CommentExport { Written, NotCreated, NotAdded, NotClosed };
CommentExport ExportCommentArchive(const std::string& archivePath, const std::string& commentFile,
                                   std::string* detail = nullptr);

enum class CommentImport {
    Read,          // comments read (possibly none: a file of 11 bytes or less)
    NotOpened,     // not an archive that can be read
    NoCount,       // its entries cannot be listed
    NoEntry,       // no entry "F5010": nothing to do
    EmptyEntry,    // "F5010" holds no bytes
    OtherVersion,  // a comment file of another data version
    Damaged,       // the entry cannot be read whole, or is not a comment file
};

// Reads the archive's comments into comments (emptied first). NotOpened,
// NoCount and Damaged name the archive and why in refused.
CommentImport ReadCommentArchive(const std::string& archivePath, const std::string& mergeVersion,
                                 std::vector<Comment>& comments, DamagedFile& refused);

// Appends each imported comment on a library book (not above libraryBooks)
// that the list does not hold already (same book, part, positions and
// text); answers how many were added.
int MergeComments(std::vector<Comment>& comments, const std::vector<Comment>& imported, int libraryBooks);

}  // namespace vlm::notes
