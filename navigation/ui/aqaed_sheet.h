#pragma once
// The Aqaed sheet docked beside the Book sheet: the beliefs tree page (page
// 0, given by its builder with its OK) and the beliefs answer cards (page 1).
// The frame's F5 and Shift+F5 step through the cards; the sheet's
// deactivation collects the beliefs scope; its close keeps the cards' sort
// column in the settings.
#include "frame/ui/frame_sheets.h"
#include "navigation/core/beliefs_cards.h"

#include "navigation/ui/navigation_owners.h"
#include "navigation/ui/navigation_sheet_dock.h"

#include <functional>

class CAllControlsSheet;
class CAqCardSl;
class CMainFrame;
class CProppnew;

namespace vlm::nav {

class AqaedSheetDock : public NavigationSheetDock, public frame::BeliefsCardsLink {
    Q_OBJECT
public:
    AqaedSheetDock(CShare& share, SettingsValues& settings, vlm::BookOpening& opening, CProppnew* treePage,
                    vlm::nav::BeliefsTreeAccess& tree, QWidget* parent);
    ~AqaedSheetDock() override;

    CAqCardSl* cardsPage() const { return m_pCards; }

    // OK of the sheet: the sheet goes out of sight, then the page's OK.
    void OnSheetOk(int page);
    void NextCard() override;
    void PreviousCard() override;

    // The tree page's OK.
    std::function<void()> m_treeOk;
    // Run when the sheet goes, while its pages still exist (the tree's state is kept).
    std::function<void()> m_beforeClose;

private:
    SettingsValues& m_settings;
    vlm::nav::BeliefsTreeAccess& m_tree;
    CAqCardSl* m_pCards;
};

// The frame's builder, for the beliefs tree page and its access; hidden
// until its command shows it.
AqaedSheetDock* buildAqaedSheet(CMainFrame& frame, const vlm::nav::NavigationOwners& owners, CProppnew* treePage,
                                vlm::nav::BeliefsTreeAccess& tree,
                                std::function<void()> treeOk);

}  // namespace vlm::nav
