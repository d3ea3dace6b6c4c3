#pragma once
// The rulings tree page (page 0 of the Ahkam sheet): a fixed tree of ruling
// subjects; a subject lists its questions, a question the places in the
// library's and the personal collection's books that answer it, and OK opens
// the focused answer. The page opens the rulings files once and keeps them;
// the answer-cards page reads them through it.
#include "app/core/data_file_entries.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/proppnew.h"
#include "navigation/core/answer_rows.h"
#include "navigation/core/tree_scope.h"
#include "navigation/ui/rulings_answers.h"

#include <memory>
#include <vector>
#include "navigation/ui/navigation_owners.h"

class CImageButtonWithStyle;
class CListCtrlEx;
class CTreeBox;
class CustomStatic;
namespace vlm::controls {
class ListPane;
class SplitterBar;
}  // namespace vlm::controls

class CAhkTree : public CProppnew, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1143;
    static constexpr int kCmdExport = 1812, kCmdPrint = 1826;
    static constexpr int kTreeFile = vlm::entry::kRulingsTreeArabic, kQuestionsFile = vlm::entry::kRulingsQuestionsArabic, kAnswersFile = vlm::entry::kAnswerLocations, kStateFile = vlm::entry::kRulingsTreeState;

    explicit CAhkTree(const vlm::nav::NavigationOwners& owners);
    ~CAhkTree() override;

    void OnInitDialog() override;
    void InitTree();
    // Mode 0 the focused answer, 1 the next, 2 the previous (a beep at an end).
    void ShowItem(int mode);
    void OnOK() { ShowItem(0); }
    void CollectScope();
    void OnExport();
    void OnPrint();
    void OnTreeItemChanged(bool force = false);
    void OnQuestionChanged(bool force = false);
    void OnListCommand(QWidget* control, int commandId) override;
    // Writes the tree state (the frame does it when the sheet goes).
    void SaveState();

    // Offered to the answer-cards page.
    vlm::nav::RulingsQuestions& Questions() { return m_questions; }
    vlm::nav::AnswerLocationFile& LibraryAnswers() { return m_library; }
    vlm::nav::AnswerLocationFile* PersonalAnswers() { return m_bPersonal ? &m_personal : nullptr; }
    vlm::nav::AnswerRowBuilder& RowBuilder() { return *m_pBuilder; }
    CListCtrlEx* ExportList() const { return m_pExportList; }

    CTreeBox* tree() const { return m_pTree; }
    CListCtrlEx* questions() const { return m_pQuestions; }
    CListCtrlEx* answers() const { return m_pAnswers; }
    CustomStatic* countText() const { return m_pCount; }
    vlm::controls::SplitterBar* horzBar() const { return m_pBar1983; }
    vlm::controls::SplitterBar* vertBar() const { return m_pBar1984; }
    int CurrentNode() const { return m_nCurrentNode; }
    const std::vector<int>& ScopeNodes() const { return m_scopeNodes; }
    int m_nExportResult = 2;

    vlm::nav::OpenPlace m_openPlace;

    void ApplyHorzSplitter(int offset);
    void ApplyVertSplitter(int offset);

protected:
    void RelayoutControls() override;
    // A page sized while hidden is laid out again when it shows.
    void showEvent(QShowEvent* event) override;
    void MoveSplitter1983() override;
    void MoveSplitter1984() override;
    // The subjects' width from the leading edge, which a switch of reading
    // direction keeps, as the other pages keep their first pane's size.
    int CurrentSplitter1984() const override;

private:
    void OpenFiles();
    void LayOut();
    void Relayout(int dx, int dy);
    void Place();
    bool Mirrored() const;

    CShare& m_share;
    vlm::LibraryData& m_libraryData;
    vlm::SettingsValues& m_settings;
    vlm::nav::RulingsQuestions m_questions;
    vlm::nav::AnswerLocationFile m_library, m_personal;
    bool m_bPersonal = false;
    std::unique_ptr<vlm::nav::AnswerRowBuilder> m_pBuilder;
    vlm::controls::ListPane *m_pTreePane, *m_pQuestionsPane, *m_pAnswersPane, *m_pExportPane;
    CTreeBox* m_pTree;
    CListCtrlEx *m_pQuestions, *m_pAnswers, *m_pExportList;
    CImageButtonWithStyle *m_pExport, *m_pPrint, *m_pOk;
    CustomStatic* m_pCount;
    vlm::controls::SplitterBar *m_pBar1983, *m_pBar1984;
    int m_nCurrentNode = -1;
    int m_nLastTreeFocus = -2, m_nLastQuestionFocus = -2;
    std::vector<int> m_scopeNodes;
    // Logical rectangles (the tree at the leading edge), mirrored for a
    // right-to-left interface when placed.
    QRect m_rTree, m_rQuestions, m_rAnswers, m_rBar1983, m_rBar1984, m_rCount, m_rExport, m_rPrint, m_rOk;
    QSize m_laid;
};
