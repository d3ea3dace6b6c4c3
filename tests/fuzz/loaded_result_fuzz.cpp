// The results window's loader over arbitrary result, hit-position and
// statement list bytes: a refused result is empty, and every row of an
// accepted one names a loaded record and lies inside the files.
#include "app/core/library_data.h"
#include "app/core/page_index.h"
#include "search/core/loaded_result.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vlm::search;
    if (size < 3) return 0;
    // Byte 0 and 1 split the rest into the three files.
    const std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t a = std::min<std::size_t>(data[0] * 4u, rest.size());
    const std::size_t b = std::min<std::size_t>(a + data[1] * 4u, rest.size());
    const std::string results = rest.substr(0, a), positions = rest.substr(a, b - a), statements = rest.substr(b);
    constexpr int kBooks = 3;
    LoadedResult loaded;
    vlm::search::ResultRefusal code{};
    if (loadResult(results, positions, kBooks, loaded, "fuzz", code) || loaded.empty()) {
        if (!loaded.records.empty() || loaded.booksWithHits != 0) std::abort();
        return 0;
    }
    static vlm::LibraryData library;
    CPageA pages(library);
    pages.m_nPart0Length = 100;
    pages.m_aPages = {{0, 0, 0}, {0, 0, 50}};
    pages.m_aLabels = {"1", "2"};
    for (int book = 1; book <= kBooks; ++book) {
        const BookHits hits = collectBookHits(loaded, book, kBooks, {&pages, " f", " c"});
        if (hits.pageTexts.size() != hits.rows.size()) std::abort();
        for (const HitRowRec& row : hits.rows) {
            if (row.record >= loaded.records.size()) std::abort();
            (void)statementText(statements, loaded.records[row.record].statement);
        }
    }
    return 0;
}
