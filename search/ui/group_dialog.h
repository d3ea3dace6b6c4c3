#pragma once
// "Select group": the book groups whose books the book pages show (book
// mode) or whose books the range books page selects (range mode), and, in
// book mode, whether the volumes of a multi-volume work are listed one by one.
#include "controls/ui/dialog_nw.h"
#include "controls/ui/list_owner.h"

#include <cstdint>
#include <string>
#include <vector>

class CCustomRadio;
class CImageButtonWithStyle;
class CListCtrlEx;
class CSimpview;

namespace vlm::search {

// The application fields the dialog reads and writes.
struct GroupChoice {
    std::vector<std::string>* names = nullptr;          // g_astrGroupNames
    std::vector<std::uint8_t>* bookGroups = nullptr;    // g_abBookGroups
    std::vector<std::uint8_t>* rangeGroups = nullptr;   // g_abRangeGroups
    std::int32_t* eachVolume = nullptr;                 // g_bEachVolume
};

}  // namespace vlm::search

class CGroup : public CDialogNw, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1165;
    enum { kTickColumn = 2 };

    CGroup(const vlm::search::GroupChoice& choice, QWidget* parent = nullptr);

    void OnInitDialog() override;
    // Stores the ticks; false (message 83, the dialog stays) when book mode
    // has nothing ticked. The stored choice is changed only when it is
    // accepted, so a refused OK followed by Cancel keeps the groups shown.
    bool OnOK();
    void OnGroupVolumes();
    void OnEachVolume();
    void accept() override;

    bool m_bBookMode = true;
    CListCtrlEx* list() const { return m_pList; }
    CCustomRadio* radio(int id) const;

private:
    vlm::search::GroupChoice m_choice;
    CCustomRadio* m_pGroupVolumes;
    CCustomRadio* m_pEachVolume;
    CImageButtonWithStyle* m_pOk;
    CImageButtonWithStyle* m_pHelp;
    CImageButtonWithStyle* m_pCancel;
    CListCtrlEx* m_pList;
    CSimpview* m_pHint;
};
