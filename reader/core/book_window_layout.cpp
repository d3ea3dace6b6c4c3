/*
 * Splits the client width into columns and the height into rows, each part sized only when the
 * book has it and its option allows.
 */
#include "reader/core/book_window_layout.h"

#include <algorithm>

namespace vlm::reader {

BookWindowLayout bookWindowLayout(int cx, int cy, const _BooksInf& book, const BookWindowOptions& options) {
    BookWindowLayout l;
    if (book.contentsCount > 0 && options.showContents) l.contents = l.contentsRestore = std::max(cx / 3, 0);
    l.textColumn = cx - l.contents;
    if (book.hasAttachments && options.attachments) {
        l.attachments = std::max(l.textColumn / 5, 0);
        l.picture = l.textColumn - l.attachments;
    }
    if (book.commentaryCount > 0) l.rows[kCommentaryRow] = std::max(cy / 6, 0);
    if (book.footnoteCount > 0) l.rows[kFootnoteRow] = std::max(cy / 6, 0);
    // For example cx 900, cy 600 with every part: contents 300, text column 600, attachments 120,
    // picture column 480, commentary and footnotes 100 each, rest 400, picture row 200, main row
    // 200.
    const int rest = cy - l.rows[kCommentaryRow] - l.rows[kFootnoteRow];
    if (book.hasAttachments && options.pictureRowMode > 0) l.rows[kPictureRow] = std::max(rest / 2, 0);
    l.rows[kMainRow] = rest - l.rows[kPictureRow];
    return l;
}

}  // namespace vlm::reader
