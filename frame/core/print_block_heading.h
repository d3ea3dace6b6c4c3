#pragma once
// The heading of a printed block: the book line (title, author and, when the
// book has one, the volume) and where the block stands — the page labels of
// its first and last character in the main text, the entries' labels in the
// commentary and footnotes.
#include "app/core/book_table.h"

#include <functional>
#include <string>

namespace vlm::frame {

// uiString gives UI strings 410 (volume), 413 (page), 414 (commentary) and
// 415 (footnotes). first and last are the labels of the block's two ends.
std::string printBlockHeading(const BookTable& table, int part, const std::string& first, const std::string& last,
                              const std::function<std::string(int)>& uiString);

// The heading as HTML: in style class 5, line breaks as "<br>", the texts escaped.
std::string printBlockHeadingHtml(const std::string& heading);

}  // namespace vlm::frame
