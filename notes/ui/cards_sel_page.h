#pragma once
// The selected-cards page, second page of the Subject sheet: the cards the
// card filter chose (and those added since) with their subject paths, a
// card's place opened with OK, the frame's next and previous card, the
// filter dialog, and the rows gathered for export or printing.
#include "controls/ui/list_owner.h"
#include "controls/ui/proppnew.h"
#include "notes/ui/card_list_columns.h"

#include <functional>

class CImageButtonWithStyle;
class CListCtrlEx;
class CScope;
class CShare;
class CSubject;
class CustomStatic;
namespace vlm::controls { class ListPane; }
namespace vlm {
struct SettingsValues;
class BookOpening;
}  // namespace vlm

class CCardsSel : public CProppnew, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1149;
    enum ControlId { IdList = 1854, IdCondition = 1896, IdExport = 1812, IdPrint = 1826, IdCount = 1764 };
    enum Column {
        kNumberColumn = vlm::notes::kCardNumberColumn, kKeyColumn = vlm::notes::kCardKeyColumn,
        kTextColumn = vlm::notes::kCardTextColumn, kPathColumn = vlm::notes::kCardPathColumn,
    };

    // settings: the list's sort column and the filter's choice; opening: a
    // card's place opened.
    CCardsSel(CShare& share, vlm::SettingsValues& settings, vlm::BookOpening& opening, CSubject& subjects);

    void OnInitDialog() override;
    // The rows of the selected cards; hide: the list is hidden while it fills.
    // Esc stops with the rows filled so far.
    void FillList(int hide);
    // The row of the card added last.
    void AddLastCard();
    void NextCard();
    void PreviousCard();
    void OnOK();
    // Made the sheet's page: the cards are chosen and listed again when the
    // page comes into sight, not while it is already shown.
    void OnSetActive();
    void OnCondition();
    void OnExport();
    void OnPrint();
    void OnListCommand(QWidget* control, int commandId) override;
    int SortColumn() const;

    CListCtrlEx* list() const { return m_pList; }
    CustomStatic* countText() const { return m_pCount; }
    int m_nExportResult = 0;

    // The filter dialog run over its values; true on OK (tests answer it).
    std::function<bool(CScope& dialog)> m_runScope;
    // The card export and printing over this list: the page export.
    std::function<int(CListCtrlEx& list, bool print)> m_exportCards;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void OpenRow(int row);
    bool m_bActivatedInSight = false;  // activated since the page last went out of sight
    void ShowCount();

    CShare& m_share;
    vlm::SettingsValues& m_settings;
    vlm::BookOpening& m_opening;
    CSubject& m_subjects;
    vlm::controls::ListPane* m_pPane;
    CListCtrlEx* m_pList;
    CImageButtonWithStyle* m_pCondition;
    CImageButtonWithStyle* m_pExport;
    CImageButtonWithStyle* m_pPrint;
    CustomStatic* m_pCount;
};
