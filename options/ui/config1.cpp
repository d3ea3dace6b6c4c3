/*
 * Builds the text-styles page and keeps the user's edits in m_aStyles, a copy of the shared text
 * styles that StyleEditor works on through callbacks. Those callbacks apply the rules of
 * text_style_rules: style 1 follows style 0, and the mark styles follow their text size. Font
 * smoothing is toggled on the shared settings themselves. Adding and removing fonts change the
 * program's font folder, after which the editor's face list is rebuilt. m_bChanged records whether
 * anything on the page was changed after OnInitDialog filled it.
 */
#include "options/ui/config1.h"

#include "app/core/message_numbers.h"
#include "app/core/path_in_text.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/file_filters.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/simpview.h"
#include "options/core/font_folder.h"
#include "options/core/text_style_rules.h"
#include "options/ui/del_font.h"
#include "options/ui/option_page_kit.h"
#include "options/ui/style_editor.h"
#include "platform/application_fonts.h"
#include "platform/checked_format.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <filesystem>

using namespace vlm::options;

namespace {


}  // namespace

// The style names are held by reference, so the vector passed in must outlive the page.
CConfig1::CConfig1(CShare& share, const std::vector<std::string>& styleNames)
    : CProppnew(kTemplateId, 0),
      m_aStyles(share.TextStyles.styles),
      m_share(share),
      m_styleNames(styleNames),
      m_pStyleTitle(new CustomStatic(this, 5001)),
      m_pFontTitle(new CustomStatic(this, 5002)),
      m_pEditor(new StyleEditor(this)),
      m_pExplanation(new CSimpview(this)),
      m_pAddFonts(new CImageButtonWithStyle(this, 1930)),
      m_pRemoveFonts(new CImageButtonWithStyle(this, 1992)),
      m_pSmoothing(new CCustomCheck(this, 1991)),
      m_pDefault(new CImageButtonWithStyle(this, 1843)) {
    m_nCaptionNumber = 146;
    setProperty("helpId", kTemplateId);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pStyleTitle);
    layout->addWidget(m_pEditor);
    layout->addWidget(m_pFontTitle);
    m_pExplanation->setMinimumHeight(48);
    m_pExplanation->setMaximumHeight(64);
    layout->addWidget(m_pExplanation);
    auto* buttons = new QGridLayout;
    buttons->addWidget(m_pAddFonts, 0, 0);
    buttons->addWidget(m_pRemoveFonts, 0, 1);
    buttons->addWidget(m_pSmoothing, 1, 0);
    buttons->addWidget(m_pDefault, 1, 1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    for (CustomStatic* title : {m_pStyleTitle, m_pFontTitle}) title->setMinimumHeight(20);

    // Choosing style 0 copies its whole font into style 1, highlighted main text.
    m_pEditor->styleChosen = [this](int style) {
        if (style == 0) copyStyleZeroFont(m_aStyles);
    };
    // After a size change of style 0, 5 or 9, the card and hit styles that had the old height take
    // the new one; for example, style 5 going from 12 to 14 moves styles 6 and 7 only where they
    // were 12.
    m_pEditor->sizeChanged = [this](int style, int oldHeight) {
        marksFollowTextSize(m_aStyles, style, oldHeight);
    };
    // Any font change runs followStyleZero, so style 1 keeps style 0's face, size, weight, italic
    // and underline.
    m_pEditor->afterFontChange = [this] { followStyleZero(m_aStyles); };
    m_pEditor->changed = [this] { m_bChanged = true; };
    // A face no longer installed: the program's style goes back to its default font.
    m_pEditor->faceMissing = [this](int style) { m_share.InitTextFont(style); };
    connect(m_pSmoothing, &QCheckBox::clicked, this, &CConfig1::OnFontSmoothing);
    connect(m_pDefault, &QPushButton::clicked, this, &CConfig1::OnDefault);
    connect(m_pAddFonts, &QPushButton::clicked, this, &CConfig1::OnAddFonts);
    connect(m_pRemoveFonts, &QPushButton::clicked, this, &CConfig1::OnRemoveFonts);

    // The default chooser runs the open-file dialog with the font file filter and returns the
    // chosen paths as std::string; an empty vector means nothing is added.
    chooseFontFiles = [this] {
        std::vector<std::string> files;
        const QString current = QDir::currentPath();
        const QStringList chosen =
            QFileDialog::getOpenFileNames(this, {}, {}, vlm::controls::LeftToRightPatterns(vlm::controls::uiText(vlm::ui_string::kFontFileFilter)));
        // Restores the working directory that was current before the dialog opened.
        QDir::setCurrent(current);
        for (const QString& f : chosen) files.push_back(f.toStdString());
        return files;
    };
    // The default remover runs CDelFont modally and reports true only when it is accepted with OK.
    runRemoveFonts = [this] {
        CDelFont dialog(m_share, this);
        return dialog.exec() == QDialog::Accepted;
    };
}

