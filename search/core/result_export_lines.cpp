#include "search/core/result_export_lines.h"

#include "controls/core/list_export.h"

namespace vlm::search {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr int kStyleStatement = 10, kStylePlace = 11;

std::string count(int repeats, const std::string& times) { return "(" + std::to_string(repeats) + " " + times + ")"; }

}  // namespace

std::string ExportBookHitLines(const std::vector<ResultExportHit>& hits, bool html, const ResultExportOptions& options,
                               const ResultExportTexts& texts,
                               const std::function<bool(std::string& out, std::size_t hit)>& context, bool* stopped) {
    std::string out;
    std::string previousPlace, previousStatement;
    int repeats = 1;
    const std::string& at = texts.at;
    const std::string end = kLineEnd;
    for (std::size_t k = 0; k < hits.size(); ++k) {
        const std::string place = html ? controls::HtmlFont(kStylePlace, controls::HtmlEscape(hits[k].place)) : hits[k].place;
        const std::string statement = html ? controls::HtmlFont(kStyleStatement, controls::HtmlEscape(hits[k].statement)) : hits[k].statement;
        std::string line;
        if (!options.mergeHits) {
            if (!options.addressOnly) {
                line = statement + " " + at + " " + place + " :" + end;
            } else if (previousStatement.empty()) {
                line = statement + " " + place;
                previousStatement = statement;
            } else {
                line = " " + texts.spacer + " " + statement + " " + place;
            }
        } else if (statement == previousStatement) {
            if (!options.addressOnly) {
                line = at + " " + place + " :" + end;
            } else if (place == previousPlace) {
                ++repeats;
            } else {
                line = repeats == 1 ? " " + texts.spacer + " " + place
                                    : count(repeats, texts.times) + " " + texts.spacer + " " + place;
                repeats = 1;
                previousPlace = place;
            }
        } else {
            if (!options.addressOnly) {
                line = statement + " " + end + at + " " + place + " :" + end;
            } else {
                if (repeats > 1)
                    line = count(repeats, texts.times) + end + statement + " " + end + texts.address + " : " + place;
                else if (previousStatement.empty())
                    line = statement + " " + end + texts.address + " : " + place;
                else
                    line = end + statement + " " + end + texts.address + " : " + place;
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
