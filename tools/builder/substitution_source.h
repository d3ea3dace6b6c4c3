#pragma once
// The substitution pairs of the search (entry 37) from their readable source,
// samples/substitutions.txt: one pair a line, the word as typed (without
// marks) and the word it is searched as, separated by a tab; '#' lines are
// comments.
#include "tools/builder/code_page.h"
#include "tools/builder/search_index_writer.h"

#include <string>
#include <vector>

namespace vlm::builder {

// The pairs in program code; none when the file does not exist. Throws
// std::runtime_error naming the line of a pair the search could not use.
std::vector<SubstitutionPair> readSubstitutionPairs(const std::string& path, const CodeTableArray& table);

}  // namespace vlm::builder
