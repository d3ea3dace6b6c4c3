/*
 * Builds the per-language menu-string files. readMenuCommands gives the record order, separators
 * and pad directives, and readMenuTexts gathers each command's text and status from every
 * menu_strings*.txt. menuRecords merges these with the frame's command keys into records.
 * menuStringFileBytes then encodes each field in code page 1256, checks it fits its fixed-width
 * field and appends the records; writeMenuStringFiles writes entries 65-67.
 */
#include "tools/builder/menu_strings_writer.h"

#include "frame/core/command_table.h"
#include "tools/builder/code_page.h"
#include "tools/builder/lang_sources.h"
#include "tools/builder/library_builder.h"
#include "tools/builder/library_layout.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

namespace vlm::builder {
namespace {

// Splits on every tab and keeps empty fields: "a\t\tb" gives three fields, and a line without tabs
// gives one.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> f;
    std::size_t start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        f.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return f;
        start = tab + 1;
    }
}

template <typename OnLine>
void eachLine(const std::string& path, OnLine onLine) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        try {
            onLine(fieldsOf(line));
        } catch (const std::exception& e) {
            throw std::runtime_error(path + ":" + std::to_string(n) + ": " + e.what());
        }
    }
}

std::uint32_t number(const std::string& s) {
    // Accepts only decimal digits, no sign or space; an out_of_range from stoul is still reported
    // with the file and line by eachLine.
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) throw std::runtime_error("bad number '" + s + "'");
    return static_cast<std::uint32_t>(std::stoul(s));
}

struct MenuText {
    std::string text, status;
};

std::map<std::uint32_t, MenuText> readMenuTexts(const std::string& dir) {
    std::map<std::uint32_t, MenuText> texts;
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // rfind at position 0 is a prefix test; the name must also end in ".txt".
        if (name.rfind("menu_strings", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".txt")
            files.push_back(e.path().string());
    }
    // Sorted so files are read in a fixed order; a command given twice fails whichever file holds
    // it.
    std::sort(files.begin(), files.end());
    for (const auto& f : files)
        eachLine(f, [&](const std::vector<std::string>& fields) {
            if (fields.size() != 3) throw std::runtime_error("expected command, text and status text");
            if (!texts.emplace(number(fields[0]), MenuText{unescape(fields[1]), unescape(fields[2])}).second)
                throw std::runtime_error("command " + fields[0] + " is given twice");
        });
    return texts;
}

std::string toolTipOf(std::string text) {
    // "&Open..." becomes the tool tip "Open".
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    if (text.size() >= 3 && text.compare(text.size() - 3, 3, "...") == 0) text.resize(text.size() - 3);
    return text;
}

void checkFits(const std::string& coded, std::size_t field, std::uint32_t id, const char* what) {
    // The field keeps a byte for a terminator, so the coded text may be at most field-1 bytes.
    if (coded.size() >= field)
        throw std::runtime_error("the " + std::string(what) + " of command " + std::to_string(id) + " is longer than " +
                                 std::to_string(field - 1) + " bytes");
}

}  // namespace

std::vector<MenuCommandSource> readMenuCommands(const std::string& path) {
    std::vector<MenuCommandSource> out;
    eachLine(path, [&](const std::vector<std::string>& f) {
        MenuCommandSource c;
        // "pad<TAB>n" fills up to record index n; any other line is a command number with an
        // optional shortcut.
        if (f[0] == "pad") {
            if (f.size() != 2) throw std::runtime_error("pad needs a record index");
            c.pad = true;
            c.padTo = number(f[1]);
        } else {
            if (f.size() > 2) throw std::runtime_error("expected command and shortcut");
            c.id = number(f[0]);
            if (f.size() == 2) c.shortcut = f[1];
        }
        out.push_back(c);
    });
    return out;
}

std::vector<MenuString> menuRecords(const std::string& resourcesDir, const std::string& language) {
    const auto commands = readMenuCommands(resourcesDir + "/lang/menu_commands.tsv");
    const auto texts = readMenuTexts(resourcesDir + "/lang/" + language);
    std::vector<MenuString> records;
    std::uint32_t lastId = 0;
    for (const auto& c : commands) {
        if (c.pad) {
            // A target below the current record count fails; an equal target pads nothing.
            if (c.padTo < records.size())
                throw std::runtime_error("menu_commands.tsv: record index " + std::to_string(c.padTo) + " is already taken");
            // Empty records of the same group: counted, never shown.
            while (records.size() < c.padTo) {
                MenuString m;
                // Filler ids use the last command's hundred plus 99: after command 305 they are
                // 399.
                m.id = lastId / 100 * 100 + 99;
                records.push_back(m);
            }
            continue;
        }
        MenuString m;
        m.id = c.id;
        // The frame's commands show the key the command table gives them.
        const std::string key = vlm::frame::commandKey(c.id);
        // A shortcut given in the file must match the command table's key; when the file gives
        // none, the table's key is used.
        if (!key.empty() && !c.shortcut.empty() && key != c.shortcut)
            throw std::runtime_error("menu_commands.tsv: command " + std::to_string(c.id) + " shows " + c.shortcut +
                                     " but its key is " + key);
        m.shortcut = c.shortcut.empty() ? key : c.shortcut;
        // Separators carry no text, status or tool tip and need no menu text.
        if (c.id != kSeparatorId) {
            const auto t = texts.find(c.id);
            if (t == texts.end())
                throw std::runtime_error("resources/lang/" + language + ": no menu text for command " + std::to_string(c.id));
            m.text = t->second.text;
            m.status = t->second.status;
            m.toolTip = toolTipOf(m.text);
        }
        // Separators leave lastId alone, so padding after a separator still takes the preceding
        // command's group.
        lastId = c.id == kSeparatorId ? lastId : c.id;
        records.push_back(m);
    }
    return records;
}

std::string menuStringFileBytes(const std::string& resourcesDir, const std::string& language) {
    const CodeTableArray table = codePage1256();
    std::string out;
    // The record is taken by value so encoding can replace its UTF-8 fields in the copy.
    for (MenuString m : menuRecords(resourcesDir, language)) {
        const auto code = [&](const std::string& utf8, std::size_t field, const char* what) {
            auto c = encodeUtf8(table, utf8);
            if (!c) throw std::runtime_error("menu " + std::string(what) + " of command " + std::to_string(m.id) + " (" +
                                             language + ") has a character without a code");
            checkFits(*c, field, m.id, what);
            return *c;
        };
        m.text = code(m.text, MenuString::kText, "text");
        m.status = code(m.status, MenuString::kStatus, "status text");
        m.toolTip = code(m.toolTip, MenuString::kToolTip, "tool tip");
        m.shortcut = code(m.shortcut, MenuString::kShortcut, "shortcut");
        m.mnemonic = 0;
        m.append(out);
    }
    return out;
}

void writeMenuStringFiles(const std::string& folder, const std::string& resourcesDir) {
    const std::pair<int, const char*> files[] = {{65, "ar"}, {66, "en"}, {67, "fa"}};
    for (const auto& [entry, language] : files)
        writeFile(folder + "/" + entryPath(entry), menuStringFileBytes(resourcesDir, language));
}

}  // namespace vlm::builder
