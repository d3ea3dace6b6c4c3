/*
 * A modal dialog that asks for one name: a prompt text, one input line and OK and Cancel buttons,
 * with Folder and Child checks that are created hidden but whose states are still set and read
 * back. Ask fills the caption number, prompt, starting text and length limit on a fresh dialog
 * before exec. OnInitDialog lays out and fills the controls from those fields, and accept copies
 * the check states back before closing. The typed text is returned only when the dialog is
 * accepted.
 */
#include "controls/ui/add_to_tre.h"

#include "app/core/ui_string_numbers.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/legible_arabic_font.h"
#include "controls/core/control_services.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/simpview.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

constexpr int kWidth = 380, kHeight = 130;
constexpr int kMargin = 10;
constexpr int kButtonWidth = 96, kButtonHeight = 26;
constexpr int kInputHeight = 26, kInputInset = 3;

}  // namespace

// The caption number starts at 0 until Ask sets it.
CAddToTre::CAddToTre(QWidget* parent) : CDialogNw(kTemplateId, parent, false) {
    setObjectName("CAddToTre");
    m_nCaptionNumber = 0;
    m_pPrompt = new CSimpview(this);
    m_pPrompt->setProperty("controlId", int(IdPrompt));
    m_pPrompt->setFocusPolicy(Qt::NoFocus);
    m_pInput = new CNewEdit(this);
    m_pInput->setProperty("controlId", int(IdInput));
    m_pOk = new CImageButtonWithStyle(this, IdOk);
    m_pCancel = new CImageButtonWithStyle(this, IdCancel);
    m_pFolder = new CCustomCheck(this, IdFolder);
    m_pChild = new CCustomCheck(this, IdChild);
    m_pFolder->SetText("Folder");
    m_pChild->SetText("Chlid");
    m_pFolder->hide();
    m_pChild->hide();
    m_pOk->setDefault(true);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter and Escape in the input act as OK and Cancel.
    connect(m_pInput, &CNewEdit::enterPressed, this, &QDialog::accept);
    connect(m_pInput, &CNewEdit::escapePressed, this, &QDialog::reject);
}

void CAddToTre::OnInitDialog() {
    CDialogNw::OnInitDialog();
    setProperty("helpId", kTemplateId);
    setFixedSize(kWidth, kHeight);
    // In a right-to-left interface OK sits at the right and Cancel at the left; English mirrors
    // them.
    const bool rightToLeft = !vlm::controls::englishInterface();
    const int inner = kWidth - 2 * kMargin;
    m_pOk->SetText(vlm::controls::uiString(vlm::ui_string::kOk));
    m_pOk->setImageIndex(0);
    m_pCancel->SetText(vlm::controls::uiString(vlm::ui_string::kCancel));
    m_pCancel->setImageIndex(1);
    // The buttons sit on the bottom margin: 130 - 10 - 26 = 94.
    const int buttonsY = kHeight - kMargin - kButtonHeight;
    const int okX = rightToLeft ? kWidth - kMargin - kButtonWidth : kMargin;
    const int cancelX = rightToLeft ? kMargin : kWidth - kMargin - kButtonWidth;
    m_pOk->setGeometry(okX, buttonsY, kButtonWidth, kButtonHeight);
    m_pCancel->setGeometry(cancelX, buttonsY, kButtonWidth, kButtonHeight);

    m_pPrompt->setGeometry(kMargin, kMargin, inner, 34);
    m_pPrompt->m_bCaretAllowed = 0;
    m_pPrompt->ApplyUiLanguage();
    m_pPrompt->m_strText = vlm::controls::uiString(m_nPrompt);
    m_pPrompt->UpdateText();

    m_pInput->SetRightToLeft(vlm::controls::typingLanguage() != 9);
    // A limit of 0 or less leaves the input's own limit.
    if (m_nMaxLength > 0) m_pInput->SetMaxLength(m_nMaxLength);
    // A name often ends in a page label standing alone: the box draws پ with
    // its three dots apart from ب, as the lists of page labels do, in a face
    // and size that keep them apart, hinted to whole pixels (between pixels
    // the dots blur into one blot), and is high enough for that font.
    QFont nameFont = vlm::controls::legibleArabicFont(m_pInput->font());
    nameFont.setHintingPreference(QFont::PreferFullHinting);
    m_pInput->setFont(nameFont);
    // The box is at least 26 high and grows with the font: a font 24 high gives 24 + 6 = 30.
    const int inputHeight = std::max(kInputHeight, QFontMetrics(m_pInput->font()).height() + 2 * kInputInset);
    // The input starts 40 below the top margin, under the 34-high prompt.
    m_pInput->SetText(QRect(kMargin, kMargin + 40, inner, inputHeight), m_strText);
    // The starting text is selected, so typing replaces it.
    m_pInput->SelectAll();
    m_pFolder->SetCheckState(m_nFolder ? 1 : 0);
    m_pChild->SetCheckState(m_nChild ? 1 : 0);
    BuildMnemonics();
    m_pInput->setFocus();
}

void CAddToTre::accept() {
    m_nFolder = m_pFolder->isChecked() ? 1 : 0;
    m_nChild = m_pChild->isChecked() ? 1 : 0;
    CDialogNw::accept();
}

std::optional<std::string> CAddToTre::Ask(QWidget* parent, int captionNumber, int prompt, const std::string& text,
                                          int maxLength) {
    CAddToTre dialog(parent);
    dialog.m_nCaptionNumber = captionNumber;
    dialog.m_nPrompt = prompt;
    dialog.m_strText = text;
    dialog.m_nMaxLength = maxLength;
    // Cancel, Escape or closing the dialog gives nullopt; an accepted dialog may still give an
    // empty string.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    std::string typed;
    dialog.m_pInput->GetText(typed);
    return typed;
}
