#pragma once
// "Check Setting" of the text check: control characters to blanks or to
// their replacement texts, the words per inserted page and the first page
// number, and the pair of characters that stand in for the angle brackets
// of a tag made harmless.
#include "controls/ui/dialog_nw.h"

#include <string>

class CImageButtonWithStyle;
class CCustomRadio;
class CKarbarData;
class CNewEdit;
class CSimpview;
class CustomStatic;
class QComboBox;

class CKarbarD4_2 : public CDialogNw {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1265;
    enum ControlId { IdToSpace = 1852, IdToCode = 1853, IdPairs = 1829, IdWordsPerPage = 1820, IdFirstPage = 1823 };
    // The replacement pairs in program code, in the combo box's order.
    static const std::string kPairs[3];

    CKarbarD4_2(CKarbarData& karbar, QWidget* parent = nullptr);
    void OnInitDialog() override;
    void OnOK();
    void OnBnClickedToSpace();
    void OnBnClickedToCode();

    CCustomRadio* Radio(int id) const;
    QComboBox& Pairs() const { return *m_pPairs; }
    CNewEdit& WordsPerPage() const { return *m_pWords; }
    CNewEdit& FirstPage() const { return *m_pFirst; }
    CImageButtonWithStyle* OkButton() const { return m_buttons.ok; }

private:
    CKarbarData& m_karbar;
    CCustomRadio *m_pToSpace, *m_pToCode;
    QComboBox* m_pPairs;
    CNewEdit *m_pWords, *m_pFirst;
    CSimpview *m_pText711, *m_pText714, *m_pText718;
    CustomStatic* m_statics[7];
    DialogButtons m_buttons{};
};
