#pragma once
// The beliefs page of the Range sheet: the beliefs tree, whose selected
// subjects that stand for books add those books to the search range.
#include "controls/ui/list_owner.h"
#include "controls/ui/proppnew.h"
#include "search/ui/range_page_links.h"

#include <functional>
#include <vector>

class CTreeBox;
class CShare;
namespace vlm { class LibraryData; }
namespace vlm {
class UserFiles;
}  // namespace vlm
namespace vlm::controls { class ListPane; }

class CAqRange : public CProppnew, public vlm::controls::ListOwner, public vlm::search::BeliefsRangeLink {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1145;

    // loadTree: the beliefs tree page's InitTree over this page's list.
    CAqRange(CShare& share, vlm::LibraryData& library, vlm::UserFiles& files, std::function<int(CTreeBox&)> loadTree);

    void OnInitDialog() override;
    void OnTreeItemChanged();

    // BeliefsRangeLink
    std::vector<vlm::search::RangePageEntry> GetSelection() override;
    int SelectedCount() const override;
    void RemoveEntry(int i) override;
    vlm::TreeState ArchiveState() const override;
    bool ApplyArchiveState(const vlm::TreeState& state) override;

    // The tree state into entry 86 (when the Range sheet goes).
    void SaveState();
    CTreeBox* tree() const { return m_pTree; }
    std::vector<int> m_adwSelection;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CShare& m_share;
    vlm::LibraryData& m_library;
    vlm::UserFiles& m_files;
    std::function<int(CTreeBox&)> m_loadTree;
    vlm::controls::ListPane* m_pPane;
    CTreeBox* m_pTree;
    int m_nLastRow = 0;
};
