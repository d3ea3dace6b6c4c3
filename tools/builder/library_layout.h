#pragma once
// Where the sample library keeps its files: one file per ini key, named after
// the key without an extension, library files under data/, user files under
// user/, and the working folders beside them.
#include <string>
#include <vector>

namespace vlm::builder {

struct KeyEntry {
    std::string section;  // files, rwfiles or rwfiles2
    std::string key;      // F1000 ...
    std::string relativePath;
};

// The 84 library keys in table order: entry n is F1000 + n for n up to 78,
// then F2000, F2500, F3000, F3001 and F4000.
std::vector<KeyEntry> libraryKeys();
// The read-write keys: F5000-F5026 (entries 84-110), F6000-F6004 (111-115).
std::vector<KeyEntry> readWriteKeys();

// The relative path of FileTable entry n.
std::string entryPath(int n);

struct FolderEntry {
    std::string key;
    std::string relativePath;  // ends in '/'
};
std::vector<FolderEntry> workFolders();

struct IniSettings {
    std::string language = "farsi";
    std::string mergeVersion = "20120404";
};

std::string iniText(const IniSettings& settings);

}  // namespace vlm::builder
