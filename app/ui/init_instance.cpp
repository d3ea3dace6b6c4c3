// The start-up of the program, in its traced order.
#include "app/core/collection_install.h"
#include "app/core/data_file_entries.h"
#include "app/core/image_lists.h"
#include "app/core/leftover_temporaries.h"
#include "app/core/main_frame_interface.h"
#include "app/core/message_numbers.h"
#include "app/core/path_in_text.h"
#include "app/core/removal_journal_path.h"
#include "app/core/safe_write.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "app/ui/check_crc.h"
#include "platform/asker.h"
#include "platform/end_program.h"
#include "platform/file_system.h"
#include "platform/process_list.h"
#include "platform/system_message.h"

#include <QApplication>

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

// Ends the process at once, as the checks before the fonts do.
[[noreturn]] void endNow() { vlm::endProgram(0); }

bool runStep(const std::function<bool()>& step) { return !step || step(); }

}  // namespace

void Cvlm1App::StartupTrace(const std::string& text) {
    TraceLog(text);
    StartupProgressStep();
}

void Cvlm1App::StartupProgressStep() {
    int p = g_nSplashProgress.load();
    if (p < 0 || !g_pSplash) return;
    p = (p + 1) % 100;
    g_nSplashProgress = p;
    g_pSplash->DrawProgress(p);
}

void Cvlm1App::EndSplash() {
    g_nSplashProgress = -1;
    if (!g_pSplash) return;
    g_pSplash->hide();
    g_pSplash->CloseSplash();
    delete g_pSplash;
    g_pSplash = nullptr;
}

bool Cvlm1App::InitInstance() {
    TraceLogMem("velmora2 line 592 ");
    if (ConstructionPending) endNow();

    const std::vector<int> processes = vlm::runningProcessIds();
    if (processes.empty()) endNow();
    TraceLogMem("velmora2 line 613 ");
    // Our own id (not the first process of our name: that may be another
    // user's), for the memory column of the trace.
    m_nOwnProcessId = static_cast<int>(QCoreApplication::applicationPid());
    TraceLogMem("velmora2 line 629 ");
    // A sibling program matters where it works on this library's files: the
    // collection maker of another library (or user) leaves this one alone.
    for (const int pid : processes) {
        if (pid == m_nOwnProcessId || !vlm::processWorksIn(pid, m_strCurrentFolder)) continue;
        for (const char* sibling : {"vlm2Shvn", "vlm2uni"})
            if (IsProgramRunning(pid, sibling)) endNow();
    }

    // Interrupted writes are restored before the settings and style files are
    // read, so that a half-written file is never read.
    if (!CheckWriteState()) return false;
    TraceLogMem("velmora2 line 888 ");
    for (const std::string& path : vlm::RemoveLeftoverTemporaries(vlm::leftoverTemporaryPlaces(*this)))
        TraceLog("Removed what a run cut short left: " + path);

    if (!LoadFonts()) endNow();
    TraceLogMem("velmora2 line 646 ");

    try {
        const bool started = RunStartup();
        if (!started) EndSplash();
        return started;
    } catch (const std::bad_alloc&) {
        EndSplash();
        // Sizes come from the files: the one being read is named as damaged.
        const std::string file = CFileA::LastOpenedPath();
        if (file.empty()) InternalErrorMess(" InitInstance ", " (1357) ");
        else MessBoxNaming(vlm::message::kLibraryFileDamaged, file);
        return false;
    }
}

bool Cvlm1App::RemovalWaitsForItsJournal() {
    if (!m_referenceRemoval.waitsForJournal || vlm::closeAsked()) return false;
    // Nothing of the removal or of the installation after it ran: the library
    // opens as it was, with the collection still installed.
    TraceLog("The removal of the personal books and its installation wait for their damaged journal");
    // The removal closed the settings file; they stay as they were.
    ReadSettings();
    return true;
}

bool Cvlm1App::StopInstallationLackingItsFiles(const std::string& source) {
    if (vlm::HoldsWholePreparedCollection(source)) return false;
    TraceLog("Installing the personal collection: a file it needs is missing or unreadable in " + source);
    MessBoxNaming(vlm::message::kInstallSourceMissing, source);
    // A removal begun for it (its purge byte set) or finished (its journal
    // left) has numbered the notes for the books the folder brings: it and
    // the request wait for the folder. Otherwise nothing was touched.
    const std::string journal = RemovalJournalPath();
    if (m_status.purgeFlag == 1 || vlm::fileExists(journal) || vlm::fileExists(vlm::RemovalJournalCopyPath(journal)))
        TraceLog("The installation and its removal wait for the folder " + source);
    else
        RecordInstallation(m_status.installMode, false);
    return true;
}

