/*
 * Binds four checks, seven radio buttons, a picture-size list and a quality edit to fields of the
 * live SettingsValues. Every handler writes its field at once and sets m_bChanged. The radios form
 * three groups: 0–1 open mode, 2–3 split mode and 4–6 window state, and the handlers keep each
 * group's single choice themselves. EnableControls works out which controls can be used from the
 * live values and may itself change the window state. OnInitDialog clears m_bChanged last.
 */
#include "options/ui/config5.h"

#include "app/core/settings_file.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/color_combo_box.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "options/ui/option_page_kit.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace {

constexpr std::array<int, 4> kCheckIds{1975, 1973, 1976, 1978};
constexpr std::array<int, 4> kCheckCaptions{vlm::ui_string::kShowPictures, vlm::ui_string::kMovePictureWithText,
                                            vlm::ui_string::kOfferFileAttachments, vlm::ui_string::kDescriptiveNames};
constexpr std::array<int, 7> kRadioIds{1803, 1804, 1805, 1806, 1799, 1800, 1801};
constexpr std::array<int, 7> kRadioCaptions{vlm::ui_string::kShowInPicturePane,  vlm::ui_string::kExtractToFile,
                                            vlm::ui_string::kFirstPictureAtOnce, vlm::ui_string::kFirstPictureOnRequest,
                                            vlm::ui_string::kAlwaysClosed,       vlm::ui_string::kAlwaysOpened,
                                            vlm::ui_string::kOpenedAutomatically};
// Index 0 heads the open group and 1 heads the second block; 2 labels the window-state radios, 3
// the size list and 4 the quality edit.
constexpr std::array<int, 5> kCaptionIds{1797, 1798, 1796, 1793, 1795};
constexpr std::array<int, 5> kCaptionTexts{
    vlm::ui_string::kOpeningPictures, vlm::ui_string::kAttachmentsWindowAndSaving, vlm::ui_string::kAttachmentsWindow,
    vlm::ui_string::kPictureSize, vlm::ui_string::kJpegQuality};

}  // namespace

