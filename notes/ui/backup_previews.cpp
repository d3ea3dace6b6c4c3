/*
 * Turns a backup archive into the text rows the backup dialog previews, without restoring
 * anything. Both functions read the archive's bytes with readBackupArchive and return an empty
 * list when reading or parsing fails. commentPreview then places each comment in its book's pages,
 * while subjectPreview lists the tree nodes indented by level.
 */
#include "notes/ui/backup_previews.h"

#include "app/core/backup_series.h"
#include "app/core/page_index.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/library_data.h"
#include "app/core/share.h"
#include "app/core/tree_file.h"
#include "notes/core/comment_file.h"
#include "notes/core/note_place.h"
#include "notes/core/subject_backup.h"

namespace vlm::notes {

std::vector<std::string> commentPreview(LibraryData& library, const CShare& texts, const std::string& archive) {
    std::string bytes;
    std::vector<std::string> rows;
    if (!readBackupArchive(archive, bytes)) return rows;
    const auto comments = parseCommentFile(bytes);
    if (!comments) return rows;
    const UiText ui = [&texts](int n) { return texts.UiString(n); };
    CPageA pages(library);
    std::uint32_t loaded = 0;
    // Each comment yields exactly one row, so the rows line up with the archive's comments even
    // when a book is gone.
    for (const Comment& c : *comments) {
        if (!bookExists(library, c.book)) {
            rows.push_back(" " + texts.UiString(vlm::ui_string::kBookNoLongerInLibrary));
            continue;
        }
        // Comments are read in order, so a run of comments in one book loads that book's pages
        // only once.
        if (c.book != loaded) {
            pages.ReadBook(static_cast<int>(c.book));
            loaded = c.book;
        }
        const NotePlace place = notePlace(pages, c.part, c.partPosition);
        // Book numbers start at 1 here: book 1 is entry 0 of the book table.
        rows.push_back(commentDescription(library.g_aBookTable[c.book - 1], c.part, place.label, ui));
    }
    return rows;
}

std::vector<std::string> subjectPreview(const std::string& archive) {
    std::string bytes, tree, state;
    std::vector<std::string> rows;
    if (!readBackupArchive(archive, bytes) || !ParseSubjectBackupArchive(bytes, tree, state)) return rows;
    std::vector<_Memhold> nodes;
    // Any nonzero result from ReadTreeNodes leaves the preview empty.
    if (vlm::ReadTreeNodes(tree, vlm::kTreeKeyLength, nodes, archive)) return rows;
    // Four spaces per level above 1: a node at level 3 gets 8 spaces, and levels 0 and 1 get none.
    for (const _Memhold& n : nodes)
        rows.push_back(std::string(static_cast<std::size_t>(std::max(0, static_cast<int>(n.level) - 1)) * 4, ' ') + n.text);
    return rows;
}

}  // namespace vlm::notes
