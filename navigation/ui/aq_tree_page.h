#pragma once
// Page 0 of the Aqaed sheet: the beliefs tree and, for the focused node that
// stands for a book, the book's sources; opening a source opens the book at
// its passage. The page also collects the beliefs scope, the nodes the
// answer-cards page (page 1) lists.
#include "controls/ui/list_owner.h"
#include "controls/ui/page_export.h"
#include "controls/ui/proppnew.h"
#include "navigation/core/belief_sources.h"

#include <vector>
#include "navigation/ui/navigation_owners.h"

class CImageButtonWithStyle;
class CListCtrlEx;
class CTreeBox;
class CustomStatic;
namespace vlm::controls { class ListPane; }
struct _Memhold;

class CAqTree : public CProppnew, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1146;
    static constexpr int kCmdExport = 1812, kCmdPrint = 1826;

    explicit CAqTree(const vlm::nav::NavigationOwners& owners);

    void OnInitDialog() override;
    // Loads the beliefs tree into a tree list with its state (entry 85 for
    // this page's tree, 86 for any other); answers the focused row.
    int InitTree(CTreeBox& list);
    // The sources of the node of the focused tree row.
    void OnTreeItemChanged();
    // Focuses the current (0), next (1) or previous (2) source and opens it.
    void ShowItem(int mode);
    void OnOK() { ShowItem(0); }
    void OnExport();
    void OnPrint();
    int m_nExportResult = 0;  // 1 when the export or print was written
    void OnListCommand(QWidget* control, int commandId) override;
    // The tree state into entry 85 (the frame does it when the sheet goes).
    void SaveState();

    // For the answer-cards page: the tree's nodes, the current node (-1 when
    // none), the book a node stands for (0: none), the scope nodes and
    // whether the cards are out of date.
    const std::vector<_Memhold>& Nodes() const;
    int CurrentNode() const { return m_nCurrentNode; }
    int BookOfNode(int node) const;
    // Fills the scope nodes by the beliefs scope settings (mode and with-child
    // flag); mode 2 without a current node reports internal error 323 and
    // leaves them.
    void CollectScope();
    std::vector<int> theAqaedScopeNodes;
    bool m_bCardsOutdated = true;

    CTreeBox* tree() const { return m_pTree; }
    CListCtrlEx* sources() const { return m_pSources; }
    CListCtrlEx* exportList() const { return m_pExportList; }
    CustomStatic* countText() const { return m_pCount; }

protected:

private:
    vlm::controls::PageExportRun SourcesExport();

    CShare& m_share;
    vlm::LibraryData& m_library;
    vlm::SettingsValues& m_settings;
    vlm::BookOpening& m_opening;
    vlm::LibraryText& m_libraryText;
    vlm::UserFiles& m_files;
    vlm::nav::LibrarySourceData m_data;
    vlm::controls::ListPane* m_pTreePane;
    vlm::controls::ListPane* m_pSourcesPane;
    CTreeBox* m_pTree;
    CListCtrlEx* m_pSources;
    // The chosen sources with the focused subject's path, as the list export writes them.
    vlm::controls::ListPane* m_pExportPane;
    CListCtrlEx* m_pExportList;
    CustomStatic* m_pCount;
    CImageButtonWithStyle* m_pExport;
    CImageButtonWithStyle* m_pPrint;
    int m_nCurrentNode = -1;
    int m_nLastFocused = -2;
    int m_nBook = 0;  // the book whose sources are listed
};
