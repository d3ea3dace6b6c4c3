#pragma once
// The favourites page of the Tools sheet (page 3): named places in the main
// text of books (entry 93), in file order; add (the main view's place
// whichever text pane is active), delete, open and walk (F10 / Shift+F10).
#include "controls/core/list_rows.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/proppnew.h"
#include "notes/core/favorites_file.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "navigation/ui/navigation_owners.h"

class CListCtrlEx;
class CMainFrame;
namespace vlm::controls { class ListPane; }

class CFavorite : public CProppnew, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1162;
    CFavorite(const vlm::nav::NavigationOwners& owners, CMainFrame& frame);

    void OnInitDialog() override;
    // Reads the favourites file and fills the list; a damaged file is
    // refused (message 5) and left as it is.
    void LoadFavorites();
    bool SaveFavorites();
    void AddFavorite();
    void MoveSelection(int mode);
    void OnListCommand(QWidget* control, int commandId) override;
    void OnRowsRemoved(const std::vector<vlm::controls::RemovedRow>& rows);
    void SaveState();

    const std::vector<vlm::notes::Favorite>& favorites() const { return m_aFavorites; }
    CListCtrlEx* list() const { return m_pList; }
    bool refused() const { return m_bRefused; }

    // The title question (name-entry dialog): the title, nothing on Cancel.
    // Tests replace it.
    std::function<std::optional<std::string>(const std::string& title)> m_askTitle;

private:
    void FillRows();
    void SelectRow(int row);

    CShare& m_share;
    vlm::LibraryData& m_library;
    vlm::SettingsValues& m_settings;
    vlm::BookOpening& m_opening;
    vlm::UserFileServices m_userFiles;
    CMainFrame& m_frame;
    std::vector<vlm::notes::Favorite> m_aFavorites;
    vlm::controls::ListPane* m_pPane;
    CListCtrlEx* m_pList;
    bool m_bRefused = false;
};
