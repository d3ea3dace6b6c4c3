#pragma once
// The images of the 16-pixel list the book views paint beside their lines:
// 21 a comment, 29 a commentary entry, 30 a footnote entry.
namespace vlm::reader {

inline constexpr int kCommentIcon = 21, kCommentaryIcon = 29, kFootnoteIcon = 30;
inline constexpr int kBookIconSize = 16;

}  // namespace vlm::reader
