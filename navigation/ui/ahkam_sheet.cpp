#include "navigation/ui/ahkam_sheet.h"

#include "app/core/vlm1_app.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/ah_card_sl_page.h"
#include "navigation/ui/ahk_tree_page.h"

#include <QEvent>
#include <QMainWindow>

AhkamSheetDock::AhkamSheetDock(Cvlm1App& app, QWidget* parent) : QDockWidget(parent) {
    setObjectName("AhkamSheetDock");
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    m_pSheet = new CAllControlsSheet("", false, nullptr, 0);
    m_pSheet->setObjectName("AhkamSheet");
    m_pSheet->setWindowFlags(Qt::Widget);
    m_pSheet->m_bModeless = true;
    m_pSheet->m_nCaptionNumber = 29;
    m_pSheet->m_nOkCaptionNumber = 0;
    m_pTree = new CAhkTree(app);
    m_pCards = new CAhCardSl(app, *m_pTree);
    // The cards page reads the tree page's files: the tree page opens them first.
    m_pTree->ensureInitialised();
    m_pSheet->AddPage(m_pTree);
    m_pSheet->AddPage(m_pCards);
    if (auto* apply = m_pSheet->button(CAllControlsSheet::IdApply)) apply->hide();
    setWidget(m_pSheet);
    m_pSheet->ensureInitialised();
    m_pSheet->installEventFilter(this);
    setWindowTitle(app.CodeToUnicode(app.Caption(29)));
    setMinimumWidth(440);
}

AhkamSheetDock::~AhkamSheetDock() { m_pTree->SaveState(); }

void AhkamSheetDock::OnSheetOk(int page) {
    hide();
    if (page == 0) m_pTree->ShowItem(0);
    else if (page == 1) m_pCards->OnOK();
}

bool AhkamSheetDock::HasAnswers() const { return m_pTree->answers()->GetItemCount() > 0; }

void AhkamSheetDock::ShowItem(int mode) { m_pTree->ShowItem(mode); }

bool AhkamSheetDock::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pSheet) {
        if (event->type() == QEvent::Hide && isVisible() && !m_pSheet->isVisibleTo(this)) hide();
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize) m_pSheet->RelayoutButtons();
    }
    return QDockWidget::eventFilter(watched, event);
}

void AhkamSheetDock::JoinBookSheet() {
    if (m_bJoined || isFloating()) return;
    m_bJoined = true;
    auto* main = qobject_cast<QMainWindow*>(parentWidget());
    auto* book = main ? main->findChild<QDockWidget*>(QStringLiteral("BookSheetDock"), Qt::FindDirectChildrenOnly) : nullptr;
    if (!book || book == this || main->dockWidgetArea(book) != main->dockWidgetArea(this)) return;
    main->tabifyDockWidget(book, this);
    raise();
}

void AhkamSheetDock::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    JoinBookSheet();
    if (!m_pSheet->isVisibleTo(this)) m_pSheet->show();
}

bool buildAhkamSheet(CMainFrame& frame) {
    auto* dock = new AhkamSheetDock(frame.app(), &frame);
    frame.addDockWidget(frame.app().UiLanguage == kLangEnglish ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, dock);
    dock->hide();
    frame.m_pAhkamDock = dock;
    frame.m_pAhkamSheet = dock->sheet();
    frame.m_pAhkTreePage = dock->treePage();
    frame.m_pAhCardSlPage = dock->cardsPage();
    frame.m_pRulingsAnswers = dock;
    const auto handle = dock->sheet()->handle();
    frame.messages().addHandler([dock, handle](int message, std::uintptr_t wParam, long long lParam) -> std::optional<long long> {
        if (wParam != handle) return std::nullopt;
        if (message == vlm::kit::UM_SHEET_OK) {
            dock->OnSheetOk(static_cast<int>(lParam));
            return 1;
        }
        if (message == vlm::kit::UM_SHEET_DEACTIVATED) {
            dock->treePage()->CollectScope();
            return 1;
        }
        return std::nullopt;
    });
    return true;
}
