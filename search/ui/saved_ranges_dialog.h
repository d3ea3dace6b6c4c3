#pragma once
// The saved search ranges: their names, one to restore, relabelling one
// (F2 or the list's edit command) and deletion of the chosen ones (each
// with its archive; the Delete key or the list's delete command).
#include "controls/ui/dialog_nw.h"
#include "controls/ui/list_owner.h"
#include "search/core/saved_range_store.h"

#include <functional>
#include <optional>
#include <string>

class CImageButtonWithStyle;
class CListCtrlEx;
class CShare;

class CSaveRang : public CDialogNw, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1209;

    CSaveRang(CShare& share, vlm::search::SavedRangeStore& store, vlm::search::SavedRangeIndex& index, QWidget* parent);

    void OnInitDialog() override;
    void OnLoad();
    void OnDeleteChosen();
    void OnEditLabel();
    void OnListCommand(QWidget* control, int commandId) override;
    bool TakeListCommand(QWidget* control, int commandId) override;

    // The entry to load, set by OnLoad.
    std::optional<std::size_t> m_chosen;
    CListCtrlEx* list() const { return m_pList; }
    // The new label F2 asks for; tests replace it.
    std::function<std::optional<std::string>(const std::string& text)> m_askLabel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();

    CShare& m_share;
    vlm::search::SavedRangeStore& m_store;
    vlm::search::SavedRangeIndex& m_index;
    CListCtrlEx* m_pList = nullptr;
    CImageButtonWithStyle* m_pRestore = nullptr;
    CImageButtonWithStyle* m_pClose = nullptr;
    CImageButtonWithStyle* m_pHelp = nullptr;
};
