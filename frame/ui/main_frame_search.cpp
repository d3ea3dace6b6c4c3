// The Search command and the end of a search: the frame's search session
// runs the dialog and the worker, and the worker's result comes back here
// on the GUI thread.
#include "app/core/program_status.h"
#include "app/core/share.h"
#include "frame/ui/main_frame.h"

#include "search/ui/search_session.h"

void CMainFrame::OnSearching() {
    if (m_search) m_search->Run();
}

long long CMainFrame::OnSearchResult(int rebuild) {
    // A search that ended while the window was minimised brings it back.
    if (rebuild == kResultOfSearch && isMinimized()) showNormal();
    // Without word data nothing is searched, and no result is loaded.
    const bool searching = m_search && m_search->CanSearch();
    const bool loaded = m_onSearchResult ? m_onSearchResult(rebuild) : searching && LoadSearchResult(rebuild);
    m_programStatus.g_bSearchResultLoaded = loaded;
    return loaded ? 1 : 0;
}
