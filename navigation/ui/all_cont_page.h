#pragma once
// The all-contents page of the Tools sheet: the contents items of every book
// of both collections in one list whose texts are read when shown; OK or
// F10 / Shift+F10 opens an item's place in its part's pane.
#include "controls/ui/list_owner.h"
#include "controls/ui/proppnew.h"
#include "navigation/core/all_contents.h"

class CListCtrlEx;
class Cvlm1App;
class ListPane;

class CAllCont : public CProppnew, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1157;
    explicit CAllCont(Cvlm1App& app);

    void OnInitDialog() override;
    // Opens the focused item (mode 0), the next (1) or the previous (2);
    // 1 when a book window shows it.
    int ShowItem(int mode);
    void OnListCommand(QWidget* control, int commandId) override;
    // The row and sort column kept for the next start.
    void SaveState();

    CListCtrlEx* list() const { return m_pList; }
    const vlm::nav::AllContents& items() const { return m_items; }
    int m_nLibraryItems = 0;
    int m_nPersonalItems = 0;

private:
    std::string CellText(int row, int column);

    Cvlm1App& m_app;
    ListPane* m_pPane;
    CListCtrlEx* m_pList;
    vlm::nav::AllContents m_items;
};
