/*
 * Looks up the derivatives of a word in the library's root files. Bisection finds the word in the
 * derivative index, or else finds its root through the root table and then looks that root up in
 * the index. The index offsets then bound a run of fixed-width derivative records. The contents
 * overload works on bytes already read; the paths overload reads the root table only when the
 * first attempt answers NoRootTable, then runs the lookup again.
 */
#include "search/core/derivative_files.h"

#include "platform/bounded_read.h"
#include "search/core/word_folding.h"
#include "search/core/word_list_file.h"

#include <algorithm>
#include <cstring>

namespace vlm::search {
namespace {

std::uint32_t u32At(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    // The value is little-endian: the byte at offset at is the lowest.
    for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

// Unsigned byte order of two keys up to their NULs.
int compareKeys(const std::string& a, const std::string& b) {
    const int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    if (c != 0) return c;
    // A key that is a prefix of the other sorts first.
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Bisection over records of recordWidth whose key is the first keyWidth
// bytes; the record number, or -1.
long long findRecord(const std::string& file, std::size_t recordWidth, std::size_t keyWidth, const std::string& key) {
    // A trailing partial record is ignored, and a file shorter than one record gives high -1 and
    // no match.
    long long low = 0, high = static_cast<long long>(file.size() / recordWidth) - 1;
    while (low <= high) {
        const long long middle = (low + high) / 2;
        const int c = compareKeys(key, wordField(file.data() + middle * recordWidth, keyWidth));
        if (c == 0) return middle;
        if (c < 0) high = middle - 1;
        else low = middle + 1;
    }
    return -1;
}

}  // namespace

Derivatives FindDerivatives(const std::string& word, const DerivativeFileContents& files, DerivativeWidths widths) {
    Derivatives out;
    const auto& index = files.index;
    const auto& list = files.list;
    if (widths.root == 0 || widths.derivative == 0 || !index || !list) {
        out.result = DerivativeLookup::NoFiles;
        return out;
    }
    std::string key = trimBlanks(word);
    key = removeDiacritics(key);
    // Each index record is the root key followed by its 4-byte offset: with D1 10, record 3 starts
    // at byte 42 and its offset at byte 52.
    const std::size_t indexWidth = widths.root + 4u;
    long long at = findRecord(*index, indexWidth, widths.root, key);
    if (at < 0) {
        const auto& table = files.rootTable;
        if (!table) {
            out.result = DerivativeLookup::NoRootTable;
            return out;
        }
        const std::size_t tableWidth = widths.root + widths.derivative;
        // A root table row holds the word in its first D2 bytes, so those bytes are the key, and
        // the root follows them.
        const long long row = findRecord(*table, tableWidth, widths.derivative, key);
        // A word found neither as a root nor in the table leaves the default NotFound.
        if (row < 0) return out;
        key = wordField(table->data() + row * tableWidth + widths.derivative, widths.root);
        at = findRecord(*index, indexWidth, widths.root, key);
        if (at < 0) return out;
    }
    const std::size_t records = index->size() / indexWidth;
    const std::uint64_t start = u32At(*index, static_cast<std::size_t>(at) * indexWidth + widths.root);
    // A root's run ends where the next root's run begins, and the last root's run ends at the end
    // of the list.
    const std::uint64_t end = static_cast<std::size_t>(at) + 1 < records
                                  ? u32At(*index, (static_cast<std::size_t>(at) + 1) * indexWidth + widths.root)
                                  : list->size();
    // With D2 20 and offsets 40 and 100, the run holds three derivatives. A span that is not a
    // multiple of D2 counts as damage, and equal offsets give Found with no words.
    if (start > end || end > list->size() || (end - start) % widths.derivative != 0) {
        out.result = DerivativeLookup::Damaged;
        return out;
    }
    for (std::uint64_t p = start; p < end; p += widths.derivative)
        out.words.push_back(wordField(list->data() + p, widths.derivative) + " ");
    out.result = DerivativeLookup::Found;
    return out;
}

Derivatives FindDerivatives(const std::string& word, const DerivativeFilePaths& paths, DerivativeWidths widths) {
    // The root table is read only for a word that is not a root.
    DerivativeFileContents files{readWholeFile(paths.index), readWholeFile(paths.list), std::nullopt};
    Derivatives d = FindDerivatives(word, files, widths);
    if (d.result != DerivativeLookup::NoRootTable) return d;
    files.rootTable = readWholeFile(paths.rootTable);
    // A root table that still cannot be read leaves the first NoRootTable answer.
    return files.rootTable ? FindDerivatives(word, files, widths) : d;
}

}  // namespace vlm::search
