/*
 * Turns the catalogue into the books list's rows in one pass. Books of unchosen groups are hidden,
 * and unless each volume is shown alone, consecutive shown books with the same title and author
 * fold into one row whose volume cell counts them.
 */
#include "navigation/core/book_list_fill.h"

#include "navigation/core/book_groups_view.h"

namespace vlm::nav {

std::vector<BookListRow> FillBookListRows(const BookListSource& s, const std::function<void(int index)>& progress) {
    std::vector<BookListRow> rows;
    std::string title, author;
    int volumes = 0;
    const int n = static_cast<int>(s.books.size());
    rows.reserve(s.books.size());
    for (int i = 0; i < n; ++i) {
        const BookTable& t = s.books[static_cast<std::size_t>(i)];
        if (BookShown(t, s.bookGroups)) {
            // Volumes separated only by books of hidden groups still count as one work.
            if (t[1] == title && t[2] == author && s.eachVolume != 1 && !rows.empty()) {
                // The work's row keeps its first volume's cells; only its volume cell becomes the
                // count, so three volumes read "3".
                rows.back()[kListVolumeColumn] = std::to_string(++volumes);
            } else {
                volumes = 1;
                title = t[1];
                author = t[2];
                BookListRow row(kBookListColumns);
                // Cells 0 to 6 take the fields in reverse order: cell 0 gets field 13 and cell 6
                // gets field 7.
                for (int c = 0; c <= 6; ++c) row[static_cast<std::size_t>(c)] = t[static_cast<std::size_t>(13 - c)];
                row[kListGroupColumn] = GroupName(s.groupNames, GroupOfBook(t));
                row[kListDetailsColumn] = t[4];
                row[kListVolumeColumn] = t[3] == "0" ? std::string() : t[3];
                row[kListAuthorColumn] = t[2];
                row[kListTitleColumn] = t[1];
                const bool attachments =
                    i < static_cast<int>(s.booksInf.size()) && s.booksInf[static_cast<std::size_t>(i)].hasAttachments;
                // A field 6 other than "0" wins over the attachments text.
                row[kListFlagColumn] = t[6] != "0" ? s.flagText : attachments ? s.attachmentsText : std::string();
                row[kListBookColumn] = std::to_string(i + 1);
                rows.push_back(std::move(row));
            }
        }
        if (progress) progress(i);
    }
    return rows;
}

int RowToSelectAfterFill(int savedRow, int rowCount) {
    return savedRow >= 0 && savedRow < rowCount ? savedRow : -1;
}

int FillPercent(int index, int books) {
    if (books <= 0) return 100;
    // The result is truncated: index 0 of 3 books gives 33, and no books reads as done.
    return static_cast<int>(static_cast<double>(index + 1) / books * 100.0);
}

}  // namespace vlm::nav
