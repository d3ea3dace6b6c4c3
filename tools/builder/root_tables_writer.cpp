/*
 * Turns samples/roots.txt into the library's root and affix files. readRootSource parses the
 * sectioned source into checked program-code strings. rootFileBytes lays them out as fixed-width
 * NUL-padded records. writeRootFiles runs the two, writes the four files and sets the dictionary
 * header's root and derivative widths; a missing or empty source writes nothing and leaves the
 * header as it was.
 */
#include "tools/builder/root_tables_writer.h"

#include "platform/le_bytes.h"
#include "search/core/word_folding.h"
#include "tools/builder/library_builder.h"
#include "tools/builder/library_layout.h"
#include "tools/builder/source_lines.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace vlm::builder {

namespace {

// Pads with NULs to exactly width bytes; a longer text would be cut, which the width checks in
// readRootSource keep from happening.
std::string field(const std::string& text, std::size_t width) {
    std::string f = text;
    f.resize(width, '\0');
    return f;
}

}  // namespace

RootSource readRootSource(const std::string& path, const CodeTableArray& table) {
    RootSource source;
    if (!std::filesystem::exists(path)) return source;
    const auto lines = readSourceLines(path);
    std::string section;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Blank and '#' lines are skipped anywhere; a line starting with '[' sets the section for
        // the lines after it, whatever its name, and is checked only when a data line follows.
        if (line.empty() || line[0] == '#') continue;
        if (line.front() == '[') {
            section = line;
            continue;
        }
        // Lines count from 1 in the message, hence i + 1.
        const std::string where = path + ":" + std::to_string(i + 1) + ": ";
        const auto coded = [&](const std::string& utf8, std::size_t width) {
            const auto c = encodeUtf8(table, utf8);
            if (!c) throw std::runtime_error(where + "a character has no code in the code table");
            // A field holds its text with a NUL after it.
            if (c->empty() || c->size() >= width || c->find(' ') != std::string::npos)
                throw std::runtime_error(where + "\"" + utf8 + "\" is empty, holds a blank or does not fit its field");
            // Only bare letters are accepted: a text that removeDiacritics changes is rejected.
            if (search::removeDiacritics(*c) != *c) throw std::runtime_error(where + "\"" + utf8 + "\" has marks");
            return *c;
        };
        if (section == "[roots]") {
            const std::size_t tab = line.find('\t');
            if (tab == std::string::npos) throw std::runtime_error(where + "expected a root, a tab and its derivatives");
            // operator[] makes the root's list on first sight, so a root given on two lines
            // gathers the derivatives of both.
            std::vector<std::string>& words = source.roots[coded(line.substr(0, tab), kRootWidth)];
            std::istringstream rest(line.substr(tab + 1));
            // Derivatives are the blank-separated words after the tab; nothing after the tab gives
            // a root with no derivatives.
            for (std::string w; rest >> w;) words.push_back(coded(w, kDerivativeWidth));
        } else if (section == "[prefixes]" || section == "[suffixes]") {
            (section == "[prefixes]" ? source.prefixes : source.suffixes).push_back(coded(line, kAffixWidth));
        } else {
            // Data lines before any section header end here too, since the section starts empty.
            throw std::runtime_error(where + "a line outside [roots], [prefixes] and [suffixes]");
        }
    }
    return source;
}

RootFileBytes rootFileBytes(const RootSource& source) {
    RootFileBytes b;
    // The roots' map order is unsigned byte order: the index's key order.
    std::map<std::string, std::string> rootOf;
    for (const auto& [root, words] : source.roots) {
        b.index += field(root, kRootWidth);
        // An index record is the root's 10-byte field and the byte offset of its first derivative
        // in list; a first root with 3 derivatives puts the second root's offset at 60 (3 × 20).
        appendU32(b.index, static_cast<std::uint32_t>(b.list.size()));
        for (const auto& w : words) {
            b.list += field(w, kDerivativeWidth);
            rootOf.emplace(w, root);  // a word under two roots keeps the first
        }
    }
    // The root table is in the byte order of the derivatives: each 30-byte record is the word's
    // 20-byte field, then its root's 10-byte field.
    for (const auto& [word, root] : rootOf) b.rootTable += field(word, kDerivativeWidth) + field(root, kRootWidth);
    // The affix header is 9 bytes: the width byte and two u32 offsets, where the prefixes start
    // (9) and where the suffixes start; 2 prefixes put the suffixes at 9 + 2 × 4 = 17.
    b.affixes.push_back(static_cast<char>(kAffixWidth));
    constexpr std::uint32_t kEntries = 9;
    appendU32(b.affixes, kEntries);
    appendU32(b.affixes, kEntries + static_cast<std::uint32_t>(source.prefixes.size() * kAffixWidth));
    for (const auto& p : source.prefixes) b.affixes += field(p, kAffixWidth);
    for (const auto& s : source.suffixes) b.affixes += field(s, kAffixWidth);
    return b;
}

void writeRootFiles(const std::string& folder, const std::string& samplesDir, DictionaryHeader& header) {
    const RootSource source = readRootSource(samplesDir + "/roots.txt", codePage1256());
    // Nothing to write: the header's widths stay as they were.
    if (source.roots.empty() && source.prefixes.empty() && source.suffixes.empty()) return;
    const RootFileBytes b = rootFileBytes(source);
    writeFile(folder + "/" + entryPath(19), b.index);
    writeFile(folder + "/" + entryPath(42), b.list);
    writeFile(folder + "/" + entryPath(49), b.rootTable);
    writeFile(folder + "/" + entryPath(43), b.affixes);
    // The widths are set only after all four writes succeeded.
    header.extraValue1 = kRootWidth;
    header.extraValue2 = kDerivativeWidth;
}

}  // namespace vlm::builder
