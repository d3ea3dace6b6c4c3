/*
 * Rewrites the per-statement hit and book counts in a statement list after the removal dropped
 * hits from a search result. Both result files are tallied by statement. For each statement whose
 * tally fell, the 8 count bytes at that statement's offset in the list are replaced with the
 * counts from the kept hits. All other bytes stay as they were.
 */
#include "frame/core/removal_statement_counts.h"

#include "search/core/result_files.h"
#include "search/core/statement_list_file.h"

#include <map>
#include <set>

namespace vlm::frame {

namespace {

struct Counts {
    std::uint32_t records = 0, hits = 0;
    std::set<std::uint32_t> books;  // from 0, as the search counts them
};

std::map<std::uint32_t, Counts> countsByStatement(const search::SearchResult& result, std::uint32_t books) {
    std::map<std::uint32_t, Counts> counts;
    for (const search::SearchHitRec& r : result.records) {
        Counts& c = counts[r.statement];
        ++c.records;
        c.hits += r.hits;
        // Units are numbered from 1 across the books, so with 10 books, unit 13 counts as book 2.
        // Unit 0 and a book count of 0 add no book.
        if (books != 0 && r.unit != 0) c.books.insert((r.unit - 1) % books);
    }
    return counts;
}

}  // namespace

std::optional<std::string> recountStatements(std::string_view list, std::string_view oldResults,
                                             std::uint64_t oldPositionBytes, std::string_view keptResults,
                                             std::uint64_t keptPositionBytes, std::uint32_t books) {
    const auto statements = search::parseStatementList(list);
    const auto before = search::parseResultFile(oldResults, oldPositionBytes);
    const auto after = search::parseResultFile(keptResults, keptPositionBytes);
    if (!statements || !before || !after) return std::nullopt;
    const auto had = countsByStatement(*before, books);
    // This map is not const because operator[] below gives a zero tally to a statement that lost
    // all of its hits.
    auto kept = countsByStatement(*after, books);
    std::string out(list);
    for (const auto& [statement, counts] : had) {
        // Statements beyond the list's records have no counts to rewrite.
        if (statement >= statements->records.size()) continue;
        const Counts& now = kept[statement];
        if (now.records == counts.records && now.hits == counts.hits) continue;
        const search::StatementRec& rec = statements->records[statement];
        const auto stillBooks = static_cast<std::uint32_t>(now.books.size());
        // The bytes are skipped when the list already holds the new numbers.
        if (rec.hits == now.hits && rec.books == stillBooks) continue;
        out.replace(static_cast<std::size_t>(search::statementCountsOffset(statement)), 8,
                    search::statementCountsBytes(now.hits, stillBooks));
    }
    // An unchanged list yields nullopt, so the caller can leave the file alone.
    if (out == list) return std::nullopt;
    return out;
}

}  // namespace vlm::frame
