#pragma once
// The help contents window: topics of the interface language's HTML help
// text, chosen from the topic tree, the index or the found topics, with a
// back/forward history, an optical zoom and a search of the plain help text.
// The main frame makes it once and keeps it.
#include "app/core/help_topic_key.h"
#include "app/core/data_file_entries.h"
#include "controls/ui/dialog_nw.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/simpview.h"
#include "options/core/help_history.h"
#include "options/ui/help_owners.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CColorComboBox;
class CExplorer1;
class CImageButtonWithStyle;
class CListCtrlEx;
class CTreeBox;
namespace vlm::controls {
class ListPane;
class SplitterBar;
}  // namespace vlm::controls
class QWidget;

class CHlpCont : public CDialogNw, public vlm::controls::ListOwner, public vlm::controls::FoundTopics {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1166;
    enum Entry {
        kTreeArabic = vlm::entry::kHelpTreeArabic,
        kHtmlArabic = vlm::entry::kHelpHtmlArabic,
        kPlainArabic = vlm::entry::kHelpPlainArabic,
        kTreeState = vlm::entry::kHelpTreeState,
        kFoundTopics = vlm::entry::kHelpFoundTopics
    };

    CHlpCont(const vlm::options::HelpOwners& owners, QWidget* parent);
    ~CHlpCont() override;

    void OnInitDialog() override;

    void ShowTopic(int start, int end);
    // The Help command: the last topic shown becomes the only one (the
    // tree's focused topic when none was shown yet).
    void ShowLastTopic();
    void LoadTopicTree();
    void FillIndexList();
    void ClearFoundTopics() override;
    void AddFoundTopicAt(int position) override;
    void FillFoundList() override;
    void LoadFoundTopics();
    void SaveFoundTopics();
    void SaveTreeState();
    bool SelectTopicById(const std::string& id);
    void OnBeforeNavigate2(const QString& url);

    void ResetHistory() { m_history.Reset(); }
    void OnBnClickedBack();
    void OnBnClickedForward();
    void UpdateHistoryButtons();
    void OnBnClickedNormal();
    void OnBnClickedLarger();
    void OnBnClickedSmaller();
    void OnBnClickedSearch();
    void OnSelchangeListChoice(int choice);

    void ShowSelectedList();

    // Row changes of the three lists.
    void OnTopicChanged();
    void OnIndexChanged();
    void OnFoundChanged();

    // What the context-help tip reads.
    const std::string& Html() const { return m_strHtml; }
    const std::string& Head() const { return m_strHead; }
    std::vector<std::string> NodeKeys() const;
    bool Ready() const { return m_bReady; }

    CExplorer1* Browser() const { return m_pBrowser; }
    CTreeBox* TopicTree() const { return m_pTree; }
    CListCtrlEx* IndexList() const { return m_pIndex; }
    CListCtrlEx* FoundList() const { return m_pFound; }
    CSimpview* PlainView() const { return m_pPlain; }
    const vlm::options::HelpHistory<std::pair<int, int>>& History() const { return m_history; }
    const std::vector<std::uint32_t>& FoundTopicRows() const { return m_adwFoundTopics; }

    int m_nIndexRows = 0;
    int m_nListChoice = 0;
    int m_nZoom = 100;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A resize to at least 370 x 170 shares the width change between the
    // lists and the browser in proportion to their widths.
    void resizeEvent(QResizeEvent* event) override;
    void OnListCommand(QWidget* control, int commandId) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyZoom();
    std::optional<vlm::TopicRange> RowTopic(CListCtrlEx* list, int row) const;
    void ShowIndexRow(CListCtrlEx* list, int row);
    // The topic of the list's focused row, unless it is the one shown.
    void ShowFocusedTopic(CListCtrlEx* list);
    std::string PageTemp() const;

    CShare& m_share;
    vlm::SettingsValues& m_settings;
    const vlm::ProgramLists& m_lists;
    vlm::UserFiles& m_files;
    CSimpview* m_pPlain;
    std::vector<std::uint32_t> m_adwFoundTopics;
    std::string m_strText, m_strHtml, m_strHead;
    std::string m_strTail = std::string(vlm::kHelpTail);
    CTreeBox* m_pTree;
    CListCtrlEx* m_pIndex;
    CListCtrlEx* m_pFound;
    vlm::controls::ListPane *m_pTreePane, *m_pIndexPane, *m_pFoundPane;
    CColorComboBox* m_pChoice;
    CImageButtonWithStyle *m_pSearch, *m_pForward, *m_pBack, *m_pSmaller, *m_pNormal, *m_pLarger;
    QWidget* m_pListsPanel;
    vlm::controls::SplitterBar* m_pBar1984;
    CExplorer1* m_pBrowser;
    vlm::options::HelpHistory<std::pair<int, int>> m_history;
    int m_nLastTreeFocus = -2, m_nLastIndexFocus = -2, m_nLastFoundFocus = -2;
    bool m_bReady = false;
    bool m_bTopicsSearched = false;  // the find dialog ran a search
};
