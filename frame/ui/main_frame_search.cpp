// The Search command and the end of a search: the dialog runs modally, the
// worker runs the statements it wrote, and its result comes back here on
// the GUI thread.
#include "app/core/ui_string_numbers.h"
#include "frame/ui/main_frame.h"

#include "app/ui/vlm1_app.h"
#include "controls/ui/prog.h"
#include "search/ui/search_dialog.h"
#include "search/ui/search_worker.h"

void CMainFrame::InstallSearch(SearchDialogLinks links, vlm::search::MainFrameWords& words,
                               std::function<SearchWorkerSetup()> runSetup) {
    g_pSearchDlg = new CSearch(std::move(links), this);
    g_pProgDlg = new CProg(this, &m_nSearchState);
    m_pSearchWorker = new CSearchWorker(words, g_pProgDlg, this);
    m_searchRunSetup = std::move(runSetup);
    // The window goes when the worker says so: the state is idle by then.
    connect(m_pSearchWorker, &CSearchWorker::closeRequested, this, [this] { close(); });
    connect(m_pSearchWorker, &CSearchWorker::searchEnded, this, [this] { OnSearchResult(kResultOfSearch); });
}

void CMainFrame::OnSearching() {
    m_app.TraceLog("Mainfrm line 2506, OnSearching");
    if (!g_pSearchDlg || !m_pSearchWorker || !m_searchRunSetup) return;
    switch (m_nSearchState.load()) {
    case kSearchRunning:
        g_pProgDlg->show();
        g_pProgDlg->raise();
        return;
    case kSearchStop:
    case kSearchClose:
        SetStatusPaneText(1, m_app.UiString(vlm::ui_string::kStopped));
        return;
    default:
        break;
    }
    // The worker of the last search may still be returning.
    if (m_pSearchWorker->Running()) return;
    SetStatusPaneText(1, {});
    if (g_pSearchDlg->exec() != QDialog::Accepted) return;
    SearchWorkerSetup setup = m_searchRunSetup();
    m_pSearchWorker->Start(std::move(setup));
}

long long CMainFrame::OnSearchResult(int rebuild) {
    // A search that ended while the window was minimised brings it back.
    if (rebuild == kResultOfSearch && isMinimized()) showNormal();
    const bool loaded = m_onSearchResult && m_onSearchResult(rebuild);
    m_app.g_bSearchResultLoaded = loaded;
    return loaded ? 1 : 0;
}
