/*
 * Writes and reads the ZIP file that carries a whole backup series. Export puts the series' index
 * entry first, then each listed archive under its bare file name, and stops at the first entry
 * that cannot be added. Import opens the reader once and works in two passes. First it reads and
 * parses the index, resolves every listed archive to a ZIP entry by file name, and sums their
 * directory sizes against the caller's bound. Only then does it read each archive in turn, filter
 * it to the library's books and hand it to steps.add. The helper functions in the anonymous
 * namespace serve only the import.
 */
#include "notes/core/backup_exchange.h"

#include "app/core/tree_file.h"
#include "notes/core/card_key.h"
#include "notes/core/comment_file.h"
#include "notes/core/subject_backup.h"
#include "platform/file_system.h"
#include "platform/zip/zip_reader.h"
#include "platform/zip/zip_writer.h"

#include <algorithm>

namespace vlm::notes {

namespace {

// The bound on one entry's unpacked size, 256 MiB: it caps each archive read on import and each
// file added on export.
constexpr std::uint64_t kMaxExchangeEntry = 256ull << 20;
// An index of some hundred thousand backups: far more than any series holds.
constexpr std::uint64_t kMaxExchangeIndex = 16ull << 20;

// The file name of an archive path written by this or another installation
// (either separator).
std::string archiveName(const std::string& path) {
    // Either separator counts, so "a/b\\c.zip" gives "c.zip", and a path with neither separator is
    // its own name.
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The caller's limit can only lower the bound, since it is clamped to kMaxExchangeEntry. out is
// assigned only after the reader accepts the entry, so on failure it keeps its old contents.
bool readEntry(ZipReader& zip, int index, std::string& out, std::uint64_t limit = kMaxExchangeEntry) {
    std::vector<char> data;
    if (!zip.UnzipItem(index, data, std::min(limit, kMaxExchangeEntry))) return false;
    out.assign(data.begin(), data.end());
    return true;
}

// The comment archive without comments on books above libraryBooks, or
// nothing when it is no comment file.
std::optional<std::string> filterComments(const std::string& bytes, int libraryBooks) {
    auto comments = parseCommentFile(bytes);
    if (!comments) return std::nullopt;
    // Comment.book is unsigned, so the limit is cast: with libraryBooks 40, a comment on book 40
    // stays and one on book 41 goes.
    std::erase_if(*comments, [libraryBooks](const Comment& c) { return c.book > static_cast<std::uint32_t>(libraryBooks); });
    // When every comment was dropped, the backup is handed over with empty archive bytes, as a
    // too-short archive is.
    if (comments->empty()) return std::string();
    // The original's first 8 bytes are passed on to the serializer with the kept comments.
    return serializeCommentFile(*comments, std::string_view(bytes).substr(0, 8));
}

// The subject archive without cards on books above libraryBooks, each with
// the nodes under it (its state part unchanged).
std::optional<std::string> filterSubjects(const std::string& bytes, int libraryBooks) {
    std::string tree, state;
    if (!ParseSubjectBackupArchive(bytes, tree, state)) return std::nullopt;
    std::vector<_Memhold> nodes;
    if (vlm::ReadTreeNodes(tree, vlm::kTreeKeyLength, nodes, "subject archive")) return std::nullopt;
    std::vector<_Memhold> kept;
    kept.reserve(nodes.size());
    std::int32_t droppedLevel = 0;  // 0: not inside a dropped card
    for (_Memhold& n : nodes) {
        // With a dropped card at level 2, the following nodes at levels 3 and 4 are skipped. The
        // next node at level 2 or less resets droppedLevel and is then judged on its own, so a
        // sibling card right after it can be dropped in turn.
        if (droppedLevel != 0 && n.level > droppedLevel) continue;
        droppedLevel = 0;
        // Only kind-0 nodes with a key are checked; a key that does not parse as a card key keeps
        // its node.
        if (n.kind == 0 && !n.key.empty()) {
            const auto key = parseCardKey(n.key);
            if (key && key->book > libraryBooks) {
                droppedLevel = n.level;
                continue;
            }
        }
        kept.push_back(std::move(n));
    }
    return SubjectBackupArchiveBytes(vlm::WriteTreeNodes(kept, vlm::kTreeKeyLength), state);
}

}  // namespace

const char* backupExchangeEntryName(BackupExchangeSeries series) {
    return series == BackupExchangeSeries::Comments ? "F6001" : "F6002";
}

bool ExportBackupExchange(const std::string& zipPath, BackupExchangeSeries series, const std::string& indexBytes,
                          const std::vector<BackupIndexEntry>& listed, std::string* detail) {
    std::string error;
    auto writer = CreateZip(zipPath, &error);
    if (!writer) {
        if (detail) *detail = error;
        return false;
    }
    // whole turns false at the first entry that fails, and the loop adds nothing after it.
    bool whole = writer->ZipAdd(backupExchangeEntryName(series), indexBytes);
    for (const auto& e : listed) {
        if (!whole) break;
        // Each archive is stored under its bare file name, the same name the import looks up
        // through archiveName.
        whole = writer->ZipAddFile(fileNameOf(e.path), e.path, kMaxExchangeEntry);
    }
    // An archive that could not be added leaves no file: the writer is dropped unclosed.
    if (!whole || !writer->CloseZipZ()) {
        if (detail) *detail = writer->Error();
        return false;
    }
    return true;
}

BackupExchangeResult ImportBackupExchange(const std::string& zipPath, BackupExchangeSeries series,
                                          const std::string& mergeVersion, int libraryBooks,
                                          const BackupExchangeSteps& steps) {
    // status starts as NotOpened, which is what a file the reader cannot open returns.
    BackupExchangeResult result;
    std::string error;
    auto zip = OpenZip(zipPath, &error);
    if (!zip) {
        result.detail = error;
        return result;
    }
    const int indexEntry = zip->FindItem(backupExchangeEntryName(series));
    if (indexEntry < 0) {
        result.status = BackupExchangeImport::NoIndex;
        return result;
    }
    ZipEntryInfo info;
    // If the directory entry cannot be read, the empty check is skipped and the read below
    // decides.
    if (zip->GetZipItem(indexEntry, info) && info.uncompressedSize == 0) {
        result.status = BackupExchangeImport::EmptyIndex;
        return result;
    }
    std::string indexBytes;
    if (!readEntry(*zip, indexEntry, indexBytes, kMaxExchangeIndex)) {
        result.status = BackupExchangeImport::Damaged;
        result.detail = zip->Error();
        return result;
    }
    BackupIndex index;
    switch (ParseBackupIndex(indexBytes, mergeVersion, index)) {
    case BackupIndexRead::Read: break;
    case BackupIndexRead::OtherVersion: result.status = BackupExchangeImport::OtherVersion; return result;
    case BackupIndexRead::TooShort:  // holds no backup
        result.status = BackupExchangeImport::Read;
        return result;
    case BackupIndexRead::Damaged:
        result.status = BackupExchangeImport::Damaged;
        result.detail = "the index's entries do not fit";
        return result;
    }
    // Every archive must be there before anything is added; entry names are
    // looked up, never used as paths.
    std::vector<int> entries;
    for (const auto& e : index.entries) {
        // Two index paths with the same file name resolve to the same ZIP entry, and that entry is
        // then imported twice.
        const int found = zip->FindItem(archiveName(e.path));
        if (found < 0) {
            result.status = BackupExchangeImport::MissingArchive;
            result.missingPath = e.path;
            return result;
        }
        entries.push_back(found);
    }
    // The archives' sizes as the directory gives them (the reader refuses an
    // entry whose data do not match), summed before anything is read.
    std::uint64_t total = 0;
    for (const int e : entries) {
        ZipEntryInfo entryInfo;
        if (!zip->GetZipItem(e, entryInfo)) {
            result.status = BackupExchangeImport::Damaged;
            result.detail = zip->Error();
            return result;
        }
        total += entryInfo.uncompressedSize;
        // The bound is checked after each addition. With a bound of 100 and sizes 60 and 50, the
        // import fails on the second archive, before anything is read.
        if (total > steps.largestTotal) {
            result.status = BackupExchangeImport::TooLarge;
            result.detail = "the archives hold more than " + std::to_string(steps.largestTotal) + " bytes together";
            return result;
        }
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // progress is told how many archives were done before this one, 0 of n for the first. A
        // stop after k archives leaves those k added.
        if (steps.progress && !steps.progress(i, entries.size())) {
            result.status = BackupExchangeImport::Stopped;
            return result;
        }
        std::string bytes;
        // An index path ending in a separator has an empty file name and is refused here.
        if (archiveName(index.entries[i].path).empty() || !readEntry(*zip, entries[i], bytes)) {
            result.status = BackupExchangeImport::Damaged;
            result.detail = zip->Error();
            return result;
        }
        ImportedBackup b{index.entries[i].label, {}};
        // Archives under 5 bytes skip the filter and are handed over with empty archiveBytes.
        if (bytes.size() >= 5) {
            const auto kept = series == BackupExchangeSeries::Comments ? filterComments(bytes, libraryBooks)
                                                                       : filterSubjects(bytes, libraryBooks);
            if (!kept) {
                result.status = BackupExchangeImport::Damaged;
                result.detail = "archive " + archiveName(index.entries[i].path) + " is not of its series";
                return result;
            }
            b.archiveBytes = *kept;
        }
        // The raw bytes are released before add, so only the filtered copy is held while the
        // caller stores it.
        bytes.clear();
        bytes.shrink_to_fit();
        if (steps.add && !steps.add(b)) {
            result.status = BackupExchangeImport::NotAdded;
            return result;
        }
        ++result.added;
    }
    result.status = BackupExchangeImport::Read;
    return result;
}

}  // namespace vlm::notes
