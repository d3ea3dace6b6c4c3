/*
 * Builds and runs "Select volume". The title and author of the first volume sit above a one-column
 * list with one row per volume, and all texts come from the field callback. m_nFirstBook and
 * m_nVolumes must be set before OnInitDialog. OnOK, also reached by a double-click, returns the
 * selected rows in ascending order in m_awChosen.
 */
#include "search/ui/volume_dialog.h"

#include "app/core/ui_string_numbers.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/core/control_services.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

CVol::CVol(BookField field, QWidget* parent)
    : CDialogNw(kTemplateId, parent, false), m_field(std::move(field)) {
    m_nCaptionNumber = 21;
    auto* layout = new QVBoxLayout(this);
    m_pTitle = new CustomStatic(this, 1741);
    m_pAuthor = new CustomStatic(this, 1742);
    for (auto* l : {m_pTitle, m_pAuthor}) {
        l->setMinimumHeight(vlm::controls::textStyleLineHeight(22) + 4);
        layout->addWidget(l);
    }
    m_pList = new CListCtrlEx;
    auto* pane = vlm::controls::ListPane::holding(this, m_pList, this, nullptr);
    pane->setMinimumSize(300, 200);
    layout->addWidget(pane, 1);
    const DialogButtons buttons = AddDialogButtons(layout, HelpButton::Last, {}, {.text = vlm::ui_string::kSelect});
    m_pOk = buttons.ok;
    m_pCancel = buttons.cancel;
    m_pHelp = buttons.help;
    resize(380, 380);
}

void CVol::OnInitDialog() {
    CDialogNw::OnInitDialog();
    // Row r shows field 3 of book first + r. For example, first 40 with three volumes lists books
    // 40, 41 and 42.
    const int first = static_cast<int>(m_nFirstBook);
    m_pTitle->SetText(m_field(first, 1));
    m_pAuthor->SetText(m_field(first, 2));
    m_pTitle->m_nAlignment = 2;
    m_pAuthor->m_nAlignment = 2;

    // The layout is activated first so the pane already has its real width when the column width
    // is taken from it.
    layout()->activate();
    auto* pane = static_cast<vlm::controls::ListPane*>(m_pList->parentWidget());
    m_pList->m_nColumnCount = 1;
    m_pList->m_nOpenCommand = vlm::controls::kCmdOwnerOpen;  // a double-click is OK
    if (m_pList->InitColumns()) {
        // The column spans the pane less 4, and is never narrower than 96.
        m_pList->Column(0).width = std::max(pane->width(), 100) - 4;
        m_pList->Column(0).caption = vlm::controls::uiString(vlm::ui_string::kVolume);
        m_pList->m_aMenuFlags[2] = 1;
        for (int k = 4; k <= 7; ++k) m_pList->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
        pane->setupHeader(1016);
        m_pList->Header()->m_bSortEnable = 0;
    }
    for (int r = 0; r < m_nVolumes; ++r) {
        const int row = m_pList->InsertItem(-1, m_field(first + r, 3));
        m_pList->Rows().At(row).itemData = r;
    }
    if (m_pList->GetItemCount() > 0) {
        m_pList->Rows().SelectOnly(0);
        m_pList->Rows().SetFocus(0);
        m_pList->EnsureVisible(0);
    }
    m_pList->FitColumns(0);
    BuildMnemonics();
}

void CVol::OnOK() {
    m_awChosen.clear();
    // Row r stays volume r: the header never sorts.
    for (const int r : m_pList->Rows().SelectedRows()) m_awChosen.push_back(static_cast<std::uint16_t>(r));
    // An empty selection ends the dialog as cancelled; reject also clears m_awChosen.
    if (m_awChosen.empty()) {
        reject();
        return;
    }
    std::sort(m_awChosen.begin(), m_awChosen.end());
    CDialogNw::accept();
}

void CVol::OnListCommand(QWidget*, int commandId) {
    if (commandId == vlm::controls::kCmdOwnerOpen) OnOK();
}
