#pragma once
// Reads the book list of an MDB file through libmdb (mdbtools). The file is
// the user's: every count, name and value libmdb gives back is checked before
// use, and values are cut at a bound instead of trusted.
#include "import/core/book_list_table.h"

#include <functional>
#include <string>

class QString;

namespace vlm::import {

// toCode turns a UTF-8 text of the database into the program's code.
BookListOpen ReadMdbBookList(const std::string& path, BookListTable& table,
                             const std::function<std::string(const std::string& utf8)>& toCode);

// Test seam: called in the reading child process before libmdb runs (a test
// makes the child crash there).
using MdbChildHook = void (*)();
void setMdbChildHook(MdbChildHook hook);

// Longest value taken from one field, in bytes of UTF-8.
inline constexpr std::size_t kMdbValueBound = 200000;

}  // namespace vlm::import
