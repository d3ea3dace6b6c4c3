#pragma once
// "My Books list": the books the user is about to add to the personal
// collection, one row of the wizard state each. The page owns no book data:
// it shows the state's rows in a virtual list and edits them through the
// record editor; Next, Cancel and Previous end it with m_nResult.
#include "app/core/command_numbers.h"
#include "controls/ui/dialog_nw.h"
#include "controls/ui/list_owner.h"
#include "import/ui/book_list_context.h"

#include <map>

class CImageButtonWithStyle;
class CKarbarData;
class CListCtrlEx;
class CSimpview;
class CustomStatic;
namespace vlm::controls { class ListPane; }

class CKarbarD3_1 : public CDialogNw, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1229;
    enum ControlId {
        IdNext = 1, IdCancel = 2, IdPrevious = 3, IdHelp = vlm::command::kHelpButton, IdEditRecord = 1806,
        IdDeleteRecord = 1807, IdAddBook = 1805, IdAddMdb = 1808, IdLabel = 1833, IdHelpView = 1741, IdList = 1854,
    };
    enum Result { ResultNext = 1, ResultCancel = 2, ResultPrevious = 1847 };

    CKarbarD3_1(CKarbarData& karbar, vlm::import::BookListContext context, QWidget* parent = nullptr);

    void OnInitDialog() override;
    void FillList(int row);
    void OnBnClickedAddBook();
    void OnBnClickedEditRecord();
    void OnBnClickedDeleteRecord();
    void OnBnClickedAddMdb();
    void OnBookInfo();
    void OnControlFocus(int controlId);
    void OnBnClickedNext();
    void OnBnClickedPrevious();
    void OnCancel();
    void reject() override { OnCancel(); }

    void OnListCommand(QWidget* control, int commandId) override;

    QWidget* Control(int id) const;
    CListCtrlEx* list() const { return m_pList; }
    CSimpview* helpView() const { return m_pHelpView; }
    int m_nResult = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The focused item, else the first selected one; -1 for none.
    int CurrentItem() const;
    void ShowHelp(int uiString);
    void SetColumnWidths();

    CKarbarData& m_karbar;
    vlm::import::BookListContext m_context;
    std::map<int, CImageButtonWithStyle*> m_buttons;
    CustomStatic* m_pLabel;
    CSimpview* m_pHelpView;
    vlm::controls::ListPane* m_pPane;
    CListCtrlEx* m_pList;
};
