#include "tools/builder/group_writer.h"

#include "app/core/le_bytes.h"
#include "tools/builder/library_builder.h"

#include <fstream>
#include <stdexcept>

namespace vlm::builder {

SampleGroups readSampleGroups(const std::string& path, const CodeTableArray& table) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    SampleGroups groups;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cols;
        for (std::size_t from = 0;;) {
            const auto tab = line.find('\t', from);
            cols.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
        const std::string where = path + ":" + std::to_string(n) + ": ";
        if (cols.size() != 4 || (cols[0] != "library" && cols[0] != "personal"))
            throw std::runtime_error(where + "expected library or personal and three names");
        auto& target = cols[0] == "library" ? groups.library : groups.personal;
        for (std::size_t l = 0; l < 3; ++l) {
            const auto coded = encodeUtf8(table, cols[l + 1]);
            if (!coded || coded->empty()) throw std::runtime_error(where + "a name is empty or has no code");
            target[l].push_back(*coded);
        }
    }
    return groups;
}

std::string groupFileBytes(const std::vector<std::string>& names) {
    std::string b;
    appendU16(b, static_cast<std::uint16_t>(names.size()));
    std::size_t at = 2 + 2 * names.size();
    for (const auto& name : names) {
        if (at > 0xFFFF) throw std::runtime_error("group names do not fit a group file");
        appendU16(b, static_cast<std::uint16_t>(at));
        at += name.size();
    }
    for (const auto& name : names) b += name;
    return b;
}

void writeGroupFiles(const std::string& folder, const SampleGroups& groups, bool personal) {
    for (int l = 0; l < 3; ++l) {
        writeFile(folder + "/" + entryPath(24 + l), groupFileBytes(groups.library[static_cast<std::size_t>(l)]));
        if (personal)
            writeFile(folder + "/" + personalEntryPath(24 + l),
                      groupFileBytes(groups.personal[static_cast<std::size_t>(l)]));
    }
}

}  // namespace vlm::builder
