// What the removal of the personal collection reads from the user's files,
// over arbitrary bytes: a cleaned search result is a result whose units all
// lie in the library and whose positions stay inside its hit file; journals
// and backup indexes are read or refused, never overrun.
#include "frame/core/removal_journal.h"
#include "frame/core/removal_series_index.h"
#include "search/core/result_cleaning.h"
#include "search/core/result_files.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vlm;
    if (size < 3) return 0;
    const std::uint32_t library = data[0] % 8;
    const std::uint32_t books = library + data[1] % 4;
    const std::size_t split = std::min<std::size_t>(data[2] * 4u, size - 3);
    const std::string positions(reinterpret_cast<const char*>(data + 3), split);
    const std::string bytes(reinterpret_cast<const char*>(data + 3 + split), size - 3 - split);

    search::CleanedResult out;
    if (search::cleanResultFiles(bytes, positions, books, library, library + data[1] % 3, out) == search::ResultCleaning::Cleaned) {
        const auto parsed = search::parseResultFile(out.results, out.positions.size());
        if (!parsed || parsed->records.size() != out.keptRecords) std::abort();
        for (const auto& r : parsed->records)
            if (r.unit == 0 || r.unit > 3 * (library + data[1] % 3)) std::abort();
    }

    frame::RemovalJournal journal;
    if (frame::parseJournal(bytes, journal)) {
        frame::RemovalJournal again;
        if (!frame::parseJournal(frame::journalBytes(journal), again) || again.cleaned != journal.cleaned ||
            again.oldBooks != journal.oldBooks)
            std::abort();
    }
    // What a damaged journal still vouches for is a journal of its own.
    if (const auto salvaged = frame::salvageJournal(bytes)) {
        frame::RemovalJournal again;
        if (!frame::parseJournal(frame::journalBytes(*salvaged), again) || again.cleaned != salvaged->cleaned ||
            again.pending != salvaged->pending)
            std::abort();
    }
    for (auto series : {frame::Series::Subjects, frame::Series::Results, frame::Series::Ranges}) {
        frame::SeriesIndex index;
        if (frame::readSeriesIndex(series, bytes, "20120404", index) == frame::SeriesIndexRead::Read &&
            frame::seriesIndexBytes(index).size() > bytes.size() + 1024)
            std::abort();
    }
    return 0;
}
