#include "program/program.h"

#include "app/core/interface_script.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/app_layout_records.h"
#include "controls/core/control_services.h"
#include "controls/core/frame_link.h"
#include "controls/core/main_frame_registration.h"
#include "controls/ui/gui_asker.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/page_export.h"
#include "controls/ui/printing_list_dialogs.h"
#include "frame/core/export_charset.h"
#include "program/collection_removal_app.h"
#include "frame/core/export_frame.h"
#include "notes/core/note_sources.h"
#include "notes/core/note_sources_registration.h"
#include "notes/core/range_text.h"
#include "notes/ui/range_list_export.h"
#include "frame/ui/emer_exit.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/book_sheet.h"
#include "platform/asker.h"
#include "platform/end_program.h"
#include "platform/message_box_asker.h"
#include "platform/qt_dialog_look.h"
#include "platform/qt_translations.h"
#include "platform/system_message.h"
#include "platform/termination_signal.h"
#include "program/collection_install_step.h"
#include "program/program_close.h"
#include "program/frame_services_wiring.h"
#include "program/program_frame_parts.h"
#include "program/backup_wiring.h"
#include "program/personal_library_wiring.h"
#include "program/search_wiring.h"
#include "search/ui/edit_srch.h"
#include "search/ui/file_list.h"
#include "search/ui/sr_to_txt.h"

#include <QApplication>
#include <QEvent>
#include <QScopedValueRollback>

#include <cstdio>
#include <functional>
#include <memory>

namespace vlm::program {

namespace {

// Where the kit's messages to the main frame go while there is none: before
// the start-up makes it and after it is gone they reach no window.
class NoFrameYet : public vlm::controls::FrameLink {
public:
    long long sheetEvent(vlm::controls::SheetEvent, vlm::controls::WindowHandle, int) override { return 0; }
    void activeBookChanged(vlm::controls::WindowHandle) override {}
    void showBookIdentity(vlm::controls::WindowHandle, int) override {}
    void command(int) override {}
};

vlm::controls::PrintingListDialogs& printingDialogs() {
    static vlm::controls::PrintingListDialogs printing;
    return printing;
}

// Watches the main frame: calls back when it hides, and holds back a close
// (its close box, Alt+F4) that comes while the start still runs, for the
// program to carry out once the start is done.
class FrameWatch : public QObject {
public:
    FrameWatch(std::function<void()> hidden, std::function<bool()> holdClose)
        : m_hidden(std::move(hidden)), m_holdClose(std::move(holdClose)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) m_hidden();
        if (event->type() == QEvent::Close && m_holdClose()) {
            event->ignore();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_hidden;
    std::function<bool()> m_holdClose;
};

class RunningProgram : public Program, public vlm::controls::KitHost {
public:
    explicit RunningProgram(const ProgramOptions& options);
    ~RunningProgram() override;

    bool constructed() const { return m_app->ConstructionPending == 0; }
    Cvlm1App& app() override { return *m_app; }
    CMainFrame* frame() const override { return m_frame; }
    bool Start() override;
    int Run() override;
    void End() override;
    void Close() override;
    bool RestartRequested() const override { return m_restart; }
    bool Starting() const override { return m_starting; }

