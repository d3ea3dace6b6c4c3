#pragma once
// The Ahkam sheet (the rulings tree and the rulings answer cards) docked
// beside the Book sheet, hidden until its command (Ctrl+S) shows it. The
// frame's next and previous answer commands reach the tree page through it.
#include "frame/ui/frame_sheets.h"

#include "navigation/ui/navigation_owners.h"
#include "navigation/ui/navigation_sheet_dock.h"

class CAhCardSl;
class CAhkTree;
class CAllControlsSheet;
class CMainFrame;

namespace vlm::nav {

class AhkamSheetDock : public NavigationSheetDock, public frame::RulingsAnswersLink {
    Q_OBJECT
public:
    AhkamSheetDock(const vlm::nav::NavigationOwners& owners, QWidget* parent);
    // The rulings tree's state is kept for the next start when the sheet goes.
    ~AhkamSheetDock() override;

    CAhkTree* treePage() const { return m_pTree; }
    CAhCardSl* cardsPage() const { return m_pCards; }

    // OK of the sheet: the sheet goes out of sight, then the page's OK.
    void OnSheetOk(int page);
    bool HasAnswers() const override;
    void ShowItem(int mode) override;

private:
    CAhkTree* m_pTree;
    CAhCardSl* m_pCards;
};

// The frame's builder: the sheet in its dock, hidden, with its messages.
bool buildAhkamSheet(CMainFrame& frame, const vlm::nav::NavigationOwners& owners);

}  // namespace vlm::nav
