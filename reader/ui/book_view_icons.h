#pragma once
// The small images the book views paint beside their lines: 21 a comment,
// 29 a commentary entry, 30 a footnote entry; 16 x 16 pixels each.
#include <QPixmap>

namespace vlm::reader {

inline constexpr int kCommentIcon = 21, kCommentaryIcon = 29, kFootnoteIcon = 30;
inline constexpr int kBookIconSize = 16;

const QPixmap& bookViewIcon(int image);

}  // namespace vlm::reader
