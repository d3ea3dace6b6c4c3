#pragma once
// A book's catalogue record as the lists, titles and headings read it, apart
// from the library data that holds the table: what only reads a record
// includes this, and a change of the library data does not recompile it.
#include <array>
#include <string>

// The 51 strings of a book's catalogue record: fields 0-49 as stored in the
// program's 8-bit code, field 50 the display title.
using BookTable = std::array<std::string, 51>;
