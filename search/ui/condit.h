#pragma once
// "Conditions": turns the search dialog's statements into statements with a
// condition (near, not near, phrase within a distance) or into families of
// plain statements (prefix forms, every ordering of the words). Clauses are
// collected in a list; OK joins every input with them.
#include "app/core/command_numbers.h"
#include "controls/ui/dialog_nw.h"
#include "controls/ui/list_owner.h"
#include "search/core/condition_statements.h"
#include "search/core/statement_syntax.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CColorComboBox;
class CImageButtonWithStyle;
class CListCtrlEx;
class CNewEdit;
class CustomStatic;
class QSpinBox;

namespace vlm::search {

// The four remembered choices (settings fields 3-6).
struct ConditionChoices {
    std::int32_t* severalWordsKind = nullptr;
    std::int32_t* oneWordKind = nullptr;
    std::int32_t* direction = nullptr;
    std::int32_t* distance = nullptr;
    // The condition and unit keywords of the three languages (interface texts).
    ConditionKeywords keywords;
};

}  // namespace vlm::search

class CCondit : public CDialogNw, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1153;
    enum Control {
        IdKind = 2015, IdDirection = 2016, IdDistance = 1820, IdOperand = 1894, IdInputs = 1842,
        IdClauses = 1921, IdAdd = 1, IdEdit = 1872, IdBuild = 1873, IdHelp = vlm::command::kHelpButton, IdCancel = 2,
    };

    // affixTablePath: entry 43, whose prefixes make the prefix forms.
    CCondit(const vlm::search::ConditionChoices& choices, std::string affixTablePath, QWidget* parent = nullptr);

    void OnInitDialog() override;
    void OnKindChange();
    void OnUnitChange();
    bool ValidateDistance();
    // Adds the clause of the current choices; false when nothing was added.
    bool OnOK();
    void OnEdit();
    void OnBuild();
    void accept() override { OnOK(); }

    QWidget* control(int id) const;
    CListCtrlEx* clauseList() const { return m_pClauses; }
    CNewEdit* operandEdit() const { return m_pOperand; }
    QSpinBox* distanceEdit() const { return m_pDistance; }
    std::vector<std::string> Clauses() const;

    std::vector<vlm::search::ConditionInput> m_aInputs;  // filled by the caller
    std::vector<std::string> m_aOutputs;                 // read by the caller after OK
    int m_nKind = 0;        // combo 2015
    int m_nDirection = 0;   // combo 2016
    std::uint32_t m_nDistance = 5;
    bool m_bSeveralWords = false;

private:
    void ReadControls();
    void RefreshControls();
    void FillInputsView();

    vlm::search::ConditionChoices m_choices;
    std::string m_affixTablePath;
    CColorComboBox* m_pKind;
    CColorComboBox* m_pDirection;
    QSpinBox* m_pDistance;
    CNewEdit* m_pOperand;
    CNewEdit* m_pInputs;
    CListCtrlEx* m_pClauses;
    CImageButtonWithStyle* m_pAdd;
    CImageButtonWithStyle* m_pEdit;
    CImageButtonWithStyle* m_pBuild;
    CImageButtonWithStyle* m_pHelp;
    CImageButtonWithStyle* m_pCancel;
    std::vector<std::pair<int, CustomStatic*>> m_statics;
};

namespace vlm::search {

// Runs the conditions dialog over the inputs; the statements to add on OK
// (the inputs' used flags tell which inputs made statements), nothing on Cancel.
std::optional<std::vector<std::string>> RunConditions(QWidget* parent, std::vector<ConditionInput>& inputs,
                                                      const ConditionChoices& choices,
                                                      const std::string& affixTablePath);

}  // namespace vlm::search