CConfig5::CConfig5(vlm::SettingsValues& settings)
    : CProppnew(kTemplateId, 0),
      m_settings(settings),
      m_pSize(new CColorComboBox(this, 1794)),
      m_pQuality(new vlm::options::NumberEdit(this, 1802, 1, 100, 1, 100)),
      m_pDefault(new CImageButtonWithStyle(this, 1843)) {
    m_nCaptionNumber = 611;
    setProperty("helpId", kTemplateId);
    for (std::size_t i = 0; i < m_checks.size(); ++i) m_checks[i] = new CCustomCheck(this, kCheckIds[i]);
    for (std::size_t i = 0; i < m_radios.size(); ++i) {
        m_radios[i] = new CCustomRadio(this, kRadioIds[i]);
        // The page keeps each group's choice itself.
        m_radios[i]->setAutoExclusive(false);
    }
    for (std::size_t i = 0; i < m_captions.size(); ++i) {
        m_captions[i] = new CustomStatic(this, kCaptionIds[i]);
        m_captions[i]->setMinimumHeight(20);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_checks[kShowPictures]);
    layout->addWidget(m_captions[0]);
    auto* first = new QGridLayout;
    first->addWidget(m_radios[0], 0, 0);
    first->addWidget(m_radios[1], 0, 1);
    first->addWidget(m_checks[kSync], 1, 0, 1, 2);
    first->addWidget(m_radios[2], 2, 0);
    first->addWidget(m_radios[3], 2, 1);
    first->addWidget(m_checks[kOpenSwitch], 3, 0, 1, 2);
    layout->addLayout(first);
    layout->addWidget(m_captions[1]);
    auto* second = new QGridLayout;
    second->addWidget(m_captions[2], 0, 0);
    second->addWidget(m_radios[4], 0, 1);
    second->addWidget(m_radios[5], 1, 1);
    second->addWidget(m_radios[6], 2, 1);
    second->addWidget(m_captions[3], 3, 0);
    second->addWidget(m_pSize, 3, 1);
    second->addWidget(m_captions[4], 4, 0);
    second->addWidget(m_pQuality, 4, 1);
    second->addWidget(m_checks[kSplitSwitch], 5, 0, 1, 2);
    layout->addLayout(second);
    // The caption is drawn by the button itself: give it room.
    m_pDefault->setMinimumWidth(150);
    layout->addWidget(m_pDefault, 0, Qt::AlignLeading);
    layout->addStretch(1);

    connect(m_checks[kShowPictures], &QCheckBox::clicked, this, &CConfig5::OnShowPictures);
    // The other three checks share one handler. It flips the option (any nonzero value becomes 0,
    // and 0 becomes 1) and sets the check from the option rather than from the click. Only
    // kOpenSwitch also recomputes enabling.
    for (const Check c : {kSync, kOpenSwitch, kSplitSwitch})
        connect(m_checks[c], &QCheckBox::clicked, this, [this, c] {
            int& option = optionOf(c);
            option = option ? 0 : 1;
            m_checks[c]->SetCheckState(option);
            if (c == kOpenSwitch) EnableControls();
            m_bChanged = true;
        });
    // Radio i goes to its group's handler with its index inside the group: 0–1 call OnOpenMode(i),
    // 2–3 call OnSplitMode(i − 2), 4–6 call OnWindowState(i − 4). For example, radio 5 gives
    // window state 1.
    for (int i = 0; i < 7; ++i)
        connect(m_radios[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this, i] {
            if (i < 2) OnOpenMode(i);
            else if (i < 4) OnSplitMode(i - 2);
            else OnWindowState(i - 4);
        });
    // activated fires only on the user's choice, so setCurrentIndex in ShowOptions writes nothing.
    // The row index is the stored size.
    connect(m_pSize, &QComboBox::activated, this, [this](int index) {
        m_settings.pictureSize = index;
        m_bChanged = true;
    });
    // The edit's whole number is stored as a float in the settings.
    m_pQuality->changed = [this](int quality) {
        m_settings.jpegQuality = static_cast<float>(quality);
        m_bChanged = true;
    };
    connect(m_pDefault, &QPushButton::clicked, this, &CConfig5::OnDefault);
}

// kSplitSwitch, and any value past kOpenSwitch, falls through to descriptiveSaveName.
int& CConfig5::optionOf(Check c) {
    vlm::SettingsValues& s = m_settings;
    switch (c) {
    case kShowPictures: return s.attachmentsOption;
    case kSync: return s.syncPictureWithText;
    case kOpenSwitch: return s.fileOption;
    default: return s.descriptiveSaveName;
    }
}

void CConfig5::OnInitDialog() {
    CProppnew::OnInitDialog();
    for (std::size_t i = 0; i < m_checks.size(); ++i) m_checks[i]->SetText(vlm::controls::uiString(kCheckCaptions[i]));
    for (std::size_t i = 0; i < m_radios.size(); ++i) m_radios[i]->SetText(vlm::controls::uiString(kRadioCaptions[i]));
    for (std::size_t i = 0; i < m_captions.size(); ++i) m_captions[i]->SetText(vlm::controls::uiString(kCaptionTexts[i]));
    const int alignment = vlm::controls::englishInterface() ? 0 : 2;
    // Captions 2–4 sit in column 0 beside their controls and take the language's alignment;
    // captions 0 and 1 keep theirs.
    for (const std::size_t i : {2u, 3u, 4u}) m_captions[i]->m_nAlignment = alignment;
    m_pDefault->SetText(vlm::controls::uiString(vlm::ui_string::kDefault));
    // Cleared first so that a second OnInitDialog does not add the size names twice.
    m_pSize->clear();
    for (int n = vlm::ui_string::kSmallSize; n <= vlm::ui_string::kOriginalSize; ++n)
        m_pSize->addCodeItem(vlm::controls::uiString(n));
    ShowOptions();
    BuildMnemonics();
    // Cleared after ShowOptions, because EnableControls may call OnWindowState, which sets the
    // flag.
    m_bChanged = false;
}

