/*
 * Builds the rulings dock with its tree page and its answer-cards page. The cards page reads the
 * tree page's files, so it is given the tree page, which is initialised before either page is
 * added. buildAhkamSheet docks the sheet hidden and hands it to the frame. It also adds a message
 * handler for this sheet alone: Ok hides the dock and runs the OK of page 0 or page 1, and
 * Deactivated makes the tree page collect its scope. The destructor saves the tree state.
 */
#include "navigation/ui/ahkam_sheet.h"

#include "app/core/share.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/list_ctrl_ex.h"
#include "frame/ui/dock_sides.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/ah_card_sl_page.h"
#include "navigation/ui/ahk_tree_page.h"

namespace vlm::nav {


AhkamSheetDock::AhkamSheetDock(const vlm::nav::NavigationOwners& owners, QWidget* parent)
    : NavigationSheetDock(owners.share, "AhkamSheet", 29, parent) {
    m_pTree = new CAhkTree(owners);
    m_pCards = new CAhCardSl(owners.share, owners.opening, *m_pTree);
    // The cards page reads the tree page's files: the tree page opens them first.
    m_pTree->ensureInitialised();
    sheet()->AddPage(m_pTree);
    sheet()->AddPage(m_pCards);
    FinishSheet();
}

AhkamSheetDock::~AhkamSheetDock() { m_pTree->SaveState(); }

void AhkamSheetDock::OnSheetOk(int page) {
    hide();
    if (page == 0) m_pTree->ShowItem(0);
    else if (page == 1) m_pCards->OnOK();
}

bool AhkamSheetDock::HasAnswers() const { return m_pTree->answers()->GetItemCount() > 0; }

void AhkamSheetDock::ShowItem(int mode) { m_pTree->ShowItem(mode); }

bool buildAhkamSheet(CMainFrame& frame, const vlm::nav::NavigationOwners& owners) {
    auto* dock = new AhkamSheetDock(owners, &frame);
    frame.addDockWidget(vlm::frame::sheetsReadingSide(owners.share), dock);
    dock->hide();
    frame.AttachAhkamSheet(dock, dock->sheet(), dock->treePage(), dock->cardsPage(), dock);
    const auto handle = dock->sheet()->handle();
    // Returns nullopt for any other sheet and for any other event, and 1 for the two events it
    // handles.
    frame.messages().addHandler([dock, handle](auto event, auto sheet, int page) -> std::optional<long long> {
        if (sheet != handle) return std::nullopt;
        if (event == vlm::controls::SheetEvent::Ok) {
            dock->OnSheetOk(page);
            return 1;
        }
        if (event == vlm::controls::SheetEvent::Deactivated) {
            dock->treePage()->CollectScope();
            return 1;
        }
        return std::nullopt;
    });
    return true;
}

}  // namespace vlm::nav
