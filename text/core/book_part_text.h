#pragma once
// The decoded text of one part of an open book (0 main text, 1 commentary,
// 2 footnotes), filled lazily: loading reads the part's coded block once and
// checks its trailer; a unit (page or entry) is decoded into UTF-16 when
// something reads a character of it that is still 0, and in background steps
// of a bounded number of characters. A character value 0 therefore always
// means "not decoded yet": decoding never stores one.
#include "app/core/coded_block.h"
#include "text/core/zero_allocator.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CPageA;
namespace vlm {
class LibraryData;
class WordDictionary;
}  // namespace vlm

namespace vlm::text {

using CodeTableArray = std::array<std::uint16_t, 256>;

// Stored instead of a code whose table value is 0, which would read as
// "not decoded".
inline constexpr char16_t kUndecodableChar = u'\uFFFD';
// Characters a background step decodes at least before it ends.
inline constexpr int kDecodeStepBudget = 4000;
// A coded block up to this size has its trailer checked when it is loaded; a
// larger one (a book of megabytes) in background steps of kSumStepBytes, so
// that its first page does not wait for the whole block to be read.
inline constexpr std::size_t kSumCheckedAtLoad = 1u << 20;
inline constexpr std::size_t kSumStepBytes = 1u << 20;

class BookPartText {
public:
    enum class LoadResult { Ok, Empty, Damaged };

    // text is the buffer the decoded characters go to (the view's engine
    // text); it is sized to the part length plus one 0 at load.
    explicit BookPartText(TextBuffer& text) : m_text(text) {}

    // Reads the coded block of (book, part) with its trailer. mainIndex is the
    // main view's page index (pages, entry tables and page line counters);
    // decoding adds to its line counters. Damaged: the trailer's sum does not
    // match or the tables do not fit the block; the file has been reported
    // through LibraryData (message 5 naming it). The sum of a block over
    // sumCheckedAtLoad bytes is checked by the background steps instead, a
    // mismatch told through m_onDamaged like a code that names no word.
    LoadResult Load(LibraryData& data, int book, int part, CPageA& mainIndex, const CodeTableArray& codeTable,
                    std::size_t sumCheckedAtLoad = kSumCheckedAtLoad);

    // A unit of the part: its first character, the offset of its codes in the
    // block, and for an entry the main-text page it belongs to.
    struct Unit {
        int firstChar = 0;
        std::uint32_t codesOffset = 0;
        int mainPage = -1;
    };
    // What Load does once the block is read: takes the codes (the block
    // without its trailer) and the units of a part of partLength characters.
    // False when the units do not fit the text or the block (nothing kept).
    // pageLineCounters, when given, get the line ends of what is decoded.
    bool Attach(CodedBlock codes, std::vector<Unit> units, int partLength, int part, WordDictionary& dictionary,
                const CodeTableArray& codeTable, std::vector<std::uint16_t>* pageLineCounters);
    bool Attach(std::vector<std::uint8_t> codes, std::vector<Unit> units, int partLength, int part,
                WordDictionary& dictionary, const CodeTableArray& codeTable,
                std::vector<std::uint16_t>* pageLineCounters) {
        return Attach(CodedBlock(std::move(codes)), std::move(units), partLength, part, dictionary, codeTable,
                      pageLineCounters);
    }

    // Decodes the unit holding position (and the empty units before it) when
    // it is not decoded yet.
    void DecodePageAt(int position);
    // The character at position, decoded first when still 0.
    char16_t CharAt(int position);
    // One background step: a pending trailer sum advances by kSumStepBytes,
    // then units in order until at least budget characters were added.
    // Answers the index of the last unit decoded, or -1 when the step found
    // nothing left (the part is then fully decoded).
    int DecodeStep(int budget = kDecodeStepBudget);

    int PartLength() const { return m_nPartLength; }
    int Part() const { return m_nPart; }
    int UnitCount() const { return static_cast<int>(m_units.size()); }
    bool IsUnitDecoded(int unit) const { return unit >= 0 && unit < UnitCount() && m_aDecoded[static_cast<std::size_t>(unit)]; }
    bool FullyDecoded() const { return m_bFullyDecoded; }
    // Line ends before position within its unit (0 while the unit is not decoded).
    std::uint16_t LineInPage(int position) const;
    // Set when a code named no word or the codes ended inside a unit; the
    // rest of that unit shows kUndecodableChar.
    bool Damaged() const { return m_bDamaged; }
    // Told once of a damaged block found while decoding (the coded-text file).
    std::function<void(const std::string& path)> m_onDamaged;

private:
    // The last unit that starts at or before position.
    std::size_t UnitAt(int position) const;
    int UnitEnd(std::size_t unit) const {
        return unit + 1 < m_units.size() ? m_units[unit + 1].firstChar : m_nPartLength;
    }
    // Decodes one unit that is not decoded yet; answers its character count.
    int DecodeUnit(std::size_t unit);
    void NoteDamaged();
    // Advances a trailer sum left pending at load.
    void CheckSumStep(std::size_t bytes);

    TextBuffer& m_text;
    WordDictionary* m_pDictionary = nullptr;
    std::vector<std::uint16_t>* m_pLineCounters = nullptr;
    CodeTableArray m_table{};  // the code table, kUndecodableChar for its 0 values
    // Words expanded before they become UTF-16, a chunk at a time.
    static constexpr std::size_t kExpandChunk = 16 * 1024;
    std::vector<char> m_expanded;
    int m_nPart = 0;
    int m_nPartLength = 0;
    CodedBlock m_codes;  // the block without its trailer
    std::vector<Unit> m_units;
    std::vector<std::uint8_t> m_aDecoded;
    // Per unit, the positions of its line ends, filled as it is decoded:
    // nothing as large as the text is set up before the first page shows.
    std::vector<std::vector<int>> m_aUnitLineEnds;
    std::vector<int> m_lineEndsScratch;  // the line ends of the unit being decoded
    std::size_t m_nFirstUndecoded = 0;  // no unit before it is left
    bool m_bFullyDecoded = true;
    bool m_bDamaged = false;
    std::string m_strCodedFile;
};

// Where a view that shows position with realigning starts: the start of the
// paragraph holding the character 8 positions before it, or in a paragraph
// longer than 400 characters, after a blank before that. Characters are read
// through charAt, which decodes as it goes.
int RealignedFirstShown(int position, const std::function<char16_t(int)>& charAt);

}  // namespace vlm::text
