/*
 * Builds the general options page: nine check boxes, two number edits, and combo boxes for the
 * background picture and the interface language. Each check box is tied through optionOf to an int
 * or bool field, and a click flips that field directly in the settings values or the share object.
 * The only exception is the contents-pane switch, which flips the page's own m_bShowContents. The
 * number edits likewise write straight through when they change. ShowOptions shows the current
 * values and is used both when the page opens and after a reset to defaults.
 */
#include "options/ui/config3.h"

#include "app/core/message_numbers.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/color_combo_box.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "options/ui/option_page_kit.h"
#include "platform/asker.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <variant>
#include <vector>

namespace {

struct CheckSpec {
    int id, caption;
};
// Entry i supplies the control id and caption of m_checks[i], and i is also cast to Check for
// optionOf, so this order must match the Check enum.
constexpr std::array<CheckSpec, CConfig3::kCheckCount> kChecks{{
    {1972, vlm::ui_string::kSaveSearchResultsAutomatically},
    {1975, vlm::ui_string::kBackUpSubjectTree},
    {1977, vlm::ui_string::kBackUpComments},
    {1973, vlm::ui_string::kEmptySearchListFromTools},
    {1974, vlm::ui_string::kEmptySimilarWordsList},
    {1978, vlm::ui_string::kShowContentsPane},
    {1979, vlm::ui_string::kAskCardTitle},
    {1976, vlm::ui_string::kAskBeforeStopping},
    {1980, vlm::ui_string::kShowAllMessages},
}};

// Works for both int and bool fields: any nonzero int counts as on.
bool isOn(const std::variant<int*, bool*>& option) {
    return std::visit([](const auto* value) { return *value != 0; }, option);
}

}  // namespace

CConfig3::CConfig3(CShare& share, vlm::SettingsValues& settings)
    : CProppnew(kTemplateId, 0),
      m_share(share),
      m_settings(settings),
      m_pDelayLabel(new CustomStatic(this, 1970)),
      m_pMaxBooksLabel(new CustomStatic(this, 1931)),
      m_pPictureLabel(new CustomStatic(this, 1965)),
      m_pLanguageLabel(new CustomStatic(this, 1772)),
      m_pDelay(new vlm::options::NumberEdit(this, 1876, 1, 1000, 1, 1000)),
      m_pMaxBooks(new vlm::options::NumberEdit(this, 1881, 1, 30, 1, 30)),
      m_pPicture(new CColorComboBox(this, 1919)),
      m_pLanguage(new CColorComboBox(this, 1773)),
      m_pDefault(new CImageButtonWithStyle(this, 1843)),
      m_pCheckData(new CImageButtonWithStyle(this, 1844)) {
    m_nCaptionNumber = 148;
    setProperty("helpId", kTemplateId);
    for (int i = 0; i < kCheckCount; ++i) {
        m_checks[static_cast<std::size_t>(i)] = new CCustomCheck(this, kChecks[static_cast<std::size_t>(i)].id);
        connect(m_checks[static_cast<std::size_t>(i)], &QCheckBox::clicked, this, [this, i] {
            const auto option = optionOf(static_cast<Check>(i));
            // Applying ! to an int stores 0 or 1, so a field holding 5 becomes 0 and then 1.
            std::visit([](auto* value) { *value = !*value; }, option);
            m_checks[static_cast<std::size_t>(i)]->SetCheckState(isOn(option) ? 1 : 0);
        });
    }
    for (int i = 0; i < 3; ++i) m_titles[static_cast<std::size_t>(i)] = new CustomStatic(this, 5001 + i);
    auto* layout = new QVBoxLayout(this);
    // Searches and backups; lists and windows; pictures and language.
    const std::array<std::vector<Check>, 2> groups{{{kAutoSave, kBackupSubjects, kBackupComments},
                                                    {kClearTools, kClearExtract, kShowContents, kAskCardTitle,
                                                     kConfirmStop, kShowAllMessages}}};
    // The first group holds three checks and the second six, placed two per grid row: n = 5 lands
    // at row 2, column 1.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        layout->addWidget(m_titles[g]);
        auto* grid = new QGridLayout;
        int n = 0;
        for (const Check c : groups[g]) {
            grid->addWidget(m_checks[c], n / 2, n % 2);
            ++n;
        }
        layout->addLayout(grid);
    }
    // The third title heads the fields; the three title captions are consecutive strings starting
    // at kSearchAndBackups.
    layout->addWidget(m_titles[2]);
    auto* fields = new QGridLayout;
    const std::array<std::pair<CustomStatic*, QWidget*>, 4> rows{{{m_pDelayLabel, m_pDelay},
                                                                 {m_pMaxBooksLabel, m_pMaxBooks},
                                                                 {m_pPictureLabel, m_pPicture},
                                                                 {m_pLanguageLabel, m_pLanguage}}};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        rows[r].first->setMinimumHeight(22);
        fields->addWidget(rows[r].first, static_cast<int>(r), 0);
        fields->addWidget(rows[r].second, static_cast<int>(r), 1);
    }
    fields->setColumnStretch(0, 1);
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);
    auto* buttons = new QGridLayout;
    buttons->addWidget(m_pDefault, 0, 0);
    buttons->addWidget(m_pCheckData, 0, 1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    for (CustomStatic* t : m_titles) t->setMinimumHeight(20);

    // Each value the edit accepts is written straight into the shared scroll delay or the
    // settings' book limit, with no copy on the page.
    m_pDelay->changed = [this](int value) { m_share.ScrollDelay = value; };
    m_pMaxBooks->changed = [this](int value) { m_settings.g_nMaxOpenBooks = value; };
    connect(m_pPicture, &QComboBox::activated, this, &CConfig3::OnPictureChange);
    connect(m_pDefault, &QPushButton::clicked, this, &CConfig3::OnDefault);
    connect(m_pCheckData, &QPushButton::clicked, this, &CConfig3::OnCheckData);
}

