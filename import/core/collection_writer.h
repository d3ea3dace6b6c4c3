#pragma once
// What the personal-collection builder is handed at the end of the wizard:
// the collection descriptor, the books table and the three group files.
#include "import/core/book_row.h"
#include "import/core/file_name_code.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vlm::import {

// The library values and paths the descriptor carries.
struct CollectionSources {
    std::uint16_t dictionaryValueA = 0, dictionaryValueB = 0, wordLength = 0;
    std::uint32_t libraryBookCount = 0;
    std::uint16_t toolsValueA = 0, toolsValueB = 0;
    std::string userName, organizationName;
    std::string exeVersion, dataVersion, mergeVersion, codingVersion;
    std::string tablePath, statusPath;  // the coded table file and the status file
    int libraryGroupCount = 0;
    // Whether the coded table file's directory holds a table of that name.
    std::function<bool(const std::string& table)> hasTable;
};


// A group file's bytes (u16 count, u16 offsets from the file start, the
// names); false when the names pass the 65,535 bytes the offsets can reach.
bool GroupFileBytes(const std::vector<std::string>& names, std::string& out);

// The 25 texts one book contributes to the books table, by field position.
// bookNumber is the 1-based place in row order; madeFrom is the path of the
// file the book was made from and attachPath the archive's path as moved into
// the input folder, both in the program's code.
std::vector<std::string> BooksTableTexts(const BookTableKarbar& row, int bookNumber, const std::string& madeFrom,
                                         const std::string& attachPath);

}  // namespace vlm::import
