#pragma once
// The export of a personal book: its text rebuilt from the pieces the import
// kept (personal entries 15 and 16: per book a 12-byte record of its first
// piece and the offset of its verbatim bytes, then 10-byte pieces of a
// source, a range and a line switch) with CR LF line ends, and a ZIP of the
// book's appendix entries written from memory under their base names, each
// name once. Every count, range and size read from the collection is
// checked first: a damaged file is refused with a reason.
#include "app/core/appendix_index.h"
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

inline constexpr int kPersonalBookRecordSize = 12, kPersonalPieceSize = 10;

struct PersonalPieceRec {
    std::uint8_t source = 0;  // 0 main text, 1 commentary, 2 footnotes, 3 verbatim bytes
    std::uint32_t start = 0, end = 0;
    std::uint8_t lineSwitch = 0;
    bool operator==(const PersonalPieceRec&) const = default;
};
std::string personalPieceBytes(const PersonalPieceRec& p);

// The book's text in program code with CR LF line ends; nothing (and the
// reason in *error) when the index or a piece does not fit its file or source.
// parts: the book's decoded main text, commentary and footnotes.
std::optional<std::string> RebuildPersonalBookText(ByteSource& index, ByteSource& raw, int personalBooks, int book,
                                                   const std::array<std::string, 3>& parts, std::string* error);

// The index and raw files of a collection from each book's pieces and
// verbatim bytes (the builder and the tests write them).
struct PersonalBookSource {
    std::vector<PersonalPieceRec> pieces;
    std::string verbatim;
};
std::pair<std::string, std::string> personalBookFiles(const std::vector<PersonalBookSource>& books);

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
