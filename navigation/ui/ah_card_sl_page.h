#pragma once
// The rulings answer-cards page (page 1 of the Ahkam sheet): every question
// of the questions file in one list, whose texts are read from the file as
// the list shows them; a question lists its answers, OK opens the focused
// one. The files, the answer rows and the export list are the tree page's.
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/proppnew.h"
#include "navigation/ui/rulings_answers.h"

#include <functional>
#include <vector>

class CAhkTree;
class CShare;
class CImageButtonWithStyle;
class CustomStatic;
namespace vlm::controls {
class ListPane;
class SplitterBar;
}  // namespace vlm::controls

namespace vlm::nav {

// At most 511 bytes of a question, and never more than a buffer of
// bufferSize holds with its terminating zero.
std::string QuestionDisplayText(const std::string& text, int bufferSize);


// A report list that keeps only its item count: a row's text is asked for
// (m_dispInfo) when the row is first drawn or read.
class CVirtualListCtrl : public CListCtrlEx {
    Q_OBJECT
public:
    using CListCtrlEx::CListCtrlEx;
    void SetItemCount(int count);
    // The text of item i, read through m_dispInfo the first time.
    const std::string& ItemText(int i);
    std::function<std::string(int item, int bufferSize)> m_dispInfo;

protected:
    void DrawItem(QPainter& painter, int row, const QRect& rowRect) override;

private:
    std::vector<bool> m_fetched;
};

}  // namespace vlm::nav

class CAhCardSl : public CProppnew, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1142;
    static constexpr int kCmdExport = 1812, kCmdPrint = 1826, kCmdScope = 1896;

    CAhCardSl(CShare& share, vlm::BookOpening& opening, CAhkTree& tree);

    void OnInitDialog() override;
    // The text of question i, capped as the list shows it.
    std::string OnGetDispInfo(int item, int bufferSize);
    void OnQuestionChanged(bool force = false);
    void OnOK();
    void OnExport();
    void OnPrint();
    void OnListCommand(QWidget* control, int commandId) override;
    void ApplyHorzSplitter(int offset);

    vlm::nav::CVirtualListCtrl* questions() const { return m_pQuestions; }
    CListCtrlEx* answers() const { return m_pAnswers; }
    CustomStatic* countText() const { return m_pCount; }
    vlm::controls::SplitterBar* horzBar() const { return m_pBar1983; }
    int m_nExportResult = 2;
    vlm::nav::OpenPlace m_openPlace;

protected:
    void RelayoutControls() override;
    // A page sized while hidden is laid out again when it shows.
    void showEvent(QShowEvent* event) override;
    void MoveSplitter1983() override;

private:
    void LayOut();
    void Place();
    bool Mirrored() const;
    std::string FirstSelectedQuestion();

    CShare& m_share;
    CAhkTree& m_tree;
    vlm::controls::ListPane *m_pQuestionsPane, *m_pAnswersPane;
    vlm::nav::CVirtualListCtrl* m_pQuestions;
    CListCtrlEx* m_pAnswers;
    CImageButtonWithStyle *m_pExport, *m_pPrint, *m_pScope;
    CustomStatic* m_pCount;
    vlm::controls::SplitterBar* m_pBar1983;
    int m_nLastFocus = -2;
    QRect m_rQuestions, m_rAnswers, m_rBar1983, m_rExport, m_rPrint, m_rCount, m_rScope;
    QSize m_laid;
};
