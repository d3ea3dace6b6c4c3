/*
 * Turns a list of rows, each a card key with its text and path, into one export text.
 * RowsOfSubjects flattens subjects into rows, keeping their order. ExportCards walks the rows,
 * writing a heading whenever the path changes, the row's item line, and the book range its key
 * names through services.rangeText. After the rows it can add a list of the books those ranges
 * came from. All book text, UI strings and catalogue lines come from the service callbacks, and
 * progress can stop the run after any row or listed book.
 */
#include "notes/core/card_export.h"

#include "app/core/ui_string_numbers.h"
#include "controls/core/list_export.h"

#include "notes/core/card_key.h"

#include <algorithm>

namespace vlm::notes {

namespace {

// Style numbers handed to controls::HtmlFont for each kind of output.
constexpr int kStyleSeparator = 2, kStyleHeading = 4, kStyleItem = 5, kStyleTitledHeading = 12, kStyleBookList = 15;

// The HTML form of a written text: escaped, each CR LF a <br>.
}  // namespace

std::vector<ExportRow> RowsOfSubjects(const std::vector<SubjectWithCards>& subjects) {
    std::vector<ExportRow> rows;
    for (const SubjectWithCards& subject : subjects)
        for (const SubjectWithCards::Card& card : subject.cards) rows.push_back({card.key, card.title, subject.path});
    return rows;
}

CardExportResult ExportCards(const std::vector<ExportRow>& rows, bool html, const CardExportOptions& options,
                             const CardExportServices& services) {
    CardExportResult result;
    std::string& out = result.text;
    // A missing uiString service gives empty strings instead of failing.
    const auto ui = [&](int n) { return services.uiString ? services.uiString(n) : std::string(); };
    const std::string separator = html ? controls::HtmlFont(kStyleSeparator, controls::HtmlLines(services.separator)) : services.separator;
    out += services.header;
    std::string previousHeading;
    std::vector<int> booksUsed;
    // A stop keeps what was written and leaves the footer out.
    const auto goOn = [&](int done, int total, bool bookList) {
        if (!services.progress || services.progress(done, total, bookList)) return true;
        result.complete = false;
        result.stopped = true;
        return false;
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ExportRow& row = rows[i];
        const std::string item =
            html ? controls::HtmlFont(kStyleItem, controls::HtmlLines(row.text) + "<br>") : row.text + "\r\n";
        std::string heading;
        if (html)
            heading =
                options.titledPath
                    ? controls::HtmlFont(kStyleTitledHeading, controls::HtmlEscape(ui(vlm::ui_string::kSubjectPath)) +
                                                                  " " + controls::HtmlEscape(row.path) + " <br>")
                    : controls::HtmlFont(kStyleHeading, "- " + controls::HtmlEscape(row.path) + " -<br>");
        else
            heading = options.titledPath ? ui(vlm::ui_string::kSubjectPath) + " " + row.path + " \r\n"
                                         : "- " + row.path + " -\r\n";
        // Headings are compared as finished text. With paths A, A, B, a heading is written before
        // the first and third rows only, each followed by the separator.
        if (heading != previousHeading) {
            out += heading + separator;
            previousHeading = heading;
        }
        const auto key = vlm::notes::parseCardKey(row.key);
        // A key that does not parse leaves end at 0, or -1 with textOnly, so start < end fails and
        // no range is written for that row.
        int end = key ? key->end : 0;
        if (options.textOnly)
            --end;
        else
            out += item;
        if (key && key->start < end) {
            // A failed range read ends the export at once, with complete false, stopped false and
            // no footer.
            if (services.rangeText && !services.rangeText(out, key->book, key->part, key->start, end, options)) {
                result.complete = false;
                return result;
            }
            // Each book is listed once, in the order its first range appeared; this also happens
            // when rangeText is empty.
            if (std::find(booksUsed.begin(), booksUsed.end(), key->book) == booksUsed.end())
                booksUsed.push_back(key->book);
        }
        if (!goOn(static_cast<int>(i) + 1, static_cast<int>(rows.size()), false)) return result;
        // The separator goes between rows only, never after the last one.
        if (i + 1 < rows.size()) out += separator;
    }
    if (options.bookList && !booksUsed.empty()) {
        out += separator;
        std::string list =
            ui(vlm::ui_string::kBookIdentification) + "\r\n" + ui(vlm::ui_string::kBookListRule) + "\r\n";
        for (std::size_t b = 0; b < booksUsed.size(); ++b) {
            list += services.bookFields ? services.bookFields(booksUsed[b]) : std::string();
            // A stop during the book list still writes the books gathered so far, then returns
            // without the footer.
            if (!goOn(static_cast<int>(b) + 1, static_cast<int>(booksUsed.size()), true)) {
                out += html ? controls::HtmlFont(kStyleBookList, controls::HtmlLines(list)) : list;
                return result;
            }
        }
        out += html ? controls::HtmlFont(kStyleBookList, controls::HtmlLines(list)) : list;
    }
    out += services.footer;
    return result;
}

}  // namespace vlm::notes
