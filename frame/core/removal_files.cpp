/*
 * Gives the removal its file steps. readWhole classifies a path and reads it within a size bound.
 * writeTemporary and renameOver replace a file by writing a flushed temporary beside it and
 * renaming it over the old one. insideFolder, removeFile and removeStrayTemporaries decide and
 * carry out deletions. A settable hook shared through one function-local static lets a test fail
 * the temporary writes.
 */
#include "frame/core/removal_files.h"

#include "app/core/safe_write.h"
#include "platform/bounded_read.h"
#include "platform/file_system.h"

#include <QTemporaryFile>

#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vlm::frame {

namespace fs = std::filesystem;

namespace {

// The hook is empty until set, so by default no write is made to fail.
WriteFailHook& writeFailHook() {
    static WriteFailHook hook;
    return hook;
}

}  // namespace

void setWriteFailHook(WriteFailHook hook) { writeFailHook() = std::move(hook); }

FileRead readWhole(const std::string& path, std::string& bytes, std::uint64_t maxBytes) {
    bytes.clear();
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // A missing path is checked before the error code, because status also reports an error for a
    // path that does not exist.
    if (status.type() == fs::file_type::not_found) return FileRead::Missing;
    if (ec) return FileRead::Failed;
    if (status.type() != fs::file_type::regular) return FileRead::NotAFile;
    // The path can still turn out missing here if it went away after the status check.
    switch (readFileBounded(path, maxBytes, bytes)) {
    case BoundedRead::Read: return FileRead::Read;
    case BoundedRead::Missing: return FileRead::Missing;
    case BoundedRead::TooLarge: return FileRead::TooLarge;
    case BoundedRead::Failed: break;
    }
    return FileRead::Failed;
}

std::string writeTemporary(const std::string& folder, const std::string& prefix, const std::string& bytes) {
    // QTemporaryFile replaces the six X's with unique characters, which gives the length that
    // removeStrayTemporaries matches.
    QTemporaryFile file(QString::fromStdString(folder + prefix + "XXXXXX.tmp"));
    file.setAutoRemove(true);
    if (!file.open()) return {};
    const std::string path = file.fileName().toStdString();
    // The hook is asked before any byte is written, so a failure it injects leaves only an empty
    // file, and auto-removal deletes that file.
    bool ok = !(writeFailHook() && writeFailHook()(path));
    ok = ok && file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
    // fsync makes the bytes reach the disk before any rename can put them in place.
    ok = ok && file.flush() && ::fsync(file.handle()) == 0;
    if (!ok) return {};  // removed when file goes
    // Auto-removal is switched off before close, so the written file outlives this object.
    file.setAutoRemove(false);
    file.close();
    return path;
}

bool renameOver(const std::string& from, const std::string& to) {
    // The new file is made owner-only; the file it replaces keeps the mode
    // the user gave it.
    struct stat target {};
    // Only the permission bits (07777) are copied. If chmod fails, the function returns before the
    // rename, so to is left untouched.
    if (::stat(to.c_str(), &target) == 0 && ::chmod(from.c_str(), target.st_mode & 07777) != 0) return false;
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    // The folder is flushed so the rename itself survives a crash.
    flushFolder(folderOf(to));
    return true;
}

bool insideFolder(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty()) return false;
    std::error_code ec;
    const fs::path file = fs::weakly_canonical(path, ec);
    if (ec) return false;
    fs::path home = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    // A folder given with a trailing slash has an empty filename. Taking its parent turns "/a/b/"
    // into "/a/b" for the comparison below.
    if (!home.has_filename()) home = home.parent_path();
    // Only direct children pass. For example, "/a/b/c/x" has the parent "/a/b/c", which does not
    // equal "/a/b".
    return file.parent_path() == home && file.has_filename() && file.filename() != "..";
}

void removeFile(const std::string& path) {
    std::error_code ec;
    // Folders are never the removal's to delete, whatever an index names.
    if (fs::symlink_status(path, ec).type() == fs::file_type::directory) return;
    fs::remove(path, ec);
}

void removeStrayTemporaries(const std::string& folder, const std::string& prefix) {
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(folder, ec)) {
        const std::string name = item.path().filename().string();
        // prefix, the six characters the name was made unique with, ".tmp"
        if (name.size() != prefix.size() + 10 || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - 4, 4, ".tmp") != 0 || !item.is_regular_file(ec))
            continue;
        removeFile(item.path().string());
    }
}

}  // namespace vlm::frame
