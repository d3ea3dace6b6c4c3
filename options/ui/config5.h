#pragma once
// The attachment and picture page of the Options sheet: every change goes
// into the live option at once and marks the page changed (OK then asks
// for a restart).
#include "controls/ui/proppnew.h"

#include <array>

class CColorComboBox;
class CCustomCheck;
class CCustomRadio;
class CImageButtonWithStyle;
class CustomStatic;
namespace vlm { struct SettingsValues; }

namespace vlm::options {
class NumberEdit;
}

class CConfig5 : public CProppnew {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1285;
    explicit CConfig5(vlm::SettingsValues& settings);
    void OnInitDialog() override;
    void ShowOptions();
    void EnableControls();
    void OnShowPictures();
    void OnOpenMode(int mode);
    void OnSplitMode(int mode);
    void OnWindowState(int state);
    void OnDefault();

    bool m_bChanged = false;
    enum Check { kShowPictures, kSync, kOpenSwitch, kSplitSwitch };
    CCustomCheck* check(Check c) const { return m_checks[c]; }
    // 0, 1: open mode; 2, 3: split mode; 4, 5, 6: window state.
    CCustomRadio* radio(int i) const { return m_radios[static_cast<std::size_t>(i)]; }
    CColorComboBox* sizeList() const { return m_pSize; }
    vlm::options::NumberEdit* qualityEdit() const { return m_pQuality; }
    CustomStatic* caption(int i) const { return m_captions[static_cast<std::size_t>(i)]; }

private:
    int& optionOf(Check c);
    vlm::SettingsValues& m_settings;
    std::array<CCustomCheck*, 4> m_checks{};
    std::array<CCustomRadio*, 7> m_radios{};
    std::array<CustomStatic*, 5> m_captions{};  // 1797, 1798, 1796, 1793, 1795
    CColorComboBox* m_pSize;
    vlm::options::NumberEdit* m_pQuality;
    CImageButtonWithStyle* m_pDefault;
};
