#pragma once
// The last page of the Range sheet: one summary row per range entry (named
// ranges, the books page's books, the beliefs page's subjects, the card
// page's cards), the unit and interval of each, and the saving and loading
// of the whole selection as a named range archive.
#include "controls/core/list_rows.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/proppnew.h"
#include "search/core/range_building.h"
#include "search/core/saved_range_store.h"
#include "search/ui/range_page_links.h"
#include "search/ui/range_page_owners.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CImageButtonWithStyle;
class CListCtrlEx;
class CRange1;
class CustomStatic;
namespace vlm::controls { class ListPane; }

class CSelsrch : public CProppnew, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1182;
    static constexpr int kCmdSave = 1864, kCmdSavedScopes = 1934;

    // named: the application's named ranges (names, units, starts, ends).
    CSelsrch(vlm::search::RangePageOwners owners, std::vector<vlm::search::RangeOther> named,
             std::size_t searchRangeCount);

    void SetPages(CRange1* books, vlm::search::BeliefsRangeLink* beliefs, vlm::search::CardRangeLink* cards);

    void OnInitDialog() override;
    // Rebuilds the rows from the other pages (no list change).
    void RefreshRange();
    // Page activation: refreshes and refills the summary list.
    void OnSetActive();
    // Everything the sheet selects, for the frame's search range.
    vlm::search::RangeSelection Selection() const;

    // Button 1864: asks a name and saves the range; true when saved.
    bool SaveRange();
    // Restores the sheet from a range archive; false (message shown, nothing
    // changed) when its rows no longer fit the pages.
    bool LoadRange(const vlm::search::RangeArchive& archive);
    // Button 1934: the saved ranges, to load or delete.
    void OnSavedScopes();
    void OnRowsRemoved(const std::vector<vlm::controls::RemovedRow>& rows);

    // The name dialog (caption 20, prompt UI string 433): the name, or
    // nothing on Cancel. Tests answer it.
    std::function<std::optional<std::string>(const std::string& defaultName)> m_askName;
    // The saved-ranges dialog: the entry chosen to load, or nothing. Tests answer it.
    std::function<std::optional<std::size_t>(vlm::search::SavedRangeStore& store, vlm::search::SavedRangeIndex& index)>
        m_chooseSaved;

    struct Row {
        std::string kind, text;
        std::uint32_t unit = 0, start = 0, end = 0;
    };
    const std::vector<Row>& rows() const { return m_rows; }
    int m_nNamed = 0;
    CListCtrlEx* list() const { return m_pList; }
    vlm::search::SavedRangeStore& store() { return m_store; }

private:
    void ShowCount();
    void DeleteRow(int row);
    // The archive of the sheet's current selection.
    vlm::search::RangeArchive MakeArchive();

    vlm::search::RangePageOwners m_owners;
    std::vector<vlm::search::RangeOther> m_named;
    std::vector<Row> m_rows;
    std::size_t m_nSearchRangeCount;
    std::vector<vlm::search::RangeOther> m_beliefs, m_cards;
    CRange1* m_pBooks = nullptr;
    vlm::search::BeliefsRangeLink* m_pBeliefs = nullptr;
    vlm::search::CardRangeLink* m_pCards = nullptr;
    vlm::search::SavedRangeStore m_store;
    vlm::controls::ListPane* m_pPane;
    CListCtrlEx* m_pList;
    CustomStatic* m_pCount;
    CImageButtonWithStyle* m_pSave;
    CImageButtonWithStyle* m_pSaved;
};
