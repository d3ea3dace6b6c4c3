/*
 * Builds alternatives for each query word and enumerates their combinations. AffixAlternatives
 * starts from the word, adds affixed candidates found in any collection's word list, and then
 * AppendForms adds the forms of each of them. CombinationCount bounds the product of the list
 * sizes, and GenerateCombinations walks the rows depth first with one shared prefix string.
 */
#include "search/core/word_alternatives.h"

#include "search/core/word_folding.h"

#include <algorithm>

namespace vlm::search {

std::optional<std::uint64_t> CombinationCount(const std::vector<std::vector<std::string>>& alternatives) {
    std::uint64_t product = 1;
    for (const auto& a : alternatives) {
        // An empty list counts as 1: lists of 3, 0 and 2 alternatives give 6.
        const std::uint64_t n = std::max<std::uint64_t>(a.size(), 1);
        // The product is checked before multiplying: with a product of 50000 and n = 3, 50000 >
        // 100000 / 3 = 33333, so nullopt is returned without any overflow.
        if (product > kMaxCombinations / n) return std::nullopt;
        product *= n;
    }
    return product;
}

namespace {

bool combine(const std::vector<std::vector<std::string>>& alts, std::size_t i, std::string& prefix,
             const std::function<bool(const std::string&)>& row) {
    for (const auto& a : alts[i]) {
        if (i + 1 == alts.size()) {
            if (!row(prefix + a)) return false;
            continue;
        }
        // The prefix is extended for the deeper level and then cut back to its old size, so each
        // level reuses the one string; a false from any row ends every level above it.
        const std::size_t keep = prefix.size();
        prefix += a;
        const bool go = combine(alts, i + 1, prefix, row);
        prefix.resize(keep);
        if (!go) return false;
    }
    return true;
}

}  // namespace

bool GenerateCombinations(const std::vector<std::vector<std::string>>& alternatives,
                          const std::function<bool(const std::string& row)>& row) {
    if (alternatives.empty()) return true;
    // A word with no alternatives at all yields no rows, and the call still answers true.
    for (const auto& a : alternatives)
        if (a.empty()) return true;
    std::string prefix;
    return combine(alternatives, 0, prefix, row);
}

void AddAlternative(std::vector<std::string>& alternatives, const std::string& text) {
    if (std::find(alternatives.begin(), alternatives.end(), text) == alternatives.end()) alternatives.push_back(text);
}

void AppendForms(std::vector<std::string>& alternatives, const std::vector<WordLookup*>& collections) {
    // The loop iterates over a copy, so forms added here are not themselves expanded and push_back
    // cannot invalidate the loop.
    const std::vector<std::string> present = alternatives;
    for (WordLookup* c : collections)
        for (const auto& a : present)
            for (const auto& f : c->FormsOfKey(a)) AddAlternative(alternatives, f);
}

std::vector<std::string> AffixAlternatives(const std::string& word, AffixMode mode, const AffixTable& table,
                                           const std::vector<WordLookup*>& collections) {
    std::vector<std::string> alts;
    if (collections.empty()) return alts;
    const std::size_t width = collections.front()->wordWidth();
    // The limit is the first collection's width: a word that long returns an empty list, without
    // even itself.
    if (word.size() >= width) return alts;
    alts.push_back(word);
    const std::string w = trimBlanks(word);
    const auto found = [&](const std::string& candidate) {
        for (WordLookup* c : collections)
            if (candidate.size() <= c->wordWidth() && c->InWordList(candidate)) return true;
        return false;
    };
    // The word list holds every form with one trailing blank: candidates are
    // looked up in that form.
    const auto tryOne = [&](const std::string& text, std::size_t affixBytes) {
        // affixBytes counts the table width per affix, not the actual affix length: with a width
        // of 10, n = 3 and a 6-byte word, single affixes give 9 and are tried, while both together
        // give 12 and are skipped.
        if (w.size() + affixBytes >= width) return;
        const std::string candidate = text + " ";
        if (found(candidate)) AddAlternative(alts, candidate);
    };
    const std::size_t n = table.width;
    if (mode == AffixMode::Prefixes || mode == AffixMode::Affixes)
        for (const auto& p : table.prefixes) tryOne(p + w, n);
    if (mode == AffixMode::Suffixes || mode == AffixMode::Affixes)
        for (const auto& s : table.suffixes) tryOne(w + s, n);
    if (mode == AffixMode::Affixes)
        for (const auto& p : table.prefixes)
            for (const auto& s : table.suffixes) tryOne(p + w + s, 2 * n);
    AppendForms(alts, collections);
    return alts;
}

bool ScanMatches(const std::string& entry, const std::string& w, AffixMode mode) {
    if (w.empty()) return false;
    // Only the first occurrence of the word is checked against the mode.
    const std::size_t at = entry.find(w);
    if (at == std::string::npos) return false;
    switch (mode) {
    case AffixMode::Affixes: return true;
    case AffixMode::Suffixes: return at == 0;
    // For prefixes the word must end just before the entry's trailing blank: "bc" in "abc " is
    // found at 1, and 1 + 2 + 1 = 4.
    case AffixMode::Prefixes: return at + w.size() + 1 == entry.size();
    }
    return false;
}

}  // namespace vlm::search
