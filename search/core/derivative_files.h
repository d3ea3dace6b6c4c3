#pragma once
// The root files of the library: the derivative index (entry 19: root of D1
// bytes, u32 byte offset into the derivative list; sorted by root), the
// derivative list (entry 42: derivatives of D2 bytes, root after root) and
// the root table (entry 49: word of D2 bytes, its root of D1 bytes; sorted
// by word). Keys are NUL-padded, compared as unsigned bytes up to their NUL.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vlm::search {

struct DerivativeWidths {
    std::uint16_t root = 0;        // D1, dictionary header offset 120
    std::uint16_t derivative = 0;  // D2, dictionary header offset 122
};

struct DerivativeFilePaths {
    std::string index;      // entry 19
    std::string list;       // entry 42
    std::string rootTable;  // entry 49
};

enum class DerivativeLookup {
    Found,
    NotFound,       // neither a root nor a word of the root table
    NoFiles,        // the index or the list cannot be read: the command does nothing
    NoRootTable,    // not a root, and the root table cannot be read
    Damaged,        // a file does not fit its layout
};

struct Derivatives {
    DerivativeLookup result = DerivativeLookup::NotFound;
    std::vector<std::string> words;  // each with one trailing blank
};

// The files' bytes; nullopt for a file that could not be read.
struct DerivativeFileContents {
    std::optional<std::string> index, list, rootTable;
};

// The derivatives of a word (trailing blanks and marks are removed first):
// those of the word as a root, else those of its root in the root table.
Derivatives FindDerivatives(const std::string& word, const DerivativeFileContents& files, DerivativeWidths widths);
Derivatives FindDerivatives(const std::string& word, const DerivativeFilePaths& paths, DerivativeWidths widths);

}  // namespace vlm::search
