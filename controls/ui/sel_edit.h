#pragma once
// After an export to a chosen file: shows where it was written and lets the
// user open it with its program, rename it (the file is copied to the new
// name, which is then opened) or open its folder. It does not block the
// program: the export is finished when it shows.
#include "controls/ui/dialog_nw.h"

#include <string>

class CImageButtonWithStyle;
class CNewEdit;
class CustomStatic;

class CSelEdit : public CDialogNw {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1181;
    enum ControlId { IdPath = 1820, IdLabel = 1860, IdOpen = 5002, IdFolder = 5003, IdClose = 2 };

    explicit CSelEdit(QWidget* parent = nullptr);
    void OnInitDialog() override;
    // Shows m_strPath in the path field.
    void ShowPath();

    // Opens the file (under the edited name when it was changed and the copy worked).
    void OnWindows();
    void OnOpenFolder();
    // The path the file would be opened under after OnWindows' rename step:
    // the edited name once the copy worked (an existing file of that name is
    // replaced only after the user's Yes), else the exported file.
    std::string RenamedPath();

    std::string m_strPath;  // the exported file
    CNewEdit* m_pPath = nullptr;

private:
    CustomStatic* m_pLabel = nullptr;
    CImageButtonWithStyle* m_pOpen = nullptr;
    CImageButtonWithStyle* m_pFolder = nullptr;
    CImageButtonWithStyle* m_pClose = nullptr;
};
