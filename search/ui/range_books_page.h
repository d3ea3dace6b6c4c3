#pragma once
// Page 0 of the Range sheet: every book that belongs to a group, one row
// each, with check columns for its commentary (column 0) and footnotes
// (column 1); the selected rows are the books searched. The selection is
// kept as row indices under the list's sort column.
#include "controls/ui/list_owner.h"
#include "controls/ui/proppnew.h"
#include "search/core/range_building.h"
#include "search/ui/range_page_owners.h"

#include <functional>
#include <vector>

class CImageButtonWithStyle;
class CListCtrlEx;
class CSimpview;
class CustomStatic;
namespace vlm::controls { class ListPane; }

class CRange1 : public CProppnew, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1177;
    static constexpr int kCmdGroupSelect = 1904;
    static constexpr int kBookColumn = 5;

    // The selection restored at initialisation: rows under the sort column;
    // selectAll (a first start without a saved range) selects every row.
    struct Seed {
        std::uint32_t sortColumn = kBookColumn;
        std::vector<vlm::search::RangeBook> rows;
        bool selectAll = false;
    };
    CRange1(vlm::search::RangePageOwners owners, Seed seed);

    void OnInitDialog() override;
    // Copies the list's selection into the members.
    void CollectSelection();
    // Re-applies the members to the list; false, with nothing selected, when
    // a row index does not fit the list.
    bool ApplySelection();
    void OnItemChanged();
    void OnGroupSelect();
    void OnListCommand(QWidget* control, int commandId) override;
    void OnListColumnChanged(QWidget* control, int column) override;

    // The group dialog in range mode (writes the range groups); true on OK.
    std::function<bool()> m_chooseGroups;

    // The members of the last collection (or the seed).
    int m_nSelected = 0;
    int m_nSortColumn = kBookColumn;
    std::vector<vlm::search::RangeBook> m_selection;
    // The chosen books of the last collection, in selection order.
    std::vector<vlm::search::ChosenRangeBook> ChosenBooks() const;
    // Deselects selection entry i and drops it from the members.
    void RemoveEntry(int i);

    CListCtrlEx* list() const { return m_pList; }
    CustomStatic* countLabel() const { return m_pCount; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();
    void ShowCount();

    vlm::search::RangePageOwners m_owners;
    Seed m_seed;
    vlm::controls::ListPane* m_pPane;
    CListCtrlEx* m_pList;
    CustomStatic* m_pCount;
    CImageButtonWithStyle* m_pGroupButton;
    CSimpview* m_pHint;
};
