#pragma once
// The export of a personal book: its text rebuilt from the pieces the import
// kept (personal entries 15 and 16, app/core/personal_book_pieces.h) with CR
// LF line ends, and a ZIP of the book's appendix entries written from memory
// under their base names, each name once. Every count, range and size read from the collection is
// checked first: a damaged file is refused with a reason.
#include "app/core/appendix_index.h"
#include "app/core/personal_book_pieces.h"
#include "navigation/core/appendix_lists.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vlm {
class ZipWriter;
}

namespace vlm::nav {

// The book's text in program code with CR LF line ends; nothing (and the
// reason in *error) when the index or a piece does not fit its file or source.
// parts: the book's decoded main text, commentary and footnotes.
std::optional<std::string> RebuildPersonalBookText(ByteSource& index, ByteSource& raw, int personalBooks, int book,
                                                   const std::array<std::string, 3>& parts, std::string* error);

struct ArchiveResult {
    bool ok = true;
    std::vector<std::string> names;  // entries added, in order
    std::string error;
};
// Adds the appendix entries of book (program-wide, 0-based) to zip, section
// by section: names reduced to their last component, each once (the first
// row's), empty entries left out. stop is asked after each entry.
ArchiveResult WriteAppendixArchive(AppendixLists& lists, int book, ZipWriter& zip,
                                   const std::function<bool()>& stop = {});

}  // namespace vlm::nav
