#pragma once
// The parts the running program builds into its main frame: the word data
// of the search, the Book sheet of the navigation, the identity dialog and
// the tidying of the search archive.
#include "frame/ui/frame_sheets.h"
#include "program/navigation_wiring.h"
#include "search/core/main_frame_words.h"

#include <memory>

class Cvlm1App;

namespace vlm::nav {
class AqTreeAccess;
class AppendixCommands;
}
namespace vlm::options { class HelpWindows; }

namespace vlm::program {

class ProgramFrameParts : public frame::FrameParts {
public:
    explicit ProgramFrameParts(Cvlm1App& app);
    ~ProgramFrameParts() override;

    bool OpenWordData(CMainFrame& frame) override;
    bool BuildBookSheet(CMainFrame& frame) override;
    bool BuildToolsSheet(CMainFrame& frame) override;
    bool BuildAhkamSheet(CMainFrame& frame) override;
    bool BuildAqaedSheet(CMainFrame& frame) override;
    bool BuildSubjectSheet(CMainFrame& frame) override;
    void BuildInitialRange(CMainFrame& frame) override;
    void RunRangeSheet(CMainFrame& frame) override;
    void FillBookSheet(CMainFrame& frame) override;
    void TidySearchArchive(CMainFrame& frame) override;
    void ShowBookIdentity(CMainFrame& frame, int book, QWidget* parent) override;
    bool RunToolBarDialog(CMainFrame& frame, frame::ToolBarChoice& choice) override;
    bool BuildAppendices(CMainFrame& frame) override;
    void BuildHelpWindows(CMainFrame& frame) override;
    std::unique_ptr<vlm::search::SearchSession> BuildSearchSession(CMainFrame& frame) override;
    bool RunOptionsSheet(CMainFrame& frame, int firstPage) override;

    // Open from the frame's creation to the end of the run.
    vlm::search::MainFrameWords* words() const { return m_words.get(); }

private:
    Cvlm1App& m_app;
    vlm::nav::NavigationOwners m_navigation;
    vlm::nav::RangePageMakers m_rangePages;
    vlm::nav::SubjectPageMakers m_subjectPages;
    std::unique_ptr<vlm::search::MainFrameWords> m_words;
    std::unique_ptr<nav::AqTreeAccess> m_aqTreeAccess;
    std::unique_ptr<nav::AppendixCommands> m_appendices;
    std::unique_ptr<options::HelpWindows> m_help;
};

}  // namespace vlm::program
