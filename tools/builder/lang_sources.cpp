/*
 * Reads the text resources of one language (UI strings, captions and messages) and the shared
 * message records from tab-separated files, with each kind possibly spread over several files.
 * forEachLine supplies the lines without comments and blank lines, and turns any exception into
 * one that names the file and line. Each reader parses one kind of file. readLanguage and
 * readAllMessageRecords merge the files of a kind in file-name order and refuse a number given in
 * two files.
 */
#include "tools/builder/lang_sources.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace vlm::builder {
namespace {

std::vector<std::string> splitTabs(const std::string& line, std::size_t maxFields) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Stops splitting after maxFields - 1 tabs, so the last field keeps any further tabs:
    // 3<TAB>a<TAB>b with maxFields 2 gives "3" and a<TAB>b.
    while (fields.size() + 1 < maxFields) {
        const auto tab = line.find('\t', start);
        if (tab == std::string::npos) break;
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

template <typename OnLine>
void forEachLine(const std::string& path, OnLine onLine) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // A trailing CR is dropped, so files with CRLF line ends read the same as others.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        try {
            onLine(line);
        } catch (const std::exception& e) {
            throw std::runtime_error(path + ":" + std::to_string(lineNo) + ": " + e.what());
        }
    }
}

int parseNumber(const std::string& s) {
    int n = -1;
    // The whole string must be digits: "+5", " 5", "5x" and an empty string all throw, as does a
    // number beyond the range of int.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size() || n < 0) throw std::runtime_error("bad number '" + s + "'");
    return n;
}

}  // namespace

std::string unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (text[++i]) {
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        // Unknown escapes keep their backslash, so a backslash followed by q stays two characters.
        default: out += '\\'; out += text[i]; break;
        }
    }
    return out;
}

std::map<int, std::string> readNumberedTexts(const std::string& path) {
    std::map<int, std::string> texts;
    forEachLine(path, [&](const std::string& line) {
        const auto f = splitTabs(line, 2);
        if (f.size() != 2) throw std::runtime_error("expected number<TAB>text");
        const int n = parseNumber(f[0]);
        // Duplicate numbers within one file throw here; mergeInto catches duplicates across files.
        if (!texts.emplace(n, unescape(f[1])).second) throw std::runtime_error("number given twice");
    });
    return texts;
}

std::map<int, MessageSource> readMessages(const std::string& path) {
    std::map<int, MessageSource> messages;
    forEachLine(path, [&](const std::string& line) {
        const auto f = splitTabs(line, 3);
        if (f.size() != 3) throw std::runtime_error("expected number<TAB>caption<TAB>text");
        const int n = parseNumber(f[0]);
        // parseNumber already rejects negatives, so this only rules out 0.
        if (n < 1) throw std::runtime_error("messages are numbered from 1");
        if (!messages.emplace(n, MessageSource{unescape(f[1]), unescape(f[2])}).second)
            throw std::runtime_error("number given twice");
    });
    return messages;
}

std::map<int, MessageRecordSource> readMessageRecords(const std::string& path) {
    std::map<int, MessageRecordSource> records;
    forEachLine(path, [&](const std::string& line) {
        const auto f = splitTabs(line, 5);
        if (f.size() != 5) throw std::runtime_error("expected number, type, icon, focus, checkbox");
        MessageRecordSource r;
        r.type = static_cast<std::uint32_t>(parseNumber(f[1]));
        r.icon = static_cast<std::uint32_t>(parseNumber(f[2]));
        r.focus = static_cast<std::uint32_t>(parseNumber(f[3]));
        // Any nonzero checkbox value is stored as 1.
        r.checkBox = static_cast<std::uint8_t>(parseNumber(f[4]) != 0);
        // The record number is parsed last, so a bad type, icon or focus is reported before a bad
        // number.
        if (!records.emplace(parseNumber(f[0]), r).second) throw std::runtime_error("number given twice");
    });
    return records;
}

std::vector<std::string> sourceFiles(const std::string& dir, const std::string& stem, const std::string& ext) {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // A file matches when its name starts with stem and ends with ext, such as ui_strings.txt
        // or ui_strings_extra.txt; the full paths are sorted so files merge in a fixed order.
        if (name.rfind(stem, 0) == 0 && name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
            files.push_back(e.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

template <typename Map>
void mergeInto(Map& into, Map from, const std::string& file) {
    // Throws at the later file in that order, and the earlier file's entry stays.
    for (auto& [n, v] : from)
        if (!into.emplace(n, std::move(v)).second)
            throw std::runtime_error(file + ": number " + std::to_string(n) + " is given in another file too");
}

LanguageSources readLanguage(const std::string& resourcesDir, const std::string& language) {
    const std::string dir = resourcesDir + "/lang/" + language;
    LanguageSources s;
    for (const auto& f : sourceFiles(dir, "ui_strings", ".txt")) mergeInto(s.uiStrings, readNumberedTexts(f), f);
    for (const auto& f : sourceFiles(dir, "captions", ".txt")) mergeInto(s.captions, readNumberedTexts(f), f);
    for (const auto& f : sourceFiles(dir, "messages", ".txt")) mergeInto(s.messages, readMessages(f), f);
    return s;
}

std::map<int, MessageRecordSource> readAllMessageRecords(const std::string& resourcesDir) {
    std::map<int, MessageRecordSource> records;
    for (const auto& f : sourceFiles(resourcesDir + "/lang", "message_records", ".tsv"))
        mergeInto(records, readMessageRecords(f), f);
    return records;
}

}  // namespace vlm::builder
