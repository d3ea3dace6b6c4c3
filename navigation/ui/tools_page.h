#pragma once
// The reference tools page of the Tools sheet: a kind, its items (texts read
// when shown), the references of the chosen item with the referenced text
// below them, the "Current Book" filter and "Send to search". OK or F10 /
// Shift+F10 opens a reference in its book window.
#include "app/core/filea.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/proppnew.h"
#include "navigation/core/tool_references.h"
#include "navigation/core/tools_data.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "navigation/ui/navigation_owners.h"

class CColorComboBox;
class CCustomCheck;
class CImageButtonWithStyle;
class CListCtrlEx;
class CSimpview;
namespace vlm::controls { class ListPane; }
class QSplitter;

class CTools : public CProppnew, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1190;
    static constexpr int kCmdCurrentBook = 1939, kCmdSendToSearch = 1986;
    explicit CTools(const vlm::nav::NavigationOwners& owners);
    ~CTools() override;

    void OnInitDialog() override;
    // Reads kind m_nKind and refills the item list.
    void ReadToolsFile();
    // Refills the references of the current item; flag 1 also rebuilds the
    // item list of the current book.
    void ShowReferences(int flag);
    // Opens the selected reference (mode 0), the next (1) or the previous (2).
    void ShowItem(int mode);
    void OnItemChanged();
    void OnReferenceChanged();
    void OnCurrentBook();
    void OnSendToSearch();
    void OnKindChanged(int kind);
    // 2002, 2003, 2010, 2009 from the text control.
    void OnFindCommand(int command);
    void OnListCommand(QWidget* control, int commandId) override;

    // The 1-based book of the active book window, 0 without one.
    std::function<int()> m_activeBook;
    // The search dialog filled with the text (the saved statement list left
    // out when skipSavedList), run to its end; empty while the program has
    // no search dialog.
    std::function<void(const std::string& text, bool skipSavedList)> m_sendToSearch;

    CListCtrlEx* itemList() const { return m_pItems; }
    CListCtrlEx* referenceList() const { return m_pRefs; }
    CSimpview* textView() const { return m_pText; }
    CColorComboBox* kindBox() const { return m_pKind; }
    CCustomCheck* currentBookCheck() const { return m_pCurrentBook; }
    bool filesOpen() const { return m_pData != nullptr; }
    const vlm::nav::ReferenceText& referenceText() const { return m_rangeText; }

    std::vector<std::int32_t> m_aBookItems;
    int m_nCurItem = 0;
    int m_nItems = 0;
    int m_nShownItems = 0;
    int m_nCurRef = -1;
    int m_nRefs = 0;
    int m_nRecords = 0;
    int m_nWordWidth = 0;
    int m_nKind = 0;
    int m_nBookFilter = -1;
    std::string m_strSearchText;

protected:
    void showEvent(QShowEvent* event) override;
    // Both splitters are pane splitters: their first pane's size.
    int CurrentSplitter1983() const override;
    int CurrentSplitter1984() const override;
    void MoveSplitter1983() override;
    void MoveSplitter1984() override;

private:
    void SizeColumns();
    int FullItemCount() const;
    void SetItemRows(int count);
    void ListBookItems();
    void SelectItemRow(int row);
    void SelectReferenceRow(int row);
    void ShowText(const std::string& text);
    std::string ItemCell(int row, int column) const;

    CShare& m_share;
    vlm::LibraryData& m_library;
    vlm::SettingsValues& m_settings;
    vlm::StatusLine& m_status;
    vlm::BookOpening& m_opening;
    CFileA m_fileBooks, m_fileTools, m_fileWords;
    std::unique_ptr<vlm::nav::ToolsData> m_pData;
    vlm::nav::ToolsData::Kind m_kind;
    vlm::nav::ReferenceText m_rangeText;
    CColorComboBox* m_pKind;
    CCustomCheck* m_pCurrentBook;
    CImageButtonWithStyle* m_pSend;
    QSplitter* m_pSplitter1984;
    QSplitter* m_pSplitter1983;
    vlm::controls::ListPane* m_pItemPane;
    vlm::controls::ListPane* m_pRefPane;
    CListCtrlEx* m_pItems;
    CListCtrlEx* m_pRefs;
    CSimpview* m_pText;
    int m_nLastItem = -2;
    int m_nLastRef = -2;
    bool m_bSized = false;
};
