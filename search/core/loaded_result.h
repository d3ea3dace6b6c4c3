#pragma once
// The last search result as the results window holds it: the records of the
// result file checked against the unit count and the hit-position file, the
// books that have hits, and for one book its hit rows (in main-text order)
// with their page texts and the sorted hit positions of each text part.
#include "app/core/damaged_file.h"
#include "search/core/result_files.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CPageA;

namespace vlm::search {

// One hit of the selected book (13 bytes in the file-free original).
struct HitRowRec {
    std::uint32_t record = 0;   // index into the loaded records
    std::uint32_t mainPos = 0;  // where the main text goes for this hit
    std::uint32_t partPos = 0;  // the hit's first word in its own part
    std::uint8_t part = 0;      // 0 main text, 1 commentary, 2 footnotes
};

// Unit u (1-based) of N books: u <= N main text, then the footnotes, then
// the commentary. Book is 1-based; 0 for a unit outside 1..3N.
struct UnitPlace {
    int book = 0;
    int part = 0;
};
UnitPlace unitPlace(std::uint32_t unit, int books);

struct LoadedResult {
    SearchResultHeader header;
    std::vector<SearchHitRec> records;
    std::string positions;  // the hit-position file
    // One element per book: -1 without hits, else the book's 0-based index.
    std::vector<std::int32_t> bookHits;
    std::uint32_t booksWithHits = 0;

    bool empty() const { return records.empty(); }
    // 1-based books with hits, ascending.
    std::vector<int> Books() const;
};

// Why the loader refused a result.
enum class ResultRefusal {
    None,
    // The file or its records are damaged: cut inside the header or a record,
    // emptied beside hit positions, a record without hits, without positions
    // or of unit 0, a header counting other hits than its records, records
    // that do not fit the hit-position file, or a file larger than any search writes.
    Damaged,
    // A result whole otherwise names a unit past the unit table (a missing
    // collection's book, or other data).
    UnitPastTable,
};

// results: the result file (file names it); positions: the hit-position file;
// books: N. A refused result answers the file and why, sets refusal and
// leaves `into` empty (no records, every book without hits). Otherwise
// `into` holds the result, which is empty for a header without records or
// the two empty files a stopped search leaves.
// A record reaching past the hit-position file names positionsFile when one
// is given (a cut hit-position file is the likelier fault).
std::optional<DamagedFile> loadResult(std::string_view results, std::string positions, int books, LoadedResult& into,
                                      const std::string& file, ResultRefusal& refusal,
                                      const std::string& positionsFile = {});

// A loaded result against the data it is shown with, before any of it is
// shown: every hit position inside its unit (unitEnds: the running end of
// each unit, 3N values) and every record's statement in the statement list.
// Otherwise the file at fault and why: a hit-position file changed outside
// the program, or a damaged statement list, would otherwise make every hit
// row ask about it.
struct ResultFileNames {
    std::string results;     // entry 96
    std::string positions;   // entry 97
    std::string statements;  // entry 95
};
std::optional<DamagedFile> checkResultAgainstData(const LoadedResult& result, std::string_view statements,
                                                  const std::vector<std::uint64_t>& unitEnds,
                                                  const ResultFileNames& files);
// The places part of that check alone: a record naming a unit past unitEnds,
// or a hit position past its unit's length. A result without a stamp that
// fails it was made from other data.
std::optional<DamagedFile> placesOutsideUnits(const LoadedResult& result, const std::vector<std::uint64_t>& unitEnds,
                                              const ResultFileNames& files);

// The texts a hit row needs from its book.
struct BookPages {
    const CPageA* pages = nullptr;  // the book's page index (ReadBook)
    std::string footnoteSuffix;      // UI string 254
    std::string commentarySuffix;    // UI string 255
};

struct BookHits {
    std::vector<HitRowRec> rows;          // ascending main position, then file order
    std::vector<std::string> pageTexts;   // per row
    std::array<std::vector<std::int32_t>, 3> positions;  // per part (0, 1, 2), ascending
};

// The hits of a 1-based book.
BookHits collectBookHits(const LoadedResult& result, int book, int books, const BookPages& pages);

// Statement s of the statement list file: its text (empty with a
// non-zero error: 866 the record lies outside the file, 875 its text is empty
// or outside), its hits and books.
struct StatementText {
    std::string text;
    std::uint32_t hits = 0, books = 0;
    int error = 0;
};
StatementText statementText(std::string_view statements, std::uint32_t index);

// The hits of statement s in the units of one book: records are ordered by
// statement, then unit.
std::uint32_t statementHitsInBook(const std::vector<SearchHitRec>& records, std::uint32_t statement, int book,
                                  int books);

// Hit navigation over the hit list in its current order. rows: (main, part)
// position per list row; cur: the selected row (-1 none); (a, b): the view's
// main and pane carets; (curMain, curPart): the current hit. The row to
// open, or -1 when this book has no further hit.
struct HitPlace {
    std::uint32_t main = 0, part = 0;
};
int nextHitRow(const std::vector<HitPlace>& rows, int cur, HitPlace current, HitPlace view);
int prevHitRow(const std::vector<HitPlace>& rows, int cur, HitPlace current, HitPlace view);

}  // namespace vlm::search
