#pragma once
// The saved search ranges on disk: the index (data-file entry 115) and the
// "RNG<counter>.ARS" archives in the lastsrchr folder. The index is written
// through the caller's safe-write function (backup, write-state byte 31).
#include "search/core/saved_ranges.h"

#include <functional>
#include <string>

namespace vlm::search {

class SavedRangeStore {
public:
    // Rewrites the index whole; false when it was left as it was.
    using IndexWriter = std::function<bool(const std::string& bytes)>;
    SavedRangeStore(std::string indexPath, std::string folder, std::string mergeVersion, IndexWriter write);

    enum class Status { Ok, Missing, TooShort, Damaged, OtherVersion, WriteFailed };

    // The index as it stands: Missing gives a new one (stamp of this data
    // version, counter "0", no entries).
    Status ReadIndex(SavedRangeIndex& index) const;
    // Writes the archive under the next counter and appends the entry to a
    // read (or new) index; the index is rewritten after the archive.
    Status Save(SavedRangeIndex& index, const std::string& name, const RangeArchive& archive);
    // Drops the entries whose archive is gone or is none of ours (the index
    // rewritten when one was dropped). An archive is looked for by its name
    // in the folder, so entries written before the library was copied or
    // moved still count.
    Status DropMissing(SavedRangeIndex& index);
    // The archive of entry i, found by its name in the folder.
    Status ReadArchive(const SavedRangeIndex& index, std::size_t i, RangeArchive& archive) const;
    // Drops entry i and deletes its archive (the "RNG*.ARS" file of that
    // name inside the folder).
    Status Remove(SavedRangeIndex& index, std::size_t i);
    // Gives entry i the name; the index is rewritten at once.
    Status Relabel(SavedRangeIndex& index, std::size_t i, const std::string& name);

    const std::string& indexPath() const { return m_indexPath; }
    // The entry's archive in the folder, or empty when its name is no range archive's.
    std::string ArchiveOf(const SavedRangeEntry& entry) const;

private:
    std::string m_indexPath, m_folder, m_mergeVersion;
    IndexWriter m_write;
};

}  // namespace vlm::search
