// The user's files that belong to the library data they were made from (the
// search range, the last search result): at the frame's creation, those
// written from other data (a user folder carried in from another library, a
// library corrected or replaced in place) are found, set aside for this run
// and named together in one message. Files that keep no stamp (an older
// build's) are judged by what they name: a unit this library does not have,
// or a place past a unit's end.
#include "app/core/data_file_entries.h"
#include "app/core/indexed_strings.h"
#include "app/core/library_data.h"
#include "app/core/message_numbers.h"
#include "app/core/program_status.h"
#include "app/core/share.h"
#include "app/core/user_file_of_other_data.h"
#include "frame/ui/main_frame.h"
#include "platform/bounded_read.h"
#include "platform/file_system.h"
#include "search/core/search_range_file.h"
#include "search/ui/search_session.h"
#include "search/ui/srch_win.h"

#include <string>
#include <vector>

namespace {

bool searchRangeOfOtherData(const std::string& range, const CShare& share, const vlm::LibraryData& library) {
    return vlm::userFileOfOtherData(range, share, library, [&](const std::vector<std::uint64_t>& unitEnds) {
        const auto bytes = vlm::readWholeFile(range, vlm::kMaxDataFileBytes);
        vlm::search::SearchRangeState read;
        // A damaged file is the reading's to name.
        if (!bytes || vlm::search::parseSearchRangeFile(*bytes, read) != vlm::search::SearchRangeParse::Read)
            return false;
        return !vlm::search::intervalsInsideUnits(read, unitEnds);
    });
}

}  // namespace

void CMainFrame::CheckFilesOfOtherData() {
    // A library that failed its check is not searched: there is nothing to fit.
    if (!m_programStatus.g_bLibraryValid) return;
    std::vector<std::string> named;
    const std::string range = m_share.FilePath(vlm::entry::kSearchRange);
    if (vlm::fileExists(range) && searchRangeOfOtherData(range, m_share, m_library)) {
        // Built again for the whole library, as for a damaged file; the
        // close writes it with this data's stamp.
        m_bSearchRangeOfOtherData = true;
        named.push_back(range);
    }
    CSrchWin* results = m_search ? m_search->Results() : nullptr;
    if (results && results->StoredResultOfOtherData()) {
        named.push_back(m_share.FilePath(vlm::entry::kResults));
        results->OtherDataTold();
    }
    if (named.empty()) return;
    std::string names;
    for (const std::string& path : named) names += (names.empty() ? "" : ", ") + path;
    m_share.TraceLog("Files of other library data: " + names);
    m_share.MessBoxNaming(vlm::message::kUserFilesOfOtherData, names);
}
