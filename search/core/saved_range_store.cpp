/*
 * Keeps the saved search ranges on disk: an index file that is read here but always rewritten
 * through the caller's IndexWriter, plus one archive file per saved range in the folder. Callers
 * get the index from ReadIndex, or the new one it gives on Missing, and pass it to Save, Remove,
 * Relabel or DropMissing. Each of these works on a copy and moves it into the caller's index only
 * after the index write succeeded, so on WriteFailed the caller's index is unchanged. Archives are
 * located through ArchiveOf by their name inside the folder.
 */
#include "search/core/saved_range_store.h"

#include "app/core/backup_index.h"
#include "app/core/safe_write.h"
#include "platform/bounded_read.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace vlm::search {
namespace {

// Archives hold a selection: a few megabytes at most.
constexpr std::uintmax_t kLargestArchive = 64u << 20;

// A kill while an archive is written leaves no torn archive under its name.
bool writeNewFile(const std::string& path, const std::string& bytes) { return writeFileWhole(path, bytes); }

}  // namespace

SavedRangeStore::SavedRangeStore(std::string indexPath, std::string folder, std::string mergeVersion, IndexWriter write)
    : m_indexPath(std::move(indexPath)), m_folder(std::move(folder)), m_mergeVersion(std::move(mergeVersion)),
      m_write(std::move(write)) {}

SavedRangeStore::Status SavedRangeStore::ReadIndex(SavedRangeIndex& index) const {
    std::error_code ec;
    if (!fs::exists(m_indexPath, ec)) {
        // A fresh index with this version's stamp, counter "0" and no entries, ready for Save.
        index = SavedRangeIndex{savedRangeStamp(m_mergeVersion), "0", {}};
        return Status::Missing;
    }
    std::string bytes;
    // Files over the size bound, or ones that cannot be read, count as Damaged.
    if (readFileBounded(m_indexPath, kLargestArchive, bytes) != BoundedRead::Read) return Status::Damaged;
    SavedRangeIndex read;
    switch (parseSavedRangeIndex(bytes, read)) {
    case SavedRangeIndexParse::TooShort: return Status::TooShort;
    case SavedRangeIndexParse::Damaged: return Status::Damaged;
    case SavedRangeIndexParse::Read: break;
    }
    // A stamp from another data version gives OtherVersion and leaves index untouched.
    if (read.stamp != savedRangeStamp(m_mergeVersion)) return Status::OtherVersion;
    index = std::move(read);
    return Status::Ok;
}

SavedRangeStore::Status SavedRangeStore::Save(SavedRangeIndex& index, const std::string& name, const RangeArchive& archive) {
    SavedRangeIndex next = index;
    // The counter is advanced before the name is built, and the folder is joined to the name as it
    // is, with no separator added.
    next.counter = IncrementCode(next.counter);
    const std::string path = m_folder + "RNG" + next.counter + ".ARS";
    if (!writeNewFile(path, rangeArchiveBytes(archive))) {
        std::error_code ec;
        // Leftovers of a failed write are removed. The caller's counter is not advanced, so the
        // next Save builds the same name.
        fs::remove(path, ec);
        return Status::WriteFailed;
    }
    next.entries.push_back({name, path});
    // The index is rewritten only once the archive exists. If this write fails, the archive stays
    // on disk without an entry and the caller's index keeps its old counter.
    if (!m_write(savedRangeIndexBytes(next))) return Status::WriteFailed;
    index = std::move(next);
    return Status::Ok;
}

SavedRangeStore::Status SavedRangeStore::ReadArchive(const SavedRangeIndex& index, std::size_t i, RangeArchive& archive) const {
    if (i >= index.entries.size()) return Status::Missing;
    std::string bytes;
    const std::string path = ArchiveOf(index.entries[i]);
    std::error_code ec;
    // An empty path from ArchiveOf means the entry names no range archive in this folder.
    if (path.empty() || !fs::exists(path, ec)) return Status::Missing;
    // Unreadable, oversized and unparsable archives all report Damaged.
    if (readFileBounded(path, kLargestArchive, bytes) != BoundedRead::Read || !parseRangeArchive(bytes, archive)) return Status::Damaged;
    return Status::Ok;
}

SavedRangeStore::Status SavedRangeStore::DropMissing(SavedRangeIndex& index) {
    SavedRangeIndex next = index;
    std::erase_if(next.entries, [this](const SavedRangeEntry& e) {
        const std::string path = ArchiveOf(e);
        std::error_code ec;
        return path.empty() || !fs::exists(path, ec);
    });
    // When nothing was dropped the index is not rewritten.
    if (next.entries.size() == index.entries.size()) return Status::Ok;
    if (!m_write(savedRangeIndexBytes(next))) return Status::WriteFailed;
    index = std::move(next);
    return Status::Ok;
}

std::string SavedRangeStore::ArchiveOf(const SavedRangeEntry& entry) const {
    return ArchiveInFolder(m_folder, "RNG", entry.path);
}

SavedRangeStore::Status SavedRangeStore::Remove(SavedRangeIndex& index, std::size_t i) {
    if (i >= index.entries.size()) return Status::Missing;
    SavedRangeIndex next = index;
    const std::string path = ArchiveOf(next.entries[i]);
    // The index is rewritten before any file is deleted, so a failed write deletes nothing.
    next.entries.erase(next.entries.begin() + static_cast<std::ptrdiff_t>(i));
    if (!m_write(savedRangeIndexBytes(next))) return Status::WriteFailed;
    index = std::move(next);
    // Another entry may name the same archive (a name saved twice keeps both).
    bool shared = false;
    for (const auto& e : index.entries) shared = shared || ArchiveOf(e) == path;
    std::error_code ec;
    // Errors from remove are ignored: the entry is already gone from the index.
    if (!shared && !path.empty()) fs::remove(path, ec);
    return Status::Ok;
}

SavedRangeStore::Status SavedRangeStore::Relabel(SavedRangeIndex& index, std::size_t i, const std::string& name) {
    if (i >= index.entries.size()) return Status::Missing;
    SavedRangeIndex next = index;
    next.entries[i].name = name;
    if (!m_write(savedRangeIndexBytes(next))) return Status::WriteFailed;
    index = std::move(next);
    return Status::Ok;
}

}  // namespace vlm::search
