#pragma once
// The main window: menus from the menu-string table, the six status panes,
// the background picture behind the book windows, and the saving of the
// settings and style files when it closes.
#include "app/core/main_frame_interface.h"
#include "app/core/settings_file.h"
#include "frame/core/bar_settings_file.h"
#include "frame/core/client_picture.h"
#include "frame/core/command_table.h"
#include "frame/core/frame_library_load.h"
#include "frame/core/menu_layout.h"
#include "frame/core/options_snapshot.h"
#include "search/core/range_building.h"
#include "search/core/search_range_file.h"
#include "frame/ui/frame_services.h"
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

namespace vlm::search {
class MainFrameWords;
}

class CFileA;
class CNStatus;
class CSplitfrm;
class CSrchWin;
class CTrueColorToolBar;
class CStudy;
class QAction;
class QActionGroup;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QKeyEvent;
namespace vlm::search {
class SearchSession;
class SearchSessionFrame;
}
class QHelpEvent;
namespace vlm::frame { struct OptionsOkValues; }

// The tags and the docked sheets are members the other parts reach by name
// (m_aTagOccurrences, m_pBookSheet, ...).
class CMainFrame : public QMainWindow,
                   public vlm::MainFrameInterface,
                   public vlm::reader::BookWindowHost,
                   public vlm::frame::FrameTags,
                   public vlm::frame::FrameSheets {
    Q_OBJECT
public:
    CMainFrame(const vlm::frame::FrameServices& services, vlm::frame::FrameParts& parts);
    ~CMainFrame() override;

    // The creation steps; false when one failed.
    bool OnCreate();
    // A frame that went through its creation steps; none when a step failed.
    static CMainFrame* Create(const vlm::frame::FrameServices& services, vlm::frame::FrameParts& parts);

    void ApplySavedPlacement() override;
    bool OpenBookWindow(const vlm::BookOpenRequest& request) override;
    // The book's window opened (or activated) maximised at the text's start
    // when made now; false when no window opened.
    bool OpenBookWindowAt(int book);
    void ActiveBookChanged() override;
    void SetStatusPaneText(int pane, const std::string& text) override;
    // A pane's text as set (program code).
    std::string StatusPaneText(int pane) const;
    void ShowRunning() override;
    void CloseFrame() override;
    QMenu* BookViewMenu(bool selection) const override;
    QMenu* PictureViewMenu() const override { return m_menuImage; }

    // The book windows' slots and view count, and the opening at a position.
    vlm::BookOpening& bookOpening() const { return m_opening; }
    vlm::frame::FrameMessageLink& messages() { return m_messages; }

    // Book windows (main_frame_open_book.cpp): the main text view of the
    // opened or activated window of the request's book, or null; a window
    // made now shows its text's start.
    CStudy* OpenBookWindowView(const vlm::BookOpenRequest& request);
    void OnCloseAllWindows();
    CSplitfrm* ActiveBookFrame() const;
    // The text view holding the focus in the active book window; null when none does.
    CStudy* ActiveTextView() const;
    // Jump to page (kJumpToPage), save the selection as a card (kSaveAsCard,
    // Insert) and copy with reference (kCopyWithReference) on the active book
    // window.
    void ReadingCommand(std::uint32_t id);
    std::vector<CSplitfrm*> BookFrames() const;

    // Commands (main_frame_commands.cpp): false when the frame has no such
    // command or it cannot run now.
    bool OnCommand(std::uint32_t id);
    bool HasCommand(std::uint32_t id) const;
    bool CommandEnabled(std::uint32_t id) const;
    bool CommandEnabledIn(std::uint32_t id, const vlm::frame::FrameState& state) const;
    // A command whose handler lives in a part built above the frame.
    void SetCommand(std::uint32_t id, std::function<bool()> enabled, std::function<void()> run);
    // The command a key runs now, when any.
    std::optional<std::uint32_t> AcceleratorCommand(const QKeyEvent& event) const;
    // The command a key names, whether it runs now or not.
    std::optional<std::uint32_t> CommandOfKey(const QKeySequence& keys) const;
    void OnSwitchInputLanguage();
    void OnContextHelp();
    // The state the enabling rules read, and the routine that applies them to
    // every menu item; run when a menu opens and when the state changes.
    vlm::frame::FrameState CurrentState() const;
    void UpdateActions();
    // The commands of the table that nothing handles once the program is
    // wired, and the trace line for each (called when the wiring is done).
    std::vector<std::uint32_t> CommandsWithoutHandler() const;
    void TraceCommandsWithoutHandler();
    // Parts built above the frame fill in the state they own (the selected
    // cards, the Tools sheet's lists, ...).
    void AddStatePart(std::function<void(vlm::frame::FrameState&)> part) { m_stateParts.push_back(std::move(part)); }
    // Tests see each command an item or key runs; false stops it there.
    void WatchCommands(std::function<bool(std::uint32_t id)> watch) { m_onCommand = std::move(watch); }
    // command::kStopSearch: as the progress window's Stop.
    void OnStopSearch();
    // command::kArrange: the minimised book windows in a row along the bottom.
    void ArrangeIcons();
    // A result backup ("src*.ars") is in the search-backup folder.
    bool SavedResultExists() const;

    // Book-view text commands (main_frame_text_commands.cpp). The selected
    // text of the active text view in program code; with limit at most 1024
    // characters, ending before a line break or blank.
    void GetSelectedText(std::string& text, bool limit);
    void OnCopySelection();
    void OnCopyWithSource();
    void OnSearchSelection();
    void OnReportError();
    void OnWindowSlot(std::uint32_t id);
    void OnDropSelection();
    // Writes the selected block with its heading into the print file (entry
    // 104); false when nothing was written.
    bool OnPrintBlock();
    // The print-block dialog's switches (its defaults until printing brings the dialog).
    struct PrintBlockSwitches {
        int layout = 0, numbering = 0;
        bool withIdentification = true, withFootnotes = false, withPageNumber = false;
    };

    // The chosen cards marked again in every book view after the cards or
    // their choice changed (main_frame_messages.cpp); hideList: the Subject
    // sheet's card list is hidden while it fills.
    void RemarkCards(bool hideList);
    // After the Options sheet's OK with another interface language chosen
    // (0 Arabic, 1 Farsi, 2 English): asks message 13 and on Yes writes the
    // ini's language line; true when the change was accepted.
    bool ChangeUiLanguage(int language);
    // The interface language was changed this run (it applies at the next start).
    bool LanguageChanged() const { return m_bLanguageChanged; }
    // The Options sheet (main_frame_options.cpp), command::kOptions: the
    // snapshot, the sheet, then a restart when OK asked for one.
    // firstPage: the page shown first (the interface-language item opens General).
    void OnOptions(int firstPage = 0);
    // OK and Cancel of the Options sheet; none for other windows.
    std::optional<long long> OnOptionsSheetEvent(vlm::controls::SheetEvent event, vlm::controls::WindowHandle sheet);
    void OnOptionsOk(const vlm::frame::OptionsOkValues& values);
    // Cancel: every option the snapshot holds that differs is put back.
    void ApplyOptions();
    // After the show-contents option changed: the contents panes of the book
    // windows with contents filled again and their column opened or closed.
    void ShowContentsPanes();
    // Closes the frame and has the program start again once it has really
    // closed: a close during a search waits for the search to stop, and the
    // single-instance guard would refuse a new instance started before.
    void RestartProgram();
    void SetOnRestart(std::function<void()> onRestart) { m_onRestart = std::move(onRestart); }
    // The help key of the last context help ("%05d%05d": window id, control id).
    const std::string& ContextHelpKey() const { return m_strContextHelpKey; }
    // The export header and footer of every exported or printed file.
    std::string WriteExportHeader(bool html) const;
    std::string WriteExportFooter(bool html) const;

    // The search session (main_frame_search.cpp): the search dialog, the
    // worker and the results window, made by the frame's parts with the
    // frame; the results window is loaded with the stored result at the
    // frame's creation. None until then.
    vlm::search::SearchSession* search() const { return m_search.get(); }
    // What the session reaches of the frame.
    vlm::search::SearchSessionFrame& SearchLink();
    void CreateSearchResults();
    // A result is ready (0: the search just ended, 1: a saved result): loaded,
    // its hits marked in the open book windows and the window shown; false
    // when there is nothing to show.
    bool LoadSearchResult(int rebuild);
    void OnShowSearchResults();             // command::kShowSearchResults
    void OnShowSearchHits();                // command::kShowSearchHits
    void OnHitNavigation(bool backwards);   // kNextHit, kPreviousHit
    void OnBookNavigation(bool backwards);  // kNextHitBook, kPreviousHitBook
    bool ResultCommandsEnabled() const;
    // Each open book window's views mark the current result's hits again.
    void MarkSearchHitsInBookWindows();
    // Tool bars (main_frame_tool_bars.cpp). ReadToolbar: 0, or -1 when a bar
    // has no pictures for its buttons. setToolbar mode 1 applies the tool-tip
    // switch only; mode 0 also visibility and, on a first start, the docking.
    int ReadToolbar();
    void setToolbar(int mode);
    void OnToolbarOptions();
    // Each button enabled as its command is now.
    void UpdateToolBarButtons();
    CTrueColorToolBar* ToolBar(int index) const { return m_wndToolBar[static_cast<std::size_t>(index)]; }
    // command::kSearch: the session's dialog, then its worker.
    void OnSearching();
    // A result to show: kResultOfSearch when the search just ended,
    // kSavedResult for a saved result chosen; answers 0 when there is nothing to show.
    static constexpr int kResultOfSearch = 0, kSavedResult = 1;
    long long OnSearchResult(int rebuild);
    // Tests see each result here instead of its load (LoadSearchResult); empty: loaded.
    std::function<bool(int rebuild)> m_onSearchResult;

    void SetBackground();
    // After the Options sheet's OK: the status font and the display styles
    // applied to every open book window.
    void ApplyDisplayStyles();
    void StepCloseProgress();

    // The menu bar's groups (the ninth, Pictures, stays out of the bar) and
    // the book views' context menus.
    const std::array<QMenu*, 9>& MenuGroups() const { return m_menuGroups; }
    QMenu* SelectionMenu() const { return m_menuSelection; }
    QMenu* NoSelectionMenu() const { return m_menuNoSelection; }
    // The interface language: 0 Arabic, 1 Farsi, 2 English.
    int UiLanguageIndex() const { return m_nUiLanguage; }
    int StatusBarWidth() const { return m_nStatusBarWidth; }
    // The settings and style files are written at close unless the removal
    // of the personal collection stopped it.
    bool SavesSettings() const { return m_bSaveSettings; }
    void StopSavingSettings() { m_bSaveSettings = false; }

    // Saved frame state (main_frame_settings.cpp, main_frame_close.cpp).
    enum SearchState : std::uint32_t { kSearchIdle = 0, kSearchStop = 1, kSearchRunning = 2, kSearchClose = 3 };
    // Shared with the search worker without a lock. A close while it is not
    // idle only sets kSearchClose; the worker then stops, sets kSearchIdle and
    // closes the frame again through a queued call.
    std::atomic<std::uint32_t> m_nSearchState{kSearchIdle};
    // The tool-bar and search settings (entry 99); the search's wiring reads its options.
    vlm::frame::BarSettings m_barSettings;
    // The file was read at construction, so the saved dock state applies.
    bool BarSettingsFound() const { return m_bBarSettingsFound; }
    // The bars docked again in rows as at a first start, for the frame's width now.
    void RedockToolBars();
    // The search range (entry 92) and whether it holds a range worth saving:
    // read whole at start or set since. Otherwise the file is left alone at
    // close, so a missing range is still built at the next start.
    vlm::search::SearchRangeState m_searchRange;
    bool SearchRangeSet() const { return m_bSearchRangeSet; }
    std::size_t m_nSearchRangeCount() const { return m_searchRange.m_aSearchRange.size(); }
    void SetSearchRangeState(vlm::search::SearchRangeState range);
    bool ReadSearchRangeFile(CFileA& file);
    // The search range built from the Range sheet's choices (main_frame_range.cpp),
    // kept with the choices for the next start.
    void SetSearchRange(const vlm::search::RangeSelection& selection, std::uint32_t booksSortColumn);
    // The units of the joined book tables: 3 x the book count.
    vlm::search::RangeUnits SearchRangeUnits() const;
    // The profile's "Settings"/"WindowPos".
    static std::optional<vlm::WindowPlacement> ReadWindowPlacement();
    static void WriteWindowPlacement(const vlm::WindowPlacement& placement);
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
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Trace(int line, const char* step);
    QMenu* BuildMenu(const std::vector<vlm::frame::MenuItem>& items, const QString& title);
    void FillContextMenu(QMenu* menu, const std::vector<std::uint32_t>& commands);
    void CreateStatusBar();
    QString Text(const std::string& code) const;
    QString MenuText(const std::string& code) const;
    // False when the close is refused: a search runs, or no memory for the window list.
    bool OnClose();
    void ReadBarSettings();
    void WriteBarSettings();
    void ReadSearchRange();
    // Finds the search range and the last result written from other library
    // data and names them in one message (main_frame_data_stamps.cpp).
    void CheckFilesOfOtherData();
    void ApplyProfilePlacement();
    void SaveDockState();
    void RecordOpenBookWindows();
    void SaveMainPlacement();
    void ReportDamagedFile(const std::string& path);
    void InstallBookWindows();
    void InstallCommands();
    void DockToolBarsFirstStart();
    int IntendedWidth() const;
    void RestoreDockState();
    static bool InsideDockedSheet(const QWidget* widget);
    bool IsFrameMenu(const QObject* watched) const;
    void OnBookWindowClosing(CSplitfrm& frame);
    void ToClipboard(const std::string& text);
    void SelectedTextOf(CStudy* view, std::string& text, bool limit);
    // Window behaviour (main_frame_window.cpp).
    void InstallWindowBehaviour();
    void DrawCaption();
    bool OnMenuChar(QObject* watched, QKeyEvent& key);
    void OnSettingChange();
    bool ShowCommandTip(QObject* watched, QHelpEvent& help);
    bool m_bSettingChangePending = false;
    std::function<void()> m_onSettingNotice;

    std::vector<std::function<void(vlm::frame::FrameState&)>> m_stateParts;
    std::function<bool(std::uint32_t id)> m_onCommand;
    PrintBlockSwitches m_printBlock;
    bool m_bLanguageChanged = false;
    bool m_bRestartNeeded = false;
    vlm::frame::OptionsSnapshot m_optionsSnapshot;
    std::function<void()> m_onRestart;
    std::string m_strContextHelpKey;
    // The charset the HTML header names: the code page of the code table.
    std::string m_strExportCharset;
    int m_nToolBarButtonSize = 24;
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
    // m_bBarSettingsFound: the bar settings file was read at construction, so
    // the saved dock state applies; m_bSettingsRead is that until the bars
    // are docked, and 1 afterwards.
    bool m_bBarSettingsFound = false;
    bool m_bSettingsRead = false;
    // The search range holds a range worth saving (read whole at start or set since).
    bool m_bSearchRangeSet = false;
    // The range file was there but refused: the start builds the default range as for a missing file.
    bool m_bSearchRangeDamaged = false;
    // The range file was written from other library data: not read, refused as a damaged one is.
    bool m_bSearchRangeOfOtherData = false;

    CShare& m_share;
    vlm::LibraryData& m_library;
    vlm::LibraryText& m_libraryText;
    vlm::UserFiles& m_files;
    vlm::ProgramSettings& m_program;
    vlm::StatusLine& m_statusLine;
    vlm::BookOpening& m_opening;
    vlm::ProgramLists& m_lists;
    vlm::ProgramStatus& m_programStatus;
    const vlm::InterfaceTexts& m_texts;
    // The tag and group loading's view of the owners.
    vlm::frame::FrameLibrarySources librarySources() const;
    vlm::frame::FrameParts& m_parts;
    vlm::frame::FrameTagFiles m_tagFiles;
    vlm::frame::FrameMessageLink m_messages;
    vlm::frame::MainMenuLayout m_layout;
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
    std::unique_ptr<vlm::search::SearchSessionFrame> m_searchLink;
    std::unique_ptr<vlm::search::SearchSession> m_search;
    std::array<CTrueColorToolBar*, 9> m_wndToolBar{};
};
