#include "navigation/ui/aqaed_sheet.h"

#include "app/core/vlm1_app.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/image_button_with_style.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/aq_tree_page.h"

#include <QEvent>

AqaedSheetDock::AqaedSheetDock(Cvlm1App& app, QWidget* parent) : QDockWidget(parent) {
    setObjectName("AqaedSheetDock");
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    m_pSheet = new CAllControlsSheet("", false, nullptr, 0);
    m_pSheet->setObjectName("AqaedSheet");
    m_pSheet->setWindowFlags(Qt::Widget);
    m_pSheet->m_bModeless = true;
    m_pSheet->m_nCaptionNumber = 28;
    m_pSheet->m_nOkCaptionNumber = 0;
    m_pTree = new CAqTree(app);
    m_pSheet->AddPage(m_pTree);
    if (auto* apply = m_pSheet->button(CAllControlsSheet::IdApply)) apply->hide();
    setWidget(m_pSheet);
    m_pSheet->installEventFilter(this);
    setWindowTitle(app.CodeToUnicode(app.Caption(28)));
    setMinimumWidth(440);
}

AqaedSheetDock::~AqaedSheetDock() {
    if (m_pTree->tree()) m_pTree->SaveState();
}

void AqaedSheetDock::Finish() {
    m_pSheet->ensureInitialised();
    m_pTree->ensureInitialised();
}

void AqaedSheetDock::OnSheetOk(int page) {
    if (page == 0) m_pTree->OnOK();
}

bool AqaedSheetDock::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pSheet) {
        if (event->type() == QEvent::Hide && isVisible() && !m_pSheet->isVisibleTo(this)) hide();
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize) m_pSheet->RelayoutButtons();
    }
    return QDockWidget::eventFilter(watched, event);
}

void AqaedSheetDock::showEvent(QShowEvent* event) {
    Finish();
    QDockWidget::showEvent(event);
    if (!m_pSheet->isVisibleTo(this)) m_pSheet->show();
}

bool buildAqaedSheet(CMainFrame& frame) {
    auto* dock = new AqaedSheetDock(frame.app(), &frame);
    frame.addDockWidget(frame.app().UiLanguage == kLangEnglish ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, dock);
    dock->hide();
    frame.m_pAqaedDock = dock;
    frame.m_pAqaedSheet = dock->sheet();
    frame.m_pAqTreePage = dock->treePage();
    const auto handle = dock->sheet()->handle();
    frame.messages().addHandler([dock, handle](int message, std::uintptr_t wParam, long long lParam) -> std::optional<long long> {
        if (message != vlm::kit::UM_SHEET_OK || wParam != handle) return std::nullopt;
        dock->OnSheetOk(static_cast<int>(lParam));
        return 1;
    });
    return true;
}
