#pragma once
// The one-line name-entry dialog: a prompt shown in a formatted text control
// above a text input holding the default text, all of it selected so that
// typing replaces it. After OK the caller reads the typed text from the input.
#include "controls/ui/dialog_nw.h"

#include <optional>
#include <string>

class CCustomCheck;
class CImageButtonWithStyle;
class CNewEdit;
class CSimpview;

class CAddToTre : public CDialogNw {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1141;
    enum ControlId { IdOk = 1, IdCancel = 2, IdInput = 1820, IdPrompt = 1839, IdChild = 1849, IdFolder = 1850 };

    explicit CAddToTre(QWidget* parent = nullptr);
    void OnInitDialog() override;

    // Runs the dialog with a caption, a prompt and a default text: the typed
    // text after OK, nothing after Cancel.
    // maxLength (characters, 0 for the input's own limit) bounds what can
    // be typed, so the text shown is the text kept.
    static std::optional<std::string> Ask(QWidget* parent, int captionNumber, int prompt, const std::string& text,
                                          int maxLength = 0);

    int m_nPrompt = 299;     // UI string of the prompt
    std::string m_strText;   // program code: the default text
    int m_nMaxLength = 0;    // characters the input takes; 0: its own limit
    // Bound to the check boxes "Folder" and "Chlid", which are never shown:
    // insertions into a tree read them as the caller left them.
    int m_nFolder = 1;
    int m_nChild = 1;

    void accept() override;

    CSimpview* m_pPrompt = nullptr;
    CNewEdit* m_pInput = nullptr;
    CImageButtonWithStyle* m_pOk = nullptr;
    CImageButtonWithStyle* m_pCancel = nullptr;
    CCustomCheck* m_pFolder = nullptr;
    CCustomCheck* m_pChild = nullptr;
};
