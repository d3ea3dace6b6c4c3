#pragma once
// The card filter dialog: all cards, the cards of the selected rows or those
// of the current subject, with or without the cards of the subjects below.
// The caller sets the mode and the switch before it runs and reads them after OK.
#include "controls/ui/dialog_nw.h"

class CCustomCheck;
class CCustomRadio;
class CSimpview;
class CustomStatic;

class CScope : public CDialogNw {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1179;
    enum ControlId { IdAll = 1852, IdSelected = 1853, IdActivated = 1841, IdWithChild = 1849, IdInfo = 1820, IdStatic = 1935 };

    explicit CScope(QWidget* parent = nullptr);
    void OnInitDialog() override;

    void OnAll();
    void OnSelected();
    void OnActivated();
    void OnWithChild();

    int m_nMode = -1;
    bool m_bWithChild = false;

    CCustomRadio* m_pAll;
    CCustomRadio* m_pSelected;
    CCustomRadio* m_pActivated;
    CCustomCheck* m_pWithChild;

private:
    void ShowMode();

    CustomStatic* m_pStatic;
    CSimpview* m_pInfo;
};
