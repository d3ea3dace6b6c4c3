#include "frame/ui/main_frame.h"

#include "app/core/vlm1_app.h"
#include "controls/ui/tip_views.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace {

constexpr std::uint32_t kExitCommand = 20111;
constexpr std::array<double, 6> kPaneShares{0.0, 0.18, 0.27, 0.10, 0.15, 0.30};

// The MDI client with the background picture stretched over it.
class BackgroundArea : public QMdiArea {
public:
    explicit BackgroundArea(QWidget* parent) : QMdiArea(parent) {}
    void setPicture(QImage image) {
        picture_ = std::move(image);
        viewport()->update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QMdiArea::paintEvent(event);
        if (picture_.isNull()) return;
        QPainter p(viewport());
        p.drawImage(viewport()->rect(), picture_);
    }

private:
    QImage picture_;
};

}  // namespace

CMainFrame::CMainFrame(Cvlm1App& app) : m_app(app) {
    setObjectName("CMainFrame");
    switch (app.UiLanguage) {
    case kLangArabic: m_nUiLanguage = 0; break;
    case kLangFarsi: m_nUiLanguage = 1; break;
    default: m_nUiLanguage = 2; break;
    }
    m_layout = buildMainMenu(app.m_menu);
    for (std::size_t g = 0; g < m_menuGroups.size(); ++g)
        m_menuGroups[g] = BuildMenu(m_layout.groups[g], MenuText(m_layout.titles[g]));
    m_menuSelection = new QMenu(this);
    m_menuNoSelection = new QMenu(this);
    m_menuImage = new QMenu(this);
    ReadBarSettings();
}

CMainFrame::~CMainFrame() {
    vlm::kit::DestroyTipViews();
    // The sheets are destroyed after this body: their last messages go to no frame.
    if (&vlm::kit::mainFrame() == &m_messages) vlm::kit::setMainFrame(nullptr);
    m_app.FinishSettingsFile();
}

QString CMainFrame::Text(const std::string& code) const {
    return m_app.CodeToUnicode(code);
}

QString CMainFrame::MenuText(const std::string& code) const {
    QString text = Text(displayText(code));
    // An underlined mnemonic splits Arabic letters from their neighbours and
    // breaks their joining; right-to-left menus show the words whole.
    if (m_app.UiLanguage != kLangEnglish) text.remove(QLatin1Char('&'));
    return text;
}

void CMainFrame::Trace(int line, const char* step) {
    m_app.StartupTrace("Mainfrm line " + std::to_string(line) + ", " + step);
}

QMenu* CMainFrame::BuildMenu(const std::vector<MenuItem>& items, const QString& title) {
    auto* menu = new QMenu(title, this);
    for (const auto& item : items) {
        if (item.separator) {
            menu->addSeparator();
        } else if (item.popup) {
            menu->addMenu(BuildMenu(item.submenu, MenuText(item.text)));
        } else {
            QAction* a = menu->addAction(MenuText(item.text));
            a->setData(item.id);
            const std::uint32_t id = item.id;
            connect(a, &QAction::triggered, this, [this, id] {
                if (id == kExitCommand) close();
            });
        }
    }
    return menu;
}

void CMainFrame::FillContextMenu(QMenu* menu, const std::vector<int>& records) {
    for (const auto& item : buildContextMenu(m_app.m_menu, records)) {
        if (item.separator) menu->addSeparator();
        else menu->addAction(MenuText(item.text))->setData(item.id);
    }
}

CMainFrame* CMainFrame::Create(Cvlm1App& app) {
    auto* frame = new CMainFrame(app);
    if (frame->OnCreate()) return frame;
    delete frame;
    return nullptr;
}

