#pragma once
// What the conditions dialog makes of its inputs: the text of one condition
// clause, the orderings of a statement's words, the prefix forms of a word,
// and the statements built from every input with the chosen clauses.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vlm::search {

// Kind choices of the dialog: 0-2 the keyword rows; 3-5 only when some
// input has several words.
enum ConditionChoice {
    kChoiceNear = 0,
    kChoiceNotNear = 1,
    kChoicePrefixForms = 2,
    kChoicePhraseWithin = 3,
    kChoiceOrderings = 4,
    kChoiceOrderingsWithin = 5,
};

inline constexpr std::uint32_t kMaxConditionDistance = 2000;
// Orderings are made only up to this many words (5,040 statements): n!
// grows past any list a run can hold a few words later.
inline constexpr std::size_t kMaxOrderingWords = 7;

// The texts a clause is written with, in the interface language.
struct ClauseTexts {
    std::string lead;            // UI string 450, before the keyword token
    std::string beforeDistance;  // UI string 87
    std::string afterDistance;   // UI string 88
    std::array<std::string, 6> kinds;       // ConditionKeywords rows
    std::array<std::string, 3> directions;  // ConditionDirectionKeywords rows
};

// The clause of a choice: for 0 and 1 with the operand and direction, for 3
// and 5 with the distance only, for 4 the keyword alone, for 2 empty.
std::string ConditionClause(int choice, int direction, std::uint32_t distance, const std::string& operand,
                            const ClauseTexts& texts);

// Every ordering of the words as index lists, each position taking the
// lowest index not yet placed first (123, 132, 213, ...).
std::vector<std::vector<std::size_t>> WordOrderings(std::size_t words);

// The prefix forms of a statement: each prefix glued to its first word,
// then the other words, each with its blank.
std::vector<std::string> PrefixForms(const std::string& statement, const std::vector<std::string>& prefixes);

struct ConditionInput {
    std::string text;
    bool used = false;  // the input produced at least one statement
};

struct ConditionBuild {
    std::vector<std::string> outputs;
    bool stopped = false;
    // An input with more than kMaxOrderingWords words asked for its
    // orderings: nothing was generated.
    bool tooManyWords = false;
};

// Joins every input with the clause rows into statements. stop is asked
// after every output and ends the build when it answers true.
ConditionBuild BuildConditionStatements(std::vector<ConditionInput>& inputs, int choice,
                                        const std::vector<std::string>& clauses, const ClauseTexts& texts,
                                        const std::vector<std::string>& prefixes,
                                        const std::function<bool()>& stop = {});

}  // namespace vlm::search
