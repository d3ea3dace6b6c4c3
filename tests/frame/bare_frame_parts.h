#pragma once
// A main frame's parts for tests of the frame alone: no word data, no sheets;
// the books whose identity was asked for are recorded.
#include "app/ui/vlm1_app.h"
#include "frame/ui/frame_sheets.h"
#include "frame/ui/main_frame.h"
#include "search/ui/search_session.h"

#include <functional>
#include <optional>
#include <vector>

namespace vlm::test {

class BareFrameParts : public frame::FrameParts {
public:
    bool OpenWordData(CMainFrame&) override { return true; }
    bool BuildBookSheet(CMainFrame&) override { return true; }
    bool BuildToolsSheet(CMainFrame&) override { return true; }
    bool BuildAhkamSheet(CMainFrame&) override { return true; }
    bool BuildAqaedSheet(CMainFrame&) override { return true; }
    bool BuildSubjectSheet(CMainFrame&) override { return true; }
    void BuildInitialRange(CMainFrame&) override {}
    void RunRangeSheet(CMainFrame&) override {}
    void FillBookSheet(CMainFrame&) override {}
    void TidySearchArchive(CMainFrame&) override {}
    // The results window alone: without word data there is no search dialog.
    std::unique_ptr<vlm::search::SearchSession> BuildSearchSession(CMainFrame& frame) override {
        Cvlm1App& app = *Cvlm1App::Instance();
        return std::make_unique<vlm::search::SearchSession>(
            vlm::search::SearchOwners{.share = app,
                                      .library = app,
                                      .files = app,
                                      .fileServices = app.FileServices(),
                                      .program = app,
                                      .status = app,
                                      .programStatus = app,
                                      .texts = app},
            frame.SearchLink(), nullptr, &frame);
    }
    void ShowBookIdentity(CMainFrame&, int book, QWidget*) override { identities.push_back(book); }
    // The tool-bar dialog answers with toolBarAnswer, or Cancel when it has none.
    bool RunToolBarDialog(CMainFrame&, frame::ToolBarChoice& choice) override {
        if (!toolBarAnswer) return false;
        choice = *toolBarAnswer;
        return true;
    }
    std::optional<frame::ToolBarChoice> toolBarAnswer;
    // The Options sheet runs whatever a test sets here.
    bool RunOptionsSheet(CMainFrame& frame, int) override { return runOptions ? runOptions(frame) : false; }
    std::function<bool(CMainFrame&)> runOptions;

    std::vector<int> identities;
};

}  // namespace vlm::test
