#pragma once
// The book groups of the personal collection: the groups dialog lists them
// and adds, renames and deletes groups on a working copy that OK writes back;
// the name dialog asks for one group's three names; the target dialog asks
// where the books of a deleted group go.
#include "app/core/command_numbers.h"
#include "controls/ui/dialog_nw.h"
#include "import/core/book_groups_edit.h"
#include "import/ui/book_list_context.h"

#include <array>
#include <map>
#include <memory>

class CColorComboBox;
class CImageButtonWithStyle;
class CKarbarData;
class CListCtrlEx;
class CNewEdit;
class CSimpview;
class CustomStatic;
namespace vlm::controls { class ListPane; }

class CAddGroup : public CDialogNw {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1267;
    explicit CAddGroup(QWidget* parent = nullptr);
    void OnInitDialog() override;
    void OnOK();
    // The inputs show the initial texts, all selected.
    void ShowInitialTexts();
    // The three inputs in the program's code: Arabic, Farsi, English.
    std::string Name(int language) const;
    CNewEdit* edit(int language) const { return m_edits[static_cast<std::size_t>(language)]; }

    std::array<std::string, 3> m_astrInitial;  // Arabic, Farsi, English
    int m_nPromptText = 763;
    bool m_bAllRequired = true;

private:
    std::array<CNewEdit*, 3> m_edits{};
    std::array<CustomStatic*, 3> m_labels{};
    CSimpview* m_pPrompt;
    CImageButtonWithStyle* m_pOk;
    CImageButtonWithStyle* m_pCancel;
};

class CKarbarD3_3_1 : public CDialogNw {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1268;
    CKarbarD3_3_1(const std::vector<std::string>& choice, QWidget* parent = nullptr);
    void OnInitDialog() override;
    void FillCombo();
    void OnOK();
    CColorComboBox* comboBox() const { return m_pCombo; }

    int m_nChosenGroup = -1;
    int m_nExcludedGroup = -1;

private:
    const std::vector<std::string>& m_choice;
    CSimpview* m_pPrompt;
    CColorComboBox* m_pCombo;
    CImageButtonWithStyle* m_pOk;
    CImageButtonWithStyle* m_pCancel;
};

class CKarbarD3_3 : public CDialogNw {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1263;
    enum ControlId {
        IdOk = 1, IdCancel = 2, IdHelp = vlm::command::kHelpButton, IdEditGroup = 1806, IdDeleteGroup = 1807,
        IdAddGroup = 1833, IdList = 1854,
    };

    CKarbarD3_3(CKarbarData& karbar, const vlm::import::BookListContext& context, QWidget* parent = nullptr);
    void OnInitDialog() override;
    void FillList(int focus);
    void OnBnClickedAddGroup();
    void OnBnClickedEditGroup();
    void OnBnClickedDeleteGroup();
    void OnOK();

    QWidget* Control(int id) const;
    CListCtrlEx* list() const { return m_pList; }
    const vlm::import::BookGroupsEdit& edit() const { return m_edit; }

private:
    int CurrentItem() const;
    // Runs the name dialog until its names are no duplicate; false on Cancel.
    bool AskNames(CAddGroup& dialog, int editedItem);

    CKarbarData& m_karbar;
    const vlm::import::BookListContext& m_context;
    vlm::import::BookGroupsEdit m_edit;
    std::map<int, CImageButtonWithStyle*> m_buttons;
    vlm::controls::ListPane* m_pPane;
    CListCtrlEx* m_pList;
};