void Cvlm1App::RecordInstallation(int installMode, bool installed) {
    m_status.installMode = 0;
    m_status.installFolder.clear();
    const bool recorded = WriteStatusBytes(0, {m_status.purgeFlag, m_status.installMode});
    vlm::rewriteStep("collection install recorded");
    // The prepared files go only once the disk says they were installed:
    // a start cut short before then installs them all again.
    if (installed && recorded) vlm::RemoveInstalledSources(installMode, m_folders.pathcoding);
    vlm::RemoveRemovalJournal(RemovalJournalPath());
    ReadSettings();
    // After an add road the user learns how many notes went with the books
    // the road removed or changed.
    if (m_referenceRemoval.keptBooks && m_referenceRemoval.dropped > 0)
        MessBox(vlm::message::kReferencesOfGoneBooksRemoved, std::to_string(m_referenceRemoval.dropped));
}

bool Cvlm1App::RunStartup() {
    if (!ReadStatusFile()) return false;
    if (!FillImageLists()) return false;
    TraceLogMem("velmora2 line 773 ");
    g_astrExportExt = {"txt", "htm"};
    g_astrExportWildcard = {"*.txt", "*.htm"};
    g_astrExportFilter = {"Text Files (*.txt)|*.txt|Html Files (*.htm)|*.htm|All Files (*.*)|*.*||",
                          "Html Files (*.htm)|*.htm|Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"};

    ReadSettings();

    if (!OpenTraceFile()) return false;
    g_strProgramDate = "23/06/2014";
    TraceLogMem("velmora2 line 856 ");

    TraceLogMem("velmora2 line 923, Pred");
    if (!runStep(m_steps.ReadDictionaryHeader)) return false;

    const bool installPending = m_status.installMode == 1 || m_status.installMode == 2;
    // A removal's journal outlives it only while its installation waits.
    if (!installPending && m_status.purgeFlag == 0) {
        vlm::RemoveRemovalJournal(RemovalJournalPath());
        for (const std::string& path : vlm::RemoveInstalledSourcesLeft(m_folders.pathcoding, m_folders.pathattach))
            TraceLog("Removed what a run cut short left: " + path);
    }
    // The removal before an installation renumbers the notes for the books it
    // brings, or drops them: it runs only when those books are there.
    const int installMode = m_status.installMode;
    const std::string source = installMode == 1 ? m_folders.pathcoding + "data/" : m_status.installFolder;
    const bool sourceMissing = installPending && StopInstallationLackingItsFiles(source);
    bool removed = false;
    if (m_status.purgeFlag == 1 && !sourceMissing) {
        // A Remove Collection cut short: the collection's own files go too,
        // whichever of them the interrupted run had already deleted.
        GetAddedFilenames();
        CollectionPresent = std::any_of(AddFileTable.begin(), AddFileTable.end(),
                                        [](const std::string& p) { return vlm::fileExists(p); })
                                ? 1
                                : 0;
        DeleteUserData(1);
        // An installation that waited for this removal follows once it finished.
        if (!installPending || m_status.purgeFlag == 1) {
            if (!RemovalWaitsForItsJournal()) return false;
        } else {
            removed = true;
        }
    }
    TraceLogMem("velmora2 line 959, Prev cod");
    if (installPending && !sourceMissing && !m_referenceRemoval.waitsForJournal) {
        bool installed = false;
        // A request whose source is the installed collection's own folder
        // would delete the collection and then find nothing to copy: it is
        // dropped and the collection stays as it is.
        if (vlm::IsCollectionFolder(source, m_folders.pathattach)) {
            TraceLog("Installing the personal collection: refused, the source is the collection's own folder " + source);
            MessBox(vlm::message::kCollectionsOwnFolder, vlm::PathInText(*this, source));
        } else {
            if (!removed) DeleteUserData(1);
            // A removal that could not finish keeps the old books' references in
            // the files it did not clean; once the new books were installed, its
            // next run could no longer tell them from references to the new books
            // and would strip those too. So the installation waits, with the purge
            // byte and the request: the start ends, or, when the removal waits for
            // its damaged journal, the library opens as it was.
            if (m_status.purgeFlag == 1) {
                if (!RemovalWaitsForItsJournal()) return false;
            } else {
                if (!runStep(m_steps.InstallCollectionFiles)) return false;
                installed = static_cast<bool>(m_steps.InstallCollectionFiles);
            }
        }
        // A removal waiting for its journal keeps the request for the start
        // that finishes it.
        if (!m_referenceRemoval.waitsForJournal) RecordInstallation(installMode, installed);
    }

    GetAddedFilenames();
    CollectionPresent = vlm::fileExists(AddFilePath(vlm::entry::kSignatureTable)) ? 1 : 0;
    WriteDiagnostics();
    if (CollectionPresent && !runStep(m_steps.ReadPersonalDictionaryHeader)) return false;
    TraceLog("velmora2 line 1035 , ....");

    auto splash = std::make_unique<CCheckCrc>(*this, *this);
    if (!splash->OnInitDialog()) {
        ErrorMess({});
        return false;
    }
    // Closing the splash closes the program, as the main window's close does.
    splash->m_onClose = m_closeProgram;
    g_pSplash = splash.release();
    TraceLog("velmora2 line 1057 , ....");
    g_pSplash->show();
    g_pSplash->repaint();
    TraceLog("velmora2 line 1064 , ....");

    if (m_settings.checkDataFiles) {
        m_settings.checkDataFiles = 0;
        g_pSplash->VerifyLibraryFiles();
        StopFlag = 0;
        if (CollectionPresent) g_pSplash->VerifyUserFiles();
    }
    TraceLog("velmora2 line 1080 , ....");
    const bool libraryChecked = g_pSplash->CheckLibraryFiles();
    // A library file that failed its check ends the start here, after the
    // message naming it, before anything reads it or touches a user file.
    if (!libraryChecked || !g_bLibraryValid) return false;
    if (CollectionPresent) CollectionPresent = g_pSplash->CheckUserFiles() ? 1 : 0;
    if (!g_bLibraryValid) return false;
    TraceLog("velmora2 line 1097 , ....");

    g_nSplashProgress = 0;
    StartupTrace("velmora2 line 1080 , CheckFreeSpace");
    if (!CheckFreeSpace(10000000ull, m_folders.pathtemp)) return false;

    StartupTrace("velmora2 line 1103 , Bop.Open");
    if (!runStep(m_steps.ReadLibraryFiles)) return false;
    StartupTrace("velmora2 line 1120 , AfxEnableControlContainer");
    StartupTrace("velmora2 line 1319 , Reading Book Information");
    if (!runStep(m_steps.ReadBookTables)) return false;
    StartupTrace("velmora2 line 1344 , AddDocTemplate");

    StartupTrace("velmora2 line 1291 , Create MainFrame");
    g_pMainFrame = m_steps.CreateMainFrame ? m_steps.CreateMainFrame() : nullptr;
    if (!g_pMainFrame) {
        // A damaged library file the frame read was named already: one message.
        if (m_steps.CreateMainFrame && !ClosingForDamagedFile()) ErrorMess({});
        return false;
    }
    g_pMainFrame->ApplySavedPlacement();

    g_ahCursor = vlm::loadCursors();
    g_nTextViews = 0;
    g_abWindowSlot.fill(0);
    ReopenSavedWindows();

    StartupTrace("velmora2 line 1233 , Update goto sheet");
    if (!m_settings.g_pSavedWindows.empty()) g_pMainFrame->ActiveBookChanged();
    StartupTrace("velmora2 line 1238 , Set Language in status");
    switch (TypingLanguage) {
    case vlm::kLangEnglish: g_pMainFrame->SetStatusPaneText(3, UiString(vlm::ui_string::kEnglish)); break;
    case vlm::kLangArabic: g_pMainFrame->SetStatusPaneText(3, UiString(vlm::ui_string::kArabic)); break;
    case vlm::kLangFarsi: g_pMainFrame->SetStatusPaneText(3, UiString(vlm::ui_string::kFarsi)); break;
    default: break;
    }
    TraceLog("velmora2 line 1247 , Delete thisd");
    // The splash goes out of sight but stays until the run ends: Alt+F4 under
    // a window manager comes with the user's input, which the start leaves
    // queued, and once the event loop runs that close still reaches the
    // splash and closes the program as the main window's close does.
    g_nSplashProgress = -1;
    g_pSplash->CloseSplash();
    TraceLog("velmora2 line 1247 ,End of InitInstance");
    return true;
}