void CConfig5::ShowOptions() {
    const vlm::SettingsValues& s = m_settings;
    for (const Check c : {kShowPictures, kSync, kOpenSwitch, kSplitSwitch}) m_checks[c]->SetCheckState(optionOf(c) ? 1 : 0);
    for (int i = 0; i < 2; ++i) m_radios[static_cast<std::size_t>(i)]->SetCheckState(s.pictureMode == i ? 1 : 0);
    for (int i = 0; i < 2; ++i) m_radios[static_cast<std::size_t>(2 + i)]->SetCheckState(s.firstPictureMode0 == i ? 1 : 0);
    for (int i = 0; i < 3; ++i) m_radios[static_cast<std::size_t>(4 + i)]->SetCheckState(s.pictureRowMode == i ? 1 : 0);
    // A stored size outside 0–3 shows the list with nothing chosen.
    m_pSize->setCurrentIndex(s.pictureSize >= 0 && s.pictureSize <= 3 ? s.pictureSize : -1);
    m_pQuality->setValue(static_cast<int>(s.jpegQuality));
    EnableControls();
}

// Only an attachmentsOption equal to 1 counts as on; for example, 2 disables everything just as 0
// does.
void CConfig5::EnableControls() {
    const vlm::SettingsValues& s = m_settings;
    const bool on = s.attachmentsOption == 1;
    // Every widget made with this page as its parent is a direct child. All of them except the
    // show-pictures check and Default follow the switch.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != m_checks[kShowPictures] && w != m_pDefault) w->setEnabled(on);
    for (CustomStatic* c : m_captions) {
        c->m_bGrey = !on;
        c->update();
    }
    // Returning here keeps everything disabled; the rules below would enable some controls again.
    if (!on) return;
    // The sync check and the split radios can be used only in open mode 0.
    const bool showMode = s.pictureMode == 0;
    for (QWidget* w : {static_cast<QWidget*>(m_checks[kSync]), static_cast<QWidget*>(m_radios[2]),
                       static_cast<QWidget*>(m_radios[3])})
        w->setEnabled(showMode);
    // Open mode 1 forces window state 1 and disables radio 4, so the window state can't be 0 in
    // that mode. The forced change also marks the page changed.
    if (s.pictureMode == 1) {
        if (s.pictureRowMode != 1) OnWindowState(1);
        m_radios[4]->setEnabled(false);
    }
}

// Turning pictures on sets window state 1 and turning them off sets 0. OnWindowState also marks
// the page changed.
void CConfig5::OnShowPictures() {
    int& option = optionOf(kShowPictures);
    option = option ? 0 : 1;
    m_checks[kShowPictures]->SetCheckState(option);
    OnWindowState(option ? 1 : 0);
    EnableControls();
}

// Sets the open mode and re-checks its two radios by hand. It then recomputes enabling, since mode
// 1 limits the window state.
void CConfig5::OnOpenMode(int mode) {
    m_settings.pictureMode = mode;
    for (int i = 0; i < 2; ++i) m_radios[static_cast<std::size_t>(i)]->SetCheckState(i == mode ? 1 : 0);
    EnableControls();
    m_bChanged = true;
}

void CConfig5::OnSplitMode(int mode) {
    m_settings.firstPictureMode0 = mode;
    for (int i = 0; i < 2; ++i) m_radios[static_cast<std::size_t>(2 + i)]->SetCheckState(i == mode ? 1 : 0);
    m_bChanged = true;
}

void CConfig5::OnWindowState(int state) {
    m_settings.pictureRowMode = state;
    for (int i = 0; i < 3; ++i) m_radios[static_cast<std::size_t>(4 + i)]->SetCheckState(i == state ? 1 : 0);
    m_bChanged = true;
}

// After the user agrees, SetDefaultOptions1 resets the settings it covers, and ShowOptions shows
// them all again.
void CConfig5::OnDefault() {
    if (!vlm::options::askDefaults()) return;
    vlm::SetDefaultOptions1(m_settings);
    ShowOptions();
    m_bChanged = true;
}
