#pragma once
// The frame's appendix commands over the one appendices dialog: the dialog
// shown for the active book (command::kAppendices), the steps through the
// active book's entries (kFirstAttachment to kLastAttachment,
// kFirstAttachmentButton to kLastAttachmentButton) and the export of a
// personal book (kExportPersonalBook).
#include "frame/ui/appendices_link.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CFehrestMolhaq;
class CMainFrame;
class CMolhaq;
class CShare;
namespace vlm {
class BookOpening;
struct MolhaqArray;
class LibraryData;
}
namespace vlm::nav {
struct NavigationOwners;
}

namespace vlm::nav {

class AppendixCommands : public frame::AppendicesLink {
public:
    AppendixCommands(CShare& share, LibraryData& library, vlm::BookOpening& opening, CMainFrame& frame,
                     CMolhaq& dialog);

    void ShowAppendices() override;
    void StepAppendix(Step step) override;
    void ExportPersonalBook() override;
    bool BookHasAppendices(int book) const override;

    // Goes to entries-list row r of the active book's first listed section;
    // false (nothing moved) when the list has no row r.
    bool GoToEntryRow(int r);
    // The rows of the active book window's attachments pane, and the one
    // selected there (-1 none): the steps start from what the reader sees.
    const std::vector<vlm::MolhaqArray>& Attachments() const;
    int SelectedAttachment() const;

    // The export's questions and files; the defaults are the program's dialogs.
    std::function<std::optional<std::string>(const std::string& defaultName)> m_chooseExportFile;
    std::function<bool(const std::string& path)> m_confirmReplace;
    std::function<void(const std::string& path)> m_showFile;
    // The last export's archive entries and its failure, for whoever asks.
    std::vector<std::string> m_lastArchive;
    std::string m_strLastError;

private:
    // The number of the last (or first) section-0 entry of the place; the
    // entry at row when the place has none in section 0.
    long long SectionZeroIndex(bool last, int row) const;
    int ActiveBook() const;
    CFehrestMolhaq* Pane() const;
    // Selects row of the pane, which shows it, and gives the picture the focus.
    void SelectAttachment(int row);
    void Report(const std::string& reason);

    CShare& m_share;
    LibraryData& m_library;
    vlm::BookOpening& m_opening;
    CMainFrame& m_frame;
    CMolhaq& m_dialog;
};

// The dialog made at the frame's "initialize Molhaq" step, loaded, with the
// frame's active book window as its book; the commands over it.
std::unique_ptr<AppendixCommands> buildAppendices(CMainFrame& frame, const vlm::nav::NavigationOwners& owners);

}  // namespace vlm::nav