bool Cvlm1App::FillImageLists() {
    const int missing =
        vlm::fillImageLists(vlm::sharedImageLists(), m_steps.LoadListImage ? m_steps.LoadListImage : vlm::imageResource);
    if (missing == 0) return true;
    // A program built without one of its images is broken: say which, and stop.
    vlm::showSystemMessage("Error", "Image " + std::to_string(missing) + " not found");
    return false;
}

void Cvlm1App::ReopenSavedWindows() {
    const auto open = [&](const WindowRecord& r) {
        g_pMainFrame->OpenBookWindow({r.book, r.firstPos, r.caretPos, r.placement});
    };
    const auto& saved = m_settings.g_pSavedWindows;
    StartupTrace("velmora2 line 1197 , Open Windows cycle 1");
    for (const auto& r : saved)
        if (r.book != m_settings.g_nActiveBook) open(r);
    StartupTrace("velmora2 line 1214 , Open Windows cycle 2");
    for (const auto& r : saved)
        if (r.book == m_settings.g_nActiveBook) {
            open(r);
            break;
        }
}

int Cvlm1App::ExitInstance() {
    if (g_pMainFrame) {
        delete g_pMainFrame;
        g_pMainFrame = nullptr;
    }
    // The frame and its windows have written what they keep.
    ReportWriteFailures();
    EndSplash();
    UnloadFonts();
    TraceFile.Close();
    g_fileWriteState.Close();
    return 0;
}
