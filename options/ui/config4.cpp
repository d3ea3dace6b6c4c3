/*
 * Shows a style editor over the page's own copy of the dialog styles, three rows that each pair a
 * switch with an export text (header, separator, footer), and an item-spacer edit. The switches
 * are flipped directly in the shared CShare::DialogStyles, and ShowTexts reads check states and
 * edit rights back from there. The texts start from the shared set, but typed text stays in the
 * controls until TextOf and ItemSpacer read it back. OnInitDialog must run before the controls
 * hold any values.
 */
#include "options/ui/config4.h"

#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/simpview.h"
#include "options/ui/option_page_kit.h"
#include "options/ui/style_editor.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The three tables run in Text order (header, separator, footer): index i gives one row's check,
// its caption and its text control. The loops cast i straight to Text, so this order must stay the
// same.
constexpr std::array<int, 3> kSwitchIds{1009, 1019, 1010};
constexpr std::array<int, 3> kSwitchCaptions{vlm::ui_string::kDocumentHeader, vlm::ui_string::kSeparatorBetweenItems,
                                             vlm::ui_string::kDocumentFooter};
constexpr std::array<int, 3> kTextIds{1820, 1956, 1955};

}  // namespace

// m_aStyles is a value member, so the editor works on a copy of the shared styles taken here, not
// on the shared styles themselves.
CConfig4::CConfig4(CShare& share)
    : CProppnew(kTemplateId, 0),
      m_aStyles(share.DialogStyles.styles),
      m_share(share),
      m_pStyleTitle(new CustomStatic(this, 5001)),
      m_pTextTitle(new CustomStatic(this, 5003)),
      m_pSpacerLabel(new CustomStatic(this, 1994)),
      m_pEditor(new vlm::options::StyleEditor(this)),
      m_pSpacer(new CNewEdit(this)),
      m_pDefault(new CImageButtonWithStyle(this, 1843)) {
    m_nCaptionNumber = 296;
    setProperty("helpId", kTemplateId);
    m_pEditor->m_bSampleBackButton = true;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pStyleTitle);
    layout->addWidget(m_pEditor);
    layout->addWidget(m_pTextTitle);
    auto* texts = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        const auto u = static_cast<std::size_t>(i);
        m_switches[u] = new CCustomCheck(this, kSwitchIds[u]);
        m_texts[u] = new CSimpview(this);
        m_texts[u]->setProperty("controlId", kTextIds[u]);
        m_texts[u]->setMinimumHeight(34);
        m_texts[u]->setMaximumHeight(44);
        texts->addWidget(m_switches[u], i, 0);
        texts->addWidget(m_texts[u], i, 1);
        // i is captured by value, so each check toggles only its own row.
        connect(m_switches[u], &QCheckBox::clicked, this, [this, i] { OnSwitch(static_cast<Text>(i)); });
    }
    m_pSpacer->setProperty("controlId", 1995);
    m_pSpacer->setMinimumHeight(24);
    texts->addWidget(m_pSpacerLabel, 3, 0);
    texts->addWidget(m_pSpacer, 3, 1);
    texts->setColumnStretch(1, 1);
    layout->addLayout(texts);
    // The caption is drawn by the button itself: give it room.
    m_pDefault->setMinimumWidth(150);
    layout->addWidget(m_pDefault, 0, Qt::AlignLeading);
    layout->addStretch(1);
    for (CustomStatic* t : {m_pStyleTitle, m_pTextTitle, m_pSpacerLabel}) t->setMinimumHeight(20);
    // When the editor reports a missing face for a style, the share sets up the dialog font of
    // that style.
    m_pEditor->faceMissing = [this](int style) { m_share.InitDialogFont(style); };
    connect(m_pDefault, &QPushButton::clicked, this, &CConfig4::OnDefault);
}

// Returns a reference into the shared style set, so writing through it changes the live option.
// Any value other than kHeader or kSeparator, including kAllTexts, gives the footer.
std::uint32_t& CConfig4::switchOf(Text which) {
    vlm::DialogStyleSet& d = m_share.DialogStyles;
    return which == kHeader ? d.exportHeaderOn : which == kSeparator ? d.exportSplitterOn : d.exportFooterOn;
}

std::string& CConfig4::liveTextOf(Text which) {
    vlm::DialogStyleSet& d = m_share.DialogStyles;
    return which == kHeader ? d.exportHeaderText : which == kSeparator ? d.exportSplitterText : d.exportFooterText;
}

