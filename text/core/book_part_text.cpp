#include "text/core/book_part_text.h"

#include "app/core/library_data.h"
#include "app/core/page_index.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vlm::text {

BookPartText::LoadResult BookPartText::Load(LibraryData& data, int book, int part, CPageA& mainIndex,
                                            const CodeTableArray& codeTable, std::size_t sumCheckedAtLoad) {
    m_nPart = part;
    m_nPartLength = 0;
    m_units.clear();
    m_aDecoded.clear();
    m_aUnitLineEnds.clear();
    m_nFirstUndecoded = 0;
    m_bFullyDecoded = true;
    m_bDamaged = false;
    m_text.assign(1, 0);

    const bool personal = data.IsPersonalBook(book);
    CollectionData& collection = data.CollectionOf(book);
    m_strCodedFile = collection.bookText.GetFilePath();
    const std::uint64_t length = data.PartLength(book, part);
    CodedBlock codes;
    const LibraryData::BlockStatus status = data.ReadCodedBlock(book, part, codes, sumCheckedAtLoad);
    if (status == LibraryData::BlockStatus::Damaged) return LoadResult::Damaged;
    if (length == 0) return LoadResult::Empty;
    // Every code yields at most one word; a longer part cannot come from this block.
    const std::uint64_t most = static_cast<std::uint64_t>(codes.size()) * static_cast<std::uint64_t>(data.LargestWordLength());
    if (status == LibraryData::BlockStatus::Empty || length > most ||
        length >= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        data.NoteDamaged(m_strCodedFile, personal);
        return LoadResult::Damaged;
    }
    std::vector<Unit> units;
    const std::vector<EntryRecord>* entries =
        part == 1 ? &mainIndex.m_aCommentaries : part == 2 ? &mainIndex.m_aFootnotes : nullptr;
    if (entries) {
        for (const EntryRecord& e : *entries)
            units.push_back({static_cast<int>(std::min<std::uint32_t>(e.firstChar, std::numeric_limits<int>::max())),
                             e.codesOffset, e.page});
    } else {
        for (const PageRecord& p : mainIndex.m_aPages)
            units.push_back({static_cast<int>(std::min<std::uint32_t>(p.firstChar, std::numeric_limits<int>::max())),
                             p.codesOffset, -1});
    }
    if (!Attach(std::move(codes), std::move(units), static_cast<int>(length), part, collection.dictionary, codeTable,
                &mainIndex.m_aLineCounters)) {
        data.NoteDamaged(collection.booksInf.GetFilePath(), personal);
        return LoadResult::Damaged;
    }
    return LoadResult::Ok;
}

bool BookPartText::Attach(CodedBlock codes, std::vector<Unit> units, int partLength, int part,
                          WordDictionary& dictionary, const CodeTableArray& codeTable,
                          std::vector<std::uint16_t>* pageLineCounters) {
    m_pDictionary = &dictionary;
    // A code whose table value is 0 would read as "not decoded".
    for (std::size_t i = 0; i < m_table.size(); ++i) m_table[i] = codeTable[i] != 0 ? codeTable[i] : kUndecodableChar;
    m_pLineCounters = pageLineCounters;
    m_nPart = part;
    m_nPartLength = std::max(partLength, 0);
    m_codes = std::move(codes);
    m_units = std::move(units);
    m_aDecoded.clear();
    m_nFirstUndecoded = 0;
    m_bFullyDecoded = true;
    m_bDamaged = false;
    // A part without a table is one unit.
    if (m_units.empty()) m_units.push_back({0, 0, -1});
    // Units must start at 0, rise, stay inside the text and have their codes inside the block.
    bool sound = m_units.front().firstChar == 0;
    for (std::size_t i = 0; sound && i < m_units.size(); ++i) {
        const Unit& u = m_units[i];
        sound = u.firstChar <= m_nPartLength && (i == 0 || u.firstChar >= m_units[i - 1].firstChar) &&
                (u.codesOffset < m_codes.size() || u.firstChar == UnitEnd(i));
    }
    if (!sound || m_nPartLength == 0) {
        m_units.clear();
        m_codes.clear();
        m_nPartLength = 0;
        m_text.assign(1, 0);
        return sound;
    }

    // Zero pages from the system: only what is decoded becomes real memory.
    zeroedBuffer(m_text, static_cast<std::size_t>(m_nPartLength) + 1);
    m_aDecoded.assign(m_units.size(), 0);
    m_aUnitLineEnds.assign(m_units.size(), {});
    m_bFullyDecoded = false;
    return true;
}

void BookPartText::NoteDamaged() {
    if (m_bDamaged) return;
    m_bDamaged = true;
    if (m_onDamaged) m_onDamaged(m_strCodedFile);
}

