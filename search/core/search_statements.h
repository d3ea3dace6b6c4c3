#pragma once
// What the search dialog does to its statement list before it hands it to
// the worker: signs set apart from words, folding under the search options,
// one trailing blank each, duplicates written once, digits and
// one-character words dropped; and the disk space a run of the prepared list
// can need.
#include "search/core/statement_syntax.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vlm::search {

struct StatementPreparation {
    bool benEbn = true;
    bool ignoreDigits = true;
    bool diacritics = true;
    const ConditionKeywords* keywords = nullptr;
    const SubstitutionTable* substitutes = nullptr;
    // Called once per statement in each pass over the list (folding, then
    // duplicates): the caller's progress and Esc. True stops the preparation.
    std::function<bool(std::size_t done, std::size_t total)> stopAt;
};

// The statements to write, in list order; nullopt when stopped. Of equal
// statements the first is kept. sources, when given, gets for each statement
// written the index of the statement it was made from.
std::optional<std::vector<std::string>> PrepareSearchStatements(std::vector<std::string> statements,
                                                                const StatementPreparation& options,
                                                                std::vector<std::size_t>* sources = nullptr);

// The bytes a run of statements can write into the word-result folder and
// beside it: for every distinct word its result of 16 bytes per occurrence,
// once as the word result, once as an operand file and once in the combined
// temporaries and the result files; plus one megabyte for the index and the
// small files. occurrences gives a word's (with its blank) occurrence count.
// stopAt as in the preparation, once per statement; nullopt when stopped.
std::optional<std::uint64_t> SearchSpaceNeeded(
    const std::vector<std::string>& statements,
    const std::function<std::uint64_t(const std::string& word)>& occurrences,
    const std::function<bool(std::size_t done, std::size_t total)>& stopAt = {});

}  // namespace vlm::search
