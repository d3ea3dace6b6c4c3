#pragma once
// The coded table file (data-file entry 54): a table dump holding the
// tables the personal-book import reads, "ChControl" (control characters
// and their replacement texts), "TAGS" (the tag definitions of the user's
// text files), "Text_Languages", "Colors" (the value check of the colour
// tag) and the empty "bookslist". Layout: docs/table-dump.md.
#include <cstdint>
#include <string>
#include <vector>

namespace vlm::builder {

// A field value: absent, a number (Boolean, Byte, Integer, Long) or text.
struct DumpValue {
    bool present = true;
    std::int64_t number = 0;
    std::string text;  // program code; for Text and Memo fields
};

struct DumpField {
    std::uint16_t type = 10;  // DAO type
    std::string name;         // program code
    std::uint32_t size = 0;
};

struct DumpTable {
    std::string name;
    std::vector<DumpField> fields;
    std::vector<std::string> indexes;  // index names; each with no extra entries
    std::vector<std::vector<DumpValue>> records;
};

// The dump of the tables, in order; throws std::invalid_argument when a
// record has another number of values than its table has fields.
std::string tableDumpBytes(const std::vector<DumpTable>& tables);

// The tables of the sample library.
std::vector<DumpTable> sampleCodedTables();

void writeTableDump(const std::string& folder);

}  // namespace vlm::builder
