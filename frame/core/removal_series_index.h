#pragma once
// The backup indexes the removal of a personal collection reads: the
// subject, comment, search-result and saved-range series, in one shape.
#include <string>
#include <vector>

namespace vlm::frame {

enum class Series { Subjects, Comments, Results, Ranges };

struct SeriesEntry {
    std::string label;
    std::string path;
};

struct SeriesIndex {
    std::string header;  // the first 1024 bytes, written back as they were read
    std::vector<SeriesEntry> entries;
};

enum class SeriesIndexRead { Read, OtherVersion, Damaged };

// Damaged also for an index shorter than its header and count. The saved
// ranges carry no version check.
SeriesIndexRead readSeriesIndex(Series series, const std::string& bytes, const std::string& mergeVersion,
                                SeriesIndex& index);
// The header as read, the count at 1024, each label and path.
std::string seriesIndexBytes(const SeriesIndex& index);

}  // namespace vlm::frame
