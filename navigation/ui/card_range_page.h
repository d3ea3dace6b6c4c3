#pragma once
// The card page of the Range sheet: every card of the subject tree with its
// subject path; the chosen cards become ranges of the search, each the
// card's selection in its book's part.
#include "app/core/tree_node.h"
#include "controls/ui/proppnew.h"
#include "notes/ui/card_list_columns.h"
#include "search/ui/range_page_links.h"

#include <cstdint>
#include <vector>

class CListCtrlEx;
class CShare;
namespace vlm {
class LibraryData;
struct SettingsValues;
}
class CustomStatic;
namespace vlm::controls { class ListPane; }

class CCardRang : public CProppnew, public vlm::search::CardRangeLink {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1150;
    enum ControlId { IdList = 1854, IdCount = 5004 };
    enum Column {
        kNumberColumn = vlm::notes::kCardNumberColumn, kKeyColumn = vlm::notes::kCardKeyColumn,
        kTextColumn = vlm::notes::kCardTextColumn, kPathColumn = vlm::notes::kCardPathColumn,
    };

    // nodes: the subject tree's nodes; none without a subject tree.
    CCardRang(CShare& share, vlm::LibraryData& library, vlm::SettingsValues& settings, const std::vector<_Memhold>* nodes);
    void OnInitDialog() override;

    // One row per card, in tree order.
    void FillList();
    // The chosen rows are selected again (after the list is sorted by the kept column).
    void ShowSelection();
    // The selected rows as they stand, top to bottom.
    std::vector<int> SelectedRows() const;

    // One entry per chosen card: kind the subject path, text the card's
    // text, unit its book's part, start and end its selection.
    std::vector<vlm::search::RangePageEntry> GetSelection() override;
    int SelectedCount() const override;
    void RemoveEntry(int i) override;
    std::uint32_t SortColumn() const override;
    void SetSortColumn(std::uint32_t column) override;
    void ClearSelection() override;

    CListCtrlEx* list() const { return m_pList; }
    CustomStatic* countText() const { return m_pCount; }
    void ShowCount();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CShare& m_share;
    vlm::LibraryData& m_library;
    vlm::SettingsValues& m_settings;
    const std::vector<_Memhold>* m_pNodes;
    vlm::controls::ListPane* m_pPane;
    CListCtrlEx* m_pList;
    CustomStatic* m_pCount;
    std::vector<int> m_aSelRows;
    std::uint32_t m_nSortColumn = 0;
};
