#pragma once
// The root files of the library (derivative index 19, derivative list 42,
// root table 49) and its affix table (43), from their readable source
// samples/roots.txt (docs/root-tables.md).
#include "app/core/dictionary_header.h"
#include "tools/builder/code_page.h"

#include <map>
#include <string>
#include <vector>

namespace vlm::builder {

struct RootSource {
    std::map<std::string, std::vector<std::string>> roots;  // program code, in byte order of the roots
    std::vector<std::string> prefixes;
    std::vector<std::string> suffixes;
};

// Empty when the file does not exist. Throws std::runtime_error naming the
// line of an entry that cannot be coded or does not fit.
RootSource readRootSource(const std::string& path, const CodeTableArray& table);

inline constexpr std::uint16_t kRootWidth = 10;        // D1
inline constexpr std::uint16_t kDerivativeWidth = 20;  // D2
inline constexpr std::uint8_t kAffixWidth = 4;

struct RootFileBytes {
    std::string index, list, rootTable, affixes;
};
RootFileBytes rootFileBytes(const RootSource& source);

// Writes the four files into the library folder and puts D1 and D2 into the
// library's dictionary header (left 0 without a source: no root files).
void writeRootFiles(const std::string& folder, const std::string& samplesDir, DictionaryHeader& header);

}  // namespace vlm::builder
