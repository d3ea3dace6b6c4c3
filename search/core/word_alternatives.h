#pragma once
// What the similar-words dialog makes of a statement: alternatives for each
// of its words (forms of the same key, words with prefixes and suffixes) and
// every combination of one alternative per word.
#include "search/core/affix_table_file.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vlm::search {

// Rows a run may make for one statement. The product of the alternative
// counts is checked against it before any row is made.
inline constexpr std::uint64_t kMaxCombinations = 100000;

// The product of the counts (a word without alternatives counts 1);
// nullopt above kMaxCombinations, computed so it cannot wrap.
std::optional<std::uint64_t> CombinationCount(const std::vector<std::vector<std::string>>& alternatives);

// Every combination in order: the first word's first alternative with all
// combinations of the others, and so on. row answers false to stop.
// Answers false when stopped.
bool GenerateCombinations(const std::vector<std::vector<std::string>>& alternatives,
                          const std::function<bool(const std::string& row)>& row);

// The word data of one collection as the dialog reads it.
class WordLookup {
public:
    virtual ~WordLookup() = default;
    virtual std::size_t wordWidth() const = 0;
    // Whether word (with its trailing blank) is a form of the word list.
    virtual bool InWordList(const std::string& word) = 0;
    // The forms of a key (trailing blank included) in form-number order; empty when it is no key.
    virtual std::vector<std::string> FormsOfKey(const std::string& key) = 0;
    virtual std::uint32_t wordCount() const = 0;
    virtual std::string record(std::uint32_t r) = 0;
};

enum class AffixMode { Suffixes = 1, Affixes = 2, Prefixes = 3 };

// Alternatives of one query word (with its blank) from the affix table: the
// word itself, each candidate of the mode found in a word list, then the
// forms of each of them. Candidates are looked up with the word list's
// trailing blank. collections: the library, then the personal collection.
std::vector<std::string> AffixAlternatives(const std::string& word, AffixMode mode, const AffixTable& table,
                                           const std::vector<WordLookup*>& collections);

// Whether a word-list entry (with its blank) holds the trimmed word where
// the mode wants it: anywhere (affixes), at its start (suffixes), at its end (prefixes).
bool ScanMatches(const std::string& entry, const std::string& trimmedWord, AffixMode mode);

// Appends the forms of every alternative present (library, then personal),
// leaving out texts already in the list.
void AppendForms(std::vector<std::string>& alternatives, const std::vector<WordLookup*>& collections);

// Adds text to the list unless it is there already.
void AddAlternative(std::vector<std::string>& alternatives, const std::string& text);

}  // namespace vlm::search
