#pragma once
// The jump-to-page dialog: the page labels of a book's main text, the page
// of the current place selected; OK (or a double click) chooses the
// selected page, whose first character becomes the chosen position.
#include "app/core/command_numbers.h"
#include "controls/ui/dialog_nw.h"
#include "controls/ui/list_owner.h"

#include <functional>
#include <memory>

class CImageButtonWithStyle;
class CListCtrlEx;
class CPageA;
class CShare;
namespace vlm { class LibraryData; }

class CJump : public CDialogNw, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1170;
    static constexpr int kListId = 1844;
    static constexpr int kHeaderId = 1016;
    enum ButtonId { IdOk = 1, IdCancel = 2, IdHelp = vlm::command::kHelpButton };

    // position: the caret of the view of part (0 main text, 1 commentary,
    // 2 footnotes) in the book's window; book 0 means no book window.
    CJump(vlm::LibraryData& library, CShare& share, int book, int part, int position, QWidget* parent = nullptr);
    ~CJump() override;

    void OnInitDialog() override;
    void FillPageList();
    void GoToSelectedPage();
    void OnOK();

    // The first character of the chosen page; -1 until OK chose one.
    int ChosenPosition() const { return m_nChosenPosition; }
    // Called with the chosen position on OK (the window's GoTo on its main view).
    std::function<void(int position)> m_goTo;

    CListCtrlEx& List() { return *m_pList; }
    CImageButtonWithStyle* Button(int id) const;
    void OnListCommand(QWidget* control, int commandId) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int CurrentPage() const;

    CShare& m_share;
    int m_nBook, m_nPart, m_nPosition;
    int m_nChosenPosition = -1;
    std::unique_ptr<CPageA> m_pPages;
    CImageButtonWithStyle *m_pOk, *m_pHelp, *m_pCancel;
    CListCtrlEx* m_pList;
};
