/*
 * Builds the whole text of a search-result export in one string: the header, then for each book
 * its title line and the hit lines from AppendBookHitLines, separators between books, an optional
 * book list, and the footer. The caller's services supply the interface strings, the book text
 * around hits, the book fields and a progress callback. A false return from progress, or from a
 * range read, stops the export at once and returns the text so far with complete cleared and no
 * footer. In HTML the titles, separators and list are wrapped by controls::HtmlFont with their
 * line ends turned to breaks.
 */
#include "search/core/result_export.h"

#include "app/core/ui_string_numbers.h"
#include "controls/core/list_export.h"

#include <algorithm>

namespace vlm::search {

namespace {

// Style numbers passed to controls::HtmlFont for the separator, the book titles and the book list
// in HTML output.
constexpr int kStyleSeparator = 2, kStyleTitle = 5, kStyleBookList = 15;

}  // namespace

std::string ResultBookTitle(const std::vector<std::string>& fields, const std::string& volume) {
    // A missing field reads as empty, so a short fields vector yields empty parts instead of an
    // out-of-range access.
    const auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    // Without a third field the volume label is left out: {"A","B"} gives "A - B \r\n".
    if (field(2).empty()) return field(0) + " - " + field(1) + " \r\n";
    // For example {"A","B","3"} with volume "Vol" gives "A - B - Vol 3 \r\n".
    return field(0) + " - " + field(1) + " - " + volume + " " + field(2) + " \r\n";
}

ResultExportWritten ExportSearchResult(const std::vector<ResultExportBook>& books, bool html,
                                       const ResultExportChoices& choices, const ResultExportServices& services) {
    ResultExportWritten written;
    std::string& out = written.text;
    // With no uiString service every label comes out empty instead of failing.
    const auto ui = [&](int n) { return services.uiString ? services.uiString(n) : std::string(); };
    const std::string separator = html ? controls::HtmlFont(kStyleSeparator, controls::HtmlLines(services.separator)) : services.separator;
    // Returns a copy of the text so far marked incomplete; every early exit goes through it, so a
    // stopped export never gets the footer.
    const auto stop = [&] {
        written.complete = false;
        return written;
    };
    const int bookCount = static_cast<int>(books.size());
    const ResultExportOptions lineOptions{choices.mergeHits, choices.addressOnly};
    // Sized once, near enough: a result of a hundred thousand hits appended
    // to a string that doubles as it goes is moved into fresh pages each time.
    std::size_t estimate = services.header.size() + services.footer.size();
    // Context characters fetched per hit, with negative before or after counted as zero; for
    // example 200 and 200 give 400. Address-only exports fetch none.
    const std::size_t perHitText =
        choices.addressOnly ? 0 : static_cast<std::size_t>(std::max(0, choices.before) + std::max(0, choices.after));
    for (const ResultExportBook& book : books) {
        // The estimate only sizes the reserve: a flat 128 bytes per book plus its separator, and
        // 16 bytes per hit for the fixed pieces. A low guess costs a regrowth, not a fault.
        estimate += 128 + separator.size();
        for (const ResultExportHit& hit : book.hits) estimate += hit.statement.size() + hit.place.size() + 16 + perHitText;
    }
    out.reserve(estimate);
    out += services.header;
    for (int j = 0; j < bookCount; ++j) {
        const ResultExportBook& book = books[static_cast<std::size_t>(j)];
        const std::string title = ResultBookTitle(book.titleFields, ui(vlm::ui_string::kReferenceVolume));
        out += html ? controls::HtmlFont(kStyleTitle, controls::HtmlLines(title)) : title;
        // Hit index -1 reports that this book has started; false stops after its title has been
        // written.
        if (services.progress && !services.progress(j + 1, bookCount, -1, 0)) return stop();
        const int hitCount = static_cast<int>(book.hits.size());
        // Called by AppendBookHitLines after each hit's line when text is wanted. It reports hit
        // progress, then appends part p.part from before characters ahead of the position to after
        // characters past it, with the start clamped at 0. For example, position 150 with before
        // 200 and after 200 reads 0 to 350.
        const auto context = [&](std::string& text, std::size_t k) {
            if (services.progress && !services.progress(j + 1, bookCount, static_cast<int>(k) + 1, hitCount)) return false;
            // Hits past the end of places, or a missing rangeText, get no text but do not stop the
            // export.
            if (choices.addressOnly || !services.rangeText || k >= book.places.size()) return true;
            const ResultExportBook::Place& p = book.places[k];
            const int start = std::max(0, p.position - choices.before);
            return services.rangeText(text, book.book, p.part, start, p.position + choices.after);
        };
        bool stopped = false;
        if (choices.addressOnly) {
            // Address-only lines take no text and a book's are written in a
            // moment, so its hits show as done in one step; asking the
            // progress (the clock and the keyboard) per hit cost more than
            // the lines themselves.
            if (services.progress && hitCount > 0 && !services.progress(j + 1, bookCount, hitCount, hitCount))
                return stop();
            // No context is passed: progress for this book was already reported, and address-only
            // lines never call it.
            AppendBookHitLines(out, book.hits, html, lineOptions, services.texts, nullptr);
        } else {
            AppendBookHitLines(out, book.hits, html, lineOptions, services.texts, context, &stopped);
        }
        // Set by AppendBookHitLines when context returned false, either from a cancelled progress
        // or from a range that could not be read.
        if (stopped) return stop();
        // The separator goes only between books, never after the last one.
        if (j + 1 < bookCount) out += separator;
    }
    if (choices.bookList && bookCount > 0) {
        out += separator;
        std::string list =
            ui(vlm::ui_string::kBookIdentification) + "\r\n" + ui(vlm::ui_string::kBookListRule) + "\r\n";
        for (int j = 0; j < bookCount; ++j) {
            list += services.bookFields ? services.bookFields(books[static_cast<std::size_t>(j)].book) : std::string();
            // Hit index -2 marks the book-list phase. On a stop the partial list is still written,
            // so the text so far stays whole.
            if (services.progress && !services.progress(j + 1, bookCount, -2, 0)) {
                out += html ? controls::HtmlFont(kStyleBookList, controls::HtmlLines(list)) : list;
                return stop();
            }
        }
        out += html ? controls::HtmlFont(kStyleBookList, controls::HtmlLines(list)) : list;
    }
    out += services.footer;
    return written;
}

}  // namespace vlm::search
