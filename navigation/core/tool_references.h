#pragma once
// The reference list of a tool item and the text a reference points at:
// one row per reference with its card key and place text, and the
// referenced characters of the book's part.
#include "navigation/core/tool_ref_rec.h"

#include <functional>
#include <string>
#include <vector>

class CShare;
namespace vlm { class LibraryData; }

namespace vlm::nav {

using UiText = std::function<const std::string&(int number)>;

struct ReferenceRow {
    std::string key;    // the card key "b%06d%07d%01d%07d%07d"
    std::string place;  // book label, page labels
};

// The rows of refs in their order. With a book filter (0-based, -1 none)
// references of other books are left out; each run of one book loads its
// page tables once. A reference whose key does not fit gives no row.
std::vector<ReferenceRow> ReferenceRows(LibraryData& data, CShare* share, const std::vector<ToolRefRec>& refs,
                                        int bookFilter, const UiText& ui);

// The book label of a reference row: " %s - %s - %s %s" or " %s - %s -".
std::string ReferenceBookLabel(const LibraryData& data, int book, const UiText& ui);

// The text of a reference, kept for the last book and part it expanded.
class ReferenceText {
public:
    enum class Result { Ok, EmptyPart, BadRange, Damaged };
    // [start, end) of part of book (1-based); the end is clamped to the
    // part's end, so the last character is kept.
    Result Text(LibraryData& data, int book, int part, int start, int end, std::string& out);
    int m_nShownBook = -1;
    int m_nShownPart = -1;
    int m_nExpansions = 0;

private:
    std::string m_text;
};

}  // namespace vlm::nav
