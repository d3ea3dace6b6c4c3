#pragma once
// The tool-bar dialog: which of the nine bars are shown, their tool tips and
// the icon size. It changes nothing but its members; the frame applies them.
#include "controls/ui/dialog_nw.h"

#include <array>

class CColorComboBox;
class CCustomCheck;
class CImageButtonWithStyle;
class CustomStatic;

class CToolDlg : public CDialogNw {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1189;
    static constexpr int kToolTipsCheck = 1849;
    static constexpr int kIconSizeCombo = 1916;
    // Bar check boxes in the frame's bar order.
    static constexpr std::array<int, 9> kBarChecks{1830, 1831, 1832, 1835, 1834, 1914, 1913, 1915, 1912};

    explicit CToolDlg(QWidget* parent = nullptr);
    void OnInitDialog() override;

    void OnBarCheck(int bar);
    void OnToolTips();
    void OnIconSize();

    std::array<int, 9> m_abBars{1, 1, 1, 1, 1, 1, 1, 1, 1};
    bool m_bToolTips = true;
    int m_nIconSize = 1;

    CCustomCheck* barCheck(int bar) const { return m_barChecks[static_cast<std::size_t>(bar)]; }
    CCustomCheck* toolTipsCheck() const { return m_pToolTips; }
    CColorComboBox* iconSizeBox() const { return m_pIconSize; }

private:
    void EnableToolTipsCheck();

    CustomStatic* m_pBarsLabel;
    CustomStatic* m_pSizeLabel;
    std::array<CCustomCheck*, 9> m_barChecks{};
    CCustomCheck* m_pToolTips;
    CImageButtonWithStyle* m_pOk;
    CImageButtonWithStyle* m_pHelp;
    CImageButtonWithStyle* m_pCancel;
    CColorComboBox* m_pIconSize;
};
