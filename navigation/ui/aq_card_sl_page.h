#pragma once
// The beliefs answer-cards page (page 1 of the Aqaed sheet): every source of
// every book node in the beliefs scope as one list of cards, opened with OK,
// stepped through with the frame's F5 and Shift+F5, exported, printed or
// deleted from the list. The tree, its scope and the sources come from the
// beliefs tree page through BeliefsTreeAccess.
#include "controls/ui/list_owner.h"
#include "controls/ui/proppnew.h"
#include "navigation/core/beliefs_cards.h"
#include "navigation/core/tree_scope.h"

#include <functional>

class CShare;
namespace vlm { struct SettingsValues; }
namespace vlm {
class BookOpening;
}  // namespace vlm
class CImageButtonWithStyle;
class CListCtrlEx;
class CustomStatic;
namespace vlm::controls { class ListPane; }

class CAqCardSl : public CProppnew, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1144;
    static constexpr int kCmdExport = 1812, kCmdPrint = 1826, kCmdScope = 1896;
    enum Column { kNumberColumn = 0, kKeyColumn = 1, kTextColumn = 2, kPathColumn = 3 };

    CAqCardSl(CShare& share, vlm::SettingsValues& settings, vlm::BookOpening& opening, vlm::nav::BeliefsTreeAccess& tree);

    void OnInitDialog() override;
    void Fill();
    // Opens a book at a main-text position.
    void OpenSource(int book, int position);
    std::string SubjectPath(int node) const;
    void NextCard();
    void PreviousCard();
    void OnOK();
    // Refills an outdated list when the sheet shows this page.
    void OnSetActive();
    void OnScope();
    void OnExport();
    void OnPrint();
    void ShowCount();
    void OnListCommand(QWidget* control, int commandId) override;
    // The list's sort column (the frame keeps it when the sheet goes).
    int SortColumn() const;

    CListCtrlEx* cards() const { return m_pList; }
    CustomStatic* countText() const { return m_pCount; }
    int m_nExportResult = 2;

    // The card filter dialog: true on OK with the chosen scope.
    std::function<bool(vlm::nav::TreeScope& scope)> m_chooseScope;
    // Where a card opens (the book window at the position).
    std::function<void(int book, int position)> m_openSource;

protected:
    void showEvent(QShowEvent* event) override;

private:
    CShare& m_share;
    vlm::SettingsValues& m_settings;
    vlm::nav::BeliefsTreeAccess& m_tree;
    vlm::controls::ListPane* m_pPane;
    CListCtrlEx* m_pList;
    CImageButtonWithStyle *m_pScope, *m_pExport, *m_pPrint;
    CustomStatic* m_pCount;
};

namespace vlm::nav {
// A UI string with up to two "%d" filled in (the data's text is never a format).
std::string FillNumbers(const std::string& text, int first, int second);
}  // namespace vlm::nav
