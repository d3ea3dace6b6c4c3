#include "search/core/loaded_result.h"

#include "platform/le_bytes.h"
#include "app/core/page_index.h"
#include "search/core/statement_list_file.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace vlm::search {

UnitPlace unitPlace(std::uint32_t unit, int books) {
    if (books <= 0 || unit == 0) return {};
    const auto n = static_cast<std::uint64_t>(books);
    const std::uint64_t u = unit;
    if (u <= n) return {static_cast<int>(u), 0};
    if (u <= 2 * n) return {static_cast<int>(u - n), 2};
    if (u <= 3 * n) return {static_cast<int>(u - 2 * n), 1};
    return {};
}

std::vector<int> LoadedResult::Books() const {
    std::vector<int> books;
    books.reserve(booksWithHits);
    for (std::size_t b = 0; b < bookHits.size(); ++b)
        if (bookHits[b] != -1) books.push_back(static_cast<int>(b) + 1);
    return books;
}

namespace {

// The first record reaching past the hit-position file starts inside it: the
// file was cut short. One starting past its end is a damaged record.
bool hitFileCut(std::string_view results, std::uint64_t positionBytes) {
    const auto unbounded = parseResultFile(results, std::numeric_limits<std::uint64_t>::max());
    if (!unbounded) return false;
    for (const SearchHitRec& r : unbounded->records) {
        if (r.offset > positionBytes) return false;
        if (static_cast<std::uint64_t>(r.hits) * r.positionsPerHit > (positionBytes - r.offset) / 4) return true;
    }
    return false;
}

}  // namespace

std::optional<DamagedFile> loadResult(std::string_view results, std::string positions, int books, LoadedResult& into,
                                      const std::string& file, ResultRefusal& refusal, const std::string& positionsFile) {
    const auto refuse = [&](ResultRefusal reason, const std::string& why, const std::string& at) {
        refusal = reason;
        return DamagedFile{at, why};
    };
    refusal = ResultRefusal::None;
    // A refused result leaves nothing behind: the books counted before the
    // bad record are dropped with it.
    into = LoadedResult{};
    into.bookHits.assign(static_cast<std::size_t>(std::max(books, 0)), -1);
    // A search leaves a header and whole records, or (stopped) an empty
    // result beside empty hit positions: any other length was cut or grown.
    if (results.empty()) {
        if (positions.empty()) return std::nullopt;
        return refuse(ResultRefusal::Damaged, "it is empty while the hit-position file holds hits", file);
    }
    if (results.size() < kResultHeaderSize) return refuse(ResultRefusal::Damaged, "it ends inside its header", file);
    if ((results.size() - kResultHeaderSize) % kSearchHitRecSize != 0)
        return refuse(ResultRefusal::Damaged, "it ends inside a record", file);
    const auto parsed = parseResultFile(results, positions.size());
    // A record whose positions reach past the hit-position file cannot be read.
    if (!parsed)
        return refuse(ResultRefusal::Damaged, "a record's hit positions lie outside the hit-position file",
                      positionsFile.empty() || !hitFileCut(results, positions.size()) ? file : positionsFile);
    LoadedResult loaded;
    loaded.bookHits = into.bookHits;
    // The header counts the hits of its records (modulo 2^32, as it adds them).
    std::uint32_t recordHits = 0;
    // Units past the table are told only of a result that is whole
    // otherwise: a damaged one is damaged, whatever units it names.
    bool unitPastTable = false;
    for (const SearchHitRec& r : parsed->records) {
        // The search writes a record only for a unit with hits; hits without
        // positions would be rows that no file bounds.
        if (r.hits == 0) return refuse(ResultRefusal::Damaged, "a record has no hits", file);
        if (r.positionsPerHit == 0) return refuse(ResultRefusal::Damaged, "a record has hits without positions", file);
        // Unit 0 is no unit of any library, with or without a collection.
        if (r.unit == 0) return refuse(ResultRefusal::Damaged, "a record names unit 0", file);
        recordHits += r.hits;
        const UnitPlace place = unitPlace(r.unit, books);
        if (place.book == 0) {
            unitPastTable = true;
            continue;
        }
        std::int32_t& slot = loaded.bookHits[static_cast<std::size_t>(place.book - 1)];
        if (slot == -1) {
            slot = place.book - 1;
            ++loaded.booksWithHits;
        }
    }
    // Records cut off whole, or a header overwritten.
    if (parsed->header.hits != recordHits)
        return refuse(ResultRefusal::Damaged, "its header counts " + std::to_string(parsed->header.hits) + " hits, its records " +
                             std::to_string(recordHits), file);
    if (unitPastTable) return refuse(ResultRefusal::UnitPastTable, "a record names a unit past the unit table", file);
    if (parsed->records.empty()) return std::nullopt;
    loaded.header = parsed->header;
    loaded.records = parsed->records;
    loaded.positions = std::move(positions);
    into = std::move(loaded);
    return std::nullopt;
}