// Maps each check box to the field it toggles; kShowAllMessages and any value past the enum fall
// to the default case.
std::variant<int*, bool*> CConfig3::optionOf(Check c) {
    vlm::SettingsValues& s = m_settings;
    switch (c) {
    case kAutoSave: return &s.saveSearchesAutomatically;
    case kBackupSubjects: return &s.backupSubjectTree;
    case kBackupComments: return &s.backupComments;
    case kClearTools: return &s.emptySearchListFromTools;
    case kClearExtract: return &s.emptySimilarityList;
    // Points at the page's copy, which ShowOptions loads from the settings before the checks are
    // drawn.
    case kShowContents: return &m_bShowContents;
    case kAskCardTitle: return &s.askCardTitle;
    case kConfirmStop: return &m_share.ConfirmStop;
    default: return &m_share.ShowAllMessages;
    }
}

void CConfig3::OnInitDialog() {
    CProppnew::OnInitDialog();
    for (int i = 0; i < 3; ++i) m_titles[static_cast<std::size_t>(i)]->SetText(vlm::controls::uiString(vlm::ui_string::kSearchAndBackups + i));
    // Labels use alignment 0 under an English interface and 2 under any other.
    const int alignment = vlm::controls::englishInterface() ? 0 : 2;
    for (const auto& [label, text] : {std::pair{m_pDelayLabel, vlm::ui_string::kListScrollDelay},
                                      std::pair{m_pMaxBooksLabel, vlm::ui_string::kMostOpenBooks},
                                      std::pair{m_pPictureLabel, vlm::ui_string::kBackgroundPicture},
                                      std::pair{m_pLanguageLabel, vlm::ui_string::kInterfaceLanguage}}) {
        label->SetText(vlm::controls::uiString(text));
        label->m_nAlignment = alignment;
    }
    m_pDefault->SetText(vlm::controls::uiString(vlm::ui_string::kDefault));
    m_pCheckData->SetText(vlm::controls::uiString(vlm::ui_string::kCheckData));
    m_pPicture->clear();
    // These five items give combo indexes 0-4, which are exactly the background picture values
    // OnPictureChange accepts.
    for (const int n : {vlm::ui_string::kNoPicture, vlm::ui_string::kPicture1, vlm::ui_string::kPicture2,
                        vlm::ui_string::kPicture3, vlm::ui_string::kPicture4})
        m_pPicture->addCodeItem(vlm::controls::uiString(n));
    m_pLanguage->clear();
    for (const int n :
         {vlm::ui_string::kLanguageArabic, vlm::ui_string::kLanguageFarsi, vlm::ui_string::kLanguageEnglish})
        m_pLanguage->addCodeItem(vlm::controls::uiString(n));
    const std::uint8_t ui = vlm::controls::uiLanguage();
    // The combo order is Arabic, Farsi, English; any other interface language leaves nothing
    // selected.
    m_pLanguage->setCurrentIndex(ui == vlm::kLangArabic ? 0 : ui == vlm::kLangFarsi ? 1 : ui == vlm::kLangEnglish ? 2 : -1);
    for (int i = 0; i < kCheckCount; ++i)
        m_checks[static_cast<std::size_t>(i)]->SetText(vlm::controls::uiString(kChecks[static_cast<std::size_t>(i)].caption));
    // Called after the check captions are set, so ShowOptions only sets states.
    ShowOptions();
    BuildMnemonics();
}

