#pragma once
// The program's one find dialog. A report list, a tree or a formatted text
// control runs it modally as its target; "Find Next" prepares the phrase under
// the chosen options and sends the find command to the target, which finds
// and shows the match; the dialog stays open until it is cancelled. The
// phrase and options live in the application-wide find options.
#include "app/core/command_numbers.h"
#include "controls/ui/dialog_nw.h"

#include <string>
#include <utility>
#include <vector>

class CColorComboBox;
class CCustomCheck;
class CCustomRadio;
class CImageButtonWithStyle;
class CListCtrlEx;
class CNewEdit;
class CSimpview;
class CTreeBox;
class CustomStatic;

class CEditSrch : public CDialogNw {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1160;
    static constexpr int kCaptionNumber = 59;
    enum ControlId {
        IdOk = 1, IdCancel = 2, IdPhrase = 1820, IdPhraseLabel = 1741,
        IdKashida = 1849, IdDiacritics = 1850, IdAlefHamza = 1011, IdCase = 1012, IdControl = 1013,
        IdWholeWords = 1014, IdSaveToFile = 1977, IdOrder = 1980,
        IdFirst = 1852, IdNext = 1853, IdPrevious = 1841, IdLast = 1915, IdDirectionLabel = 1877,
        IdMatch = 1978, IdMatchLabel = 1880, IdInclude = 1979, IdIncludeLabel = 1882, IdNote = 1883,
        IdFileName = 1929, IdHelp = vlm::command::kHelpButton,
    };

    explicit CEditSrch(QWidget* parent = nullptr);

    // Runs the dialog modally for target (a list, tree or formatted text
    // control); answers false, as the dialog ends with Cancel.
    static bool RunFor(QWidget* target);

    void OnInitDialog() override;
    // "Find Next": reads and prepares the phrase when it or the options
    // changed, then sends the command to the target.
    void OnOK();
    // Save To file: asks for the file (and, for a list, the records to
    // write); a cancelled choice leaves the option off.
    void OnToggleToFile();
    // Sets every control from the find options.
    void SetFindDialogOptions();
    // The phrase from the input; diacritics are dropped from it (and from the
    // input) unless they are matched.
    void ReadFindText();

    QWidget* m_pTarget = nullptr;
    CNewEdit* m_pPhrase = nullptr;
    CColorComboBox* m_pMatch = nullptr;
    CColorComboBox* m_pInclude = nullptr;
    CustomStatic* m_pFileName = nullptr;
    CImageButtonWithStyle* m_pOk = nullptr;

    QWidget* control(int id) const;

private:
    CCustomCheck* addCheck(int id, int text, bool* option);
    CCustomRadio* addRadio(int id, int text, int command);
    CustomStatic* addStatic(int id, int text);
    void fillCombos();
    void sendToTarget(int command);
    void place();
    bool editableTarget() const;
    CListCtrlEx* listTarget() const;
    CTreeBox* treeTarget() const;
    CSimpview* textTarget() const;

    struct CheckOption {
        CCustomCheck* box;
        bool* option;
    };
    std::vector<CheckOption> m_checks;
    std::vector<std::pair<CCustomRadio*, int>> m_radios;
    std::vector<CustomStatic*> m_statics;
};
