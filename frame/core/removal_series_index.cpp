/*
 * Reads the four backup-index series into one shape and writes it back. The saved-range parser and
 * the backup-index parser each feed label and path pairs into SeriesIndex. The first 1024 bytes
 * are kept raw so that seriesIndexBytes can reproduce them before it writes the count and the
 * entries again.
 */
#include "frame/core/removal_series_index.h"

#include "app/core/backup_index.h"
#include "search/core/saved_ranges.h"

namespace vlm::frame {

namespace {

constexpr std::size_t kHeaderSize = 1024;

void appendU32(std::string& b, std::uint32_t v) {
    // Writes the value little-endian, so 0x01020304 becomes the bytes 04 03 02 01.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

SeriesIndexRead readSeriesIndex(Series series, const std::string& bytes, const std::string& mergeVersion,
                                SeriesIndex& index) {
    // The index is reset first, so a Damaged or OtherVersion result leaves it empty.
    index = {};
    if (series == Series::Ranges) {
        // Saved ranges carry no version check.
        search::SavedRangeIndex read;
        if (search::parseSavedRangeIndex(bytes, read) != search::SavedRangeIndexParse::Read)
            return SeriesIndexRead::Damaged;
        for (auto& e : read.entries) index.entries.push_back({std::move(e.name), std::move(e.path)});
    } else {
        BackupIndex read;
        switch (ParseBackupIndex(bytes, mergeVersion, read)) {
        case BackupIndexRead::TooShort:
        case BackupIndexRead::Damaged: return SeriesIndexRead::Damaged;
        case BackupIndexRead::OtherVersion: return SeriesIndexRead::OtherVersion;
        case BackupIndexRead::Read: break;
        }
        for (auto& e : read.entries) index.entries.push_back({std::move(e.label), std::move(e.path)});
    }
    // If the bytes are shorter than 1024, the header is shorter too, and seriesIndexBytes pads it
    // with zero bytes.
    index.header = bytes.substr(0, kHeaderSize);
    return SeriesIndexRead::Read;
}

std::string seriesIndexBytes(const SeriesIndex& index) {
    std::string b = index.header;
    b.resize(kHeaderSize, '\0');
    // The entry count always sits at offset 1024, after the padded header, and each label and path
    // follows its own 4-byte length.
    appendU32(b, static_cast<std::uint32_t>(index.entries.size()));
    for (const SeriesEntry& e : index.entries) {
        appendU32(b, static_cast<std::uint32_t>(e.label.size()));
        b += e.label;
        appendU32(b, static_cast<std::uint32_t>(e.path.size()));
        b += e.path;
    }
    return b;
}

}  // namespace vlm::frame
