#pragma once
// The saved search ranges: their names, one to load, and deletion of the
// chosen ones (each with its archive).
#include "controls/ui/dialog_nw.h"
#include "controls/ui/list_owner.h"
#include "search/core/saved_range_store.h"

#include <optional>

class CImageButtonWithStyle;
class CListCtrlEx;
class Cvlm1App;

class CSaveRang : public CDialogNw, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1183;

    CSaveRang(Cvlm1App& app, vlm::search::SavedRangeStore& store, vlm::search::SavedRangeIndex& index, QWidget* parent);

    void OnInitDialog() override;
    void OnLoad();
    void OnDeleteChosen();
    void OnListCommand(QWidget* control, int commandId) override;

    // The entry to load, set by OnLoad.
    std::optional<std::size_t> m_chosen;
    CListCtrlEx* list() const { return m_pList; }

private:
    void Fill();

    Cvlm1App& m_app;
    vlm::search::SavedRangeStore& m_store;
    vlm::search::SavedRangeIndex& m_index;
    CListCtrlEx* m_pList;
    CImageButtonWithStyle* m_pLoad;
    CImageButtonWithStyle* m_pDelete;
    CImageButtonWithStyle* m_pCancel;
};
