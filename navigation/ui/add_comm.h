#pragma once
// "Insert Annotation": the comment's text typed in an editable formatted
// text control, for a new comment (a single line feed to start from) and for
// editing (caption 17, window text "Edit"). After OK the caller reads the
// text from the control.
#include "controls/ui/dialog_nw.h"

#include <string>

class CImageButtonWithStyle;
class CSimpview;
class CustomStatic;

class CAddComm : public CDialogNw {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1140;
    explicit CAddComm(QWidget* parent = nullptr);
    void OnInitDialog() override;
    // The text as typed (program code).
    std::string Text() const;

    std::string m_strText = "\n";  // program code: the initial text
    bool m_bEdit = false;

    CSimpview* m_pText = nullptr;
    CustomStatic* m_pTitle = nullptr;
    CImageButtonWithStyle* m_pOk = nullptr;
    CImageButtonWithStyle* m_pCancel = nullptr;
    CImageButtonWithStyle* m_pHelp = nullptr;
};
