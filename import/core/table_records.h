#pragma once
// Walks every value of every record of the table dump's current table,
// record by record, through a row buffer (the engine's, or one of its own
// for the walk). False, after message 5 naming the file (through asker, when
// given), when a value does not fit the file.
#include "import/core/tag_tables.h"

#include <cstdint>
#include <functional>
#include <string>

class CCodEngin;

namespace vlm {
class MessageAsker;
}

namespace vlm::import {

bool WalkTableRecords(CCodEngin& engine,
                      const std::function<void(std::uint32_t record, const std::string& column, const TableValue& value)>& take,
                      const std::function<void(std::uint32_t record)>& endOfRecord, MessageAsker* asker);

}  // namespace vlm::import
