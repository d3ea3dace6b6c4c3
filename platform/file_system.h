#pragma once
// File-system facts the file class and the messages ask about.
#include <string>

namespace vlm {

// True when the folder holding path lies on an optical disc (ISO 9660 or UDF).
bool isOnCdRom(const std::string& path);

bool fileExists(const std::string& path);
bool folderExists(const std::string& path);

// Creates one folder level; false when it cannot be made (an existing folder counts as made).
bool makeFolder(const std::string& path);

// The folder part of path, ending in '/' ("./" when path has none).
std::string folderOf(const std::string& path);
// The name part of path with and without its extension, and the extension with its dot.
std::string fileNameOf(const std::string& path);
std::string fileTitleOf(const std::string& path);
std::string extensionOf(const std::string& path);

// folder ending in '/' (one added when it has none); an empty folder stays
// empty, so that it still reads as "no folder given".
std::string withSlash(std::string folder);

// The current working folder, ending in '/'.
std::string currentFolder();

}  // namespace vlm
