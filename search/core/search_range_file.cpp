/*
 * Serialises SearchRangeState to the search range file and reads it back. The books block is
 * stored column by column (all rows, then all footnote characters, then all commentary
 * characters), and the other ranges put every length-prefixed name first, then the units, starts
 * and ends. The private Reader walks the bytes with a cursor and answers false on any short read.
 * The parser builds a local state and assigns it to out only after the last block, so a damaged
 * file leaves out untouched.
 */
#include "search/core/search_range_file.h"

#include "platform/le_bytes.h"

namespace vlm::search {
namespace {

// The three valid choice characters.
bool isChoice(char c) { return c >= '0' && c <= '2'; }

class Reader {
public:
    explicit Reader(const std::string& b) : b_(b) {}
    bool u32(std::uint32_t& v) {
        if (left() < 4) return false;
        v = LeReader(b_, at_).u32();
        at_ += 4;
        return true;
    }
    bool u64(std::uint64_t& v) {
        if (left() < 8) return false;
        v = LeReader(b_, at_).u64();
        at_ += 8;
        return true;
    }
    bool byte(char& c) {
        if (left() < 1) return false;
        c = b_[at_++];
        return true;
    }
    bool text(std::string& s, std::uint32_t n) {
        if (left() < n) return false;
        s.assign(b_, at_, n);
        at_ += n;
        return true;
    }
    // A count of records whose smallest form takes recordSize bytes.
    bool count(std::uint32_t& n, std::size_t recordSize) {
        // The count must leave enough bytes for its smallest records, so 1000 intervals need 20000
        // bytes left; the 64-bit product cannot overflow, and a huge count is refused before any
        // resize.
        return u32(n) && static_cast<std::uint64_t>(n) * recordSize <= left();
    }
    std::size_t left() const { return b_.size() - at_; }

private:
    const std::string& b_;
    std::size_t at_ = 0;
};

}  // namespace

std::string searchRangeFileBytes(const SearchRangeState& s) {
    std::string b;
    appendU32(b, static_cast<std::uint32_t>(s.m_aSearchRange.size()));
    for (const auto& r : s.m_aSearchRange) {
        appendU32(b, r.unit);
        appendU64(b, r.first);
        appendU64(b, r.last);
    }
    appendU32(b, static_cast<std::uint32_t>(s.g_aRangeBooks.size()));
    for (const auto& book : s.g_aRangeBooks) appendU32(b, book.row);
    for (const auto& book : s.g_aRangeBooks) b.push_back(book.footnotes);
    for (const auto& book : s.g_aRangeBooks) b.push_back(book.commentary);
    appendU32(b, s.g_nRangeBeliefs);
    appendU32(b, static_cast<std::uint32_t>(s.g_aRangeOthers.size()));
    for (const auto& o : s.g_aRangeOthers) {
        // Each name is written as its u32 byte length then its bytes, with no terminator.
        appendU32(b, static_cast<std::uint32_t>(o.name.size()));
        b += o.name;
    }
    for (const auto& o : s.g_aRangeOthers) appendU32(b, o.unit);
    for (const auto& o : s.g_aRangeOthers) appendU32(b, o.start);
    for (const auto& o : s.g_aRangeOthers) appendU32(b, o.end);
    return b;
}

SearchRangeParse parseSearchRangeFile(const std::string& bytes, SearchRangeState& out) {
    Reader r(bytes);
    SearchRangeState s;
    std::uint32_t n = 0;
    if (!r.count(n, SearchRangeInterval::kSize)) return SearchRangeParse::Damaged;
    s.m_aSearchRange.resize(n);
    // The reads are unchecked because count already proved 20 bytes per interval remain.
    for (auto& interval : s.m_aSearchRange) r.u32(interval.unit), r.u64(interval.first), r.u64(interval.last);

    std::uint32_t m = 0;
    // Each book takes at least 6 bytes: a u32 row and two choice characters.
    if (!r.count(m, 4 + 1 + 1)) return SearchRangeParse::Damaged;
    s.g_aRangeBooks.resize(m);
    for (auto& book : s.g_aRangeBooks) r.u32(book.row);
    for (auto& book : s.g_aRangeBooks)
        if (!r.byte(book.footnotes) || !isChoice(book.footnotes)) return SearchRangeParse::Damaged;
    for (auto& book : s.g_aRangeBooks)
        if (!r.byte(book.commentary) || !isChoice(book.commentary)) return SearchRangeParse::Damaged;

    std::uint32_t k = 0;
    // Each other range takes at least 16 bytes: its name length and three u32 fields.
    if (!r.u32(s.g_nRangeBeliefs) || !r.count(k, 4 + 3 * 4)) return SearchRangeParse::Damaged;
    s.g_aRangeOthers.resize(k);
    for (auto& o : s.g_aRangeOthers) {
        std::uint32_t length = 0;
        if (!r.u32(length) || !r.text(o.name, length)) return SearchRangeParse::Damaged;
    }
    for (auto& o : s.g_aRangeOthers)
        if (!r.u32(o.unit)) return SearchRangeParse::Damaged;
    for (auto& o : s.g_aRangeOthers)
        if (!r.u32(o.start)) return SearchRangeParse::Damaged;
    for (auto& o : s.g_aRangeOthers)
        if (!r.u32(o.end)) return SearchRangeParse::Damaged;
    // Any bytes after the last block mark the file damaged.
    if (r.left() != 0) return SearchRangeParse::Damaged;
    out = std::move(s);
    return SearchRangeParse::Read;
}

bool intervalsInsideUnits(const SearchRangeState& s, const std::vector<std::uint64_t>& unitEnds) {
    for (const SearchRangeInterval& t : s.m_aSearchRange) {
        if (t.unit == 0 || t.unit > unitEnds.size()) return false;
        // Unlike prepareSearchRange nothing is clamped; any interval outside its unit, or with
        // first after last, fails the whole check.
        const std::uint64_t start = t.unit > 1 ? unitEnds[t.unit - 2] : 0;
        if (t.first < start || t.first > t.last || t.last >= unitEnds[t.unit - 1]) return false;
    }
    return true;
}

}  // namespace vlm::search
