#pragma once
// The book-group files (entries 24 Arabic, 25 English, 26 Farsi) of the
// library and of the personal collection, from samples/groups.txt.
#include "tools/builder/code_page.h"

#include <array>
#include <string>
#include <vector>

namespace vlm::builder {

struct SampleGroups {
    // Names in program code, per language (Arabic, English, Farsi).
    std::array<std::vector<std::string>, 3> library, personal;
};

// Throws std::runtime_error naming the line of a bad source.
SampleGroups readSampleGroups(const std::string& path, const CodeTableArray& table);

// u16 n, n u16 offsets from the start of the file, then the names.
std::string groupFileBytes(const std::vector<std::string>& names);

// Writes entries 24-26 of the library and, when personal is set, of the
// personal collection.
void writeGroupFiles(const std::string& folder, const SampleGroups& groups, bool personal);

}  // namespace vlm::builder