std::optional<DamagedFile> placesOutsideUnits(const LoadedResult& result, const std::vector<std::uint64_t>& unitEnds,
                                              const ResultFileNames& files) {
    const std::string_view positions(result.positions);
    for (const SearchHitRec& r : result.records) {
        if (r.unit == 0 || r.unit > unitEnds.size())
            return DamagedFile{files.results, "a record names unit " + std::to_string(r.unit) + ", past the units"};
        const std::uint64_t start = r.unit > 1 ? unitEnds[r.unit - 2] : 0;
        const std::uint64_t length = unitEnds[r.unit - 1] > start ? unitEnds[r.unit - 1] - start : 0;
        // The loader checked that every record's block lies inside the file.
        LeReader values(positions, r.offset);
        const std::uint64_t count = static_cast<std::uint64_t>(r.hits) * r.positionsPerHit;
        for (std::uint64_t k = 0; k < count; ++k)
            if (values.u32() >= length)
                return DamagedFile{files.positions, "a hit of unit " + std::to_string(r.unit) +
                                                        " lies past the unit's length " + std::to_string(length)};
    }
    return std::nullopt;
}

std::optional<DamagedFile> checkResultAgainstData(const LoadedResult& result, std::string_view statements,
                                                  const std::vector<std::uint64_t>& unitEnds,
                                                  const ResultFileNames& files) {
    if (auto outside = placesOutsideUnits(result, unitEnds, files)) return outside;
    std::optional<std::uint32_t> checkedStatement;
    for (const SearchHitRec& r : result.records) {
        // Records come statement by statement: each statement is looked at once.
        if (checkedStatement == r.statement) continue;
        if (const StatementText s = statementText(statements, r.statement); s.error != 0)
            return DamagedFile{files.statements, "statement " + std::to_string(r.statement) +
                                                     (s.error == 866 ? " has no record" : " has no text in the file")};
        checkedStatement = r.statement;
    }
    return std::nullopt;
}

namespace {

// Main-text place that stands for a footnote or commentary hit: the start of
// the page after the entry's page (the commentary's one before it), or the
// main text's last character on the last page.
std::uint32_t mainPlaceOfEntry(const CPageA& pages, int part, std::uint32_t position, int& page) {
    const auto& entries = part == 2 ? pages.m_aFootnotes : pages.m_aCommentaries;
    page = -1;
    if (entries.empty()) return 0;
    const int e = part == 2 ? pages.FindEntryA(static_cast<int>(position)) : pages.FindEntryB(static_cast<int>(position));
    page = entries[static_cast<std::size_t>(e)].page;
    const std::size_t next = static_cast<std::size_t>(page) + 1;
    const int lastChar = std::max(pages.m_nPart0Length - 1, 0);
    if (next >= pages.m_aPages.size()) return static_cast<std::uint32_t>(lastChar);
    const std::uint32_t start = pages.m_aPages[next].firstChar;
    if (part == 1 && start > 0) return start - 1;
    return start;
}

std::string labelOf(const CPageA& pages, int page) {
    if (page < 0 || page >= static_cast<int>(pages.m_aLabels.size())) return {};
    return pages.m_aLabels[static_cast<std::size_t>(page)];
}

}  // namespace

