#pragma once
// "Remove Fonts": the font files of the program's font folder that the user
// added (the program's own four never listed); OK deletes the chosen ones.
#include "controls/ui/dialog_nw.h"

#include <string>
#include <vector>

class CSimpview;
class CShare;
class QListWidget;

class CDelFont : public CDialogNw {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1193;
    CDelFont(CShare& share, QWidget* parent);
    void OnInitDialog() override;
    // OK: nothing chosen keeps the dialog open; otherwise the chosen files
    // are deleted and the other fonts of the folder loaded again.
    void accept() override;
    QListWidget* list() const { return m_pList; }
    // The upper-case names of the program's own font files.
    static std::vector<std::string> OwnFontNames(const CShare& share);

private:
    CShare& m_share;
    CSimpview* m_pExplanation;
    QListWidget* m_pList;
    CImageButtonWithStyle* m_pOk = nullptr;
    CImageButtonWithStyle* m_pCancel = nullptr;
    CImageButtonWithStyle* m_pHelp = nullptr;
};
