/*
 * Parses the substitution source into pairs of coded words, checking each pair the way the search
 * will use it. Errors name the file and 1-based line, and stop at the first bad pair.
 */
#include "tools/builder/substitution_source.h"

#include "search/core/word_folding.h"
#include "tools/builder/source_lines.h"

#include <filesystem>
#include <stdexcept>

namespace vlm::builder {

std::vector<SubstitutionPair> readSubstitutionPairs(const std::string& path, const CodeTableArray& table) {
    std::vector<SubstitutionPair> pairs;
    // A missing file is not an error; the search then has no substitutions.
    if (!std::filesystem::exists(path)) return pairs;
    const auto lines = readSourceLines(path);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line[0] == '#') continue;
        const std::string where = path + ":" + std::to_string(i + 1) + ": ";
        const std::size_t tab = line.find('\t');
        // Exactly one tab is allowed; a second tab would leave the substitute holding a tab.
        if (tab == std::string::npos || line.find('\t', tab + 1) != std::string::npos)
            throw std::runtime_error(where + "expected a word and its substitute, separated by a tab");
        const auto from = encodeUtf8(table, line.substr(0, tab));
        const auto to = encodeUtf8(table, line.substr(tab + 1));
        if (!from || !to) throw std::runtime_error(where + "a character has no code in the code table");
        if (from->empty() || to->empty() || from->find(' ') != std::string::npos || to->find(' ') != std::string::npos)
            throw std::runtime_error(where + "a word is empty or holds a blank");
        // A word with marks could never match, because the search strips marks from what is typed.
        if (search::removeDiacritics(*from) != *from)
            throw std::runtime_error(where + "the replaced word has marks: the search compares it without them");
        // The substitute must already be unchanged by normalizeArabic, or it would not match
        // folded text.
        if (search::normalizeArabic(*to) != *to)
            throw std::runtime_error(where + "the substitute is not in folded form (no marks, plain alef, waw, yeh and heh)");
        pairs.push_back({*from, *to});
    }
    return pairs;
}

}  // namespace vlm::builder
