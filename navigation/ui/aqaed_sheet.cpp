/*
 * Builds the docked Aqaed sheet. The tree page, when given, is added before the cards page. The
 * builder docks the sheet hidden and hands it to the frame for card stepping. It then adds a
 * message handler that acts only on this sheet's OK and deactivation events and passes everything
 * else on.
 */
#include "navigation/ui/aqaed_sheet.h"

#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "controls/ui/all_controls_sheet.h"
#include "frame/ui/dock_sides.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/aq_card_sl_page.h"
#include "notes/ui/scope_dialog.h"

namespace vlm::nav {


AqaedSheetDock::AqaedSheetDock(CShare& share, SettingsValues& settings, vlm::BookOpening& opening, CProppnew* treePage,
                               vlm::nav::BeliefsTreeAccess& tree, QWidget* parent)
    : NavigationSheetDock(share, "AqaedSheet", 28, parent), m_settings(settings), m_tree(tree) {
    m_pCards = new CAqCardSl(share, settings, opening, tree);
    // The card filter dialog of the note cards, over the beliefs scope.
    m_pCards->m_chooseScope = [this](vlm::nav::TreeScope& scope) {
        CScope dialog(this);
        dialog.m_nMode = scope.mode;
        dialog.m_bWithChild = scope.withChild;
        if (dialog.exec() != QDialog::Accepted) return false;
        scope.mode = dialog.m_nMode;
        scope.withChild = dialog.m_bWithChild;
        return true;
    };
    if (treePage) sheet()->AddPage(treePage);
    sheet()->AddPage(m_pCards);
    FinishSheet();
}

AqaedSheetDock::~AqaedSheetDock() {
    // The cards' sort column is stored before m_beforeClose runs.
    m_settings.beliefsCardsColumn = m_pCards->SortColumn();
    if (m_beforeClose) m_beforeClose();
}

void AqaedSheetDock::OnSheetOk(int page) {
    // The sheet hides before the page's OK, so any book window the OK opens is not under it.
    hide();
    if (page == 0 && m_treeOk) m_treeOk();
    else if (page == 1) m_pCards->OnOK();
}

void AqaedSheetDock::NextCard() { m_pCards->NextCard(); }

void AqaedSheetDock::PreviousCard() { m_pCards->PreviousCard(); }

AqaedSheetDock* buildAqaedSheet(CMainFrame& frame, const vlm::nav::NavigationOwners& owners, CProppnew* treePage,
                                vlm::nav::BeliefsTreeAccess& tree, std::function<void()> treeOk) {
    auto* dock = new AqaedSheetDock(owners.share, owners.settings, owners.opening, treePage, tree, &frame);
    dock->m_treeOk = std::move(treeOk);
    frame.addDockWidget(vlm::frame::sheetsReadingSide(owners.share), dock);
    dock->hide();
    frame.AttachBeliefsCards(dock);
    const auto handle = dock->sheet()->handle();
    // The tree access is captured by reference and must outlive this handler; the sheet handle is
    // copied.
    frame.messages().addHandler([dock, handle, &tree](auto event, auto sheet, int page) -> std::optional<long long> {
        if (sheet != handle) return std::nullopt;
        if (event == vlm::controls::SheetEvent::Ok) {
            dock->OnSheetOk(page);
            return 1;
        }
        if (event == vlm::controls::SheetEvent::Deactivated) {
            // Each deactivation collects the scope anew from the tree page's current settings and
            // selection.
            tree.CollectScope();
            return 1;
        }
        return std::nullopt;
    });
    return dock;
}

}  // namespace vlm::nav
