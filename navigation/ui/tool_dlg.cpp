/*
 * Lays out and runs the tool-bar dialog: nine bar check boxes in a two-column grid, a tool-tip
 * check box and an icon-size combo box, above the standard dialog buttons. OnInitDialog sets the
 * controls from m_abBars, m_bToolTips and m_nIconSize. Each click handler writes its control's new
 * state straight back into those members, so once the dialog closes they hold the user's choices.
 */
#include "navigation/ui/tool_dlg.h"

#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/color_combo_box.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Captions of the bar check boxes, in bar order.
constexpr std::array<int, 9> kBarCaptions{vlm::ui_string::kStudyBar,   vlm::ui_string::kSearchBar,
                                          vlm::ui_string::kCardBar,    vlm::ui_string::kScientificToolsBar,
                                          vlm::ui_string::kWindowBar,  vlm::ui_string::kOptionsBar,
                                          vlm::ui_string::kHelpBar,    vlm::ui_string::kMyLibraryBar,
                                          vlm::ui_string::kPicturesBar};
constexpr int kBarsLabel = 1941, kSizeLabel = 5001;

}  // namespace

CToolDlg::CToolDlg(QWidget* parent) : CDialogNw(kTemplateId, parent, false) {
    m_nCaptionNumber = 16;
    auto* layout = new QVBoxLayout(this);
    m_pBarsLabel = new CustomStatic(this, kBarsLabel);
    layout->addWidget(m_pBarsLabel);
    auto* grid = new QGridLayout;
    // Row i % 5 and column i / 5 put bars 0–4 down the first column and bars 5–8 down the second;
    // bar 7, for example, lands in row 2, column 1.
    for (std::size_t i = 0; i < m_barChecks.size(); ++i) {
        m_barChecks[i] = new CCustomCheck(this, kBarChecks[i]);
        grid->addWidget(m_barChecks[i], static_cast<int>(i % 5), static_cast<int>(i / 5));
        // The index is captured by value, so each box reports its own position in m_abBars,
        // kBarChecks and kBarCaptions.
        connect(m_barChecks[i], &QCheckBox::clicked, this, [this, i] { OnBarCheck(static_cast<int>(i)); });
    }
    layout->addLayout(grid);
    m_pToolTips = new CCustomCheck(this, kToolTipsCheck);
    connect(m_pToolTips, &QCheckBox::clicked, this, &CToolDlg::OnToolTips);
    layout->addWidget(m_pToolTips);
    auto* size = new QHBoxLayout;
    m_pSizeLabel = new CustomStatic(this, kSizeLabel);
    m_pIconSize = new CColorComboBox(this, kIconSizeCombo);
    connect(m_pIconSize, &QComboBox::activated, this, &CToolDlg::OnIconSize);
    size->addWidget(m_pSizeLabel, 1);
    size->addWidget(m_pIconSize);
    layout->addLayout(size);
    const DialogButtons buttons = AddDialogButtons(layout, HelpButton::Middle);
    m_pOk = buttons.ok;
    m_pCancel = buttons.cancel;
    m_pHelp = buttons.help;
}

void CToolDlg::OnInitDialog() {
    CDialogNw::OnInitDialog();
    m_pBarsLabel->SetText(vlm::controls::uiString(vlm::ui_string::kShowTheseToolBars));
    const int alignment = vlm::controls::englishInterface() ? 0 : 2;
    m_pBarsLabel->m_nAlignment = alignment;
    for (std::size_t i = 0; i < m_barChecks.size(); ++i) {
        m_barChecks[i]->SetText(vlm::controls::uiString(kBarCaptions[i]));
        // Any nonzero entry counts as shown, but the box itself only ever gets 0 or 1.
        m_barChecks[i]->SetCheckState(m_abBars[i] != 0 ? 1 : 0);
    }
    m_pToolTips->SetText(vlm::controls::uiString(vlm::ui_string::kShowToolTips));
    m_pToolTips->SetCheckState(m_bToolTips != 0 ? 1 : 0);
    m_pIconSize->clear();
    for (const char* size : {"16x16", "24x24", "32x32", "48x48"}) m_pIconSize->addCodeItem(size);
    m_pSizeLabel->SetText(vlm::controls::uiString(vlm::ui_string::kIconSize));
    m_pSizeLabel->m_nAlignment = 2;
    // A stored size outside the four entries 0–3 leaves the combo with no current item instead of
    // passing an out-of-range index.
    m_pIconSize->setCurrentIndex(m_nIconSize >= 0 && m_nIconSize <= 3 ? m_nIconSize : -1);
    BuildMnemonics();
}

void CToolDlg::OnBarCheck(int bar) {
    auto& shown = m_abBars[static_cast<std::size_t>(bar)];
    // The stored flag is flipped and then pushed into the box, so the member decides what the box
    // shows.
    shown = shown != 0 ? 0 : 1;
    barCheck(bar)->SetCheckState(shown);
    // The tool-tip box stays enabled only while at least one bar is shown; with all nine cleared
    // it is greyed out.
    EnableToolTipsCheck();
}

void CToolDlg::EnableToolTipsCheck() {
    bool any = false;
    for (const int shown : m_abBars) any |= shown != 0;
    m_pToolTips->setEnabled(any);
}

void CToolDlg::OnToolTips() {
    // The same flip-and-mirror pattern as the bar boxes.
    m_bToolTips = m_bToolTips != 0 ? 0 : 1;
    m_pToolTips->SetCheckState(m_bToolTips);
}

void CToolDlg::OnIconSize() { m_nIconSize = m_pIconSize->currentIndex(); }