BookHits collectBookHits(const LoadedResult& result, int book, int books, const BookPages& pages) {
    BookHits out;
    if (book <= 0 || book > books) return out;
    std::array<std::size_t, 3> counts{};
    std::size_t rows = 0;
    for (const SearchHitRec& r : result.records) {
        const UnitPlace place = unitPlace(r.unit, books);
        if (place.book != book) continue;
        rows += r.hits;
        counts[static_cast<std::size_t>(place.part)] += static_cast<std::size_t>(r.hits) * r.positionsPerHit;
    }
    out.rows.reserve(rows);
    out.pageTexts.reserve(rows);
    for (std::size_t p = 0; p < 3; ++p) out.positions[p].reserve(counts[p]);

    const std::string_view file(result.positions);
    for (std::size_t i = 0; i < result.records.size(); ++i) {
        const SearchHitRec& r = result.records[i];
        const UnitPlace place = unitPlace(r.unit, books);
        if (place.book != book) continue;
        auto& part = out.positions[static_cast<std::size_t>(place.part)];
        // The loader checked that every record's block lies inside the file.
        LeReader hitPositions(file, r.offset);
        for (std::uint32_t h = 0; h < r.hits; ++h) {
            const std::uint32_t first = LeReader(hitPositions).u32();  // read ahead on a copy
            for (std::uint32_t k = 0; k < r.positionsPerHit; ++k) part.push_back(static_cast<std::int32_t>(hitPositions.u32()));
            HitRowRec row{static_cast<std::uint32_t>(i), first, first, static_cast<std::uint8_t>(place.part)};
            std::string text;
            if (pages.pages) {
                if (place.part == 0) {
                    pages.pages->GetPageLabel(text, static_cast<int>(first), 0);
                } else {
                    int page = -1;
                    row.mainPos = mainPlaceOfEntry(*pages.pages, place.part, first, page);
                    text = labelOf(*pages.pages, page) + (place.part == 2 ? pages.footnoteSuffix : pages.commentarySuffix);
                }
            }
            out.rows.push_back(row);
            out.pageTexts.push_back(std::move(text));
        }
    }
    // Main-position order, file order among equals: the list's order after
    // its fill (sorted by page, then by main position).
    std::vector<std::size_t> order(out.rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return out.rows[x].mainPos < out.rows[y].mainPos; });
    BookHits sorted;
    sorted.rows.reserve(order.size());
    sorted.pageTexts.reserve(order.size());
    for (const std::size_t k : order) {
        sorted.rows.push_back(out.rows[k]);
        sorted.pageTexts.push_back(std::move(out.pageTexts[k]));
    }
    // Signed order, as the views compare them.
    for (auto& part : out.positions) std::sort(part.begin(), part.end());
    sorted.positions = std::move(out.positions);
    return sorted;
}

StatementText statementText(std::string_view b, std::uint32_t s) {
    StatementText out;
    const std::uint64_t record = 4 + static_cast<std::uint64_t>(kStatementRecSize) * s;
    if (b.size() < 4 || b.size() < record + kStatementRecSize) {
        out.error = 866;
        return out;
    }
    LeReader fields(b, record);
    const std::uint32_t offset = fields.u32();
    const std::uint32_t length = fields.u32();
    out.hits = fields.u32();
    out.books = fields.u32();
    if (length == 0 || offset >= b.size() || length > b.size() - offset) {
        out.error = 875;
        return out;
    }
    out.text.assign(b.substr(offset, length));
    return out;
}

std::uint32_t statementHitsInBook(const std::vector<SearchHitRec>& records, std::uint32_t statement, int book, int books) {
    const auto first = std::lower_bound(records.begin(), records.end(), statement,
                                        [](const SearchHitRec& r, std::uint32_t s) { return r.statement < s; });
    std::uint32_t hits = 0;
    for (auto it = first; it != records.end() && it->statement == statement; ++it)
        if (unitPlace(it->unit, books).book == book) hits += it->hits;
    return hits;
}

int nextHitRow(const std::vector<HitPlace>& rows, int cur, HitPlace current, HitPlace view) {
    const int n = static_cast<int>(rows.size());
    if (view.main == current.main && view.part == current.part) {
        // The view stands on the current hit: the next row at another place.
        do {
            if (cur >= n - 1) return -1;
            ++cur;
        } while (rows[static_cast<std::size_t>(cur)].main == current.main &&
                 rows[static_cast<std::size_t>(cur)].part == current.part);
        return cur;
    }
    for (int i = 0; i < n; ++i)
        if (rows[static_cast<std::size_t>(i)].main >= view.main && rows[static_cast<std::size_t>(i)].part > view.part)
            return i;
    return -1;
}

int prevHitRow(const std::vector<HitPlace>& rows, int cur, HitPlace current, HitPlace view) {
    const int n = static_cast<int>(rows.size());
    if (view.main == current.main && view.part == current.part) {
        if (cur < 0 || cur >= n) return -1;
        do {
            if (cur == 0) return -1;
            --cur;
        } while (rows[static_cast<std::size_t>(cur)].main == current.main &&
                 rows[static_cast<std::size_t>(cur)].part == current.part);
        return cur;
    }
    for (int i = n - 1; i >= 0; --i)
        if (rows[static_cast<std::size_t>(i)].main <= view.main && rows[static_cast<std::size_t>(i)].part < view.part)
            return i;
    return -1;
}

}  // namespace vlm::search
