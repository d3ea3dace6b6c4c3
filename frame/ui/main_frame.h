#pragma once
// The main window: menus from the menu-string table, the six status panes,
// the background picture behind the book windows, and the saving of the
// settings and style files when it closes.
#include "app/core/main_frame_interface.h"
#include "app/core/settings_file.h"
#include "frame/core/bar_settings_file.h"
#include "frame/core/client_picture.h"
#include "frame/core/frame_library_load.h"
#include "frame/core/menu_layout.h"
#include "search/core/range_building.h"
#include "search/core/search_range_file.h"
#include "frame/ui/frame_sheets.h"
#include "reader/ui/book_window_host.h"

#include <QKeySequence>
#include <QMainWindow>

#include <array>
#include <functional>
#include <map>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

class CFileA;
class CNStatus;
class CSplitfrm;
class CStudy;
class Cvlm1App;
class QAction;
class QActionGroup;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QKeyEvent;

// The tags and the docked sheets are members the other parts reach by name
// (m_aTagOccurrences, m_pBookSheet, ...).
class CMainFrame : public QMainWindow,
                   public MainFrameInterface,
                   public BookWindowHost,
                   public vlm::frame::FrameTags,
                   public FrameSheets {
    Q_OBJECT
public:
    CMainFrame(Cvlm1App& app, FrameParts& parts);
    ~CMainFrame() override;

    // The creation steps; false when one failed.
    bool OnCreate();
    // A frame that went through its creation steps; none when a step failed.
    static CMainFrame* Create(Cvlm1App& app, FrameParts& parts);

    void ApplySavedPlacement() override;
    bool OpenBookWindow() override;
    void ActiveBookChanged() override;
    void SetStatusPaneText(int pane, const std::string& text) override;
    // A pane's text as set (program code).
    std::string StatusPaneText(int pane) const;
    void ShowRunning() override;
    void CloseFrame() override;
    QMenu* BookViewMenu(bool selection) const override;

    Cvlm1App& app() const { return m_app; }
    FrameMessageLink& messages() { return m_messages; }

    // Book windows (main_frame_open_book.cpp): the main text view of the
    // opened or activated window of g_nOpenBook, or null.
    CStudy* OpenBookWindowView();
    void OnCloseAllWindows();
    CSplitfrm* ActiveBookFrame() const;
    // The text view holding the focus in the active book window; null when none does.
    CStudy* ActiveTextView() const;
    // Jump to page (20105), save the selection as a card (20305, Insert) and
    // copy with reference (1626) on the active book window.
    void ReadingCommand(std::uint32_t id);
    std::vector<CSplitfrm*> BookFrames() const;

    // Commands (main_frame_commands.cpp): false when the frame has no such
    // command or it cannot run now.
    bool OnCommand(std::uint32_t id);
    bool HasCommand(std::uint32_t id) const;
    bool CommandEnabled(std::uint32_t id) const;
    // The command a key runs now, when any.
    std::optional<std::uint32_t> AcceleratorCommand(const QKeyEvent& event) const;
    void OnSwitchInputLanguage();
    void OnContextHelp();
    // The help key of the last context help ("%05d%05d": window id, control id).
    std::string m_strContextHelpKey;
    // The export header and footer of every exported or printed file.
    std::string WriteExportHeader(bool html) const;
    std::string WriteExportFooter(bool html) const;

    void SetBackground();
    // After the Options sheet's OK: the status font and the display styles
    // applied to every open book window.
    void ApplyDisplayStyles();
    void StepCloseProgress();

    QMenu* m_menuSelection = nullptr;
    QMenu* m_menuNoSelection = nullptr;
    QMenu* m_menuImage = nullptr;
    std::array<QMenu*, 9> m_menuGroups{};
    int m_nUiLanguage = 0;
    int m_nStatusBarWidth = 0;
    int m_nCloseProgress = 0;
    // Cleared only by the removal of the personal collection.
    bool m_bSaveSettings = true;
    std::unique_ptr<CClient> m_pClient;

    // Saved frame state (main_frame_settings.cpp, main_frame_close.cpp).
    enum SearchState : std::uint32_t { kSearchIdle = 0, kSearchStop = 1, kSearchRunning = 2, kSearchClose = 3 };
    // Shared with the search worker without a lock. A close while it is not
    // idle only sets kSearchClose; the worker then stops, sets kSearchIdle and
    // closes the frame again through a queued call.
    std::atomic<std::uint32_t> m_nSearchState{kSearchIdle};
    // The tool-bar and search settings (entry 99); m_bSettingsRead: the file
    // was read at construction, so the saved dock state applies.
    vlm::frame::BarSettings m_barSettings;
    bool m_bSettingsRead = false;
    // The search range (entry 92) and whether it holds a range worth saving:
    // read whole at start or set since. Otherwise the file is left alone at
    // close, so a missing range is still built at the next start.
    vlm::frame::SearchRangeState m_searchRange;
    bool m_bSearchRangeSet = false;
    std::size_t m_nSearchRangeCount() const { return m_searchRange.m_aSearchRange.size(); }
    void SetSearchRangeState(vlm::frame::SearchRangeState range);
    bool ReadSearchRangeFile(CFileA& file);
    // The search range built from the Range sheet's choices (main_frame_range.cpp),
    // kept with the choices for the next start.
    void SetSearchRange(const vlm::search::RangeSelection& selection, std::uint32_t booksSortColumn);
    // The units of the joined book tables: 3 x the book count.
    vlm::search::RangeUnits SearchRangeUnits() const;
    // The profile's "Settings"/"WindowPos".
    static std::optional<WindowPlacement> ReadWindowPlacement();
    static void WriteWindowPlacement(const WindowPlacement& placement);
    // One open book window's record for the next start; nothing for a child
    // that is no book window.
    std::optional<WindowRecord> RecordBookWindow(QMdiSubWindow* child);
    QMdiArea* mdiArea() const { return m_mdi; }

signals:
    // Pages and dialogs copy their state into the option fields: the settings
    // file is written next.
    void SavingSettings();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Trace(int line, const char* step);
    QMenu* BuildMenu(const std::vector<MenuItem>& items, const QString& title);
    void FillContextMenu(QMenu* menu, const std::vector<int>& records);
    void CreateStatusBar();
    QString Text(const std::string& code) const;
    QString MenuText(const std::string& code) const;
    // False when the close is refused: a search runs, or no memory for the window list.
    bool OnClose();
    void ReadBarSettings();
    void WriteBarSettings();
    void ReadSearchRange();
    void ApplyProfilePlacement();
    void SaveDockState();
    void RecordOpenBookWindows();
    void SaveMainPlacement();
    void ReportDamagedFile(const std::string& path);
    void InstallBookWindows();
    void InstallCommands();
    static bool InsideDockedSheet(const QWidget* widget);
    void OnBookWindowClosing(CSplitfrm& frame);

    Cvlm1App& m_app;
    FrameParts& m_parts;
    vlm::frame::FrameTagFiles m_tagFiles;
    FrameMessageLink m_messages;
    MainMenuLayout m_layout;
    QMdiArea* m_mdi = nullptr;
    CNStatus* m_statusBar = nullptr;
    bool m_closed = false;
    QActionGroup* m_windowItems = nullptr;  // Window-menu items of the book windows
    QAction* m_windowSeparator = nullptr;
    struct FrameCommand {
        std::function<bool()> enabled;
        std::function<void()> run;
    };
    std::map<std::uint32_t, FrameCommand> m_commands;
    std::vector<std::pair<QKeySequence, std::uint32_t>> m_accelerators;
};
