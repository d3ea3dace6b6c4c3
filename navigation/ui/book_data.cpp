#include "navigation/ui/book_data.h"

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
    layout->addWidget(m_pText, 1);
    auto* buttons = new QHBoxLayout;
    m_pOk = new CImageButtonWithStyle(this, 1);
    m_pHelp = new CImageButtonWithStyle(this, 57670);
    m_pCancel = new CImageButtonWithStyle(this, 2);
    for (auto* b : {m_pOk, m_pHelp, m_pCancel}) {
        b->setMinimumSize(96, 28);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(m_pOk, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_pHelp, &QPushButton::clicked, this, &CBookData::OnHelp);
    connect(m_pCancel, &QPushButton::clicked, this, [this] { reject(); });
    resize(480, 400);
}

void CBookData::OnInitDialog() {
    CDialogNw::OnInitDialog();
    m_pOk->SetText(vlm::kit::uiString(11));
    m_pOk->setImageIndex(0);
    m_pHelp->SetText(vlm::kit::uiString(2));
    m_pHelp->setImageIndex(2);
    m_pCancel->SetText(vlm::kit::uiString(1));
    m_pCancel->setImageIndex(1);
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
