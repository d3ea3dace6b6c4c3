/*
 * Parses ini text into a flat list of section, key and value entries for lookup without case, and
 * rewrites one key of a file on disk while keeping every other line's bytes. Reader and writer
 * share the line helpers, so the line the writer replaces is the one the reader would find. Key
 * lines before the first section header are dropped by the reader and passed over by the writer.
 */
#include "platform/ini_file.h"

#include "platform/bounded_read.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace vlm {
namespace {

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

bool equalsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// Splits the text into lines, keeping each line's own terminator.
std::vector<std::string> splitKeepingEnds(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        auto nl = text.find('\n', start);
        if (nl == std::string::npos) {
            out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, nl - start + 1));
        start = nl + 1;
    }
    return out;
}

std::string withoutEnd(const std::string& line) {
    std::string s = line;
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

// Section name of a "[name]" line, or nullopt.
std::optional<std::string> sectionOf(const std::string& rawLine) {
    const std::string line = trim(rawLine);
    // A line that starts with '[' but has no ']' is neither a header nor a key line; text after
    // ']' is ignored, so "[Main] x" names Main.
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    const auto close = line.find(']');
    if (close == std::string::npos) return std::nullopt;
    return trim(line.substr(1, close - 1));
}

// Key of a "key=value" line, or nullopt (comments and blank lines have none).
std::optional<std::pair<std::string, std::string>> keyValueOf(const std::string& rawLine) {
    const std::string line = trim(rawLine);
    if (line.empty() || line.front() == ';' || line.front() == '[') return std::nullopt;
    const auto eq = line.find('=');
    if (eq == std::string::npos) return std::nullopt;
    // Only the first '=' splits: "a = b=c" gives key "a" and value "b=c".
    return std::make_pair(trim(line.substr(0, eq)), trim(line.substr(eq + 1)));
}

}  // namespace

bool IniFile::load(const std::string& path) {
    lines_.clear();
    const auto text = readWholeFile(path);
    if (!text) return false;
    loadFromText(*text);
    return true;
}

void IniFile::loadFromText(const std::string& text) {
    lines_.clear();
    std::string section;
    bool inSection = false;
    for (const auto& raw : splitKeepingEnds(text)) {
        const std::string line = withoutEnd(raw);
        if (auto s = sectionOf(line)) {
            section = *s;
            inSection = true;
            continue;
        }
        if (!inSection) continue;
        if (auto kv = keyValueOf(line)) lines_.push_back({section, kv->first, kv->second});
    }
}

std::optional<std::string> IniFile::find(const std::string& section, const std::string& key) const {
    for (const auto& l : lines_) {
        if (equalsNoCase(l.section, section) && equalsNoCase(l.key, key)) return l.value;
    }
    return std::nullopt;
}

std::string IniFile::value(const std::string& section, const std::string& key,
                           const std::string& defaultValue, std::size_t maxLength) const {
    // Quotes are stripped after the default is chosen, so a quoted default loses them too; a lone
    // '"' is one character and stays.
    std::string v = find(section, key).value_or(defaultValue);
    if (v.size() > 1 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        v = v.substr(1, v.size() - 2);
    if (v.size() > maxLength) v.resize(maxLength);
    return v;
}

bool IniFile::writeValue(const std::string& path, const std::string& section,
                         const std::string& key, const std::string& value) {
    std::string text = readWholeFile(path).value_or(std::string());
    // Any CRLF in the file, or an empty or missing file, makes added lines end in CRLF; otherwise
    // they end in LF.
    const std::string eol = text.find("\r\n") != std::string::npos || text.empty() ? "\r\n" : "\n";
    auto lines = splitKeepingEnds(text);

    std::optional<std::size_t> sectionStart, insertAt;
    bool inTarget = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = withoutEnd(lines[i]);
        if (auto s = sectionOf(line)) {
            if (inTarget) break;  // first matching section only, as readers take the first match
            inTarget = equalsNoCase(*s, section);
            if (inTarget) {
                sectionStart = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (!inTarget) continue;
        if (auto kv = keyValueOf(line)) {
            if (equalsNoCase(kv->first, key)) {
                // Keep the line's own terminator and the key as it was spelt.
                const std::string ending = lines[i].substr(line.size());
                const auto eq = line.find('=');
                // Everything through the first '=' stays, spaces included, and the rest is
                // replaced: "Size = 10" with value 20 becomes "Size =20".
                lines[i] = line.substr(0, eq + 1) + value + ending;
                goto write;
            }
        }
        // insertAt trails the last non-blank line of the section, so a new key goes above the
        // blank lines that separate it from the next section.
        if (!trim(line).empty()) insertAt = i + 1;
    }
    if (sectionStart) {
        // The line before the insertion point may lack a terminator at end of file.
        if (*insertAt > 0 && !lines[*insertAt - 1].empty() && lines[*insertAt - 1].back() != '\n')
            lines[*insertAt - 1] += eol;
        // The added line has no spaces around '=' and ends with the file's own line ending.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*insertAt), key + "=" + value + eol);
    } else {
        // Split pieces are never empty, so back() of the last line is defined.
        if (!lines.empty() && lines.back().back() != '\n') lines.back() += eol;
        lines.push_back("[" + section + "]" + eol);
        lines.push_back(key + "=" + value + eol);
    }
write:
    std::string out;
    for (const auto& l : lines) out += l;
    // Writing to path.tmp and then renaming leaves the old file whole if the write fails; a file
    // already named path.tmp is overwritten.
    const std::string tmp = path + ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        if (!o) return false;
        o << out;
        if (!o.flush()) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace vlm
