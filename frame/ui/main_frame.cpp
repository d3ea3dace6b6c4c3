#include "frame/ui/main_frame.h"
#include "app/core/book_opening.h"
#include "app/core/library_data.h"
#include "app/core/library_text.h"
#include "app/core/program_lists.h"
#include "app/core/program_settings.h"
#include "app/core/program_status.h"
#include "app/core/share.h"
#include "app/core/status_line.h"
#include "app/core/user_files.h"
#include "app/core/data_file_entries.h"
#include "app/core/ui_string_numbers.h"
#include "frame/ui/frame_library_sources.h"
#include "frame/ui/tools_sheet_link.h"

#include "controls/core/control_services.h"
#include "controls/core/main_frame_registration.h"
#include "controls/ui/color_menu.h"
#include "controls/ui/n_status.h"
#include "search/ui/search_session.h"
#include "controls/ui/tip_views.h"
#include "frame/ui/program_icons.h"
#include "frame/core/export_charset.h"
#include "frame/core/export_frame.h"
#include "reader/ui/first_open_warm_up.h"
#include "search/ui/srch_win.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include <filesystem>
#include <utility>

using namespace vlm::frame;

namespace {

// Where the kit's messages went before the frame was made (the wiring's link
// for a program without a frame yet); they go there again once it is gone.
// The program has one main frame at a time.
vlm::controls::FrameLink* g_linkBeforeFrame = nullptr;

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

CMainFrame::CMainFrame(const FrameServices& services, FrameParts& parts)
    : m_share(services.share), m_library(services.library), m_libraryText(services.libraryText),
      m_files(services.files), m_program(services.settings), m_statusLine(services.statusLine),
      m_opening(services.opening), m_lists(services.lists), m_programStatus(services.status),
      m_texts(services.texts), m_parts(parts) {
    setObjectName("CMainFrame");
    switch (m_share.UiLanguage) {
    case vlm::kLangArabic: m_nUiLanguage = 0; break;
    case vlm::kLangFarsi: m_nUiLanguage = 1; break;
    default: m_nUiLanguage = 2; break;
    }
    m_layout = buildMainMenu(m_lists.m_menu);
    for (std::size_t g = 0; g < m_menuGroups.size(); ++g)
        m_menuGroups[g] = BuildMenu(m_layout.groups[g], MenuText(m_layout.titles[g]));
    m_menuSelection = new CColorMenu(this);
    m_menuNoSelection = new CColorMenu(this);
    m_menuImage = new CColorMenu(this);
    ReadBarSettings();
}

CMainFrame::~CMainFrame() {
    // A search still running reports to the progress window and to this
    // frame, which the children's teardown would free under it: it ends first.
    if (m_search) m_search->EndWorker();
    qApp->removeEventFilter(this);
    // Screens outlive the frame; their notices must not reach its remains.
    for (QScreen* screen : QGuiApplication::screens()) screen->disconnect(this);
    // The book windows close with the MDI area after this body: no caption then.
    if (m_mdi) m_mdi->disconnect(this);
    m_onSettingNotice = nullptr;
    vlm::controls::DestroyTipViews();
    // The sheets are destroyed after this body: their last messages go to no frame.
    if (vlm::controls::mainFrameRegistered() && &vlm::controls::mainFrame() == &m_messages)
        vlm::controls::setMainFrame(std::exchange(g_linkBeforeFrame, nullptr));
    m_program.FinishSettingsFile();
}

QString CMainFrame::Text(const std::string& code) const {
    return m_share.CodeToUnicode(code);
}

QString CMainFrame::MenuText(const std::string& code) const {
    QString text = Text(displayText(code));
    // An underlined mnemonic splits Arabic letters from their neighbours and
    // breaks their joining; right-to-left menus show the words whole.
    if (m_share.UiLanguage != vlm::kLangEnglish) text.remove(QLatin1Char('&'));
    return text;
}

void CMainFrame::Trace(int line, const char* step) {
    m_statusLine.StartupTrace("Mainfrm line " + std::to_string(line) + ", " + step);
}

QMenu* CMainFrame::BuildMenu(const std::vector<MenuItem>& items, const QString& title) {
    auto* menu = new CColorMenu(this);
    menu->setTitle(title);
    for (const auto& item : items) {
        if (item.separator) {
            menu->addSeparator();
        } else if (item.popup) {
            menu->addMenu(BuildMenu(item.submenu, MenuText(item.text)));
        } else {
            menu->AppendItem(static_cast<int>(item.id), item.text)->setText(MenuText(item.text));
        }
    }
    return menu;
}

void CMainFrame::FillContextMenu(QMenu* menu, const std::vector<std::uint32_t>& commands) {
    auto* colorMenu = static_cast<CColorMenu*>(menu);
    for (auto item : buildContextMenu(m_lists.m_menu, commands)) {
        if (item.separator) {
            colorMenu->addSeparator();
            continue;
        }
        // A key that the frame gives another command is not shown beside this
        // one (the list menus' Help shows F1, which over a book is the help window).
        if (const auto tab = item.text.find('\t'); tab != std::string::npos) {
            const std::string key = item.text.substr(tab + 1);
            for (const auto& a : frameAccelerators())
                if (key == a.keys && a.command != item.id) item.text.resize(tab);
        }
        colorMenu->AppendItem(static_cast<int>(item.id), item.text)->setText(MenuText(item.text));
    }
}

CMainFrame* CMainFrame::Create(const FrameServices& services, FrameParts& parts) {
    auto* frame = new CMainFrame(services, parts);
    if (frame->OnCreate()) return frame;
    delete frame;
    return nullptr;
}

bool CMainFrame::OnCreate() {
    Trace(910, "OnCreat");
    m_pClient = std::make_unique<CClient>();
    m_mdi = new BackgroundArea(this);
    m_mdi->setObjectName("MdiClient");
    // Book windows are never mirrored, whatever the interface language: their
    // title bars and splitters keep the contents column on the right, and
    // only the texts inside them read right to left.
    m_mdi->setLayoutDirection(Qt::LeftToRight);
    setCentralWidget(m_mdi);
    InstallBookWindows();
    setWindowTitle(QStringLiteral("Velmorian Library 2.0"));
    // The run ends as soon as the event loop starts, without closing (and saving) anything.
    if (!m_programStatus.g_bLibraryValid) QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });

    Trace(929, "Reading Dictionary");
    // Groups 0-7 go into the bar in their order; the ninth (Pictures) stays out.
    for (std::size_t g = 0; g < 8; ++g) menuBar()->addMenu(m_menuGroups[g]);
    m_messages.addHandler([this](vlm::controls::SheetEvent event, vlm::controls::WindowHandle sheet, int) {
        return OnOptionsSheetEvent(event, sheet);
    });
    // A sheet tells of its own activation: nothing changed for the books.
    m_messages.onActiveBookChanged = [this](vlm::controls::WindowHandle sheet) {
        if (sheet == 0) ActiveBookChanged();
    };
    m_messages.onShowBookIdentity = [this](vlm::controls::WindowHandle window, int book) {
        m_parts.ShowBookIdentity(*this, book, reinterpret_cast<QWidget*>(window));
    };
    if (!vlm::controls::mainFrameRegistered() || &vlm::controls::mainFrame() != &m_messages) {
        g_linkBeforeFrame = vlm::controls::mainFrameRegistered() ? &vlm::controls::mainFrame() : nullptr;
        vlm::controls::setMainFrame(&m_messages);
    }
    if (!m_parts.OpenWordData(*this)) return false;
    Trace(973, "Reading Tags");
    if (!ReadTags(librarySources(), *this, m_tagFiles)) return false;
    Trace(1043, "Reading Groups");
    if (!ReadGroups(librarySources())) return false;
    Trace(1074, "Reading User Groups");
    if (!ReadUserGroups(librarySources())) return false;
    Trace(1074, "initialize ToolTip & HelpTip");
    vlm::controls::CreateTipViews(this);
    Trace(1165, "initialize Molhaq");
    if (!m_parts.BuildAppendices(*this)) return false;
    CreateSearchResults();
    Trace(1157, "initialize SelEdit Dialogs");
    Trace(1175, "initialize HelpTip Dialogs");
    m_parts.BuildHelpWindows(*this);
    Trace(1178, "initialize KarbarD1 Dialogs");
    Trace(1187, "Reading F5008");
    CheckFilesOfOtherData();
    ReadSearchRange();

    FillContextMenu(m_menuSelection, selectionMenuCommands());
    FillContextMenu(m_menuNoSelection, noSelectionMenuCommands());
    FillContextMenu(m_menuImage, imageMenuCommands());
    // The frame's icon, which the windows without one of their own carry too.
    QApplication::setWindowIcon(programIcon());
    setWindowIcon(programIcon());
    InstallCommands();
    CreateStatusBar();
    InstallWindowBehaviour();
    m_strExportCharset = exportCharset(m_share.CodeTable);

    Trace(1278, "setting Background");
    SetBackground();
    Trace(1316, "initialize Subject Sheet");
    if (!m_parts.BuildSubjectSheet(*this)) return false;
    Trace(1344, "initialize Aqaed Sheet");
    if (!m_parts.BuildAqaedSheet(*this)) return false;
    Trace(1375, "initialize Ahkam Sheet");
    if (!m_parts.BuildAhkamSheet(*this)) return false;
    Trace(1403, "initialize Book Sheet");
    if (!m_parts.BuildBookSheet(*this)) return false;
    Trace(1403, "initialize Tools Sheet");
    if (!m_parts.BuildToolsSheet(*this)) return false;
    Trace(1481, "Addpage Tools Sheet");
    Trace(1481, "Create Tools Sheet");
    // The windows that keep their layout have been made: those made later
    // neither read layout records nor leave any.
    if (m_program.g_bSettingsLoaded) m_program.g_fileSettings.Close();
    m_program.m_layout.endHandingOut();
    Trace(1472, "Reading Search Result");
    m_programStatus.g_bSearchResultLoaded = m_search && m_search->Results()->FillResults(1);
    Trace(1475, "Fill Book List & Tree");
    m_parts.FillBookSheet(*this);
    Trace(1479, "initialize RangeSheet");
    // A damaged range file gets the defaults its message promised, as a missing one does.
    if (m_programStatus.g_bLibraryValid &&
        (m_bSearchRangeDamaged || !std::filesystem::exists(m_share.FilePath(vlm::entry::kSearchRange)))) {
        Trace(1509, "Create Search Range");
        Trace(1715, "SetSearchRange");
        m_parts.BuildInitialRange(*this);
    }
    Trace(1514, "Reading Archive");
    m_parts.TidySearchArchive(*this);
    ApplyProfilePlacement();
    Trace(1557, "ReadToolbar");
    if (ReadToolbar() < 0) return false;
    Trace(1566, "setToolbar");
    setToolbar(0);
    if (m_bSettingsRead) RestoreDockState();
    m_bSettingsRead = true;
    Trace(1578, "End of OnCreate");
    return true;
}

