#pragma once
// The card page of the Range sheet in its place: the subject tree and the
// card list of the notes, empty until the notes come; it selects nothing.
#include "controls/ui/proppnew.h"
#include "search/ui/range_page_links.h"

class CListCtrlEx;
class CTreeBox;
class Cvlm1App;
class ListPane;

class CCardRang : public CProppnew, public CardRangeLink {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1181;

    explicit CCardRang(Cvlm1App& app);
    void OnInitDialog() override;

    std::vector<RangePageEntry> GetSelection() override { return {}; }
    int SelectedCount() const override { return 0; }
    void RemoveEntry(int) override {}
    std::uint32_t SortColumn() const override { return m_nSortColumn; }
    void SetSortColumn(std::uint32_t column) override { m_nSortColumn = column; }
    void ClearSelection() override {}

private:
    Cvlm1App& m_app;
    ListPane* m_pTreePane;
    ListPane* m_pCardsPane;
    CTreeBox* m_pTree;
    CListCtrlEx* m_pCards;
    std::uint32_t m_nSortColumn = 0;
};
