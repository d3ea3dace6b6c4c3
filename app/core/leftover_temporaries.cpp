#include "app/core/leftover_temporaries.h"

#include "app/core/backup_index.h"
#include "app/core/backup_series.h"
#include "app/core/data_file_entries.h"
#include "app/core/user_files.h"

#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace vlm {

namespace {

constexpr std::string_view kTemporary = ".tmp";

void removeRegularFile(const fs::path& path, std::vector<std::string>& removed) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(path, ec)) || ec) return;
    if (fs::remove(path, ec) && !ec) removed.push_back(path.string());
}

}  // namespace

LeftoverTemporaryPlaces leftoverTemporaryPlaces(const UserFiles& files) {
    LeftoverTemporaryPlaces places;
    for (const BackupKind kind : {BackupKind::Comments, BackupKind::Subjects, BackupKind::Results, BackupKind::Ranges}) {
        const BackupSeries series = backupSeries(files, kind);
        places.series.emplace_back(series.folder, series.prefix);
    }
    for (const int entry : {entry::kStatementList, entry::kResults, entry::kHitPositions})
        places.files.push_back(files.Path(entry));
    return places;
}

std::vector<std::string> RemoveLeftoverTemporaries(const LeftoverTemporaryPlaces& places) {
    std::vector<std::string> removed;
    for (const auto& [folder, prefix] : places.series) {
        if (folder.empty()) continue;
        std::vector<fs::path> found;
        std::error_code ec;
        for (const auto& item : fs::directory_iterator(folder, ec)) {
            const std::string name = item.path().filename().string();
            if (name.size() <= kTemporary.size() || !name.ends_with(kTemporary)) continue;
            const std::string_view archive = std::string_view(name).substr(0, name.size() - kTemporary.size());
            if (!BackupArchiveCode(prefix, archive).empty()) found.push_back(item.path());
        }
        for (const fs::path& path : found) removeRegularFile(path, removed);
    }
    for (const std::string& file : places.files)
        if (!file.empty()) removeRegularFile(file + std::string(kTemporary), removed);
    return removed;
}

}  // namespace vlm
