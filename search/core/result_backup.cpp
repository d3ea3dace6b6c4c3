#include "search/core/result_backup.h"

#include "app/core/le_bytes.h"

#include <QDir>
#include <QString>

namespace vlm::search {

namespace {

// A text of u32 length and bytes at `at`; false when it runs past the end.
bool readCounted(std::string_view b, std::size_t& at, std::string& text) {
    if (b.size() - at < 4) return false;
    const std::uint32_t n = readU32(b, at);
    at += 4;
    if (n > b.size() - at) return false;
    text.assign(b.substr(at, n));
    at += n;
    return true;
}

void appendCounted(std::string& b, const std::string& text) {
    appendU32(b, static_cast<std::uint32_t>(text.size()));
    b += text;
}

}  // namespace

BackupIndexRead parseBackupIndex(std::string_view b, const std::string& mergeVersion, ResultBackupIndex& into) {
    into = {};
    if (b.size() < kBackupIndexMinimum) return BackupIndexRead::TooShort;
    std::string stamp(b.substr(0, 8));
    into.stamp = stamp;
    if (stamp == "20120312") stamp = "20120404";
    if (stamp != mergeVersion.substr(0, 8)) return BackupIndexRead::ForeignStamp;
    std::size_t at = 8;
    if (!readCounted(b.substr(0, kBackupIndexCountAt), at, into.code)) return BackupIndexRead::Damaged;
    const std::uint32_t count = readU32(b, kBackupIndexCountAt);
    at = kBackupIndexMinimum;
    // Each entry takes at least its two lengths.
    if (count > (b.size() - at) / 8) return BackupIndexRead::Damaged;
    into.entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        ResultBackupEntry e;
        if (!readCounted(b, at, e.label) || !readCounted(b, at, e.path)) return BackupIndexRead::Damaged;
        into.entries.push_back(std::move(e));
    }
    return BackupIndexRead::Ok;
}

std::string backupIndexBytes(const ResultBackupIndex& index) {
    std::string b = index.stamp.substr(0, 8);
    b.resize(8, '\0');
    appendCounted(b, index.code.substr(0, kBackupIndexCountAt - 12));
    b.resize(kBackupIndexCountAt, '\0');
    appendU32(b, static_cast<std::uint32_t>(index.entries.size()));
    for (const ResultBackupEntry& e : index.entries) {
        appendCounted(b, e.label);
        appendCounted(b, e.path);
    }
    return b;
}

std::string resultArchiveBytes(std::string_view results, std::string_view positions, std::string_view statements) {
    std::string b;
    b.reserve(12 + results.size() + positions.size() + statements.size());
    appendU32(b, static_cast<std::uint32_t>(results.size()));
    appendU32(b, static_cast<std::uint32_t>(positions.size()));
    appendU32(b, static_cast<std::uint32_t>(statements.size()));
    b += results;
    b += positions;
    b += statements;
    return b;
}

std::string resultArchivePath(const std::string& folder, const std::string& code) { return folder + "SRC" + code + ".ARS"; }

bool resultArchivesExist(const std::string& folder) {
    if (folder.empty()) return false;
    const QDir dir(QString::fromStdString(folder));
    // The archives are written as "SRC<code>.ARS": the name test ignores case.
    for (const QString& name : dir.entryList(QDir::Files))
        if (name.startsWith("src", Qt::CaseInsensitive) && name.endsWith(".ars", Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace vlm::search
