#include "navigation/ui/aqaed_sheet.h"

#include "app/core/vlm1_app.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/image_button_with_style.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/aq_card_sl_page.h"

#include <QEvent>
#include <QMainWindow>

AqaedSheetDock::AqaedSheetDock(Cvlm1App& app, CProppnew* treePage, vlm::nav::BeliefsTreeAccess& tree, QWidget* parent)
    : QDockWidget(parent), m_app(app), m_tree(tree) {
    setObjectName("AqaedSheetDock");
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    m_pSheet = new CAllControlsSheet("", false, nullptr, 0);
    m_pSheet->setObjectName("AqaedSheet");
    m_pSheet->setWindowFlags(Qt::Widget);
    m_pSheet->m_bModeless = true;
    m_pSheet->m_nCaptionNumber = 28;
    m_pSheet->m_nOkCaptionNumber = 0;
    m_pCards = new CAqCardSl(app, tree);
    if (treePage) m_pSheet->AddPage(treePage);
    m_pSheet->AddPage(m_pCards);
    if (auto* apply = m_pSheet->button(CAllControlsSheet::IdApply)) apply->hide();
    setWidget(m_pSheet);
    m_pSheet->ensureInitialised();
    m_pSheet->installEventFilter(this);
    setWindowTitle(app.CodeToUnicode(app.Caption(28)));
    setMinimumWidth(440);
}

AqaedSheetDock::~AqaedSheetDock() {
    m_app.m_settings.beliefsCardsColumn = m_pCards->SortColumn();
    if (m_beforeClose) m_beforeClose();
}

void AqaedSheetDock::OnSheetOk(int page) {
    hide();
    if (page == 0 && m_treeOk) m_treeOk();
    else if (page == 1) m_pCards->OnOK();
}

void AqaedSheetDock::NextCard() { m_pCards->NextCard(); }

void AqaedSheetDock::PreviousCard() { m_pCards->PreviousCard(); }

bool AqaedSheetDock::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pSheet) {
        if (event->type() == QEvent::Hide && isVisible() && !m_pSheet->isVisibleTo(this)) hide();
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize) m_pSheet->RelayoutButtons();
    }
    return QDockWidget::eventFilter(watched, event);
}

void AqaedSheetDock::JoinBookSheet() {
    if (m_bJoined || isFloating()) return;
    m_bJoined = true;
    auto* main = qobject_cast<QMainWindow*>(parentWidget());
    auto* book = main ? main->findChild<QDockWidget*>(QStringLiteral("BookSheetDock"), Qt::FindDirectChildrenOnly) : nullptr;
    if (!book || book == this || main->dockWidgetArea(book) != main->dockWidgetArea(this)) return;
    main->tabifyDockWidget(book, this);
    raise();
}

void AqaedSheetDock::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    JoinBookSheet();
    if (!m_pSheet->isVisibleTo(this)) m_pSheet->show();
}

AqaedSheetDock* buildAqaedSheet(CMainFrame& frame, CProppnew* treePage, vlm::nav::BeliefsTreeAccess& tree,
                                std::function<void()> treeOk) {
    auto* dock = new AqaedSheetDock(frame.app(), treePage, tree, &frame);
    dock->m_treeOk = std::move(treeOk);
    frame.addDockWidget(frame.app().UiLanguage == kLangEnglish ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, dock);
    dock->hide();
    frame.m_pBeliefsCards = dock;
    const auto handle = dock->sheet()->handle();
    frame.messages().addHandler([dock, handle, &tree](int message, std::uintptr_t wParam, long long lParam) -> std::optional<long long> {
        if (wParam != handle) return std::nullopt;
        if (message == vlm::kit::UM_SHEET_OK) {
            dock->OnSheetOk(static_cast<int>(lParam));
            return 1;
        }
        if (message == vlm::kit::UM_SHEET_DEACTIVATED) {
            tree.CollectScope();
            return 1;
        }
        return std::nullopt;
    });
    return dock;
}
