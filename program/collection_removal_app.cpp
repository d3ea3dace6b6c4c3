#include "program/collection_removal_app.h"

#include "app/core/data_file_entries.h"
#include "app/core/message_numbers.h"
#include "app/core/path_in_text.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "app/core/write_state_bytes.h"
#include "frame/core/collection_removal.h"
#include "frame/core/removal_files.h"
#include "import/core/kept_books.h"
#include "platform/asker.h"
#include "platform/checked_format.h"
#include "search/core/library_header_values.h"

#include <filesystem>
#include <set>

namespace vlm::program {

namespace {

// The books of a collection by its offset table: three 16-byte records each.
unsigned collectionBooks(const std::string& offsetTable) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(offsetTable, ec);
    if (ec || size % 48 != 0) return 0;
    return static_cast<unsigned>(size / 48);
}

}  // namespace

unsigned ResultBookCount(Cvlm1App& app) {
    if (app.g_nAllBooks > app.g_nLibraryBooks) return static_cast<unsigned>(app.g_nAllBooks);
    if (app.AddFileTable.empty()) app.GetAddedFilenames();
    return static_cast<unsigned>(app.g_nLibraryBooks) + collectionBooks(app.AddFilePath(vlm::entry::kBookOffsets));
}

unsigned NewBookCount(Cvlm1App& app) {
    const unsigned library = static_cast<unsigned>(app.g_nLibraryBooks);
    const int mode = app.m_status.installMode;
    if (mode != 1 && mode != 2) return library;
    if (app.AddFileTable.empty()) app.GetAddedFilenames();
    // The prepared files carry the names they get in the collection's folder.
    const std::string name = std::filesystem::path(app.AddFilePath(vlm::entry::kBookOffsets)).filename().string();
    const std::filesystem::path from = mode == 1 ? std::filesystem::path(app.m_folders.pathcoding) / "data"
                                                 : std::filesystem::path(app.m_status.installFolder);
    return library + collectionBooks((from / name).string());
}

bool RemoveCollectionReferences(Cvlm1App& app) {
    frame::RemovalSetup setup;
    setup.path = [&app](int entry) { return app.FilePath(entry); };
    const WorkFolders& f = app.m_folders;
    setup.subjectFolder = f.lastsubj;
    setup.commentFolder = f.lastcomm;
    setup.resultFolder = f.lastsrch;
    setup.rangeFolder = f.lastsrchr;
    setup.cacheFolder = f.lastsrchw;
    setup.journalPath = app.RemovalJournalPath();
    setup.mergeVersion = app.m_strMergeVersion;
    setup.libraryBooks = static_cast<std::uint32_t>(app.g_nLibraryBooks);
    setup.resultBooks = ResultBookCount(app);
    setup.newBooks = NewBookCount(app);
    setup.archiveWordWidth = vlm::search::libraryHeaderValues(app).wordWidth;
    const bool installPending = app.m_status.installMode == 1 || app.m_status.installMode == 2;
    if (app.m_givingUpInstallation && installPending) {
        setup.newBooks = setup.libraryBooks;
        setup.giveUpInstallation = [&app] { app.GiveUpPendingInstallation(); };
    } else if (app.m_status.installMode == 1) {
        // The collection maker's road (install mode 1) makes the installed
        // books again beside the user's new ones: the references to a book it
        // made again with the same text stay. A collection chosen from a
        // folder replaces the installed one whole (mode 2).
        setup.bookPlaces = [&app]() -> std::optional<std::vector<int>> {
            vlm::import::CollectionRefusal refusal;
            auto places = vlm::import::BookPlacesWithTheirTexts(app.m_folders.pathattach, app.m_folders.pathcoding + "data/",
                                                                refusal);
            if (places) return places;
            // A collection that cannot be read keeps none of its books' references.
            app.TraceLog("The books the add road kept cannot be told: " + refusal.path + " " + refusal.reason);
            return std::vector<int>{};
        };
    }

    std::set<std::string> notCleaned;
    frame::RemovalServices services;
    services.replaceEntries = [&app](const std::vector<std::pair<int, std::string>>& temps) {
        std::vector<int> entries;
        for (const auto& [entry, temp] : temps) {
            if (!app.BackupFile(app.FilePath(entry))) return false;
            entries.push_back(entry);
        }
        vlm::setWriteStateBytes(app.g_fileWriteState, entries, true);
        for (const auto& [entry, temp] : temps) {
            // A file left half replaced keeps its byte set: the next start
            // restores the whole group from the backups.
            if (!frame::renameOver(temp, app.FilePath(entry))) return false;
            vlm::rewriteStep("removal file renamed");
        }
        vlm::setWriteStateBytes(app.g_fileWriteState, entries, false);
        return true;
    };
    services.deleteBackupCopy = [&app](const std::string& path) { app.DeleteBackupFile(path); };
    services.otherVersion = [&app](const std::string&) { app.MessBox(vlm::message::kOtherDataVersion); };
    services.damaged = [](const DamagedFile& d) { CShare::DamagedFileMess(d); };
    // Named once, by its reader, when the program reads it.
    services.damagedNamedByItsReader = [&app](const DamagedFile& d) {
        app.TraceLog("The removal keeps a damaged file as it is: " + d.file + ": " + d.reason);
    };
    services.goOnWithDamagedJournal = [&app](const std::string& path, const std::string& why) {
        app.TraceLog("The removal's journal is damaged: " + path + ": " + why);
        // A close that came in place of the answer decides nothing.
        if (vlm::closeAsked()) return false;
        const bool goOn = app.MessBoxNaming(vlm::message::kRemovalJournalDamaged, path) == vlm::kYes;
        return goOn && !vlm::closeAsked();
    };
    services.notCleaned = [&notCleaned](const std::string& path) { notCleaned.insert(path); };
    if (app.g_pMainFrame && app.m_statusPane1) services.statusPane = app.m_statusPane1;
    // The label of the status pane's progress (the stop text would read as if stopped).
    services.progressLabel = app.UiString(vlm::ui_string::kRemovingPersonalBooks);

    frame::RemovalReport report;
    const bool finished = frame::RemoveCollectionReferences(setup, services, &report);
    app.m_referenceRemoval = {report.keptBooks, report.dropped, report.waitsForJournal};
    if (report.journalTellsNothing) app.MessBox(vlm::message::kRemovalCannotFinish);
    if (!notCleaned.empty()) {
        std::string list;
        for (const std::string& p : notCleaned) list += "\r\n" + PathInText(app, p);
        app.ErrorMess(vlm::formatChecked(app.UiString(vlm::ui_string::kFilesNotCleaned), {list}));
    }
    return finished;
}

}  // namespace vlm::program