    // The kit's host, made of the program's services.
    const vlm::InterfaceTexts* texts() override { return &m_app->Texts(); }
    std::optional<vlm::controls::TextStyleLook> textStyle(int n) override { return vlm::controls::textStyleOf(*m_app, n); }
    CShare* share() override { return m_app.get(); }
    vlm::MessageAsker* asker() override { return m_app.get(); }
    bool safeWrite(const std::string& path, const std::string& bytes) override;
    std::string exportHeader(bool html) override;
    std::string exportFooter(bool html) override;
    const std::vector<vlm::controls::MenuStringEntry>& menuStrings() override { return m_menuStrings; }
    void remarkCards(bool hideList) override;
    void statusPane1(const std::string& text) override;
    void damagedUserFile(const std::string& path) override { m_app->MarkDamagedUserFile(path); }
    void trace(const std::string& line) override { m_app->TraceLog(line); }
    std::string filePath(int entry) override { return m_app->FilePath(entry); }
    bool checkFreeSpace(std::uint64_t required, const std::string& folder) override {
        return m_app->CheckFreeSpace(required, folder);
    }
    bool shellOpen(const std::string& file) override { return m_app->ShellOpenFile(file); }
    bool exploreFolder(const std::string& folder) override { return m_app->ExploreFolder(folder); }
    std::atomic<int>& stopFlag() override { return m_app->StopFlag; }
    bool askStop() override { return m_app->AskStop(); }
    bool confirmStop() override { return m_app->ConfirmStop != 0; }
    vlm::ScriptControl scriptControl(bool storedText) override {
        return storedText ? m_app->DefaultScriptControl : vlm::interfaceScriptControl(*m_app);
    }
    std::uint16_t keyToUnicode(std::uint16_t& key) override { return m_app->KeyToUnicode(key); }
    int scrollDelay() override { return m_app->ScrollDelay; }
    std::optional<vlm::controls::NumberedMessages> messages() override {
        return vlm::controls::NumberedMessages{m_app->Messages, m_app->MessageShowFlags, m_app->ShowAllMessages};
    }

private:
    void WireServices();
    MainFrameInterface* CreateFrame();
    void WireFrame(CMainFrame& frame);
    void EndEventLoop();
    // From a close asked on, no question or notice shows; each is noted.
    void StopAsking();
    void NoteUnshown(const std::string& line);