void CConfig3::ShowOptions() {
    m_pDelay->setValue(m_share.ScrollDelay);
    // This has to come before the checks are shown, because the contents-pane check reads
    // m_bShowContents.
    m_bShowContents = m_settings.showContents != 0;
    for (int i = 0; i < kCheckCount; ++i)
        m_checks[static_cast<std::size_t>(i)]->SetCheckState(isOn(optionOf(static_cast<Check>(i))) ? 1 : 0);
    const int picture = m_settings.g_nBackgroundPicture;
    // A stored picture outside 0-4 shows no selection, and the OnPictureChange(-1) that follows
    // then returns without touching it.
    m_pPicture->setCurrentIndex(picture >= 0 && picture <= 4 ? picture : -1);
    // Since the value just shown equals the stored one, this call does not fire backgroundChanged.
    OnPictureChange(m_pPicture->currentIndex());
    m_pMaxBooks->setValue(m_settings.g_nMaxOpenBooks);
}

// Stores a valid index, calling backgroundChanged only when it differs from the stored value; -1
// or an index above 4 is ignored.
void CConfig3::OnPictureChange(int index) {
    if (index < 0 || index > 4) return;
    const bool changed = m_settings.g_nBackgroundPicture != index;
    m_settings.g_nBackgroundPicture = index;
    if (changed && backgroundChanged) backgroundChanged();
}

void CConfig3::OnDefault() {
    if (!vlm::options::askDefaults()) return;
    vlm::SetDefaultOptions2(m_settings);
    // The share's message switch takes the default, since its check box reads the share rather
    // than the settings.
    m_share.ShowAllMessages = m_settings.showAllMessages;
    // The contents-pane switch keeps the page's copy.
    const bool showContents = m_bShowContents;
    // ShowOptions reloads m_bShowContents from the settings, so the page's copy is saved before
    // the call and put back after it.
    ShowOptions();
    m_bShowContents = showContents;
    m_checks[kShowContents]->SetCheckState(m_bShowContents ? 1 : 0);
}

void CConfig3::OnCheckData() {
    // Nothing is set unless the user answers Yes; the check itself is left to the next start,
    // which reads checkDataFiles.
    if (m_share.MessBox(vlm::message::kCheckDataNextStart) != vlm::kYes) return;
    m_settings.checkDataFiles = 1;
    if (pressOk) pressOk();
}
