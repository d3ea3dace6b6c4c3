/*
 * Answers path questions with POSIX calls and splits paths on the last '/' as plain strings,
 * without touching the disk.
 */
#include "platform/file_system.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace vlm {
namespace {
// The statfs f_type values of ISO 9660 and UDF.
constexpr long kIso9660Magic = 0x9660;
constexpr long kUdfMagic = 0x15013346;
}  // namespace

bool isOnCdRom(const std::string& path) {
    struct statfs fs {};
    // The folder is asked rather than the path, so the file itself need not exist yet.
    if (statfs(folderOf(path).c_str(), &fs) != 0) return false;
    return static_cast<long>(fs.f_type) == kIso9660Magic || static_cast<long>(fs.f_type) == kUdfMagic;
}

bool fileExists(const std::string& path) {
    struct stat st {};
    // stat follows links; only regular files count, and an empty path never does.
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool folderExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool makeFolder(const std::string& path) {
    if (folderExists(path)) return true;
    return ::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // For example "a/b.txt" gives "a/", and "b.txt" gives "./".
    if (slash == std::string::npos) return "./";
    return path.substr(0, slash + 1);
}

std::string fileNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string extensionOf(const std::string& path) {
    const std::string name = fileNameOf(path);
    const auto dot = name.find_last_of('.');
    // Only the last dot counts: "x.tar.gz" gives ".gz", and ".profile" is all extension, which
    // leaves an empty title.
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string fileTitleOf(const std::string& path) {
    const std::string name = fileNameOf(path);
    return name.substr(0, name.size() - extensionOf(path).size());
}

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string currentFolder() {
    char buf[PATH_MAX];
    // A failing getcwd, such as one whose path is longer than the buffer, falls back to "./".
    if (!::getcwd(buf, sizeof buf)) return "./";
    std::string s = buf;
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

}  // namespace vlm
