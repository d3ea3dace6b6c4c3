#pragma once
// The statement list beside a search result keeps each statement's hits and
// books with hits; once the removal took hits out of the result, the
// statements that lost some are counted again from the hits that stayed, so
// the results window shows one set of numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vlm::frame {

// The list with the counts of every statement that lost a hit between
// oldResults and keptResults (result files as the search writes them, their
// hit-position files of the sizes given) counted from keptResults, whose units
// are numbered for books; every other byte as it was. nullopt when no count
// changes or the list or a result file cannot be read.
std::optional<std::string> recountStatements(std::string_view list, std::string_view oldResults,
                                             std::uint64_t oldPositionBytes, std::string_view keptResults,
                                             std::uint64_t keptPositionBytes, std::uint32_t books);

}  // namespace vlm::frame
