#pragma once
// The export format dialog: plain text or HTML for a text about to be printed
// through an export. OK stores the choice in the export type setting; Cancel
// leaves it as it was.
#include "app/core/command_numbers.h"
#include "controls/ui/dialog_nw.h"

class CCustomRadio;
class CImageButtonWithStyle;

class CSelFormt : public CDialogNw {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1196;
    enum ControlId { IdOk = 1, IdCancel = 2, IdHelp = vlm::command::kHelpButton, IdText = 1852, IdHtml = 1853 };

    explicit CSelFormt(QWidget* parent = nullptr);
    void OnInitDialog() override;

    void OnText();
    void OnHtml();
    void OnButtonOk();

    bool m_bHtml = false;

    CCustomRadio* m_pText = nullptr;
    CCustomRadio* m_pHtml = nullptr;
    CImageButtonWithStyle* m_pOk = nullptr;
};
