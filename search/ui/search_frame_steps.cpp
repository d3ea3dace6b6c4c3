/*
 * Installs the frame's dictionary and archive steps: the first opens the word data and stores it
 * in the frame, and the second tidies that stored data's archive, doing nothing when none was
 * stored.
 */
#include "search/ui/search_frame_steps.h"

#include "app/core/vlm1_app.h"
#include "frame/ui/frame_sheets.h"
#include "frame/ui/main_frame.h"
#include "search/core/library_header_values.h"
#include "search/core/main_frame_words.h"

namespace {

bool openWordData(CMainFrame& frame) {
    Cvlm1App& app = frame.app();
    auto words = std::make_shared<vlm::search::MainFrameWords>();
    const auto library = vlm::search::libraryHeaderValues(app);
    // The personal header values are passed only when a collection with books is present.
    const bool personal = app.CollectionPresent && app.g_nCollectionBooks > 0;
    const auto own = vlm::search::personalHeaderValues(app);
    // On a failed open the frame's search data is left unchanged and the step reports false.
    if (!words->Open(vlm::search::wordSearchSetup(app, library, personal ? &own : nullptr))) return false;
    words->ArchiveLimitMB = app.m_settings.archiveQuota;
    frame.m_searchData = std::move(words);
    return true;
}

}  // namespace

void installSearchFrameSteps() {
    frameSheetBuilders().readDictionary = &openWordData;
    frameSheetBuilders().readArchive = [](CMainFrame& frame) {
        if (auto* words = frameWords(frame)) words->archive().TidyArchive();
    };
}

vlm::search::MainFrameWords* frameWords(CMainFrame& frame) {
    return static_cast<vlm::search::MainFrameWords*>(frame.m_searchData.get());
}
