/*
 * Defines the library's file table and ini. It covers the key lists, the mapping from entry
 * numbers to relative paths, the working folders, and the ini text that names them all. entryPath
 * numbers the library keys first and the read-write keys after them, so an entry's number depends
 * on the order of these lists.
 */
#include "tools/builder/library_layout.h"

#include <cstdio>

namespace vlm::builder {
namespace {

// The formats used yield five characters, well within the buffer: "F1%03d" with 7 gives "F1007".
std::string key(const char* format, int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}

}  // namespace

std::vector<KeyEntry> libraryKeys() {
    std::vector<KeyEntry> keys;
    // Entries 0-78 are F1000-F1078 under data/.
    for (int n = 0; n <= 78; ++n) keys.push_back({"files", key("F1%03d", n), "data/" + key("F1%03d", n)});
    for (const char* k : {"F2000", "F2500", "F3000", "F3001", "F4000"})
        keys.push_back({"files", k, std::string("data/") + k});
    return keys;
}

std::vector<KeyEntry> readWriteKeys() {
    std::vector<KeyEntry> keys;
    for (int n = 0; n <= 26; ++n) keys.push_back({"rwfiles", key("F5%03d", n), "user/" + key("F5%03d", n)});
    for (int n = 0; n <= 4; ++n) keys.push_back({"rwfiles2", key("F6%03d", n), "user/" + key("F6%03d", n)});
    return keys;
}

std::string entryPath(int n) {
    const auto lib = libraryKeys();
    // Numbers past the 84 library keys index the read-write keys, e.g. 98 → 14 → "user/F5014";
    // anything out of range gives an empty path.
    if (n >= 0 && n < static_cast<int>(lib.size())) return lib[static_cast<std::size_t>(n)].relativePath;
    const auto rw = readWriteKeys();
    const int r = n - static_cast<int>(lib.size());
    if (r >= 0 && r < static_cast<int>(rw.size())) return rw[static_cast<std::size_t>(r)].relativePath;
    return {};
}

std::vector<FolderEntry> workFolders() {
    return {
        {"lastsrch", "user/search/"},     {"lastsrchw", "user/wordcache/"}, {"lastsrchr", "user/ranges/"},
        {"lastcomm", "user/comments/"},   {"lastsubj", "user/subjects/"},   {"lastexit", "user/backup/"},
        {"pathfont", "fonts/"},           {"pathhelp", "help/"},            {"pathcoding", "user/coding/"},
        {"pathattach", "personal/"},      {"pathtemp", "user/temp/"},       {"patharchive", "user/archive/"},
    };
}

std::string iniText(const IniSettings& s) {
    std::string t;
    // Every line, blank ones included, ends in CRLF.
    const auto line = [&](const std::string& l) { t += l + "\r\n"; };
    line("[LANGUAGE]");
    line("LANGUAGE=" + s.language);
    line("");
    line("[info]");
    line("user name=");
    line("organization name=");
    line("");
    line("[version]");
    line("exeversion=2.0.0");
    line("dataversion=" + s.mergeVersion);
    line("mergeversion=" + s.mergeVersion);
    line("codingversion=1");
    std::string section;
    for (const auto& k : libraryKeys()) {
        // section carries across both loops, so a header is written each time the section changes:
        // files, rwfiles, rwfiles2.
        if (k.section != section) {
            line("");
            line("[" + k.section + "]");
            section = k.section;
        }
        line(k.key + "=" + k.relativePath);
    }
    for (const auto& k : readWriteKeys()) {
        if (k.section != section) {
            line("");
            line("[" + k.section + "]");
            section = k.section;
        }
        line(k.key + "=" + k.relativePath);
    }
    line("");
    line("[paths]");
    for (const auto& f : workFolders()) line(f.key + "=" + f.relativePath);
    return t;
}

}  // namespace vlm::builder
