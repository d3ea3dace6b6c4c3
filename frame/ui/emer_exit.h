#pragma once
// The restore question after an interrupted run: lists the files whose
// rewrite did not finish, explains the choice, and OK asks the start-up to
// restore them from their backup copies. Closing it otherwise restores
// nothing.
#include "controls/ui/dialog_nw.h"

#include <string>
#include <vector>

class CImageButtonWithStyle;
class CSimpview;
class CShare;

class CEmerExit : public CDialogNw {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1208;
    static constexpr int kFileListId = 1820;
    static constexpr int kExplanationId = 1771;

    explicit CEmerExit(CShare& share, QWidget* parent = nullptr);

    void OnInitDialog() override;
    // The display text: every path followed by "\r\n", in list order.
    std::string DisplayText() const;

    std::vector<std::string> m_astrPaths;
    CSimpview* m_pFileList = nullptr;
    CSimpview* m_pExplanation = nullptr;
    CImageButtonWithStyle* m_pOk = nullptr;

private:
    CShare& m_share;
};

// Runs the dialog modally over paths; true when OK was chosen.
bool askRestoreWithDialog(CShare& share, const std::vector<std::string>& paths);
