/*
 * The card filter dialog keeps its choice in m_nMode (0 all, 1 selected, 2 activated) and
 * m_bWithChild. Each click handler changes one of these values and calls ShowMode, which sets all
 * four controls from them, so the controls carry no state of their own. The caller fills both
 * values before running the dialog and reads them back after OK.
 */
#include "notes/ui/scope_dialog.h"

#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/simpview.h"

#include <QVBoxLayout>

namespace {


}  // namespace

CScope::CScope(QWidget* parent) : CDialogNw(kTemplateId, parent, false) {
    setObjectName("CScope");
    m_nCaptionNumber = 12;
    auto* layout = new QVBoxLayout(this);
    m_pStatic = new CustomStatic(this, IdStatic);
    m_pStatic->setMinimumHeight(22);
    m_pAll = new CCustomRadio(this, IdAll);
    m_pSelected = new CCustomRadio(this, IdSelected);
    m_pActivated = new CCustomRadio(this, IdActivated);
    m_pWithChild = new CCustomCheck(this, IdWithChild);
    m_pInfo = new CSimpview(this);
    m_pInfo->setProperty("controlId", int(IdInfo));
    m_pInfo->setFocusPolicy(Qt::NoFocus);
    m_pInfo->setMinimumHeight(70);
    layout->addWidget(m_pStatic);
    // The radios and the check stack in mode order below the caption, and the explanation takes
    // the spare height.
    for (QWidget* w : {static_cast<QWidget*>(m_pAll), static_cast<QWidget*>(m_pSelected),
                       static_cast<QWidget*>(m_pActivated), static_cast<QWidget*>(m_pWithChild)})
        layout->addWidget(w);
    layout->addWidget(m_pInfo, 1);
    AddDialogButtons(layout, HelpButton::Last);
    connect(m_pAll, &QRadioButton::clicked, this, &CScope::OnAll);
    connect(m_pSelected, &QRadioButton::clicked, this, &CScope::OnSelected);
    connect(m_pActivated, &QRadioButton::clicked, this, &CScope::OnActivated);
    connect(m_pWithChild, &QCheckBox::clicked, this, &CScope::OnWithChild);
    resize(360, 300);
}

void CScope::OnInitDialog() {
    CDialogNw::OnInitDialog();
    setProperty("helpId", kTemplateId);
    m_pStatic->SetText(vlm::controls::uiString(vlm::ui_string::kCardsToList));
    m_pAll->SetText(vlm::controls::uiString(vlm::ui_string::kAll));
    m_pSelected->SetText(vlm::controls::uiString(vlm::ui_string::kSelected));
    m_pActivated->SetText(vlm::controls::uiString(vlm::ui_string::kActivated));
    m_pWithChild->SetText(vlm::controls::uiString(vlm::ui_string::kWithChild));
    m_pInfo->m_bCaretAllowed = 0;
    m_pInfo->ApplyUiLanguage();
    // The explanation is stored as the view's text, and UpdateText then shows it.
    m_pInfo->m_strText = vlm::controls::uiString(vlm::ui_string::kCardScopeExplanation);
    m_pInfo->UpdateText();
    // Shows the values the caller set before the run; with the default mode of -1, no radio is
    // checked.
    ShowMode();
    if (mnemonics().empty()) BuildMnemonics();
}

void CScope::ShowMode() {
    // Exactly one radio is checked for modes 0 to 2.
    m_pAll->SetCheckState(m_nMode == 0 ? 1 : 0);
    m_pSelected->SetCheckState(m_nMode == 1 ? 1 : 0);
    m_pActivated->SetCheckState(m_nMode == 2 ? 1 : 0);
    m_pWithChild->SetCheckState(m_bWithChild ? 1 : 0);
    // The with-children check is enabled only for modes 1 and 2; in mode 0 it keeps its value but
    // cannot be changed.
    m_pWithChild->setEnabled(m_nMode != 0);
}

void CScope::OnAll() {
    m_nMode = 0;
    ShowMode();
}

void CScope::OnSelected() {
    m_nMode = 1;
    ShowMode();
}

void CScope::OnActivated() {
    m_nMode = 2;
    ShowMode();
}

void CScope::OnWithChild() {
    // Toggled from the stored value rather than the control's state, then shown again from it.
    m_bWithChild = m_bWithChild ? 0 : 1;
    ShowMode();
}
