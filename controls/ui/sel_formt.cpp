/*
 * Builds the export format dialog: two radio buttons for text and HTML above a row of OK, Cancel
 * and Help buttons, all sized and placed by hand in OnInitDialog. OnText and OnHtml keep m_bHtml
 * and the two check states in step. OnInitDialog reads m_bHtml from the stored export type, and
 * only OnButtonOk writes it back, so Cancel leaves the setting unchanged. OnInitDialog depends on
 * the "uiString" properties that the constructor sets.
 */
#include "controls/ui/sel_formt.h"

#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/core/control_services.h"

#include <tuple>

namespace {

constexpr int kWidth = 330, kHeight = 120;
constexpr int kMargin = 10;
constexpr int kButtonWidth = 96, kButtonHeight = 26;

}  // namespace

CSelFormt::CSelFormt(QWidget* parent) : CDialogNw(kTemplateId, parent, false) {
    setObjectName("CSelFormt");
    m_nCaptionNumber = 30;
    m_pText = new CCustomRadio(this, IdText);
    m_pHtml = new CCustomRadio(this, IdHtml);
    m_pOk = new CImageButtonWithStyle(this, IdOk);
    auto* cancel = new CImageButtonWithStyle(this, IdCancel);
    auto* help = new CImageButtonWithStyle(this, IdHelp);
    m_pOk->setDefault(true);
    // Each tuple is a button, its image index and its UI string number. The number is stored as
    // the "uiString" property so OnInitDialog can look up the label later.
    for (auto [button, image, text] : {std::tuple{m_pOk, 0, 0}, std::tuple{cancel, 1, 1}, std::tuple{help, 2, 2}}) {
        button->setImageIndex(image);
        button->setProperty("uiString", text);
    }
    connect(m_pText, &QRadioButton::clicked, this, &CSelFormt::OnText);
    connect(m_pHtml, &QRadioButton::clicked, this, &CSelFormt::OnHtml);
    connect(m_pOk, &QPushButton::clicked, this, &CSelFormt::OnButtonOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &CDialogNw::OnHelp);
}

void CSelFormt::OnInitDialog() {
    CDialogNw::OnInitDialog();
    setFixedSize(kWidth, kHeight);
    const bool rightToLeft = !vlm::controls::englishInterface();
    m_pText->SetText(vlm::controls::uiString(vlm::ui_string::kTextFormat));
    m_pHtml->SetText(vlm::controls::uiString(vlm::ui_string::kHtmlFormat));
    const int inner = kWidth - 2 * kMargin;
    m_pText->setGeometry(kMargin, kMargin, inner, 24);
    m_pHtml->setGeometry(kMargin, kMargin + 30, inner, 24);
    const int buttonsY = kHeight - kMargin - kButtonHeight;
    int slot = 0;
    // Buttons fill slots 96+6 pixels apart, in the order findChildren returns them. In a
    // right-to-left interface each slot is mirrored: slot 0 at x=10 moves to 330-10-96=224.
    for (auto* button : findChildren<CImageButtonWithStyle*>()) {
        button->SetText(vlm::controls::uiString(button->property("uiString").toInt()));
        const int x = kMargin + slot++ * (kButtonWidth + 6);
        button->setGeometry(rightToLeft ? kWidth - x - kButtonWidth : x, buttonsY, kButtonWidth, kButtonHeight);
    }
    // A stored export type of 1 selects HTML; any other value selects plain text.
    m_bHtml = vlm::controls::exportType() == 1 ? 1 : 0;
    if (mnemonics().empty()) BuildMnemonics();
    m_pText->SetCheckState(m_bHtml ? 0 : 1);
    m_pHtml->SetCheckState(m_bHtml ? 1 : 0);
}

void CSelFormt::OnText() {
    m_pText->SetCheckState(1);
    m_pHtml->SetCheckState(0);
    m_bHtml = 0;
}

void CSelFormt::OnHtml() {
    m_pText->SetCheckState(0);
    m_pHtml->SetCheckState(1);
    m_bHtml = 1;
}

void CSelFormt::OnButtonOk() {
    vlm::controls::exportType() = m_bHtml;
    accept();
}
