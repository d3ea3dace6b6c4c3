/*
 * Turns one book's hits into export lines, appending to a caller's buffer (AppendBookHitLines) or
 * to a fresh string (ExportBookHitLines). Without merging, every hit is written with its
 * statement. With merging, a statement is written once and the hits under it follow; in
 * address-only mode, equal consecutive places are counted and written once with a repeat count.
 * The previous statement, the previous place and a repeat counter are carried from hit to hit. In
 * HTML each piece is escaped and wrapped in font markup, and line ends become <br>. After each hit
 * with text, the context callback appends the book text; a false return stops the loop and sets
 * stopped.
 */
#include "search/core/result_export_lines.h"

#include "controls/core/list_export.h"

#include <initializer_list>
#include <string_view>

namespace vlm::search {

namespace {

// Plain-text line end; in HTML put turns each one into "<br>".
constexpr const char* kLineEnd = "\r\n";
constexpr int kStyleStatement = 10, kStylePlace = 11;

// For example count(3, "times") gives "(3 times)".
std::string count(int repeats, const std::string& times) { return "(" + std::to_string(repeats) + " " + times + ")"; }

// line = the pieces joined, in the buffer line already has.
void setLine(std::string& line, std::initializer_list<std::string_view> pieces) {
    // clear keeps the capacity, so the reused buffer is not reallocated for every hit.
    line.clear();
    for (const std::string_view piece : pieces) line += piece;
}

}  // namespace

std::string ExportBookHitLines(const std::vector<ResultExportHit>& hits, bool html, const ResultExportOptions& options,
                               const ResultExportTexts& texts,
                               const std::function<bool(std::string& out, std::size_t hit)>& context, bool* stopped) {
    std::string out;
    AppendBookHitLines(out, hits, html, options, texts, context, stopped);
    return out;
}

void AppendBookHitLines(std::string& out, const std::vector<ResultExportHit>& hits, bool html,
                        const ResultExportOptions& options, const ResultExportTexts& texts,
                        const std::function<bool(std::string& out, std::size_t hit)>& context, bool* stopped) {
    // The previous hit's statement and place: views of the hits themselves,
    // or in HTML of kept copies of their markup (the buffers below are reused).
    std::string_view previousPlace, previousStatement;
    // In HTML the current place and statement refer to placeHtml and statementHtml, which the next
    // hit overwrites. The previous values are therefore copied here before a view is taken. In
    // plain text the views point into hits, which outlive the loop.
    std::string keptPlace, keptStatement;
    const auto keepPlace = [&](const std::string& place) {
        previousPlace = html ? std::string_view(keptPlace = place) : std::string_view(place);
    };
    const auto keepStatement = [&](const std::string& statement) {
        previousStatement = html ? std::string_view(keptStatement = statement) : std::string_view(statement);
    };
    // Reused from hit to hit: a result can hold a hundred thousand hits.
    std::string line, placeHtml, statementHtml;
    // Counts the consecutive hits of the current statement that share the current place in merged
    // address-only output. It is written as "(n times)" when the place changes, when the statement
    // changes, or at the end of the book.
    int repeats = 1;
    const std::string& at = texts.at;
    const std::string end = kLineEnd;
    // A hit's line: appended as it is, or in HTML with its line ends as <br>.
    const auto put = [&](std::initializer_list<std::string_view> pieces) {
        if (!html) {
            for (const std::string_view piece : pieces) out += piece;
            return;
        }
        setLine(line, pieces);
        // The search resumes at p + 4, just past the inserted "<br>", so the replacement is never
        // scanned again: "a\r\nb" becomes "a<br>b".
        for (std::size_t p = line.find(end); p != std::string::npos; p = line.find(end, p + 4)) line.replace(p, 2, "<br>");
        out += line;
    };
    for (std::size_t k = 0; k < hits.size(); ++k) {
        const std::string& place =
            html ? (placeHtml = controls::HtmlFont(kStylePlace, controls::HtmlEscape(hits[k].place))) : hits[k].place;
        const std::string& statement =
            html ? (statementHtml = controls::HtmlFont(kStyleStatement, controls::HtmlEscape(hits[k].statement)))
                 : hits[k].statement;
        // Unmerged address-only output writes the first hit plain and puts the spacer before each
        // later statement. previousStatement is set only once, which marks that something has been
        // written.
        if (!options.mergeHits) {
            if (!options.addressOnly) {
                put({statement, " ", at, " ", place, " :", end});
            } else if (previousStatement.empty()) {
                put({statement, " ", place});
                keepStatement(statement);
            } else {
                put({" ", texts.spacer, " ", statement, " ", place});
            }
        } else if (statement == previousStatement) {
            if (!options.addressOnly) {
                put({at, " ", place, " :", end});
            } else if (place == previousPlace) {
                ++repeats;
            } else {
                if (repeats == 1) put({" ", texts.spacer, " ", place});
                else put({count(repeats, texts.times), " ", texts.spacer, " ", place});
                repeats = 1;
                keepPlace(place);
            }
        } else {
            // A new statement closes any pending count and, unless it is the first, starts on a
            // new line before the statement and its address label.
            if (!options.addressOnly) {
                put({statement, " ", end, at, " ", place, " :", end});
            } else {
                if (repeats > 1)
                    put({count(repeats, texts.times), end, statement, " ", end, texts.address, " : ", place});
                else if (previousStatement.empty())
                    put({statement, " ", end, texts.address, " : ", place});
                else
                    put({end, statement, " ", end, texts.address, " : ", place});
                repeats = 1;
                keepPlace(place);
            }
            keepStatement(statement);
        }
        // Context runs only for lines with text. A false return leaves out the remaining hits and
        // the closing line end.
        if (!options.addressOnly && context && !context(out, k)) {
            if (stopped) *stopped = true;
            return;
        }
    }
    // A count still open at the last hit is written before the closing line end.
    if (options.mergeHits && options.addressOnly && repeats > 1) out += count(repeats, texts.times);
    if (options.addressOnly) out += html ? "<br>" : end;
}

}  // namespace vlm::search
