/*
 * Builds the frame's search session from owners that are all the application object, except the
 * file services taken from its FileServices(), and later hands the reference tools page a callback
 * into that session.
 */
#include "program/search_wiring.h"

#include "app/core/command_numbers.h"
#include "app/ui/vlm1_app.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/tools_page.h"
#include "search/ui/search_session.h"

namespace vlm::program {

std::unique_ptr<vlm::search::SearchSession> buildSearchSession(Cvlm1App& app, CMainFrame& frame,
                                                               vlm::search::MainFrameWords* words) {
    const vlm::search::SearchOwners owners{.share = app,
                                           .library = app,
                                           .files = app,
                                           .fileServices = app.FileServices(),
                                           .program = app,
                                           .status = app,
                                           .programStatus = app,
                                           .texts = app};
    return std::make_unique<vlm::search::SearchSession>(owners, frame.SearchLink(), words, &frame);
}

void wireSearch(CMainFrame& frame) {
    vlm::search::SearchSession* session = frame.search();
    // No session, or one that cannot search, leaves the tools page without a sender.
    if (!session || !session->CanSearch()) return;
    // The cast skips a tools page of any other type; the callback keeps the session pointer taken
    // here.
    if (auto* tools = dynamic_cast<CTools*>(frame.ToolsPage())) {
        tools->m_sendToSearch = [session](const std::string& text, bool skipSavedList) {
            session->SearchWithText(text, skipSavedList);
        };
    }
}

}  // namespace vlm::program
