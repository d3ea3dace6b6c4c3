/*
 * A modal dialog that lists the paths in m_astrPaths above an explanation, with a default OK
 * button that accepts. The constructor makes and connects OK. OnInitDialog lays out the fixed 480
 * by 290 dialog and fills the list from m_astrPaths, so the paths must be set before the dialog
 * runs, as askRestoreWithDialog does.
 */
#include "frame/ui/emer_exit.h"

#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/simpview.h"

#include <QFrame>

namespace {

constexpr int kWidth = 480, kHeight = 290;
constexpr int kMargin = 10;
constexpr int kButtonWidth = 96, kButtonHeight = 26;

}  // namespace

CEmerExit::CEmerExit(CShare& share, QWidget* parent) : CDialogNw(kTemplateId, parent, false), m_share(share) {
    setObjectName("CEmerExit");
    m_nCaptionNumber = 0;
    m_pOk = new CImageButtonWithStyle(this, 1);
    m_pOk->setDefault(true);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
}

std::string CEmerExit::DisplayText() const {
    std::string text;
    // Two paths "a" and "b" give "a\r\nb\r\n".
    for (const auto& p : m_astrPaths) text += p + "\r\n";
    return text;
}

void CEmerExit::OnInitDialog() {
    CDialogNw::OnInitDialog();
    setProperty("helpId", kTemplateId);
    setFixedSize(kWidth, kHeight);
    // 480 - 2 × 10 = 460 pixels.
    const int inner = kWidth - 2 * kMargin;

    m_pOk->SetText(m_share.UiString(vlm::ui_string::kOk));
    m_pOk->setImageIndex(0);
    // Centred at x = (480 - 96) / 2 = 192 and y = 290 - 10 - 26 = 254.
    m_pOk->setGeometry((kWidth - kButtonWidth) / 2, kHeight - kMargin - kButtonHeight, kButtonWidth, kButtonHeight);

    // The file list sits in a sunken edge; the paths are file-system text,
    // turned into the program's code for the control.
    auto* edge = new QFrame(this);
    edge->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The list's 150 pixels end 10 above the explanation, which starts at margin + 160.
    edge->setGeometry(kMargin, kMargin, inner, 150);
    m_pFileList = new CSimpview(edge);
    m_pFileList->setProperty("controlId", kFileListId);
    m_pFileList->setGeometry(edge->contentsRect());
    m_pFileList->ApplyUiLanguage();
    // Paths read left to right whatever the interface language, their digits as written.
    m_pFileList->m_bRightToLeft = 0;
    m_pFileList->m_ScriptState.bits &= vlm::ScriptState::kLeftToRightMask;
    m_pFileList->m_ScriptState.bits &= ~vlm::ScriptState::kDigitSubstitute;
    m_pFileList->m_strText = m_share.UnicodeToCode(QString::fromStdString(DisplayText()));
    m_pFileList->UpdateText();

    m_pExplanation = new CSimpview(this);
    m_pExplanation->setProperty("controlId", kExplanationId);
    // The height is 290 - 30 - 26 - 160 = 74, so it ends one margin above OK.
    m_pExplanation->setGeometry(kMargin, kMargin + 160, inner, kHeight - 3 * kMargin - kButtonHeight - 160);
    m_pExplanation->ApplyUiLanguage();
    m_pExplanation->m_strText = m_share.UiString(vlm::ui_string::kFilesToRestoreExplanation);
    m_pExplanation->UpdateText();

    BuildMnemonics();
    m_pOk->setFocus();
}

bool askRestoreWithDialog(CShare& share, const std::vector<std::string>& paths) {
    CEmerExit dialog(share);
    dialog.m_astrPaths = paths;
    // Any other ending, such as closing the window, returns false.
    return dialog.exec() == QDialog::Accepted;
}
