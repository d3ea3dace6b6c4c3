#pragma once
// The general page of the Options sheet: backups, lists, the contents pane,
// card titles, the Esc question, the message switches, the list scroll
// delay, the most book windows, the picture behind them, the interface
// language and the check of the data files at the next start.
#include "controls/ui/proppnew.h"

#include <array>
#include <functional>
#include <variant>

class CColorComboBox;
class CCustomCheck;
class CImageButtonWithStyle;
class CustomStatic;
class CShare;
namespace vlm { struct SettingsValues; }

namespace vlm::options {
class NumberEdit;
}

class CConfig3 : public CProppnew {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1283;
    explicit CConfig3(CShare& share, vlm::SettingsValues& settings);
    void OnInitDialog() override;
    void ShowOptions();
    void OnPictureChange(int index);
    void OnDefault();
    void OnCheckData();

    // The page's copy of the show-contents option, read by the frame on OK.
    bool m_bShowContents = true;
    // The frame shows the picture of the option again; the sheet presses OK.
    std::function<void()> backgroundChanged;
    std::function<void()> pressOk;

    enum Check { kAutoSave, kBackupSubjects, kBackupComments, kClearTools, kClearExtract, kShowContents,
                 kAskCardTitle, kConfirmStop, kShowAllMessages, kCheckCount };
    CCustomCheck* check(Check c) const { return m_checks[c]; }
    vlm::options::NumberEdit* delayEdit() const { return m_pDelay; }
    vlm::options::NumberEdit* maxBooksEdit() const { return m_pMaxBooks; }
    CColorComboBox* pictureList() const { return m_pPicture; }
    CColorComboBox* languageList() const { return m_pLanguage; }

private:
    // Where a check keeps its option: an int field of the settings or the
    // program, or the page's own bool copy.
    std::variant<int*, bool*> optionOf(Check c);
    CShare& m_share;
    vlm::SettingsValues& m_settings;
    std::array<CCustomCheck*, kCheckCount> m_checks{};
    std::array<CustomStatic*, 3> m_titles{};
    CustomStatic* m_pDelayLabel;
    CustomStatic* m_pMaxBooksLabel;
    CustomStatic* m_pPictureLabel;
    CustomStatic* m_pLanguageLabel;
    vlm::options::NumberEdit* m_pDelay;
    vlm::options::NumberEdit* m_pMaxBooks;
    CColorComboBox* m_pPicture;
    CColorComboBox* m_pLanguage;
    CImageButtonWithStyle* m_pDefault;
    CImageButtonWithStyle* m_pCheckData;
};
