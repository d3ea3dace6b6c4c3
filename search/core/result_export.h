#pragma once
// The export of a search result: per book with hits its title line and the
// addresses of its hits (with the book text around each hit unless only
// addresses are wanted), separators between books, optionally the list of
// the books used, between the export header and footer.
#include "search/core/result_export_lines.h"

#include <functional>
#include <string>
#include <vector>

namespace vlm::search {

struct ResultExportBook {
    int book = 0;                          // 1-based
    std::vector<std::string> titleFields;  // catalogue fields 1, 2 and 3
    std::vector<ResultExportHit> hits;
    struct Place {
        int part = 0;  // 0 main text, 1 commentary, 2 footnotes
        int position = 0;
    };
    std::vector<Place> places;  // per hit
};

// The seven choices of the export dialog (settings fields 16-22).
struct ResultExportChoices {
    bool mergeHits = true, bookList = true, noLineBreaks = true, pageNumbers = true, addressOnly = true;
    int before = 200, after = 200;  // characters around a hit, 1 to 400
};

struct ResultExportServices {
    std::function<std::string(int n)> uiString;
    std::string header, footer;  // the frame's export header and footer
    std::string separator;       // between books, with its CR LF
    ResultExportTexts texts;
    // Appends the book text of a range widened to whole words; false stops the export.
    std::function<bool(std::string& out, int book, int part, int start, int end)> rangeText;
    std::function<std::string(int book)> bookFields;
    // Progress: the books (hits < 0) or the hits of the current book; false stops.
    std::function<bool(int book, int books, int hit, int hits)> progress;
};

struct ResultExportWritten {
    std::string text;
    bool complete = true;  // false: stopped or a range could not be read; no footer
};

ResultExportWritten ExportSearchResult(const std::vector<ResultExportBook>& books, bool html,
                                       const ResultExportChoices& choices, const ResultExportServices& services);

// The title line of a book: "fields 1 - 2 \r\n", with "- <Volume> 3" when field 3 is there.
std::string ResultBookTitle(const std::vector<std::string>& fields, const std::string& volume);

}  // namespace vlm::search
