#pragma once
// The Tools sheet docked beside the Book sheet: the Quran commentary, the
// reference tools, the all-contents, the favourites and the comments pages,
// with the frame's commands for them. Hidden until a command shows it.
#include "frame/ui/tools_sheet_link.h"
#include "navigation/ui/navigation_owners.h"

#include <QDockWidget>

class CAllControlsSheet;
class CAllCont;
class CComment;
class CFavorite;
class CMainFrame;
class CTafsir;
class CTools;

namespace vlm::nav {

class ToolsSheetDock : public QDockWidget, public frame::ToolsSheetLink {
    Q_OBJECT
public:
    ToolsSheetDock(CMainFrame& frame, const vlm::nav::NavigationOwners& owners);

    CAllControlsSheet* sheet() const { return m_pSheet; }
    CTafsir* tafsirPage() const { return m_pTafsir; }
    CTools* toolsPage() const { return m_pTools; }
    CAllCont* allContPage() const { return m_pAllCont; }
    CFavorite* favoritePage() const { return m_pFavorite; }
    CComment* commentPage() const { return m_pComment; }

    void ShowPage(int page) override;
    void ShowReferenceKind(int kind) override;
    void NextItem(int mode) override;
    bool ActivePageHasItems() const override;
    void ActiveBookChanged() override;
    void AddFavorite() override;
    void AddComment() override;
    // The page OK of the sheet (the frame's UM_SHEET_OK for this sheet).
    void OnSheetOk(int page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    CMainFrame& m_frame;
    CAllControlsSheet* m_pSheet;
    CTafsir* m_pTafsir;
    CTools* m_pTools;
    CAllCont* m_pAllCont;
    CFavorite* m_pFavorite;
    CComment* m_pComment;
};

// The frame's builder: the sheet in its dock, hidden, its pages made.
bool buildToolsSheet(CMainFrame& frame, const vlm::nav::NavigationOwners& owners);

}  // namespace vlm::nav
