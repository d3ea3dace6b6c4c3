/*
 * Finds and deletes the temporary files that an interrupted whole-file write can leave behind,
 * touching only names the program itself makes. leftoverTemporaryPlaces gathers the places to
 * look: four backup series, each as a folder with its archive prefix; plain file paths whose
 * temporaries are "<path>.tmp"; and the collection maker's staging folder.
 * RemoveLeftoverTemporaries takes that list and returns every path it actually removed. Matching
 * entries of a folder are collected first and removed after the directory iteration ends.
 * Filesystem errors are absorbed: an unreadable folder or a failed removal just leaves that path
 * out of the result.
 */
#include "app/core/leftover_temporaries.h"

#include "app/core/backup_index.h"
#include "app/core/backup_series.h"
#include "app/core/ccrc.h"
#include "app/core/data_file_entries.h"
#include "app/core/library_data_stamp.h"
#include "app/core/user_files.h"

#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace vlm {

namespace {

constexpr std::string_view kTemporary = ".tmp";
constexpr std::string_view kStampSuffix = ".stamp";

void removeRegularFile(const fs::path& path, std::vector<std::string>& removed) {
    std::error_code ec;
    // symlink_status does not follow links, so a symbolic link or a directory with a matching name
    // is left alone. Only a regular file is removed.
    if (!fs::is_regular_file(fs::symlink_status(path, ec)) || ec) return;
    // A path is recorded only when remove reports that it deleted something and set no error.
    if (fs::remove(path, ec) && !ec) removed.push_back(path.string());
}

// "add_F<digits>.block<digits>.tmp": a block the coded-text writer stages.
bool isMakerBlock(std::string_view name) {
    // Moves at past a run of ASCII digits and answers whether the run held at least one.
    const auto digits = [&name](std::size_t& at) {
        const std::size_t from = at;
        while (at < name.size() && name[at] >= '0' && name[at] <= '9') ++at;
        return at > from;
    };
    constexpr std::string_view kHead = "add_F", kBlock = ".block";
    if (!name.starts_with(kHead)) return false;
    std::size_t at = kHead.size();
    // For "add_F1015.block1.tmp" this takes "1015" and then ".block". "add_F.block1.tmp" fails
    // here because no digit follows the head.
    if (!digits(at) || name.substr(at, kBlock.size()) != kBlock) return false;
    at += kBlock.size();
    // Comparing the whole rest with ".tmp" rejects any name that has more after the second digit
    // run.
    return digits(at) && name.substr(at) == kTemporary;
}

}  // namespace

LeftoverTemporaryPlaces leftoverTemporaryPlaces(const UserFiles& files) {
    LeftoverTemporaryPlaces places;
    for (const BackupKind kind : {BackupKind::Comments, BackupKind::Subjects, BackupKind::Results, BackupKind::Ranges}) {
        const BackupSeries series = backupSeries(files, kind);
        places.series.emplace_back(series.folder, series.prefix);
    }
    // These paths are pushed even when empty; RemoveLeftoverTemporaries skips empty entries.
    for (const int entry : {entry::kStatementList, entry::kResults, entry::kHitPositions})
        places.files.push_back(files.Path(entry));
    for (const int entry : {entry::kResults, entry::kSearchRange})
        if (!files.Path(entry).empty()) places.files.push_back(dataStampPath(files.Path(entry)));
    // The stamp path is the folder string and the name joined directly, with no separator added.
    if (!files.Folders().lastsrchw.empty()) places.files.push_back(files.Folders().lastsrchw + kWordCacheStampName);
    if (!files.Folders().pathcoding.empty()) places.makerStage = files.Folders().pathcoding + "collection/";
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
            // The name must be longer than ".tmp", so the archive part left after cutting it is
            // never empty.
            if (name.size() <= kTemporary.size() || !name.ends_with(kTemporary)) continue;
            std::string_view archive = std::string_view(name).substr(0, name.size() - kTemporary.size());
            // The stamp kept beside an archive ("<archive>.stamp") is written the same way.
            if (archive.ends_with(kStampSuffix)) archive.remove_suffix(kStampSuffix.size());
            // The entry is kept only when BackupArchiveCode yields a non-empty code for the
            // remainder under this series' prefix. For example, "SRC7.ARS.stamp.tmp" is tested as
            // "SRC7.ARS".
            if (!BackupArchiveCode(prefix, archive).empty()) found.push_back(item.path());
        }
        for (const fs::path& path : found) removeRegularFile(path, removed);
    }
    for (const std::string& file : places.files)
        if (!file.empty()) removeRegularFile(file + std::string(kTemporary), removed);
    if (!places.makerStage.empty()) {
        std::vector<fs::path> found;
        std::error_code ec;
        for (const auto& item : fs::directory_iterator(places.makerStage, ec))
            if (isMakerBlock(item.path().filename().string())) found.push_back(item.path());
        for (const fs::path& path : found) removeRegularFile(path, removed);
    }
    return removed;
}

}  // namespace vlm
