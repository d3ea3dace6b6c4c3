#pragma once
// The style controls the text-styles and export-styles pages share: the
// style and face lists, the size, the two colour buttons, bold, italic and
// underline, and the sample drawn in the style. The pages edit a copy of
// their style table; what may be changed of a style is the page's to say.
#include "app/core/style_record.h"
#include "options/ui/option_page_kit.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class CColorComboBox;
class CCustomCheck;
class CImageButtonWithStyle;
class CustomStatic;
class QGridLayout;
class QLabel;

namespace vlm::options {

class StyleEditor : public QWidget {
    Q_OBJECT
public:
    struct Allowed {
        bool textColor = true, backColor = true, faceAndLook = true, size = true;
    };

    explicit StyleEditor(QWidget* parent);
    // The styles edited in place, their names, and what each allows.
    void Setup(StyleRecord* styles, int count, const std::vector<std::string>& names,
               std::function<Allowed(int)> allowed);
    void FillFaceList();
    void ShowStyle();
    int current() const { return m_nCurrent; }
    void SelectStyle(int style);
    // A face the list does not hold; the page resets the live style.
    std::function<void(int style)> faceMissing;
    // Before a change is shown: style 1 follows style 0 on the text page.
    std::function<void()> afterFontChange;
    // A new size of style (its height before, tenths of a point), before afterFontChange.
    std::function<void(int style, int oldHeight)> sizeChanged;
    // A style chosen in the style list (style 0 copies itself into style 1).
    std::function<void(int style)> styleChosen;
    // Every change the user makes.
    std::function<void()> changed;
    // The text-styles page paints the text-colour button as the colour
    // sample (the style's colours, or those of plainStyle where a colour
    // cannot be changed); the export page paints the background button.
    bool m_bSampleBackButton = false;
    int m_nPlainStyle = 19;

    // The sample's and the look buttons' texts in the interface language.
    void SetTexts();

    CColorComboBox* styleList() const { return m_pStyles; }
    CColorComboBox* faceList() const { return m_pFaces; }
    NumberEdit* sizeEdit() const { return m_pSize; }
    CImageButtonWithStyle* textColorButton() const { return m_pTextColor; }
    CImageButtonWithStyle* backColorButton() const { return m_pBackColor; }
    CCustomCheck* boldCheck() const { return m_pBold; }
    CCustomCheck* italicCheck() const { return m_pItalic; }
    CCustomCheck* underlineCheck() const { return m_pUnderline; }
    QLabel* sample() const { return m_pSample; }
    CustomStatic* sampleLabel() const { return m_pSampleLabel; }
    const std::vector<QString>& faces() const { return m_faces; }

    // The colour dialog; replaceable for tests.
    std::function<bool(QColor& colour)> chooseColour;

private:
    StyleRecord& style();
    void OnFaceChange(int index);
    void OnSizeChange(int size);
    void OnColour(bool text);
    void OnLook(int which);
    void MakeSample();
    void PaintColourButtons();
    void Changed();

    StyleRecord* m_styles = nullptr;
    int m_nCount = 0;
    std::function<Allowed(int)> m_allowed;
    std::vector<QString> m_faces;
    int m_nCurrent = 0;
    CColorComboBox* m_pStyles;
    CColorComboBox* m_pFaces;
    NumberEdit* m_pSize;
    CImageButtonWithStyle* m_pTextColor;
    CImageButtonWithStyle* m_pBackColor;
    CCustomCheck* m_pBold;
    CCustomCheck* m_pItalic;
    CCustomCheck* m_pUnderline;
    CustomStatic* m_pSampleLabel;
    QLabel* m_pSample;
};

}  // namespace vlm::options
