/*
 * Runs the backup series on top of the index codec. backupSeries picks a series' index entry,
 * prefix and folder; readBackupList lists the existing archives, and appendBackup writes a new
 * archive and then the index that names it. Index entries are resolved only by their archive file
 * name inside the series' folder, through ArchiveNamed and OwnsArchive. A damaged index is refused
 * when only listing, and is rebuilt from the folder's archives when a backup is made.
 * safeWriteFiles writes a group of files after backing each one up, and marks them as being
 * written until all have succeeded.
 */
#include "app/core/backup_series.h"

#include "app/core/ccrc.h"
#include "app/core/filea.h"
#include "app/core/indexed_strings.h"
#include "app/core/interface_texts.h"
#include "app/core/message_asker.h"
#include "app/core/message_numbers.h"
#include "app/core/path_in_text.h"
#include "app/core/safe_write.h"
#include "app/core/step_trace.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/user_files.h"
#include "platform/bounded_read.h"
#include "platform/checked_format.h"
#include "platform/file_system.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace fs = std::filesystem;

namespace vlm {

namespace {

// These are the MessBox answers that askLabel compares against.
constexpr int kAnswerYes = 6, kAnswerNo = 7;

// The code of an archive name "<prefix><code>.ARS", or empty.
std::string archiveCode(const BackupSeries& series, const std::string& name) { return BackupArchiveCode(series.prefix, name); }

// A kill while an archive is written leaves no torn archive under its name.
bool writeNewFile(const std::string& path, const std::string& bytes) { return writeFileWhole(path, bytes); }

struct WaitCursor {
    // The cursor is set and restored only when an application instance exists.
    bool shown = QGuiApplication::instance() != nullptr;
    WaitCursor() {
        if (shown) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() {
        if (shown) QGuiApplication::restoreOverrideCursor();
    }
};

std::string shownPath(const UserFileServices& services, const std::string& path) {
    return FramedPath(services.texts.UnicodeToCode(QString::fromStdString(path)));
}

// The label a manual backup gets; nothing when the user cancelled.
std::optional<std::string> askLabel(const UserFileServices& services, const BackupIndex& index, const AskBackupLabel& ask) {
    std::string text;
    // The first proposal is the local date; later rounds offer the user's last answer again.
    services.texts.FormatLocalDate(text);
    for (;;) {
        const auto answer = ask(text);
        if (!answer) return std::nullopt;
        text = *answer;
        // An empty label is refused with a message, and the label is asked for again.
        if (text.empty()) {
            services.asker.MessBox(vlm::message::kEnterName);
            continue;
        }
        const bool taken = std::any_of(index.entries.begin(), index.entries.end(),
                                       [&](const BackupIndexEntry& e) { return e.label == text; });
        if (!taken) return text;
        const int again = services.asker.MessBox(vlm::message::kBackupNameExists, text);
        // Yes keeps the duplicate label, no returns to the prompt, and any other answer cancels.
        if (again == kAnswerYes) return text;
        if (again != kAnswerNo) return std::nullopt;
    }
}

}  // namespace

bool BackupSeries::OwnsArchive(const std::string& path) const {
    // An empty folder or an empty path is never owned.
    if (folder.empty() || path.empty()) return false;
    const fs::path p(path);
    // The name must be one of the series' archive names before the folders are compared.
    if (archiveCode(*this, p.filename().string()).empty()) return false;
    std::error_code ec;
    // Both folders are made absolute and weakly canonical, so relative paths and "." or ".." parts
    // compare by place; any error means not owned.
    const fs::path own = fs::weakly_canonical(fs::absolute(fs::path(folder), ec), ec);
    if (ec) return false;
    // A bare file name counts as lying in the current folder.
    const fs::path parent = fs::weakly_canonical(fs::absolute(p.parent_path().empty() ? fs::path(".") : p.parent_path(), ec), ec);
    return !ec && parent == own;
}

BackupSeries backupSeries(const UserFiles& files, BackupKind kind) {
    const WorkFolders& f = files.Folders();
    switch (kind) {
    // Each kind pairs an index file entry, an archive prefix and its folder from the work folders.
    case BackupKind::Comments: return {kind, 112, "CMN", f.lastcomm};
    case BackupKind::Subjects: return {kind, 113, "SUB", f.lastsubj};
    case BackupKind::Results: return {kind, 111, "SRC", f.lastsrch};
    case BackupKind::Ranges: return {kind, 115, "RNG", f.lastsrchr};
    }
    // Any other kind gives a default series, whose empty folder makes appendBackup fail and
    // OwnsArchive refuse.
    return {};
}

bool readBackupArchive(const std::string& path, std::string& bytes) {
    // Only a complete read within kLargestBackupArchive counts.
    return readFileBounded(path, kLargestBackupArchive, bytes) == BoundedRead::Read;
}

BackupListRead readBackupList(const UserFileServices& services, const BackupSeries& series, BackupIndex& listed) {
    // listed is reset first, so every return leaves at least an empty list with the current stamp.
    listed = BackupIndex{BackupStamp(services.files.MergeVersion()), "0", {}};
    const std::string path = services.files.Path(series.indexEntry);
    const std::optional<std::string> whole = path.empty() ? std::nullopt : readWholeFile(path, kMaxDataFileBytes);
    // A missing or unreadable index is simply no list, with no message.
    if (!whole) return BackupListRead::Missing;
    const std::string& bytes = *whole;
    BackupIndex read;
    switch (ParseBackupIndex(bytes, services.files.MergeVersion(), read)) {
    case BackupIndexRead::Read: break;
    case BackupIndexRead::OtherVersion:
        services.asker.MessBox(vlm::message::kOtherDataVersion);
        return BackupListRead::Refused;
    case BackupIndexRead::TooShort:
    case BackupIndexRead::Damaged:
        services.trace.TraceLog("Damaged backup index " + path);
        // The user's own list of backups, not the library's: named as such;
        // the caller leaves it as it is.
        services.asker.MessBoxNaming(vlm::message::kUserFileDamagedKept, path);
        return BackupListRead::Refused;
    }
    // Only the counter and the archives that still exist are taken; the stamp stays the current
    // one.
    listed.counter = read.counter;
    // Each entry by its archive's name in the series' folder: a library copied
    // or moved elsewhere keeps its backups listed.
    for (auto& e : read.entries) {
        std::string archive = series.ArchiveNamed(e.path);
        // An entry whose archive is missing, or whose name is not one of the series', is dropped
        // from the list but not from the file.
        if (!archive.empty() && fileExists(archive)) listed.entries.push_back({std::move(e.label), std::move(archive)});
    }
    return BackupListRead::Listed;
}

bool rewriteBackupIndex(const UserFileServices& services, const BackupSeries& series, BackupIndex index) {
    // The index is restamped with the current data version before it is written.
    index.stamp = BackupStamp(services.files.MergeVersion());
    return services.files.SafeWrite(series.indexEntry, BackupIndexBytes(index));
}

BackupIndex rebuildBackupIndex(const BackupSeries& series, const std::string& mergeVersion) {
    BackupIndex index;
    index.stamp = BackupStamp(mergeVersion);
    std::vector<std::pair<std::string, std::string>> found;  // code, file name
    std::error_code ec;
    // A folder that cannot be read gives an index with no entry; ec stops the iteration without
    // throwing.
    for (const auto& item : fs::directory_iterator(series.folder, ec)) {
        if (!item.is_regular_file(ec)) continue;
        const std::string name = item.path().filename().string();
        const std::string code = archiveCode(series, name);
        if (!code.empty()) found.emplace_back(code, name);
    }
    // Sorting by code order puts the oldest archive first, and leaves the newest archive's code as
    // the counter.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return CodeBefore(a.first, b.first); });
    for (const auto& [code, name] : found) {
        // The label is the file name without ".ARS", so "CMN1A.ARS" is listed as "CMN1A".
        index.entries.push_back({name.substr(0, name.size() - 4), series.folder + name});
        // After the loop, counter holds the highest code; with no archive it stays "0".
        index.counter = code;
    }
    return index;
}

BackupMade appendBackup(const UserFileServices& services, const BackupSeries& series, const BackupRequest& request,
                        std::string* archivePath) {
    const std::string indexPath = services.files.Path(series.indexEntry);
    if (indexPath.empty() || series.folder.empty()) return BackupMade::Failed;
    BackupIndex index;
    index.stamp = BackupStamp(services.files.MergeVersion());
    if (fileExists(indexPath)) {
        const std::optional<std::string> bytes = readWholeFile(indexPath, kMaxDataFileBytes);
        // An index that cannot be read is handled like a damaged one.
        switch (bytes ? ParseBackupIndex(*bytes, services.files.MergeVersion(), index) : BackupIndexRead::Damaged) {
        case BackupIndexRead::Read: break;
        case BackupIndexRead::OtherVersion:
            services.asker.MessBox(vlm::message::kOtherDataVersion);
            return BackupMade::Failed;
        case BackupIndexRead::TooShort:
        case BackupIndexRead::Damaged:
            // Rather than stop every later backup, the list is made again from the archives.
            services.trace.TraceLog("Damaged backup index " + indexPath);
            index = rebuildBackupIndex(series, services.files.MergeVersion());
            services.asker.MessBox(vlm::message::kGivenText,
                                   formatChecked(services.texts.UiString(vlm::ui_string::kBackupIndexRebuilt),
                                                 {shownPath(services, indexPath)}));
            break;
        }
    } else if (!services.files.SafeWrite(series.indexEntry, BackupIndexBytes(index))) {
        // Made at once at the size its reader accepts, as a cancelled backup leaves it.
        return BackupMade::Failed;
    }
    // Only the newest archive, the last entry, is compared.
    if (request.skipWhenUnchanged && !index.entries.empty()) {
        // A newest archive that is gone (or not ours) is no reason to stop backing up.
        const std::string newest = series.ArchiveNamed(index.entries.back().path);
        std::string bytes;
        // A request whose bytes equal the newest archive's bytes makes no new archive.
        if (!newest.empty() && readBackupArchive(newest, bytes) && bytes == request.archiveBytes)
            return BackupMade::Unchanged;
    }
    std::string label = request.label;
    if (request.ask) {
        const auto asked = askLabel(services, index, request.ask);
        if (!asked) return BackupMade::Cancelled;
        label = *asked;
    }
    // The free space asked for is the archive size plus 1000 bytes.
    if (request.checkFreeSpace && !services.files.CheckFreeSpace(request.archiveBytes.size() + 1000, series.folder))
        return BackupMade::Failed;
    WaitCursor wait;
    // Codes step up from the index's counter until one names no existing file and no listed
    // archive; a counter of "9" tries "A" first.
    std::string counter = index.counter;
    std::string archive;
    do {
        counter = IncrementCode(counter);
        archive = series.ArchivePath(counter);
    } while (fileExists(archive) || std::any_of(index.entries.begin(), index.entries.end(), [&](const BackupIndexEntry& e) {
                 return series.ArchiveNamed(e.path) == archive;
             }));
    // A failed write removes whatever was left under the archive name.
    if (!writeNewFile(archive, request.archiveBytes)) {
        std::error_code ec;
        fs::remove(archive, ec);
        services.asker.MessBox(vlm::message::kFileNotCreated, shownPath(services, archive));
        return BackupMade::Failed;
    }
    // The counter and the entry are added only once the archive has been written.
    index.counter = counter;
    index.entries.push_back({label, archive});
    if (!services.files.SafeWrite(series.indexEntry, BackupIndexBytes(index))) {
        // An archive no index lists would never be seen again.
        std::error_code ec;
        fs::remove(archive, ec);
        return BackupMade::Failed;
    }
    // archivePath may be null; it receives the path only on success.
    if (archivePath) *archivePath = archive;
    return BackupMade::Made;
}

std::string AutomaticBackupLabel(const UserFileServices& services, const char* arabic, const char* english, const char* farsi) {
    // Only the three interface languages have a word; any other language gives an empty label.
    const char* word = services.texts.InterfaceLanguage() == kLangArabic    ? arabic
                       : services.texts.InterfaceLanguage() == kLangEnglish ? english
                       : services.texts.InterfaceLanguage() == kLangFarsi   ? farsi
                                                        : nullptr;
    if (!word) return {};
    std::string date;
    services.texts.FormatLocalDate(date);
    // The word and the date join as "<word> : <date>" in the program's code.
    return services.texts.UnicodeToCode(QString::fromUtf8(word)) + " : " + date;
}

bool safeWriteFiles(const UserFileServices& services, const std::vector<std::pair<int, std::string>>& files) {
    std::vector<int> entries;
    for (const auto& [entry, bytes] : files) {
        // Every file is backed up before any file is opened, so one failed backup writes nothing.
        if (!services.files.Backup(services.files.Path(entry))) return false;
        entries.push_back(entry);
    }
    // The whole group is marked as being written before the first file is truncated.
    services.files.SetWriteStates(entries, true);
    bool written = true;
    for (const auto& [entry, bytes] : files) {
        CFileA f;
        // modeCreate truncates the file; a file that fails to open marks the group as unwritten,
        // but the remaining files are still written.
        if (!f.Open(services.files.Path(entry), CFileA::modeCreate | CFileA::modeReadWrite | CFileA::shareDenyWrite, 1, 1)) {
            written = false;
            continue;
        }
        rewriteStep("group file truncated");
        f.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        rewriteStep("group file written");
        f.Flush();
        f.Close();
        rewriteStep("group file flushed");
    }
    // A file left unwritten keeps its byte: the next start offers its backup.
    if (written) services.files.SetWriteStates(entries, false);
    return written;
}

}  // namespace vlm