// Sets every caption, then fills the face list and hands the editor the style copy, the names and
// the rule for what each style may change.
void CConfig1::OnInitDialog() {
    CProppnew::OnInitDialog();
    m_pStyleTitle->SetText(vlm::controls::uiString(vlm::ui_string::kTextStyles));
    m_pFontTitle->SetText(vlm::controls::uiString(vlm::ui_string::kFonts));
    m_pEditor->SetTexts();
    m_pAddFonts->SetText(vlm::controls::uiString(vlm::ui_string::kAddFonts));
    m_pRemoveFonts->SetText(vlm::controls::uiString(vlm::ui_string::kRemoveFonts));
    m_pSmoothing->SetText(vlm::controls::uiString(vlm::ui_string::kFontSmoothing));
    m_pDefault->SetText(vlm::controls::uiString(vlm::ui_string::kDefault));
    m_pExplanation->m_strText = vlm::controls::uiString(vlm::ui_string::kFontFilesExplanation);
    m_pExplanation->ApplyUiLanguage();
    m_pExplanation->UpdateText();
    m_pEditor->FillFaceList();
    // The rule maps textStyleChanges onto the editor's Allowed flags, so, for example, style 4
    // allows only its text colour and style 1 allows nothing.
    m_pEditor->Setup(m_aStyles.data(), vlm::kTextStyleCount, m_styleNames, [](int style) {
        const StyleChanges c = textStyleChanges(style);
        return StyleEditor::Allowed{c.textColor, c.backColor, c.faceAndLook, c.size};
    });
    m_pEditor->ShowStyle();
    m_pSmoothing->SetCheckState(m_share.TextStyles.fontSmoothing ? 1 : 0);
    // Cleared after the page is filled, so only the user's later edits mark the page as changed.
    m_bChanged = false;
    BuildMnemonics();
}

void CConfig1::OnFontSmoothing() {
    // Toggles the stored value between 0 and 1 whatever nonzero value it held, applies it, and
    // then repaints the sample with the new rendering.
    m_share.TextStyles.fontSmoothing = 1 - (m_share.TextStyles.fontSmoothing ? 1 : 0);
    m_share.ApplyFontSmoothing();
    m_pSmoothing->SetCheckState(m_share.TextStyles.fontSmoothing ? 1 : 0);
    m_pEditor->sample()->update();
    m_bChanged = true;
}

// Replaces the page's style copy with the program's defaults after the user confirms; if the
// defaults cannot be built, nothing changes.
void CConfig1::OnDefault() {
    if (!askDefaults()) return;
    vlm::TextStyleSet defaults;
    // The current smoothing choice is carried into the defaults, so resetting styles leaves
    // smoothing as it is.
    defaults.fontSmoothing = m_share.TextStyles.fontSmoothing;
    if (!m_share.DefaultTextStyles(defaults)) return;
    m_aStyles = defaults.styles;
    m_share.RefreshSystemFontSizes();
    // The menu, caption and status styles take the system's current font sizes, refreshed just
    // before, rather than fixed default heights.
    for (const int s : {vlm::kMenuStyle, vlm::kCaptionStyle, vlm::kStatusStyle})
        m_aStyles[static_cast<std::size_t>(s)].font.height = m_share.StyleDefaults.textSize[static_cast<std::size_t>(s)];
    m_pEditor->SelectStyle(0);
    m_bChanged = true;
}

// Copies the chosen font files into the program's font folder, registers each copied file with the
// application, and reports every failure separately.
void CConfig1::OnAddFonts() {
    const std::vector<std::string> files = chooseFontFiles ? chooseFontFiles() : std::vector<std::string>{};
    if (files.empty()) return;
    // The wait cursor covers only the copying; it is restored before any message box opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const FontCopy copy = copyFontFiles(files, m_share.m_folders.pathfont);
    QApplication::restoreOverrideCursor();
    for (const std::string& failed : copy.failed)
        m_share.MessBox(vlm::message::kFontFileNotCopied, m_share.UnicodeToCode(QString::fromStdString(failed)));
    // A file that was copied but could not be registered is reported with its path, yet it still
    // counts in the total below.
    for (const std::string& added : copy.copied)
        if (!vlm::addApplicationFontFile(added))
            m_share.MessBox(vlm::message::kGivenText, vlm::formatChecked(m_share.UiString(vlm::ui_string::kFontNotAdded),
                                                {vlm::PathInText(m_share, added)}));
    // The face list is refilled so the new faces appear, and the current style is shown again
    // against that list.
    m_pEditor->FillFaceList();
    m_pEditor->ShowStyle();
    // The count message appears only when at least one file was copied, for example "2" after two
    // of three files succeed.
    if (!copy.copied.empty())
        m_share.MessBox(vlm::message::kGivenText, vlm::formatChecked(m_share.UiString(vlm::ui_string::kFontFilesAdded),
                                                                   {static_cast<long long>(copy.copied.size())}));
}

// Does nothing unless the removal dialog returns OK; the page is then marked as changed, because
// styles may have lost their face.
void CConfig1::OnRemoveFonts() {
    if (!runRemoveFonts || !runRemoveFonts()) return;
    // The face list is rebuilt first because ResetMissingFaces checks each style's face against
    // it.
    m_pEditor->FillFaceList();
    ResetMissingFaces();
    m_pEditor->ShowStyle();
    update();
    m_bChanged = true;
}

// Every style whose face is no longer in the editor's face list goes back to the program's default
// font for that style.
void CConfig1::ResetMissingFaces() {
    const auto& faces = m_pEditor->faces();
    for (int i = 0; i < vlm::kTextStyleCount; ++i) {
        auto& style = m_aStyles[static_cast<std::size_t>(i)];
        if (std::find(faces.begin(), faces.end(), vlm::controls::toWide(style.font.face())) != faces.end()) continue;
        // InitTextFont resets the shared style, and the page copy then takes that font, so both
        // agree.
        m_share.InitTextFont(i);
        style.font = m_share.TextStyles.styles[static_cast<std::size_t>(i)].font;
    }
}
