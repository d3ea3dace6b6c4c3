#pragma once
// The book tree page of the Book sheet: the books of the chosen groups as a
// tree (groups, books, the volumes of a multi-volume work under its title).
// OK opens the focused book, kCmdIdentity shows its identity; the expansion
// state survives runs through the tree state file, read by the first fill.
#include "controls/ui/list_owner.h"
#include "controls/ui/proppnew.h"
#include "navigation/ui/book_page_actions.h"

#include <functional>
#include <string>
#include <vector>
#include "navigation/ui/navigation_owners.h"

class CImageButtonWithStyle;
class CTreeBox;
class CustomStatic;
namespace vlm::controls { class ListPane; }

class CBookTree : public CProppnew, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1271;
    static constexpr int kCmdIdentity = 1018;
    static constexpr int kCmdGroupSelect = 1904;

    CBookTree(const vlm::nav::NavigationOwners& owners, vlm::nav::BookPageActions actions);

    void OnInitDialog() override;
    // restore: take the expansion and selection from the state file when it exists.
    void FillBookList(bool restore);
    // The start's fill: now when the page is in sight, else when it first
    // comes into sight (or the tree state is saved), so that a start on the
    // books list does not build a tree nobody looks at.
    void FillBookListWhenShown(bool restore);
    // The focused-and-selected row's book, else the first selected row's;
    // 0 for the root, a group or a title; -1 when no row is selected.
    int GetFocusedBook() const;
    void OnOK();
    void OnIdentity();
    void OnGroupSelect();
    void OnItemChanged();
    void OnListCommand(QWidget* control, int commandId) override;
    // Writes the tree state file (the frame does it when the sheet closes).
    void SaveState();

    // The books list's refill after a group choice made here.
    std::function<void()> m_refillList;
    vlm::nav::BookPageActions m_actions;

    CTreeBox* tree() const { return m_pTree; }
    CustomStatic* groupLabel() const { return m_pGroupLabel; }
    const std::vector<int>& nodeBooks() const { return m_nodeBooks; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    int BookOfRow(int row) const;
    void Fill(bool restore, bool progress);
    void FillIfPending();
    void SaveStateOfPendingFill(const std::string& path);

    CShare& m_share;
    vlm::LibraryData& m_library;
    vlm::SettingsValues& m_settings;
    vlm::StatusLine& m_status;
    vlm::BookOpening& m_opening;
    vlm::controls::ListPane* m_pPane;
    CTreeBox* m_pTree;
    CustomStatic* m_pGroupLabel;
    CImageButtonWithStyle* m_pGroupButton;
    std::vector<int> m_nodeBooks;
    int m_nLastFocused = -2;
    // A fill left for the page's first showing: 0 none, 1 without, 2 with the state file.
    int m_nPendingFill = 0;
};