int BookPartText::DecodeUnit(std::size_t unit) {
    m_aDecoded[unit] = 1;
    const int first = m_units[unit].firstChar;
    const int end = std::min(UnitEnd(unit), m_nPartLength);
    if (end <= first) return 0;
    WordDictionary& dictionary = *m_pDictionary;
    const std::size_t wordLength = static_cast<std::size_t>(std::max(dictionary.WordLength(), 0));
    m_expanded.resize(kExpandChunk + wordLength);
    char* const bytes = m_expanded.data();
    char16_t* const text = m_text.data();
    std::size_t in = m_units[unit].codesOffset;
    std::size_t position = static_cast<std::size_t>(first);
    const std::size_t stop = static_cast<std::size_t>(end);
    std::uint32_t lines = 0;
    // Gathered in a scratch reused from unit to unit and kept in one exact
    // allocation: grown in place, the unit's own list cost a chain of
    // reallocations per page.
    std::vector<int>& lineEnds = m_lineEndsScratch;
    lineEnds.clear();
    // Whole words are expanded a chunk at a time as the search's expansion
    // does, then turned into UTF-16 in one tight pass: a word at a time, the
    // per-character loop cost five times the expansion.
    while (position < stop) {
        std::size_t used = 0, written = 0;
        const ExpandStatus status = in < m_codes.size()
            ? dictionary.Expand(bytes, std::min(kExpandChunk, stop - position), m_codes.data() + in,
                                m_codes.size() - in, &used, &written)
            : ExpandStatus::TruncatedBlock;
        in += used;
        const std::size_t count = std::min(written, stop - position);
        for (std::size_t i = 0; i < count; ++i) text[position + i] = m_table[static_cast<std::uint8_t>(bytes[i])];
        for (const char* p = bytes; (p = static_cast<const char*>(std::memchr(p, '\n', count - static_cast<std::size_t>(p - bytes)))); ++p) {
            ++lines;
            lineEnds.push_back(static_cast<int>(position + static_cast<std::size_t>(p - bytes)));
        }
        position += count;
        // The codes of a unit end where the block does, never in its trailer.
        if (status != ExpandStatus::Ok) {
            NoteDamaged();
            std::fill(text + position, text + stop, kUndecodableChar);
            break;
        }
    }
    m_aUnitLineEnds[unit].assign(lineEnds.begin(), lineEnds.end());
    const auto addLines = [&](int page, std::uint32_t added) {
        if (!m_pLineCounters || page < 0 || page >= static_cast<int>(m_pLineCounters->size())) return;
        auto& counters = *m_pLineCounters;
        std::uint16_t& c = counters[static_cast<std::size_t>(page)];
        c = static_cast<std::uint16_t>(std::min<std::uint32_t>(c + added, std::numeric_limits<std::uint16_t>::max()));
    };
    if (m_nPart == 0) addLines(static_cast<int>(unit), lines);
    else addLines(m_units[unit].mainPage, (2 * lines + 1) / 3);
    return end - first;
}

std::size_t BookPartText::UnitAt(int position) const {
    const auto after = std::upper_bound(m_units.begin(), m_units.end(), position,
                                        [](int p, const Unit& u) { return p < u.firstChar; });
    return static_cast<std::size_t>(after - m_units.begin()) - 1;
}

std::uint16_t BookPartText::LineInPage(int position) const {
    if (position < 0 || position >= m_nPartLength || m_units.empty()) return 0;
    const std::vector<int>& ends = m_aUnitLineEnds[UnitAt(position)];
    const auto before = std::lower_bound(ends.begin(), ends.end(), position) - ends.begin();
    return static_cast<std::uint16_t>(std::min<std::ptrdiff_t>(before, std::numeric_limits<std::uint16_t>::max()));
}

void BookPartText::DecodePageAt(int position) {
    if (position < 0 || position >= m_nPartLength || m_units.empty()) return;
    // The last unit that starts at or before position holds it; empty units
    // starting at the same character come before it.
    const std::size_t unit = UnitAt(position);
    std::size_t from = unit;
    while (from > 0 && m_units[from - 1].firstChar == m_units[unit].firstChar) --from;
    for (std::size_t u = from; u <= unit; ++u)
        if (!m_aDecoded[u]) DecodeUnit(u);
}

char16_t BookPartText::CharAt(int position) {
    if (position < 0 || position >= m_nPartLength) return 0;
    char16_t c = m_text[static_cast<std::size_t>(position)];
    if (c == 0) {
        DecodePageAt(position);
        c = m_text[static_cast<std::size_t>(position)];
    }
    return c;
}

int BookPartText::DecodeStep(int budget) {
    CheckSumStep(kSumStepBytes);
    int added = 0;
    for (std::size_t u = m_nFirstUndecoded; u < m_units.size(); ++u) {
        if (m_aDecoded[u]) {
            if (u == m_nFirstUndecoded) ++m_nFirstUndecoded;
            continue;
        }
        added += DecodeUnit(u);
        if (u == m_nFirstUndecoded) ++m_nFirstUndecoded;
        if (added >= budget) return static_cast<int>(u);
    }
    m_nFirstUndecoded = m_units.size();
    // The part is not fully decoded before its block is known sound.
    CheckSumStep(m_codes.size());
    m_bFullyDecoded = true;
    // Nothing reads the codes again: their mapped pages and the scratch go.
    m_codes.clear();
    m_expanded = {};
    m_lineEndsScratch = {};
    return -1;
}

void BookPartText::CheckSumStep(std::size_t bytes) {
    if (m_codes.SumPending() && m_codes.CheckSumStep(bytes) == CodedBlock::SumCheck::Wrong) NoteDamaged();
}

int RealignedFirstShown(int position, const std::function<char16_t(int)>& charAt) {
    const int s = std::max(position - 7, 0) - 1;
    for (int q = s; q >= s - 400; --q) {
        if (q < 0) return 0;
        if (charAt(q) == u'\n') return q + 1;
    }
    for (int q = s - 401; q >= 0; --q)
        if (charAt(q) == u' ') return q + 1;
    return 0;
}

}  // namespace vlm::text
