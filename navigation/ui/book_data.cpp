#include "navigation/ui/book_data.h"

#include "app/core/ui_string_numbers.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/core/control_services.h"
#include "controls/ui/simpview.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

CBookData::CBookData(Describe describe, QWidget* parent)
    : CDialogNw(kTemplateId, parent, false), m_describe(std::move(describe)) {
    m_nCaptionNumber = 1;
    auto* layout = new QVBoxLayout(this);
    m_pText = new CSimpview(this);
    m_pText->setProperty("controlId", 1820);
    m_pText->setMinimumSize(440, 300);
    // A personal book's identity names the file it was made from.
    m_pText->m_bFramedPathsLeftToRight = true;
    layout->addWidget(m_pText, 1);
    const DialogButtons buttons = AddDialogButtons(layout, HelpButton::Middle, {}, {.text = vlm::ui_string::kClose});
    m_pOk = buttons.ok;
    m_pCancel = buttons.cancel;
    m_pHelp = buttons.help;
    resize(480, 400);
}

void CBookData::OnInitDialog() {
    CDialogNw::OnInitDialog();
    for (int flag : {2, 3, 4, 10}) m_pText->m_aMenuFlags[static_cast<std::size_t>(flag)] = 1;
    m_pText->ApplyUiLanguage();
    BuildMnemonics();
}

void CBookData::ShowText() {
    if (!m_bTextGiven) m_strText = m_describe ? m_describe(m_nBook) : std::string();
    if (m_strText.size() > kTextLimit) m_strText.resize(kTextLimit);
    // The text is laid out over the control's final width.
    if (layout()) layout()->activate();
    m_pText->m_strText = m_strText;
    m_pText->UpdateText();
}

int CBookData::exec() {
    // One object shows several books in turn: the text is built for each run.
    ensureInitialised();
    ShowText();
    return CDialogNw::exec();
}
