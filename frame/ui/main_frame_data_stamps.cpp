// The user's files that belong to the library data they were made from (the
// search range, the last search result): at the frame's creation, those
// written from other data (a user folder carried in from another library, a
// library corrected or replaced in place) are found, set aside for this run
// and named together in one message.
#include "app/core/data_file_entries.h"
#include "app/core/library_data_stamp.h"
#include "app/core/message_numbers.h"
#include "app/core/program_status.h"
#include "app/core/share.h"
#include "frame/ui/main_frame.h"
#include "platform/file_system.h"
#include "search/ui/search_session.h"
#include "search/ui/srch_win.h"

#include <string>
#include <vector>

void CMainFrame::CheckFilesOfOtherData() {
    // A library that failed its check is not searched: there is nothing to fit.
    if (!m_programStatus.g_bLibraryValid) return;
    std::vector<std::string> named;
    const std::string range = m_share.FilePath(vlm::entry::kSearchRange);
    if (vlm::fileExists(range) &&
        vlm::dataStampFit(range, vlm::libraryDataStamp(m_share)) == vlm::StampFit::Other) {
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
