/*
 * Builds the comment dialog's controls in the constructor (a title, an editable text control and
 * the standard buttons) and fills them in OnInitDialog. OnInitDialog reads m_bEdit and m_strText,
 * so both must be set before the dialog initialises. Text reads the text back from the control.
 */
#include "navigation/ui/add_comm.h"

#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/simpview.h"

#include <QVBoxLayout>

CAddComm::CAddComm(QWidget* parent) : CDialogNw(kTemplateId, parent, false) {
    setObjectName("CAddComm");
    m_nCaptionNumber = 39;
    auto* layout = new QVBoxLayout(this);
    m_pTitle = new CustomStatic(this, 1935);
    layout->addWidget(m_pTitle);
    m_pText = new CSimpview(this);
    m_pText->setProperty("controlId", 1820);
    m_pText->setMinimumSize(420, 180);
    layout->addWidget(m_pText, 1);
    const DialogButtons buttons = AddDialogButtons(layout, HelpButton::Last);
    m_pOk = buttons.ok;
    m_pCancel = buttons.cancel;
    m_pHelp = buttons.help;
}

void CAddComm::OnInitDialog() {
    // The edit caption replaces 39 before CDialogNw::OnInitDialog runs.
    if (m_bEdit) m_nCaptionNumber = 17;
    CDialogNw::OnInitDialog();
    setProperty("helpId", kTemplateId);
    m_pTitle->SetText(vlm::controls::uiString(vlm::ui_string::kCommentText));
    // Alignment 0 in the English interface, 2 otherwise.
    m_pTitle->m_nAlignment = vlm::controls::englishInterface() ? 0 : 2;
    m_pText->m_bEditable = 1;
    for (int k : {2, 3, 9, 10, 11}) m_pText->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    m_pText->ApplyUiLanguage();
    // The control gets a copy of m_strText at this point, so later changes to m_strText are not
    // shown.
    m_pText->m_strText = m_strText;
    m_pText->UpdateText();
    BuildMnemonics();
    m_pText->setFocus();
}

std::string CAddComm::Text() const {
    std::string text;
    m_pText->GetText(text);
    return text;
}
