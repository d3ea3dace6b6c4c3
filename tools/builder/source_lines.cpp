/*
 * Reads a text file as lines, dropping a byte-order mark from the first line and one trailing
 * carriage return from each line.
 */
#include "tools/builder/source_lines.h"

#include <fstream>
#include <stdexcept>

namespace vlm::builder {

std::vector<std::string> readSourceLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // Only the first line is checked, so the same three bytes later in the file are kept.
        if (lines.empty() && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace vlm::builder
