#include "search/core/result_export_lines.h"

#include "controls/core/list_export.h"

#include <initializer_list>
#include <string_view>

namespace vlm::search {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr int kStyleStatement = 10, kStylePlace = 11;

std::string count(int repeats, const std::string& times) { return "(" + std::to_string(repeats) + " " + times + ")"; }

// line = the pieces joined, in the buffer line already has.
void setLine(std::string& line, std::initializer_list<std::string_view> pieces) {
    line.clear();
    for (const std::string_view piece : pieces) line += piece;
}

}  // namespace

std::string ExportBookHitLines(const std::vector<ResultExportHit>& hits, bool html, const ResultExportOptions& options,
                               const ResultExportTexts& texts,
                               const std::function<bool(std::string& out, std::size_t hit)>& context, bool* stopped) {
    std::string out;
    std::string previousPlace, previousStatement;
    // Reused from hit to hit: a result can hold a hundred thousand hits.
    std::string line, placeHtml, statementHtml;
    int repeats = 1;
    const std::string& at = texts.at;
    const std::string end = kLineEnd;
    for (std::size_t k = 0; k < hits.size(); ++k) {
        const std::string& place =
            html ? (placeHtml = controls::HtmlFont(kStylePlace, controls::HtmlEscape(hits[k].place))) : hits[k].place;
        const std::string& statement =
            html ? (statementHtml = controls::HtmlFont(kStyleStatement, controls::HtmlEscape(hits[k].statement)))
                 : hits[k].statement;
        line.clear();
        if (!options.mergeHits) {
            if (!options.addressOnly) {
                setLine(line, {statement, " ", at, " ", place, " :", end});
            } else if (previousStatement.empty()) {
                setLine(line, {statement, " ", place});
                previousStatement = statement;
            } else {
                setLine(line, {" ", texts.spacer, " ", statement, " ", place});
            }
        } else if (statement == previousStatement) {
            if (!options.addressOnly) {
                setLine(line, {at, " ", place, " :", end});
            } else if (place == previousPlace) {
                ++repeats;
            } else {
                if (repeats == 1) setLine(line, {" ", texts.spacer, " ", place});
                else setLine(line, {count(repeats, texts.times), " ", texts.spacer, " ", place});
                repeats = 1;
                previousPlace = place;
            }
        } else {
            if (!options.addressOnly) {
                setLine(line, {statement, " ", end, at, " ", place, " :", end});
            } else {
                if (repeats > 1)
                    setLine(line, {count(repeats, texts.times), end, statement, " ", end, texts.address, " : ", place});
                else if (previousStatement.empty())
                    setLine(line, {statement, " ", end, texts.address, " : ", place});
                else
                    setLine(line, {end, statement, " ", end, texts.address, " : ", place});
                repeats = 1;
                previousPlace = place;
            }
            previousStatement = statement;
        }
        if (!line.empty()) {
            if (html)
                for (std::size_t p = line.find(end); p != std::string::npos; p = line.find(end, p + 4))
                    line.replace(p, 2, "<br>");
            out += line;
        }
        if (!options.addressOnly && context && !context(out, k)) {
            if (stopped) *stopped = true;
            return out;
        }
    }
    if (options.mergeHits && options.addressOnly && repeats > 1) out += count(repeats, texts.times);
    if (options.addressOnly) out += html ? "<br>" : end;
    return out;
}

}  // namespace vlm::search