bool CMainFrame::OnCreate() {
    Trace(910, "OnCreat");
    m_pClient = std::make_unique<CClient>();
    m_mdi = new BackgroundArea(this);
    m_mdi->setObjectName("MdiClient");
    setCentralWidget(m_mdi);
    InstallBookWindows();
    setWindowTitle(QStringLiteral("Velmorian Library 2.0"));
    // The run ends as soon as the event loop starts, without closing (and saving) anything.
    if (!m_app.g_bLibraryValid) QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });

    Trace(929, "Reading Dictionary");
    if (frameSheetBuilders().readDictionary && !frameSheetBuilders().readDictionary(*this)) return false;
    // Groups 0-7 go into the bar in their order; the ninth (Pictures) stays out.
    for (std::size_t g = 0; g < 8; ++g) menuBar()->addMenu(m_menuGroups[g]);
    m_messages.addHandler([this](int message, std::uintptr_t, long long) -> std::optional<long long> {
        if (message != vlm::kit::UM_ACTIVE_BOOK_CHANGED) return std::nullopt;
        ActiveBookChanged();
        return 1;
    });
    vlm::kit::setMainFrame(&m_messages);
    Trace(973, "Reading Tags");
    if (!vlm::frame::ReadTags(m_app, *this, m_tagFiles)) return false;
    Trace(1043, "Reading Groups");
    if (!vlm::frame::ReadGroups(m_app)) return false;
    Trace(1074, "Reading User Groups");
    if (!vlm::frame::ReadUserGroups(m_app)) return false;
    Trace(1074, "initialize ToolTip & HelpTip");
    vlm::kit::CreateTipViews(this);
    Trace(1165, "initialize Molhaq");
    Trace(1157, "initialize SelEdit Dialogs");
    Trace(1175, "initialize HelpTip Dialogs");
    Trace(1178, "initialize KarbarD1 Dialogs");
    Trace(1187, "Reading F5008");
    ReadSearchRange();

    FillContextMenu(m_menuSelection, selectionMenuRecords());
    FillContextMenu(m_menuNoSelection, noSelectionMenuRecords());
    FillContextMenu(m_menuImage, imageMenuRecords());
    CreateStatusBar();

    Trace(1278, "setting Background");
    SetBackground();
    Trace(1316, "initialize Subject Sheet");
    Trace(1344, "initialize Aqaed Sheet");
    Trace(1375, "initialize Ahkam Sheet");
    Trace(1403, "initialize Book Sheet");
    if (frameSheetBuilders().buildBookSheet && !frameSheetBuilders().buildBookSheet(*this)) return false;
    Trace(1403, "initialize Tools Sheet");
    Trace(1481, "Addpage Tools Sheet");
    Trace(1481, "Create Tools Sheet");
    // The windows that read layout records have been made.
    if (m_app.g_bSettingsLoaded) m_app.g_fileSettings.Close();
    Trace(1472, "Reading Search Result");
    Trace(1475, "Fill Book List & Tree");
    if (frameSheetBuilders().fillBookSheet) frameSheetBuilders().fillBookSheet(*this);
    Trace(1479, "initialize RangeSheet");
    Trace(1514, "Reading Archive");
    if (frameSheetBuilders().readArchive) frameSheetBuilders().readArchive(*this);
    ApplyProfilePlacement();
    Trace(1557, "ReadToolbar");
    Trace(1566, "setToolbar");
    Trace(1578, "End of OnCreate");
    return true;
}

void CMainFrame::CreateStatusBar() {
    int fullWidth = 1024;
    if (auto* screen = QGuiApplication::primaryScreen()) fullWidth = screen->availableGeometry().width();
    m_nStatusBarWidth = static_cast<int>(fullWidth * 0.92);
    auto* bar = statusBar();
    bar->setObjectName("StatusBar");
    bar->setSizeGripEnabled(false);
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        auto* pane = new QLabel(bar);
        pane->setObjectName(QString("pane%1").arg(i));
        pane->setFixedWidth(static_cast<int>(m_nStatusBarWidth * kPaneShares[i]));
        pane->setFrameShape(i == 0 ? QFrame::NoFrame : QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        if (i == 0) pane->hide();
        bar->addWidget(pane);
        m_panes[i] = pane;
    }
    m_app.m_statusPane1 = [this](const std::string& text) { SetStatusPaneText(1, text); };
    m_app.m_statusPane3 = [this](const std::string& text) { SetStatusPaneText(3, text); };
}

void CMainFrame::SetBackground() {
    const int n = m_app.m_settings.g_nBackgroundPicture;
    const std::string path = n != 0 ? m_app.FilePath(55 + n) : std::string();
    m_pClient->FreePicture();
    QImage image;
    if (!path.empty() && m_pClient->LoadPicture(path)) {
        const std::string file = vlm::bitmapFileBytes(*m_pClient->picture());
        image = QImage::fromData(reinterpret_cast<const uchar*>(file.data()), static_cast<int>(file.size()), "BMP");
    }
    static_cast<BackgroundArea*>(m_mdi)->setPicture(std::move(image));
}

void CMainFrame::ApplySavedPlacement() {
    const WindowPlacement& p = m_app.m_settings.g_wpMainWindow;
    if (p.right > p.left && p.bottom > p.top) setGeometry(p.left, p.top, p.right - p.left, p.bottom - p.top);
    else resize(1024, 700);
    if (p.showCmd == WindowPlacement::kShowMaximized) {
        // Without a window manager maximising does nothing: fill the screen ourselves.
        if (auto* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
        showMaximized();
    } else {
        showNormal();
    }
}

void CMainFrame::ActiveBookChanged() {}

void CMainFrame::SetStatusPaneText(int pane, const std::string& text) {
    if (pane < 0 || pane >= static_cast<int>(m_panes.size()) || !m_panes[static_cast<std::size_t>(pane)]) return;
    m_panes[static_cast<std::size_t>(pane)]->setText(Text(text));
}

void CMainFrame::ShowRunning() {
    showMaximized();
    raise();
    activateWindow();
}

void CMainFrame::CloseFrame() { close(); }

void CMainFrame::StepCloseProgress() {
    ++m_nCloseProgress;
    if (m_nCloseProgress >= 100) return;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d%%", m_nCloseProgress);
    SetStatusPaneText(1, " " + m_app.UiString(526) + " " + buf);
    if (m_panes[1]) m_panes[1]->repaint();
}
