#pragma once
// Turns a statement's occurrences, in ascending first position, into one
// record per unit with hits and the positions of their words relative to the
// unit, keeping only occurrences inside the search range.
#include "search/core/result_files.h"
#include "search/core/search_range.h"
#include "search/core/search_types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vlm::search {

// Books with hits, for one statement and for the whole run (0-based books).
struct HitBooks {
    explicit HitBooks(std::uint32_t books) : m_books(books), m_run(books, false), m_statement(books, false) {}
    void StartStatement();
    void Mark(std::uint32_t unit);
    std::uint32_t statementBooks = 0, runBooks = 0;

private:
    std::uint32_t m_books;
    std::vector<bool> m_run, m_statement;
};

class ResultBuilder {
public:
    // unitEnds[u - 1]: exclusive end of unit u; range: prepared intervals;
    // offset: the hit-position file's length before this statement.
    ResultBuilder(const std::vector<std::uint64_t>& unitEnds, const std::vector<tarray>& range, std::uint32_t statement,
                  std::uint32_t positionsPerHit, std::uint64_t offset, HitBooks& books, const SearchStateFlag& state);

    enum class Step { Kept, Dropped, Ended, Stopped };
    // wordFirsts: the first position of each word of the occurrence, in word order.
    Step Add(const std::vector<std::uint64_t>& wordFirsts);
    // Appends the last unit's record; call only when the build was not stopped.
    void Finish();

    std::vector<SearchHitRec> records;
    std::string positions;  // u32 values, little-endian; the caller may flush them
    std::uint32_t statementHits = 0;

    std::size_t interval() const { return m_interval; }
    std::uint32_t unit() const { return m_unit; }
    std::uint32_t unitHits() const { return m_unitHits; }

private:
    void CloseUnit();
    const std::vector<std::uint64_t>& m_ends;
    const std::vector<tarray>& m_range;
    std::uint32_t m_statement, m_perHit;
    std::uint64_t m_offset;
    HitBooks& m_books;
    const SearchStateFlag& m_state;
    std::size_t m_interval = 0;
    std::uint32_t m_unit = 0, m_unitHits = 0;
    std::uint64_t m_unitStart = 0;
};

}  // namespace vlm::search
