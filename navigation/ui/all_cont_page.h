#pragma once
// The all-contents page of the Tools sheet: the contents items of every book
// of both collections in one list whose texts are read when shown; OK or
// F10 / Shift+F10 opens an item's place in its part's pane.
#include "controls/ui/list_owner.h"
#include "controls/ui/proppnew.h"
#include "navigation/core/all_contents.h"
#include "navigation/ui/navigation_owners.h"

class CListCtrlEx;
namespace vlm::controls { class ListPane; }

class CAllCont : public CProppnew, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1157;
    explicit CAllCont(const vlm::nav::NavigationOwners& owners);

    void OnInitDialog() override;
    // Opens the focused item (mode 0), the next (1) or the previous (2);
    // 1 when a book window shows it.
    int ShowItem(int mode);
    void OnListCommand(QWidget* control, int commandId) override;
    // The row and sort column kept for the next start.
    void SaveState();

    CListCtrlEx* list() const { return m_pList; }
    const vlm::nav::AllContents& items() const { return m_items; }
    int m_nLibraryItems = 0;
    int m_nPersonalItems = 0;

private:
    std::string CellText(int row, int column);

    CShare& m_share;
    vlm::LibraryData& m_library;
    vlm::SettingsValues& m_settings;
    vlm::StatusLine& m_status;
    vlm::BookOpening& m_opening;
    vlm::LibraryText& m_libraryText;
    vlm::controls::ListPane* m_pPane;
    CListCtrlEx* m_pList;
    vlm::nav::AllContents m_items;
};
