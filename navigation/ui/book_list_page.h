#pragma once
// The books list page of the Book sheet: one row per book of the chosen
// groups (or per multi-volume work), the group of the focused book, the
// group button; OK opens every selected book, kCmdIdentity shows a book's
// identity.
#include "controls/ui/list_owner.h"
#include "controls/ui/proppnew.h"
#include "navigation/ui/book_page_actions.h"

#include <functional>
#include "navigation/ui/navigation_owners.h"

class CImageButtonWithStyle;
class CListCtrlEx;
class CustomStatic;
namespace vlm::controls { class ListPane; }

class Clist : public CProppnew, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1173;
    static constexpr int kCmdIdentity = 1018;
    static constexpr int kCmdGroupSelect = 1904;

    Clist(const vlm::nav::NavigationOwners& owners, vlm::nav::BookPageActions actions);

    void OnInitDialog() override;
    void FillList();
    void OnOK();
    void OnIdentity();
    void OnGroupSelect();
    void OnItemChanged();
    void OnListCommand(QWidget* control, int commandId) override;

    // The book tree's refill after a group choice made here.
    std::function<void()> m_refillTree;
    vlm::nav::BookPageActions m_actions;

    CListCtrlEx* list() const { return m_pList; }
    CustomStatic* groupLabel() const { return m_pGroupLabel; }
    CImageButtonWithStyle* groupButton() const { return m_pGroupButton; }

private:
    CShare& m_share;
    vlm::LibraryData& m_library;
    vlm::SettingsValues& m_settings;
    vlm::StatusLine& m_status;
    vlm::BookOpening& m_opening;
    vlm::controls::ListPane* m_pPane;
    CListCtrlEx* m_pList;
    CustomStatic* m_pGroupLabel;
    CImageButtonWithStyle* m_pGroupButton;
    int m_nLastFocused = -2;
};
