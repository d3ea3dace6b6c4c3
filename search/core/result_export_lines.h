#pragma once
// The address lines of one book's hits in a search-result export: each hit's
// statement and place, or, with merging, a statement written once for the
// hits that follow it, repeated places counted, and the item spacer between
// the addresses of address-only exports.
#include <functional>
#include <string>
#include <vector>

namespace vlm::search {

struct ResultExportHit {
    std::string place;      // program code
    std::string statement;  // program code
};

struct ResultExportOptions {
    bool mergeHits = true;
    bool addressOnly = false;
};

// The interface texts the lines are made of.
struct ResultExportTexts {
    std::string at;       // before the place of a hit with its text
    std::string times;    // after a repeat count
    std::string address;  // before the place of a merged address
    std::string spacer;   // between addresses
};

// The lines of one book. context (address and text only) appends the book
// text around hit k; false stops the export there (stopped is then set and
// the book's closing line end is left out).
std::string ExportBookHitLines(const std::vector<ResultExportHit>& hits, bool html, const ResultExportOptions& options,
                               const ResultExportTexts& texts,
                               const std::function<bool(std::string& out, std::size_t hit)>& context,
                               bool* stopped = nullptr);
// The same appended to out, where context appends the text too: a whole
// result's lines go into one buffer sized once, not into a string per book
// copied after it.
void AppendBookHitLines(std::string& out, const std::vector<ResultExportHit>& hits, bool html,
                        const ResultExportOptions& options, const ResultExportTexts& texts,
                        const std::function<bool(std::string& out, std::size_t hit)>& context,
                        bool* stopped = nullptr);

}  // namespace vlm::search