void CConfig4::OnInitDialog() {
    CProppnew::OnInitDialog();
    m_pStyleTitle->SetText(vlm::controls::uiString(vlm::ui_string::kDocumentStyles));
    m_pTextTitle->SetText(vlm::controls::uiString(vlm::ui_string::kDocumentTexts));
    m_pSpacerLabel->SetText(vlm::controls::uiString(vlm::ui_string::kBetweenAddresses));
    m_pSpacerLabel->m_nAlignment = vlm::controls::englishInterface() ? 0 : 2;
    m_pEditor->SetTexts();
    m_pDefault->SetText(vlm::controls::uiString(vlm::ui_string::kDefault));
    for (int i = 0; i < 3; ++i) {
        m_switches[static_cast<std::size_t>(i)]->SetText(vlm::controls::uiString(kSwitchCaptions[static_cast<std::size_t>(i)]));
        m_texts[static_cast<std::size_t>(i)]->ApplyUiLanguage();
    }
    m_pSpacer->SetRightToLeft(!vlm::controls::englishInterface());
    std::vector<std::string> names;
    for (int n = vlm::ui_string::kNormalText; n <= vlm::ui_string::kBookIdentification; ++n)
        names.push_back(vlm::controls::uiString(n));
    m_pEditor->FillFaceList();
    // The editor gets a pointer into m_aStyles, so its edits land in the page's copy. The lambda
    // gives every style a default Allowed.
    m_pEditor->Setup(m_aStyles.data(), vlm::kDialogStyleCount, names, [](int) { return vlm::options::StyleEditor::Allowed{}; });
    m_pEditor->ShowStyle();
    ShowTexts(kAllTexts);
    BuildMnemonics();
}

// kAllTexts first reloads the three texts and the spacer from the shared set, which drops anything
// typed. A single Text only refreshes that row's check and edit right, so its typed text is kept.
void CConfig4::ShowTexts(Text which) {
    if (which == kAllTexts) {
        for (int i = 0; i < 3; ++i) {
            m_texts[static_cast<std::size_t>(i)]->m_strText = liveTextOf(static_cast<Text>(i));
            m_texts[static_cast<std::size_t>(i)]->UpdateText();
        }
        m_pSpacer->SetWideText(vlm::controls::toWide(m_share.DialogStyles.exportSpacingText));
    }
    for (int i = 0; i < 3; ++i) {
        if (which != kAllTexts && which != i) continue;
        const auto u = static_cast<std::size_t>(i);
        const bool on = switchOf(static_cast<Text>(i)) != 0;
        m_switches[u]->SetCheckState(on ? 1 : 0);
        // The text keeps what was typed; it takes typing only while its switch is on.
        m_texts[u]->m_bEditable = on ? 1 : 0;
        m_texts[u]->update();
    }
}

// Flips the shared flag itself, so 1 becomes 0 and 0 becomes 1. ShowTexts then overwrites the
// check's own clicked state with the flag.
void CConfig4::OnSwitch(Text which) {
    std::uint32_t& on = switchOf(which);
    on = on ? 0 : 1;
    ShowTexts(which);
}

// After the user agrees, fills a fresh set with the defaults. Its styles go into the page's copy,
// but its texts go into the shared set, and all three switches are turned on whatever the defaults
// hold.
void CConfig4::OnDefault() {
    if (!vlm::options::askDefaults()) return;
    vlm::DialogStyleSet defaults;
    m_share.DefaultDialogStyles(defaults);
    m_aStyles = defaults.styles;
    vlm::DialogStyleSet& d = m_share.DialogStyles;
    d.exportHeaderOn = d.exportSplitterOn = d.exportFooterOn = 1;
    d.exportHeaderText = defaults.exportHeaderText;
    d.exportSplitterText = defaults.exportSplitterText;
    d.exportFooterText = defaults.exportFooterText;
    d.exportSpacingText = defaults.exportSpacingText;
    m_pEditor->SelectStyle(0);
    ShowTexts(kAllTexts);
}

// Reads what is typed in the row's text control, not the shared text; which indexes the three
// controls.
std::string CConfig4::TextOf(Text which) const {
    std::string text;
    m_texts[which]->GetText(text);
    return text;
}

std::string CConfig4::ItemSpacer() const {
    std::string text;
    m_pSpacer->GetText(text);
    return text;
}
