/*
 * Shows the book groups as a tickable list and stores the ticks in the book or range group flags,
 * chosen by m_bBookMode, which must be set before OnInitDialog runs. OnInitDialog fills one row
 * per group name with its 1-based number and, in book mode only, the earlier ticks, so range mode
 * starts with nothing ticked. The two volume radios work only in book mode. OnOK copies the ticks
 * when allowed, and accept closes the dialog only then.
 */
#include "search/ui/group_dialog.h"

#include "app/core/message_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/simpview.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The hint gets room for three UI text lines plus 12 pixels.
constexpr int kHintLines = 3;

}  // namespace

CGroup::CGroup(const vlm::search::GroupChoice& choice, QWidget* parent)
    : CDialogNw(kTemplateId, parent, false), m_choice(choice) {
    m_nCaptionNumber = 6;
    auto* layout = new QVBoxLayout(this);
    m_pHint = new CSimpview(this);
    m_pHint->setProperty("controlId", 1820);
    m_pHint->setFixedHeight(vlm::controls::textStyleLineHeight(22) * kHintLines + 12);
    layout->addWidget(m_pHint);
    m_pList = new CListCtrlEx;
    auto* pane = vlm::controls::ListPane::holding(this, m_pList, this, nullptr);
    pane->setMinimumSize(380, 220);
    layout->addWidget(pane, 1);
    auto* radios = new QHBoxLayout;
    m_pGroupVolumes = new CCustomRadio(this, 1852);
    m_pEachVolume = new CCustomRadio(this, 1853);
    radios->addWidget(m_pGroupVolumes);
    radios->addWidget(m_pEachVolume);
    layout->addLayout(radios);
    const DialogButtons buttons = AddDialogButtons(layout);
    m_pOk = buttons.ok;
    m_pCancel = buttons.cancel;
    m_pHelp = buttons.help;
    connect(m_pGroupVolumes, &QRadioButton::clicked, this, &CGroup::OnGroupVolumes);
    connect(m_pEachVolume, &QRadioButton::clicked, this, &CGroup::OnEachVolume);
    resize(460, 440);
}

CCustomRadio* CGroup::radio(int id) const { return id == 1852 ? m_pGroupVolumes : m_pEachVolume; }

void CGroup::OnInitDialog() {
    CDialogNw::OnInitDialog();
    m_pGroupVolumes->SetText(vlm::controls::uiString(vlm::ui_string::kGroupVolumesOfWork));
    m_pEachVolume->SetText(vlm::controls::uiString(vlm::ui_string::kEachVolumeABook));

    // The text is laid out over the control's final width.
    layout()->activate();
    m_pHint->ApplyUiLanguage();
    m_pHint->m_strText = vlm::controls::uiString(m_bBookMode ? vlm::ui_string::kTickShownGroups : vlm::ui_string::kTickRangeGroups);
    m_pHint->UpdateText();

    auto* pane = static_cast<vlm::controls::ListPane*>(m_pList->parentWidget());
    // Widths are at least 140 in total: with a 460-pixel pane the unit is 65, so the group, number
    // and tick columns get 330, 65 and 65.
    const int w = std::max(pane->width(), 140);
    m_pList->m_nColumnCount = 3;
    m_pList->m_nFirstColumn = 0;
    if (m_pList->InitColumns()) {
        const int unit = w / 7;
        const int widths[3] = {w - 2 * unit, unit, unit};
        const int captions[3] = {vlm::ui_string::kGroup, vlm::ui_string::kNumber, vlm::ui_string::kChosen};
        for (int c = 0; c < 3; ++c) {
            m_pList->Column(c).width = widths[c];
            m_pList->Column(c).caption = vlm::controls::uiString(captions[c]);
        }
        m_pList->Column(kTickColumn).kind = vlm::controls::kColCheck;
        for (int k = 3; k <= 7; ++k) m_pList->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
        pane->setupHeader(1016);
        // Row i stays group i + 1: clicks on the header never sort.
        m_pList->Header()->m_bSortEnable = 0;
    }
    // names, eachVolume and, in book mode, bookGroups are dereferenced without checks, so the
    // caller must supply them.
    const auto& names = *m_choice.names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int r = m_pList->InsertItem(-1, names[i]);
        m_pList->SetItemText(r, 1, std::to_string(i + 1));
        // A group beyond the end of bookGroups starts unticked; in range mode every row starts
        // unticked whatever rangeGroups holds.
        const bool ticked = m_bBookMode && i < m_choice.bookGroups->size() && (*m_choice.bookGroups)[i] != 0;
        m_pList->SetItemText(r, kTickColumn, ticked ? "1" : "0");
    }
    // Any stored value other than 1 shows as grouped volumes.
    const bool each = *m_choice.eachVolume == 1;
    m_pEachVolume->setChecked(each);
    m_pGroupVolumes->setChecked(!each);
    // In range mode the radios stay visible but cannot be changed.
    m_pGroupVolumes->setEnabled(m_bBookMode != 0);
    m_pEachVolume->setEnabled(m_bBookMode != 0);
    if (m_pList->GetItemCount() > 0) {
        m_pList->Rows().SetFocus(0);
        m_pList->EnsureVisible(0);
    }
    BuildMnemonics();
}

// Both radios write through the eachVolume pointer as soon as they are clicked, not in OnOK, so
// the volume choice stands even if the dialog is then cancelled.
void CGroup::OnGroupVolumes() {
    m_pGroupVolumes->setChecked(true);
    m_pEachVolume->setChecked(false);
    *m_choice.eachVolume = 0;
}

void CGroup::OnEachVolume() {
    m_pEachVolume->setChecked(true);
    m_pGroupVolumes->setChecked(false);
    *m_choice.eachVolume = 1;
}

bool CGroup::OnOK() {
    const int rows = m_pList->GetItemCount();
    // A tick is a cell starting with '1'; empty or other cells count as unticked.
    std::vector<std::uint8_t> ticks(static_cast<std::size_t>(rows), 0);
    bool any = false;
    for (int i = 0; i < rows; ++i) {
        const std::string& cell = m_pList->GetItemText(i, kTickColumn);
        ticks[static_cast<std::size_t>(i)] = !cell.empty() && cell[0] == '1';
        any = any || ticks[static_cast<std::size_t>(i)];
    }
    // Only book mode needs a tick; in range mode an all-unticked list is stored, clearing every
    // listed range group.
    if (m_bBookMode && !any) {
        vlm::controls::askMessage(vlm::message::kSelectRowsToDelete);
        return false;
    }
    std::vector<std::uint8_t>& target = m_bBookMode ? *m_choice.bookGroups : *m_choice.rangeGroups;
    // The target grows to the row count but never shrinks: with 5 stored flags and 3 rows, flags 0
    // to 2 are overwritten and flags 3 and 4 keep their values.
    if (target.size() < ticks.size()) target.resize(ticks.size(), 0);
    std::copy(ticks.begin(), ticks.end(), target.begin());
    return true;
}

void CGroup::accept() {
    // A refused OnOK keeps the dialog open with its ticks as they are.
    if (OnOK()) CDialogNw::accept();
}
