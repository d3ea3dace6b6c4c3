#include "app/core/safe_write.h"

#include "platform/file_system.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace vlm {

std::string backupPathFor(const std::string& lastexitFolder, const std::string& path) {
    return lastexitFolder + fileTitleOf(path) + ".bak";
}

void backupFile(const std::string& lastexitFolder, const std::string& path) {
    const std::string backup = backupPathFor(lastexitFolder, path);
    std::error_code ec;
    fs::remove(backup, ec);
    fs::copy_file(path, backup, fs::copy_options::overwrite_existing, ec);
}

void deleteBackupFile(const std::string& lastexitFolder, const std::string& path) {
    std::error_code ec;
    fs::remove(backupPathFor(lastexitFolder, path), ec);
}

void restoreFromBackups(const std::string& lastexitFolder, const std::vector<std::string>& paths) {
    for (const auto& path : paths) {
        const std::string backup = backupPathFor(lastexitFolder, path);
        std::error_code ec;
        if (!fs::is_regular_file(backup, ec)) continue;
        fs::copy_file(backup, path, fs::copy_options::overwrite_existing, ec);
    }
}

}  // namespace vlm