    vlm::Asker* m_asker = nullptr;
    controls::GuiAsker m_guiAsker;
    std::unique_ptr<Cvlm1App> m_app;
    std::unique_ptr<controls::AppLayoutRecords> m_layoutRecords;
    vlm::notes::NoteSources m_noteSources;
    NoFrameYet m_noFrameYet;
    std::unique_ptr<ProgramFrameParts> m_frameParts;
    std::vector<vlm::controls::MenuStringEntry> m_menuStrings;
    CMainFrame* m_frame = nullptr;
    // What the test programs registered before; given back when the program goes.
    vlm::controls::KitHost* m_previousHost = nullptr;
    controls::LayoutRecordStore* m_previousLayoutRecords = nullptr;
    vlm::controls::ListDialogs* m_previousListDialogs = nullptr;
    vlm::controls::FrameLink* m_previousFrameLink = nullptr;
    vlm::notes::NoteSources* m_previousNoteSources = nullptr;
    bool m_started = false;
    bool m_ended = false;
    bool m_failed = false;
    bool m_restart = false;
    bool m_inEventLoop = false;
    bool m_frameClosing = false;
    bool m_tracingNote = false;
    // InitInstance runs: a close asked meanwhile waits for its end.
    bool m_starting = false;
    bool m_closeAfterStart = false;
    // The run was ended while no event loop ran: Run starts none.
    bool m_runOver = false;
    std::unique_ptr<QObject> m_frameEndWatch;
    // Closes asked for later go with the program if it goes first.
    QObject m_closeContext;
};

RunningProgram::RunningProgram(const ProgramOptions& options) : m_asker(options.asker) {
    if (!m_asker) {
        // The hook may outlive this program object; the GUI asker holds nothing.
        vlm::setSystemMessageHook([](const std::string& caption, const std::string& text, vlm::SystemIcon icon) {
            vlm::MessageBoxAsker(icon == vlm::SystemIcon::Warning ? vlm::MessageBoxAsker::Icon::Warning
                                                                  : vlm::MessageBoxAsker::Icon::Information)
                .tell(caption, text);
        });
    }
    m_app = std::make_unique<Cvlm1App>(options.folder);
    if (constructed()) WireServices();
}

RunningProgram::~RunningProgram() {
    End();
    vlm::setCloseAsked({});
    const bool wired = constructed();
    if (wired) vlm::controls::registerHost(m_previousHost);
    vlm::controls::setFindDialogRunner(nullptr);
    vlm::controls::setRecordFilterRunner(nullptr);
    vlm::notes::removeRangeListExport();
    CSrToTxt::setRangeText(nullptr);
    vlm::controls::bindExportType(nullptr);
    m_frameParts.reset();
    if (wired) setLayoutRecords(m_previousLayoutRecords);
    m_layoutRecords.reset();
    m_app.reset();
    // Windows the application closes last still reach these.
    if (wired) {
        vlm::controls::setListDialogs(m_previousListDialogs);
        vlm::controls::setMainFrame(m_previousFrameLink);
        vlm::notes::setNoteSources(m_previousNoteSources);
    }
    vlm::setAsker(nullptr);
}

void RunningProgram::WireServices() {
    Cvlm1App& app = *m_app;
    // The kit reaches files, menus and the frame through this object.
    m_previousHost = vlm::controls::registerHost(this);
    // Messages to the main frame reach no window until the start-up made it.
    m_previousFrameLink = vlm::controls::mainFrameRegistered() ? &vlm::controls::mainFrame() : nullptr;
    vlm::controls::setMainFrame(&m_noFrameYet);
    // The pages that hold cards, comments and search hits install themselves here as they are made.
    m_previousNoteSources = vlm::notes::noteSourcesRegistered() ? &notes::noteSources() : nullptr;
    vlm::notes::setNoteSources(&m_noteSources);
    // Resizable dialogs, sheets and splitter pages keep their layout in the settings file.
    m_layoutRecords = std::make_unique<controls::AppLayoutRecords>(app);
    m_previousLayoutRecords = layoutRecordsRegistered() ? &layoutRecords() : nullptr;
    setLayoutRecords(m_layoutRecords.get());
    // Lists, trees and formatted texts find through the one find dialog.
    vlm::controls::setFindDialogRunner(&CEditSrch::RunFor);
    // Their exports ask the record filter, whose choice is kept in the settings (field 2).
    vlm::controls::setRecordFilterRunner([&app](QWidget* list, bool& allRows) {
        return vlm::search::RunRecordFilter(qobject_cast<CListCtrlEx*>(list), app.m_settings.recordFilterChoice, allRows);
    });
    // Prints go to the text printer; exported files are offered afterwards.
    m_previousListDialogs = vlm::controls::listDialogsRegistered() ? &vlm::controls::listDialogs() : nullptr;
    vlm::controls::setListDialogs(&printingDialogs());
    // Cards, answers and sources are written with the book text of their ranges.
    vlm::notes::installRangeListExport(
        {.share = app, .library = app, .libraryText = app, .settings = app.m_settings});
    // Search results are exported with the text around each hit, widened to whole words.
    // One reader per export keeps each book's tables and mapping open while its hits are written.
    CSrToTxt::setRangeText([&app]() -> CSrToTxt::RangeText {
        auto fish = std::make_shared<CFishCtrl>(vlm::notes::rangeTextOf(app, app, app.m_settings));
        fish->m_settings.html = vlm::controls::exportHtml();
        fish->m_bWholeWord = 1;
        return [fish](std::string& out, int book, int part, int start, int end, bool noLineBreaks, bool pageNumbers) {
            return fish->BuildRangeText(out, book, part, start, end, 0, noLineBreaks ? 1 : 0, 0, pageNumbers ? 1 : 0) != 0;
        };
    });
    // Every exporter reads and sets the export type of the settings (field 15).
    vlm::controls::bindExportType(&app.m_settings.g_nExportType);
    // Questions show the message dialog; from a worker they wait for the GUI thread.
    if (m_asker) {
        vlm::setAsker(m_asker);
    } else {
        vlm::setAsker(&m_guiAsker);
        app.m_askRestore = [&app](const std::vector<std::string>& paths) { return askRestoreWithDialog(app, paths); };
    }
    // Qt's own dialogs follow the interface language, right to left in Arabic and Farsi.
    QApplication::setLayoutDirection(app.UiLanguage == kLangEnglish ? Qt::LeftToRight : Qt::RightToLeft);
    const std::string qtLanguage = app.UiLanguage == kLangEnglish ? "en" : app.UiLanguage == kLangFarsi ? "fa" : "ar";
    if (!vlm::installQtTranslations(qtLanguage))
        app.TraceLog("Qt's dialogs stay in English: no qtbase_" + qtLanguage + ".qm in " + vlm::qtTranslationsFolder());
    vlm::installQtDialogLook();
    m_frameParts = std::make_unique<ProgramFrameParts>(app);
    app.m_steps.CreateMainFrame = [this] { return CreateFrame(); };
    // A damaged library file closes the program once its reader has returned
    // (it may be a search worker's), and so does a close of the splash; from
    // the moment it is asked nothing more is shown.
    app.m_closeProgram = [this] {
        StopAsking();
        QMetaObject::invokeMethod(&m_closeContext, [this] { Close(); }, Qt::QueuedConnection);
    };
    app.m_steps.InstallCollectionFiles = [&app] { return installCollectionWithProgress(app, app.m_status); };
    // The user's files lose their references to the personal collection's books.
    app.m_steps.RemoveCollectionReferences = [&app] { return vlm::program::RemoveCollectionReferences(app); };
}

MainFrameInterface* RunningProgram::CreateFrame() {
    Cvlm1App& app = *m_app;
    // The menu strings were read with the interface texts.
    m_menuStrings.clear();
    for (const MenuString& m : app.m_menu.records)
        m_menuStrings.push_back({static_cast<int>(m.id), m.text, m.mnemonic, m.shortcut, m.status});

    m_frame = CMainFrame::Create(frameServicesOf(app), *m_frameParts);
    if (m_frame) {
        WireFrame(*m_frame);
        // Every command has its handler now: the trace names any that has none.
        m_frame->TraceCommandsWithoutHandler();
        // Book windows file new cards in the subject page the frame made: a
        // frame without one ends the start, not the first card saved.
        if (!m_noteSources.subject) {
            std::fprintf(stderr, "velmora2: the subject page is not registered\n");
            vlm::endProgram();
        }
    }
    return m_frame;
}

void RunningProgram::WireFrame(CMainFrame& frame) {
    // Commands from dialogs and pages (F1, F2) run as the frame's own.
    frame.messages().onCommand = [&frame](int id) { frame.OnCommand(static_cast<std::uint32_t>(id)); };
    wireSearch(frame);
    wireBackups(*m_app, frame);
    wirePersonalLibrary(*m_app, frame);
    frame.SetOnRestart([this] { m_restart = true; });
    // Once the close steps run they go to their end: the frame hides when
    // they are done, and the run ends with it.
    QObject::connect(&frame, &CMainFrame::SavingSettings, [this] { m_frameClosing = true; });
    m_frameEndWatch = std::make_unique<FrameWatch>(
        [this] {
            if (m_frameClosing) EndEventLoop();
        },
        [this] {
            if (m_starting) Close();
            return m_starting;
        });
    frame.installEventFilter(m_frameEndWatch.get());
    // Exported files are offered in a dialog the main window owns.
    printingDialogs().SetOwner(&frame);
}

void RunningProgram::EndEventLoop() {
    // A window left open (a results window, help, an appendix) would keep the
    // process alive behind the closed frame: every window goes with it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != m_frame && w->isVisible()) w->hide();
    // Outside the loop (the close ran as the start ended) an exit would be
    // lost: Run then starts no loop.
    if (m_inEventLoop) QCoreApplication::exit(0);
    else m_runOver = true;
}

void RunningProgram::Close() {
    if (m_ended || m_runOver) return;
    StopAsking();
    if (!m_started || m_starting) {
        m_closeAfterStart = true;
        // A question the start waits on goes as with its close box.
        if (QWidget* modal = QApplication::activeModalWidget()) modal->hide();
        return;
    }
    if (m_frame) CloseFrameWhenFree(*m_frame);
    else EndEventLoop();
}

void RunningProgram::StopAsking() {
    // Nobody is there to answer now: what the run would still ask or tell
    // goes to the trace, and a question that was up is no answer of the
    // user's (the restore question leaves its files for the next start).
    if (!vlm::closeAsked()) vlm::setCloseAsked([this](const std::string& line) { NoteUnshown(line); });
}

void RunningProgram::NoteUnshown(const std::string& line) {
    std::fprintf(stderr, "velmora2: %s\n", line.c_str());
    // The trace is the GUI thread's to write; a worker's line follows there.
    // A trace write asks nothing (a line it cannot take is dropped), so no
    // note comes from it; should one still come up while a note is traced,
    // standard error has it, and the trace is not entered again.
    QMetaObject::invokeMethod(
        &m_closeContext,
        [this, line] {
            if (m_tracingNote) return;
            const QScopedValueRollback tracing(m_tracingNote, true);
            m_app->TraceLog(line);
        },
        Qt::AutoConnection);
}

bool RunningProgram::safeWrite(const std::string& path, const std::string& bytes) {
    // The program's read-write files go under the backup-and-write-state protocol.
    for (int entry = Ccrc::kFirstReadWriteEntry; entry < Ccrc::kFirstReadWriteEntry + Ccrc::kReadWriteEntryCount;
         ++entry) {
        if (m_app->FilePath(entry) == path) {
            return m_app->SafeWriteFile(entry, bytes);
        }
    }
    return vlm::controls::plainWrite(path, bytes);
}

std::string RunningProgram::exportHeader(bool html) {
    if (m_frame) return m_frame->WriteExportHeader(html);
    return vlm::frame::exportHeader(m_app->DialogStyles, html, vlm::controls::printExport(),
                                    vlm::frame::exportCharset(m_app->CodeTable));
}

std::string RunningProgram::exportFooter(bool html) { return vlm::frame::exportFooter(m_app->DialogStyles, html); }

void RunningProgram::remarkCards(bool hideList) {
    if (m_frame) m_frame->RemarkCards(hideList);
}

void RunningProgram::statusPane1(const std::string& text) {
    if (m_frame) m_frame->SetStatusPaneText(1, text);
}

bool RunningProgram::Start() {
    // What the wiring must have registered before any window is made.
    const std::pair<bool, const char*> required[] = {
        {vlm::controls::hostRegistered(), "the control kit's host"},
        {vlm::controls::hostRegistered() && vlm::controls::host().texts() != nullptr, "the interface texts"},
        {vlm::controls::listDialogsRegistered(), "the list dialogs"},
        {vlm::controls::findDialogRegistered(), "the find dialog"},
        {vlm::controls::recordFilterRegistered(), "the record filter"},
        {rangeListExportRegistered(), "the range lists' export"},
        {layoutRecordsRegistered(), "the layout records of the settings file"},
        {vlm::controls::mainFrameRegistered(), "the main frame's messages"},
        {vlm::notes::noteSourcesRegistered(), "the note sources"},
        {static_cast<bool>(m_app->m_steps.CreateMainFrame), "the main frame's maker"},
        {m_frameParts != nullptr, "the main frame's parts"},
    };
    for (const auto& [registered, what] : required) {
        if (registered) continue;
        std::fprintf(stderr, "velmora2: %s is not registered\n", what);
        m_failed = true;
        return false;
    }
    m_started = true;
    m_starting = true;
    const bool started = m_app->InitInstance();
    m_starting = false;
    // A close asked while the start ran (a close request, a signal, the
    // frame's close box, a damaged library file) runs now.
    if (started && m_closeAfterStart) Close();
    return started;
}

int RunningProgram::Run() {
    int code = 0;
    if (Start() && !m_runOver) {
        vlm::onTerminationSignal([this] { Close(); });
        m_inEventLoop = true;
        code = QApplication::exec();
        m_inEventLoop = false;
        vlm::onTerminationSignal({});
    }
    End();
    return m_failed ? vlm::kFatalExitCode : code;
}

void RunningProgram::End() {
    if (!m_started || m_ended) return;
    m_ended = true;
    m_app->ExitInstance();
    m_frame = nullptr;
}

}  // namespace

std::unique_ptr<Program> BuildProgram(const ProgramOptions& options) {
    auto program = std::make_unique<RunningProgram>(options);
    if (!program->constructed()) return nullptr;
    return program;
}

}  // namespace vlm::program
