/*
 * Compiles a line-based help source into the three files of a help set and links the languages
 * through a context-help index. parse turns the lines into entries (folders, topics and context
 * passages, each with the body lines that follow it). compileHelpSource lays out the HTML text,
 * the plain text and the tree nodes, whose keys hold each topic's byte ranges. writeHelpFiles runs
 * this for Arabic, English and Farsi, then pairs the context passages by key across the three. All
 * text is encoded through the given code table before it is stored, so every offset counts bytes
 * of encoded text.
 */
#include "tools/builder/help_writer.h"

#include "app/core/context_help_index.h"
#include "app/core/help_topic_key.h"
#include "app/core/tree_file.h"
#include "tools/builder/library_layout.h"
#include "tools/builder/source_lines.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace vlm::builder {
namespace {

struct Entry {
    enum Kind { Topic, Folder, Context } kind = Topic;
    int level = 2;
    std::string id;     // ten characters for a topic or passage
    std::string title;  // UTF-8
    std::string body;   // UTF-8 HTML
    // Source line of the directive, used in error messages.
    int line = 0;
};

std::string padded(const std::string& digits) {
    // Left-pads with zeros to ten digits, so "42" becomes "0000000042"; parse already limits ids
    // to ten digits.
    return std::string(digits.size() < 10 ? 10 - digits.size() : 0, '0') + digits;
}

std::vector<Entry> parse(const std::string& path) {
    std::vector<Entry> entries;
    int n = 0;
    for (const std::string& line : readSourceLines(path)) {
        ++n;
        // Only a '#' in the first column makes a comment, and such a line is skipped even inside a
        // body.
        if (line.rfind('#', 0) == 0) continue;
        std::istringstream in(line);
        std::string word;
        in >> word;
        const auto fail = [&](const char* why) {
            throw std::runtime_error(path + " line " + std::to_string(n) + ": " + why);
        };
        // Any line whose first word is topic, folder or context starts a new entry, even in the
        // middle of an HTML body.
        if (word == "topic" || word == "folder") {
            Entry e;
            e.kind = word == "topic" ? Entry::Topic : Entry::Folder;
            e.line = n;
            // Level 1 is required exactly for the first entry, so the source has one root and it
            // comes first.
            if (!(in >> e.level) || e.level < 1 || (e.level == 1) != entries.empty())
                fail("level 1 for the first line, the root folder, and 2 or more after it");
            if (e.level == 1 && e.kind != Entry::Folder) fail("the root is a folder");
            if (e.kind == Entry::Topic) {
                std::string id;
                if (!(in >> id) || id.find_first_not_of("0123456789") != std::string::npos || id.size() > 10)
                    fail("a topic number expected");
                e.id = padded(id);
            }
            std::getline(in >> std::ws, e.title);
            if (e.title.empty()) fail("a title expected");
            entries.push_back(std::move(e));
        } else if (word == "context") {
            Entry e;
            e.kind = Entry::Context;
            e.line = n;
            if (!(in >> e.id) || e.id.size() != 10 || e.id.find_first_not_of("0123456789") != std::string::npos)
                fail("a ten-digit key expected");
            entries.push_back(std::move(e));
        } else if (!line.empty() || !entries.empty()) {
            if (entries.empty()) fail("text before the first topic");
            entries.back().body += line + "\r\n";
        }
    }
    return entries;
}

std::string encode(const CodeTableArray& table, const std::string& utf8, const std::string& where) {
    auto code = encodeUtf8(table, utf8);
    if (!code) throw std::runtime_error(where + ": a character outside the program's code");
    return *code;
}

std::string htmlEscape(const std::string& s) {
    std::string out;
    for (const char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// The readable text of an HTML body: tags dropped, the basic entities decoded.
std::string plainOf(const std::string& html) {
    std::string out;
    bool inTag = false;
    for (std::size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (inTag) {
            // The closing '>' is consumed as part of the tag.
            inTag = c != '>';
            continue;
        }
        if (c == '<') {
            inTag = true;
            continue;
        }
        if (c == '&') {
            static const std::pair<const char*, char> entities[] = {
                {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&nbsp;", ' '}};
            bool done = false;
            for (const auto& [name, ch] : entities)
                if (html.compare(i, std::strlen(name), name) == 0) {
                    out += ch;
                    // Skips the rest of the entity, and the loop's own increment steps past its
                    // last character, so "a&lt;b" yields "a<b"; unknown entities are copied as
                    // they stand.
                    i += std::strlen(name) - 1;
                    done = true;
                    break;
                }
            if (done) continue;
        }
        out += c;
    }
    return out;
}

std::string field8(int v) {
    char buf[16];
    // Right-aligns the number in at least eight characters, padding with spaces, so 1234 gives "
    // 1234".
    std::snprintf(buf, sizeof buf, "%8d", v);
    return buf;
}

std::string head(bool rightToLeft) {
    // The declared charset matches the code page writeHelpFiles encodes the text into; Arabic and
    // Farsi pages get a right-to-left body.
    return std::string("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1256\">\r\n"
                       "<style>\r\nbody { font-family: 'Amiri', 'DejaVu Sans'; }\r\nh3 { color: #1d4e89; }\r\n"
                       ".context { margin: 4px; }\r\n</style>\r\n</head>\r\n<body dir=\"") +
           (rightToLeft ? "rtl" : "ltr") + "\">\r\n";
}

void writeBytes(const std::string& path, const std::string& bytes) {
    // Parent folders are created first, and a failed open, write or flush each throws.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
        throw std::runtime_error("cannot write " + path);
}

}  // namespace

HelpSet compileHelpSource(const std::string& path, const CodeTableArray& table, bool rightToLeft,
                          std::vector<HelpContextEntry>* contexts) {
    const std::vector<Entry> entries = parse(path);
    HelpSet set;
    set.html = head(rightToLeft);
    std::vector<_Memhold> nodes;
    if (entries.empty()) throw std::runtime_error(path + ": no root folder");
    for (const Entry& e : entries) {
        const std::string where = path + " line " + std::to_string(e.line);
        if (e.kind == Entry::Folder) {
            // Folders become tree nodes with an empty key and 1 in the third field; their titles
            // are encoded, but they add nothing to either text.
            nodes.push_back({std::string(), e.level, 1, encode(table, e.title, where)});
            continue;
        }
        // Offsets are byte positions in the encoded HTML text and include the anchor, so a range
        // covers anchor, heading and body.
        const int htmlStart = static_cast<int>(set.html.size());
        if (e.kind == Entry::Topic) {
            // Titles are HTML-escaped before encoding, while bodies are copied as HTML.
            set.html += "<a name=\"VLM2S_" + e.id + "\"></a><h3>" + encode(table, htmlEscape(e.title), where) + "</h3>\r\n";
            set.html += encode(table, e.body, where);
        } else {
            set.html += "<a name=\"VLM2C_" + e.id + "\"></a><div class=\"context\">\r\n" + encode(table, e.body, where) +
                        "</div>\r\n";
        }
        const int htmlEnd = static_cast<int>(set.html.size());
        if (e.kind == Entry::Context) {
            // Context passages go only into the HTML text and the caller's list; they make no tree
            // node and no plain text.
            if (contexts) contexts->push_back({e.id, htmlStart, htmlEnd});
            continue;
        }
        const int plainStart = static_cast<int>(set.plain.size());
        set.plain += encode(table, e.title + "\r\n" + plainOf(e.body) + "\r\n", where);
        const int plainEnd = static_cast<int>(set.plain.size());
        // The key is the ten-digit id followed by four eight-character offsets, 42 characters in
        // all: HTML start and end, then plain start and end.
        nodes.push_back({e.id + field8(htmlStart) + field8(htmlEnd) + field8(plainStart) + field8(plainEnd), e.level, 0,
                         encode(table, e.title, where)});
    }
    // The tail is appended after all ranges are taken, so no range includes it.
    set.html += std::string(vlm::kHelpTail);
    std::string error;
    // Node consistency is checked before the tree is written, and any error is reported against
    // the source path.
    if (!vlm::TreeNodesConsistent(nodes, &error)) throw std::runtime_error(path + ": " + error);
    set.tree = vlm::WriteTreeNodes(nodes, vlm::kHelpTreeKeyLength);
    return set;
}

void writeHelpFiles(const std::string& folder, const std::string& resourcesDir) {
    const CodeTableArray table = codePage1256();
    // Entries 27-35 go Arabic, English, Farsi; the index records Arabic, Farsi, English.
    static const char* const kLangs[] = {"ar", "en", "fa"};
    std::vector<HelpContextEntry> contexts[3];
    for (int i = 0; i < 3; ++i) {
        const std::string source = resourcesDir + "/help/" + kLangs[i] + "/help.txt";
        // Only index 1, English, is laid out left to right.
        const HelpSet set = compileHelpSource(source, table, i != 1, &contexts[i]);
        writeBytes(folder + "/" + entryPath(27 + i), set.tree);
        writeBytes(folder + "/" + entryPath(30 + i), set.html);
        writeBytes(folder + "/" + entryPath(33 + i), set.plain);
    }
    // One record per passage of a key: the n-th passage of a key in each language.
    std::map<std::string, std::vector<vlm::ContextRecord>> byKey;
    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i) {
        std::map<std::string, std::size_t> seen;
        for (const HelpContextEntry& c : contexts[i]) {
            auto& records = byKey[c.key];
            // A key joins the order on its first appearance in any language, scanning Arabic,
            // English, then Farsi, so the index lists keys by first use.
            if (records.empty() && seen.find(c.key) == seen.end()) {
                bool known = false;
                for (const auto& k : order) known = known || k == c.key;
                if (!known) order.push_back(c.key);
            }
            // Passages of the same key pair by position: if Arabic has key K twice and English
            // once, record 0 gets both ranges and record 1 only the Arabic one, with its other
            // languages left at their defaults.
            const std::size_t n = seen[c.key]++;
            if (records.size() <= n) records.push_back({c.key, {}, {}, {}});
            const vlm::TopicRange range{c.start, c.end};
            (i == 0 ? records[n].arabic : i == 1 ? records[n].english : records[n].farsi) = range;
        }
    }
    std::string index;
    for (const auto& key : order)
        for (const auto& record : byKey[key]) index += vlm::ContextRecordBytes(record);
    writeBytes(folder + "/" + entryPath(36), index);
}

}  // namespace vlm::builder
