#include "import/ui/personal_library_commands.h"

#include "app/core/collection_install.h"
#include "app/core/data_file_entries.h"
#include "app/core/library_data.h"
#include "app/core/message_numbers.h"
#include "app/core/path_in_text.h"
#include "app/core/program_lists.h"
#include "app/core/program_status.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/user_files.h"
#include "controls/ui/file_filters.h"
#include "controls/ui/prog.h"
#include "frame/ui/main_frame.h"
#include "import/core/collection_maker_phrase.h"
#include "import/core/install_request.h"
#include "import/core/karbar_data.h"
#include "import/core/wizard_work_folders.h"
#include "import/ui/book_list_wiring.h"
#include "import/ui/import_check_session.h"
#include "import/ui/karbar_d1.h"
#include "import/ui/karbar_d2.h"
#include "import/ui/karbar_d3_1.h"
#include "import/ui/karbar_d4_1.h"
#include "import/ui/wizard_page_services.h"
#include "platform/asker.h"
#include "platform/desktop_services.h"
#include "platform/file_system.h"
#include "platform/long_operation.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;
namespace vlm::import {

namespace {

// The collection's own folder offered as the source or target of its files.

PersonalLibraryDesktop& desktop() {
    static PersonalLibraryDesktop d;
    return d;
}

// The wizard's state and its mode page live as long as the frame: the mode
// page keeps the user's choices from one Add Book to the next.
class WizardHome : public QObject {
public:
    explicit WizardHome(CMainFrame& frame) : QObject(&frame) { setObjectName(QStringLiteral("vlmWizardHome")); }
    CKarbarData karbar;
    std::unique_ptr<CKarbarD1> modePage;
};

WizardHome& home(CMainFrame& frame) {
    if (auto* h = frame.findChild<QObject*>(QStringLiteral("vlmWizardHome"), Qt::FindDirectChildrenOnly))
        return *static_cast<WizardHome*>(h);
    return *new WizardHome(frame);
}

// The home of a command: its state asks, tells and traces through the program's services.
WizardHome& home(const PersonalLibraryOwners& owners, CMainFrame& frame) {
    WizardHome& h = home(frame);
    h.karbar.m_services = {&owners.texts, &owners.share, &owners.share};
    return h;
}

// Runs a page modally; the shown-page hook gets it once it is up.
void RunModal(WizardPage page, QDialog& dialog) {
    if (desktop().pageShown) {
        QPointer<QDialog> guard(&dialog);
        QTimer::singleShot(0, &dialog, [page, guard] {
            if (guard && desktop().pageShown) desktop().pageShown(page, *guard);
        });
    }
    dialog.exec();
}

// Gives the keyboard back to the main window once a command's pages are gone.
// A page destroyed right after its modal run (and after the question that
// ended it) leaves a window manager such as openbox handing the focus to
// the closing page and then to nothing: no window takes keys until the user
// clicks one. The frame asks the window manager for the focus itself.
class KeyboardBackToFrame {
public:
    explicit KeyboardBackToFrame(CMainFrame& frame) : m_frame(&frame) {}
    KeyboardBackToFrame(const KeyboardBackToFrame&) = delete;
    KeyboardBackToFrame& operator=(const KeyboardBackToFrame&) = delete;
    ~KeyboardBackToFrame() {
        // A frame that closes (the maker starts, the program restarts) keeps none.
        if (!m_frame || !m_frame->isVisible()) return;
        m_frame->raise();
        m_frame->activateWindow();
    }

private:
    QPointer<CMainFrame> m_frame;
};

std::string ProgramBeside(const char* name) {
    return (fs::path(QCoreApplication::applicationDirPath().toStdString()) / name).string();
}

bool StartBeside(CShare& share, const char* name, const std::vector<std::string>& arguments) {
    const std::string path = ProgramBeside(name);
    if (desktop().startProgram) return desktop().startProgram(path, arguments);
    return share.RunProgram(path, arguments);
}

std::vector<std::string> WorkFolders(const std::string& coding) {
    return {coding, coding + "input/", coding + "data/", coding + "temp/"};
}

// The replace road: the first chosen collection is installed at the next
// start. The request is written before the user is told; without it the
// program does not restart.
void InstallAtNextStart(const PersonalLibraryOwners& owners, CMainFrame& frame, CKarbarData& karbar, std::string folder,
                        const WizardWorkFolders& created) {
    std::error_code ec;
    // The request is read at a later start from another current folder.
    const std::string absolute = fs::absolute(folder, ec).lexically_normal().string();
    if (!ec) folder = absolute;
    if (vlm::IsCollectionFolder(folder, owners.share.m_folders.pathattach)) {
        // Installing the collection over itself would delete it.
        owners.share.MessBox(vlm::message::kCollectionsOwnFolder, vlm::PathInText(owners.share, folder));
        karbar.RemoveALl(karbar.m_folders.m_strTempFolder);
        created.RemoveCreatedEmpty();
        return;
    }
    fs::remove(karbar.m_folders.m_strTempFolder + "Tempfile", ec);
    if (!karbar.m_strRestoreFolder.empty() && fs::is_directory(karbar.m_strRestoreFolder, ec) &&
        fs::is_empty(karbar.m_strRestoreFolder, ec))
        fs::remove(karbar.m_strRestoreFolder, ec);
    created.RemoveCreatedEmpty();
    owners.share.TraceLog("Mainfrm line 1838, End of OnAppendBook()");
    if (!WriteInstallRequest(owners.share.FilePath(vlm::entry::kStatus), folder)) {
        owners.share.MessBox(vlm::message::kStatusFileNotWritten, owners.share.FilePath(vlm::entry::kStatus));
        karbar.RemoveALl(karbar.m_folders.m_strTempFolder);
        return;
    }
    owners.status.m_status.installMode = 2;
    owners.status.m_status.installFolder = folder;
    owners.share.MessBox(vlm::message::kCollectionInstalledAtRestart);
    frame.RestartProgram();
}

}  // namespace

CKarbarData& wizardState(CMainFrame& frame) { return home(frame).karbar; }

void setPersonalLibraryDesktop(PersonalLibraryDesktop d) { desktop() = std::move(d); }

void OnAppendBook(const PersonalLibraryOwners& owners, CMainFrame& frame) {
    if (frame.m_nSearchState.load() != 0) return;
    // Declared before the pages: it runs once every page of this run is destroyed.
    const KeyboardBackToFrame keyboardBack(frame);
    if (owners.share.CollectionPresent && owners.share.MessBox(vlm::message::kCollectionInstalledContinue) != vlm::kYes) return;
    owners.share.TraceLog("Mainfrm line 1706, Begin of OnAppendBook()");
    WizardHome& h = home(owners, frame);
    CKarbarData& karbar = h.karbar;
    const std::string coding = vlm::withSlash(owners.share.m_folders.pathcoding);
    const WizardWorkFolders created(WorkFolders(coding));
    std::optional<ImportCheckSession> session;
    session.emplace(owners.share, owners.library, owners.lists, karbar);
    if (!session->ready()) {
        created.RemoveCreatedEmpty();
        return;
    }
    karbar.m_nCurrentBooksSize = 0;
    karbar.m_nChosenBooksSize = 0;
    LoadWizardGroupsAndLanguages(owners.share, owners.lists, frame, karbar);
    owners.share.TraceLog("Mainfrm line 1721, Begin of KarbarD1Dialog");

    if (!h.modePage) {
        h.modePage = std::make_unique<CKarbarD1>(karbar, ModePageServices(owners.share, owners.library), &frame);
        h.modePage->ensureInitialised();
    }
    CKarbarD1& modePage = *h.modePage;
    KarbarD2Services collectionServices = CollectionPageServices(
        owners.share, owners.library, owners.lists,
        [&](int bCopy) { return karbar.WriteCollection(bCopy, session->Sources()); });
    if (desktop().chooseKeyFile) collectionServices.chooseKeyFile = desktop().chooseKeyFile;
    CKarbarD2 collectionPage(karbar, std::move(collectionServices), &frame);
    collectionPage.ensureInitialised();

    WizardPageRunner runner;
    runner.runPage = [&](WizardPage page) -> int {
        switch (page) {
        case WizardPage::Mode:
            modePage.m_nResult = kPageCancel;
            RunModal(page, modePage);
            return modePage.m_nResult;
        case WizardPage::Collection:
            collectionPage.m_nResult = kPageCancel;
            RunModal(page, collectionPage);
            return collectionPage.m_nResult;
        case WizardPage::BookList: {
            // A fresh list each time: the rows may have changed on the way back.
            CKarbarD3_1 list(karbar, MakeBookListContext(owners.share, owners.lists, owners.files, frame, karbar), &frame);
            list.ensureInitialised();
            list.m_nResult = kPageCancel;
            RunModal(page, list);
            return list.m_nResult;
        }
        case WizardPage::Check: {
            auto check = session->MakePage(&frame);
            check->m_nResult = kPageCancel;
            RunModal(page, *check);
            return check->m_nResult;
        }
        case WizardPage::End: break;
        }
        return kPageCancel;
    };
    runner.ownFiles = [&] { return modePage.m_bOwnFiles == 1; };
    runner.addToCollection = [&] { return karbar.m_bAddToCollection == 1; };
    runner.finalStep = [&] {
        frame.repaint();
        karbar.RemoveALl(karbar.m_folders.m_strTempFolder);
    };
    const int result = RunWizardLoop(runner);
    const std::vector<ChosenCollection> chosen = collectionPage.m_choice.Collections();
    session.reset();

    if (result == kWizardInstall && !chosen.empty()) {
        InstallAtNextStart(owners, frame, karbar, chosen.front().folder, created);
    } else if (result == kWizardMakeCollection) {
        owners.share.TraceLog("Mainfrm line 1838, End of OnAppendBook()");
        // The maker writes the collection and starts this program again; this
        // one closes only once the maker runs.
        const std::string phrase = CollectionMakerPhrase(owners.share.m_strIniPath);
        if (StartBeside(owners.share, kCollectionMakerName, {phrase})) frame.close();
    } else {
        karbar.RemoveALl(karbar.m_folders.m_strTempFolder);
        created.RemoveCreatedEmpty();
    }
}

void OnRemoveCollection(const PersonalLibraryOwners& owners, CMainFrame& frame) {
    if (owners.share.MessBox(vlm::message::kRemoveCollection) != vlm::kYes) return;
    QApplication::beep();
    frame.StopSavingSettings();
    // The purge flag of the status file stays set until every file is clean,
    // so a removal that is cut short runs again at the next start.
    owners.deleteUserData(1);
    frame.RestartProgram();
}

void OnCheckTextFiles(const PersonalLibraryOwners& owners, CMainFrame& frame) {
    const KeyboardBackToFrame keyboardBack(frame);
    std::vector<std::string> paths;
    if (desktop().chooseTextFiles) {
        paths = desktop().chooseTextFiles();
    } else {
        for (const QString& p : QFileDialog::getOpenFileNames(&frame, QString(), QString(),
                                                              vlm::controls::FileFilter(vlm::ui_string::kImportTextFiles, QStringLiteral("*.txt")) + ";;" + vlm::controls::AllFilesFilter()))
            paths.push_back(p.toStdString());
    }
    if (paths.empty()) return;
    // Busy while the rows and the check's tables are made; the page itself takes the normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool waiting = true;
    const auto stopWaiting = [&waiting] {
        if (waiting) QApplication::restoreOverrideCursor();
        waiting = false;
    };
    WizardHome& h = home(owners, frame);
    CKarbarData& karbar = h.karbar;
    karbar.m_aRows.clear();
    // Paths keep their case: the file system tells names apart by it.
    for (const std::string& path : paths) {
        karbar.m_EditRow[NameFile] = path;
        const fs::path p(path);
        karbar.m_EditRow[MasirFileMolhaq] = (p.parent_path() / p.stem()).string() + ".zip";
        karbar.m_EditRow[ZabanNo] = "1";
        karbar.m_aRows.push_back(karbar.m_EditRow);
    }
    // The rows' language number "1" is resolved to its name from these.
    LoadWizardGroupsAndLanguages(owners.share, owners.lists, frame, karbar);
    const std::string coding = vlm::withSlash(owners.share.m_folders.pathcoding);
    const WizardWorkFolders created(WorkFolders(coding));
    {
        ImportCheckSession session(owners.share, owners.library, owners.lists, karbar);
        if (session.ready()) {
            auto page = session.MakePage(&frame, true);
            stopWaiting();
            RunModal(WizardPage::Check, *page);
        }
    }
    stopWaiting();
    // The rows point at the user's own files: they are dropped, never deleted.
    karbar.m_aRows.clear();
    karbar.m_EditRow = {};
    created.RemoveCreatedEmpty();
}

void OnBackupCollection(const PersonalLibraryOwners& owners, CMainFrame& frame) {
    std::optional<std::string> chosen;
    if (desktop().chooseBackupFolder) {
        chosen = desktop().chooseBackupFolder();
    } else {
        const QString f = QFileDialog::getExistingDirectory(&frame);
        if (!f.isEmpty()) chosen = f.toStdString();
    }
    if (!chosen || chosen->empty()) return;
    const std::string folder = vlm::withSlash(*chosen);
    // Copying the collection onto itself would truncate every file of it.
    if (vlm::IsCollectionFolder(folder, owners.share.m_folders.pathattach)) {
        owners.share.MessBox(vlm::message::kCollectionsOwnFolder, vlm::PathInText(owners.share, folder));
        return;
    }

    std::vector<std::string> files;
    std::uint64_t total = 0;
    for (const std::string& path : owners.share.AddFileTable) {
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) continue;
        files.push_back(path);
        total += fs::file_size(path, ec);
    }
    auto window = std::make_unique<CPublicProg>(&frame);
    const std::string format = owners.share.UiString(vlm::ui_string::kMegabytesOfMegabytes);
    const auto counter = [&](std::uint32_t done, std::uint32_t mb) {
        char text[160];
        std::snprintf(text, sizeof text, format.empty() ? "%u / %u" : format.c_str(), done, mb);
        window->setCounterText(text);
    };
    vlm::CopyProgress progress;
    progress.bytesPerPercent = std::max<std::uint64_t>(1, total / 100);
    progress.totalMB = static_cast<std::uint32_t>(total / 1'000'000);
    progress.step = [&](int percent, std::uint32_t doneMB, std::uint32_t totalMB) {
        window->setPos(percent);
        counter(doneMB, totalMB);
        vlm::longop::peekAppMessage();
    };
    window->setRange(0, 100);
    counter(0, progress.totalMB);
    window->show();
    std::vector<std::string> failed;
    for (const std::string& path : files) {
        const std::string target = folder + fs::path(path).filename().string();
        std::error_code ec;
        // A file of the same name in the chosen folder is the user's: asked about first.
        if (fs::exists(target, ec) &&
            owners.share.MessBox(vlm::message::kFileExistsReplace, vlm::PathInText(owners.share, target)) != vlm::kYes)
            continue;
        if (!vlm::CopyLargeFile(path, target, progress)) failed.push_back(path);
    }
    window->hide();
    if (!failed.empty()) {
        std::string text;
        for (const std::string& f : failed) text += vlm::PathInText(owners.share, f) + "\r\n";
        owners.share.ErrorMess(text);
    }
}

}  // namespace vlm::import
