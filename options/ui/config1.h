#pragma once
// The text-styles page of the Options sheet: a copy of the 24 text styles,
// font smoothing, and the program's font folder (fonts added and removed).
#include "app/core/style_defaults.h"
#include "controls/ui/proppnew.h"

#include <functional>
#include <string>
#include <vector>

class CCustomCheck;
class CImageButtonWithStyle;
class CSimpview;
class CustomStatic;
class CShare;

namespace vlm::options {
class StyleEditor;
}

class CConfig1 : public CProppnew {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1281;
    // styleNames: the text styles' names, as the menu strings give them.
    CConfig1(CShare& share, const std::vector<std::string>& styleNames);

    void OnInitDialog() override;
    void OnFontSmoothing();
    void OnDefault();
    void OnAddFonts();
    void OnRemoveFonts();
    // Files to add, as the open-file dialog chose them (tests set their own).
    std::function<std::vector<std::string>()> chooseFontFiles;
    // The font removal dialog: true on OK (tests set their own).
    std::function<bool()> runRemoveFonts;

    vlm::TextStyleArray m_aStyles;
    bool m_bChanged = false;
    vlm::options::StyleEditor* editor() const { return m_pEditor; }
    CCustomCheck* smoothingCheck() const { return m_pSmoothing; }

private:
    void ResetMissingFaces();
    CShare& m_share;
    const std::vector<std::string>& m_styleNames;
    CustomStatic* m_pStyleTitle;
    CustomStatic* m_pFontTitle;
    vlm::options::StyleEditor* m_pEditor;
    CSimpview* m_pExplanation;
    CImageButtonWithStyle* m_pAddFonts;
    CImageButtonWithStyle* m_pRemoveFonts;
    CCustomCheck* m_pSmoothing;
    CImageButtonWithStyle* m_pDefault;
};
