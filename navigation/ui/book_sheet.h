#pragma once
// The Book sheet (the books list and the book tree) docked at the side of
// the main frame, where the other docked sheets will join it.
#include "navigation/ui/navigation_owners.h"

#include <QDockWidget>

class CAllControlsSheet;
class CBookTree;
class Clist;
class CMainFrame;

namespace vlm::nav {

class BookSheetDock : public QDockWidget {
    Q_OBJECT
public:
    BookSheetDock(const vlm::nav::NavigationOwners& owners, QWidget* parent);
    // The book tree's state is kept for the next start when the sheet goes.
    ~BookSheetDock() override;

    CAllControlsSheet* sheet() const { return m_pSheet; }
    Clist* listPage() const { return m_pList; }
    CBookTree* treePage() const { return m_pTree; }

    // The page OK of the sheet (the frame's UM_SHEET_OK for this sheet).
    void OnSheetOk(int page);
    // Fills both pages, the tree with its saved state.
    void FillPages();
    // The keyboard goes to the active page's list on its selected row, so
    // Enter opens that book.
    void FocusSelectedRow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The focus the frame gives the sheet (F6) goes on to its list.
    void focusInEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    CAllControlsSheet* m_pSheet;
    Clist* m_pList;
    CBookTree* m_pTree;
};

// The frame's builders: the sheet in its dock at the right, shown; and the
// first fill of its pages.
bool buildBookSheet(CMainFrame& frame, const vlm::nav::NavigationOwners& owners);
void fillBookSheet(CMainFrame& frame);
// The identity dialog of a book, modal over parent.
void showBookIdentity(vlm::LibraryText& libraryText, int book, QWidget* parent);

}  // namespace vlm::nav
