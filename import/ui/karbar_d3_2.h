#pragma once
// The editor of one book row. It always works on the wizard state's edit
// row; the book list page copies a row in before and out after. OK assembles
// the row from the fields and the four choices and keeps the editor open
// until the row check passes.
#include "app/core/command_numbers.h"
#include "controls/ui/dialog_nw.h"
#include "import/ui/book_list_context.h"

#include <array>
#include <map>

class CColorComboBox;
class CImageButtonWithStyle;
class CKarbarData;
class CNewEdit;
class CSimpview;
class CustomStatic;

class CKarbarD3_2 : public CDialogNw {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1230;
    enum ControlId {
        IdOk = 1, IdCancel = 2, IdHelp = vlm::command::kHelpButton, IdSelectFile = 1810, IdGroups = 1823,
        IdGroupCombo = 1811, IdLanguageCombo = 1824, IdRealPageCombo = 1825, IdManuscriptCombo = 1827,
        IdHelpView = 1839,
    };
    // Files up to this size are taken as book texts.
    static constexpr std::uint64_t kMaxTextFileBytes = 30000000;

    CKarbarD3_2(CKarbarData& karbar, const vlm::import::BookListContext& context, QWidget* parent = nullptr);

    // Per storage column its control id and help text.
    void MapColumnsToControls();
    void OnInitDialog() override;
    // Takes path as the book's text file (what the file dialog gives).
    bool TakeTextFile(const std::string& path);
    void OnBnClickedSelectfile();
    void OnBnClickedGroups();
    void OnControlFocus(int controlId);
    void OnBnClickedOk();

    QWidget* Control(int id) const;
    CNewEdit* edit(int column) const { return m_edits[static_cast<std::size_t>(column)]; }
    CColorComboBox* combo(int id) const;
    CSimpview* helpView() const { return m_pHelpView; }

private:
    void FillGroupCombo();
    void SetEditText(int column, const std::string& text);

    CKarbarData& m_karbar;
    const vlm::import::BookListContext& m_context;
    std::array<int, 25> m_anControl{};
    std::array<int, 25> m_anHelp{};
    std::array<CNewEdit*, 25> m_edits{};
    std::map<int, CustomStatic*> m_labels;
    std::map<int, CImageButtonWithStyle*> m_buttons;
    CColorComboBox* m_pGroup;
    CColorComboBox* m_pLanguage;
    CColorComboBox* m_pRealPage;
    CColorComboBox* m_pManuscript;
    CSimpview* m_pHelpView;
};