void CMainFrame::CreateStatusBar() {
    m_statusBar = new CNStatus(this);
    m_nStatusBarWidth = m_statusBar->BaseWidth();
    m_statusBar->setObjectName("StatusBar");
    m_statusBar->setSizeGripEnabled(false);
    setStatusBar(m_statusBar);
    m_statusLine.m_statusPane1 = [this](const std::string& text) { SetStatusPaneText(1, text); };
    m_statusLine.m_statusPane3 = [this](const std::string& text) { SetStatusPaneText(3, text); };
}

void CMainFrame::SetBackground() {
    const int n = m_program.m_settings.g_nBackgroundPicture;
    const std::string path = n != 0 ? m_share.FilePath(vlm::entry::kFirstBackgroundPicture - 1 + n) : std::string();
    m_pClient->FreePicture();
    QImage image;
    if (!path.empty() && m_pClient->LoadPicture(path)) {
        const std::string file = vlm::bitmapFileBytes(*m_pClient->picture());
        image = QImage::fromData(reinterpret_cast<const uchar*>(file.data()), static_cast<int>(file.size()), "BMP");
    }
    static_cast<BackgroundArea*>(m_mdi)->setPicture(std::move(image));
}

void CMainFrame::ApplySavedPlacement() {
    const vlm::WindowPlacement& p = m_program.m_settings.g_wpMainWindow;
    if (p.right > p.left && p.bottom > p.top) setGeometry(p.left, p.top, p.right - p.left, p.bottom - p.top);
    else resize(1024, 700);
    if (p.showCmd == vlm::WindowPlacement::kShowMaximized) {
        // Without a window manager maximising does nothing: fill the screen ourselves.
        if (auto* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
        showMaximized();
    } else {
        showNormal();
    }
    DrawCaption();
    // Soon after the window shows, before the user can ask for a book.
    constexpr int kWarmUpDelayMs = 300;
    vlm::reader::FirstOpenWarmUp::start(*this, m_share, m_library, kWarmUpDelayMs);
}

void CMainFrame::ActiveBookChanged() {
    if (m_pToolsLink) m_pToolsLink->ActiveBookChanged();
    UpdateActions();
    DrawCaption();
}

void CMainFrame::SetStatusPaneText(int pane, const std::string& text) {
    if (m_statusBar) m_statusBar->SetPaneText(pane, text);
}

std::string CMainFrame::StatusPaneText(int pane) const { return m_statusBar ? m_statusBar->paneText(pane) : std::string(); }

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
    SetStatusPaneText(1, " " + m_share.UiString(vlm::ui_string::kSaving) + " " + buf);
    if (m_statusBar && m_statusBar->Pane(1)) m_statusBar->Pane(1)->repaint();
}

std::string CMainFrame::WriteExportHeader(bool html) const {
    return exportHeader(m_share.DialogStyles, html, vlm::controls::printExport(),
                                    m_strExportCharset.empty() ? exportCharset(m_share.CodeTable) : m_strExportCharset);
}

std::string CMainFrame::WriteExportFooter(bool html) const { return exportFooter(m_share.DialogStyles, html); }

FrameLibrarySources CMainFrame::librarySources() const {
    return librarySourcesOf(m_share, m_library, m_program, m_lists);
}
