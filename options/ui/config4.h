#pragma once
// The export-styles page of the Options sheet: a copy of the 16 dialog
// styles (the styles of exported and printed documents) and the export
// header, separator and footer with their switches, and the item spacer.
#include "app/core/style_defaults.h"
#include "controls/ui/proppnew.h"

#include <array>
#include <string>

class CCustomCheck;
class CImageButtonWithStyle;
class CNewEdit;
class CSimpview;
class CustomStatic;
class CShare;

namespace vlm::options {
class StyleEditor;
}

class CConfig4 : public CProppnew {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1284;
    enum Text { kHeader, kSeparator, kFooter, kAllTexts };
    explicit CConfig4(CShare& share);
    void OnInitDialog() override;
    void ShowTexts(Text which);
    void OnSwitch(Text which);
    void OnDefault();
    // The texts of the three text controls and the spacer (program code).
    std::string TextOf(Text which) const;
    std::string ItemSpacer() const;

    vlm::DialogStyleArray m_aStyles;
    vlm::options::StyleEditor* editor() const { return m_pEditor; }
    CCustomCheck* switchCheck(Text which) const { return m_switches[which]; }
    CSimpview* textControl(Text which) const { return m_texts[which]; }

private:
    std::uint32_t& switchOf(Text which);
    std::string& liveTextOf(Text which);
    CShare& m_share;
    CustomStatic* m_pStyleTitle;
    CustomStatic* m_pTextTitle;
    CustomStatic* m_pSpacerLabel;
    vlm::options::StyleEditor* m_pEditor;
    std::array<CCustomCheck*, 3> m_switches{};
    std::array<CSimpview*, 3> m_texts{};
    CNewEdit* m_pSpacer;
    CImageButtonWithStyle* m_pDefault;
};
