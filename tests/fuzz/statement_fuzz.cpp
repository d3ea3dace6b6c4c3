// Statements and statement list files over arbitrary bytes: the list reader
// refuses what does not fit, and every statement it yields goes through the
// clause parser, the folding and the filter without a fault.
#include "search/core/query_words.h"
#include "search/core/statement_list_file.h"
#include "search/core/statement_syntax.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vlm::search;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ConditionKeywords keywords;
    keywords.kinds = {{{"n", "N", "near"}, {"f", "F", "far"}, {"x", "X", "not"}, {"u", "U", "unit"}, {"u", "U", "unit"},
                       {"u", "U", "unit"}}};
    keywords.directions = {{{"e", "E", "either"}, {"b", "B", "before"}, {"a", "A", "after"}}};
    SubstitutionTable substitutes;
    substitutes.from = {"b"};
    substitutes.to = {"ab"};

    std::vector<std::string> statements{bytes};
    if (const auto list = parseStatementList(bytes)) statements.insert(statements.end(), list->texts.begin(), list->texts.end());
    std::vector<StatementRow> rows;
    for (const auto& s : statements) {
        ParseCondition(s, keywords);
        for (const bool diacritics : {false, true}) {
            std::string text = s;
            NormalizeStatement(text, {diacritics, !diacritics}, keywords, substitutes);
        }
        rows.push_back({s, false});
    }
    FilterStatements(rows, keywords);
    return 0;
}
