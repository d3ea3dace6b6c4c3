#pragma once
// The sizes of a book window's columns and rows for a client size, by what
// the book holds and the options: contents column a third of the width,
// attachments a fifth of the text column, commentary and footnote rows a
// sixth of the height each, picture row half the rest.
#include "app/core/books_inf.h"

#include <array>

namespace vlm::reader {

struct BookWindowOptions {
    bool showContents = true;   // the show-contents option
    bool attachments = true;    // the attachments option
    int pictureRowMode = 1;     // 0 always closed, 1 open, 2 automatic
};

struct BookWindowLayout {
    int contents = 0;         // contents column width
    int contentsRestore = 0;  // width the contents column gets back when toggled open
    int textColumn = 0;
    int attachments = 0;
    int picture = 0;
    // Rows of the pane splitter: picture, main text, commentary, footnotes.
    std::array<int, 4> rows{};
};

inline constexpr int kPictureRow = 0, kMainRow = 1, kCommentaryRow = 2, kFootnoteRow = 3;

BookWindowLayout bookWindowLayout(int cx, int cy, const _BooksInf& book, const BookWindowOptions& options);

}  // namespace vlm::reader
