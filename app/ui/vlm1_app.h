#pragma once
// The application object: the shared services plus what the parts reach each
// other through. Constructed right after the QApplication.
#include "app/core/book_opening.h"
#include "app/core/library_data.h"
#include "app/core/library_text.h"
#include "app/core/program_lists.h"
#include "app/core/program_settings.h"
#include "app/core/program_status.h"
#include "app/core/share.h"
#include "app/core/status_line.h"
#include "app/core/user_file_services.h"
#include "app/core/user_files.h"
#include "platform/checked_format.h"

#include <QImage>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CCheckCrc;
namespace vlm {
class ShareTexts;
class MainFrameInterface;
}

namespace vlm {

// Steps of the start-up that other subsystems carry out. An empty step does
// nothing and succeeds, so the start runs before those subsystems exist.
struct StartupSteps {
    std::function<bool()> ReadDictionaryHeader;          // library header and offsets
    std::function<bool()> ReadPersonalDictionaryHeader;
    std::function<bool()> ReadLibraryFiles;              // data files, dictionaries, search files
    std::function<bool()> ReadBookTables;
    std::function<bool()> InstallCollectionFiles;
    // Cleans the user's files and backups of the personal collection's books;
    // false when the removal must run again at the next start.
    std::function<bool()> RemoveCollectionReferences;
    // Makes and shows nothing yet: creates the main frame window; null when it
    // could not be made.
    std::function<MainFrameInterface*()> CreateMainFrame;
    // The image of a numbered resource of the shared image lists; empty: the
    // program's built-in images.
    std::function<QImage(int)> LoadListImage;
};

}  // namespace vlm

// The application object is the owner of the program's state; each part of it
// is an object of its own that the wiring hands to the windows that use it.
class Cvlm1App : public CShare,
                 public vlm::LibraryData,
                 public vlm::UserFiles,
                 public vlm::ProgramSettings,
                 public vlm::StatusLine,
                 public vlm::BookOpening,
                 public vlm::ProgramLists,
                 public vlm::ProgramStatus,
                 public vlm::LibraryText {
public:
    explicit Cvlm1App(const std::string& folder = {});
    ~Cvlm1App() override;

    // The services the wiring hands to the subsystems.
    const vlm::InterfaceTexts& Texts() const;
    vlm::UserFileServices FileServices();

    // Set before construction by the program: true when another instance of
    // the program runs (that instance has been asked to show itself).
    static std::function<bool()> s_otherInstanceRunning;

    // The one application object, once constructed.
    static Cvlm1App* Instance();

    // Brings the program up; false when the start ends (ExitInstance follows).
    bool InitInstance();
    int ExitInstance();

    // Settings file (entry 100).
    void ReadSettings();
    void SetDefaultOptions1() { vlm::SetDefaultOptions1(m_settings); }
    void SetDefaultOptions2() { vlm::SetDefaultOptions2(m_settings); }
    // Fields 1-93 under the safe-write protocol; the file stays open for the
    // layout records the windows leave at the close.
    void WriteSettings() override;
    // Appends the collected layout records, closes the file and clears its
    // write-state byte.
    void FinishSettingsFile() override;

    // Safe rewrite of read-write entries 84-115. BackupFile is false, after
    // a message naming the file, when no whole backup could be made: the
    // rewrite must not start then.
    bool BackupFile(const std::string& path);
    void DeleteBackupFile(const std::string& path);
    void SetWriteState(int entry, bool writing);
    // Rewrites a read-write entry whole under the protocol: backup, byte set,
    // write, byte cleared. False when the file was left as it was.
    bool SafeWriteFile(int entry, const std::string& bytes);

    // The user files' service.
    std::string Path(int entry) const override { return FilePath(entry); }
    const vlm::WorkFolders& Folders() const override { return m_folders; }
    const std::string& MergeVersion() const override { return m_strMergeVersion; }
    bool Backup(const std::string& path) override { return BackupFile(path); }
    void SetWriteStates(const std::vector<int>& entries, bool writing) override;
    bool SafeWrite(int entry, const std::string& bytes) override { return SafeWriteFile(entry, bytes); }
    void CollectWriteFailures() override;
    void ReportWriteFailures() override;
    // Start-up check of the write-state file: offers the restore of every file
    // whose byte is set, then clears the file. False when it cannot be opened,
    // or when a close was asked in place of the answer (the bytes stay).
    bool CheckWriteState();
    // Shows the list of interrupted files; true when the user asks to restore.
    std::function<bool(const std::vector<std::string>& paths)> m_askRestore;

    // Status file (entry 106).
    bool ReadStatusFile();
    // Runs the removal between two writes of the purge byte; a removal that
    // did not finish leaves the byte set, so the next start runs it again.
    void DeleteUserData(int flag);
    // Remove Personal Collection: DeleteUserData, giving up an installation
    // still pending (its removal waits for a damaged journal, or for its
    // folder). The removal then renumbers nothing and drops every reference
    // to the collection's books, which needs no word of the run before.
    void DeleteUserDataGivingUpInstallation(int flag);
    // Set while that removal runs.
    bool m_givingUpInstallation = false;
    // Writes "nothing pending" into the status file's install-mode byte.
    void GiveUpPendingInstallation();
    // True when the removal finished. With flag and a collection present the
    // collection's own files go too, once the removal finished: a removal
    // that waits keeps the collection it is removing.
    bool RemoveCollectionData(int flag);
    // Where a removal that may be cut short keeps what its next run needs;
    // before an installation it stays until the installation is done.
    std::string RemovalJournalPath() const;
    // True when the removal waits for its damaged journal (not for a close):
    // the start goes on without it and without the installation after it.
    bool RemovalWaitsForItsJournal();
    // When the folder of the pending installation lacks a file the
    // collection needs (or cannot be read): tells the user (180) and drops
    // the request from the status file, unless a removal for it had begun
    // (both then wait for the folder); true then, and the start neither
    // removes nor installs. False, doing nothing, when every file is there.
    bool StopInstallationLackingItsFiles(const std::string& source);
    // Marks the pending installation done in the status file and removes
    // what it leaves: the prepared files, the removal's journal.
    void RecordInstallation(int installMode, bool installed);
    // What the last removal of the collection's references did (set by the
    // removal step): after an add road the references to the books the road
    // kept stay, and so do the settings; dropped counts the cards, comments
    // and favourites that went with their books.
    struct ReferenceRemoval {
        bool keptBooks = false;
        std::uint32_t dropped = 0;
        // Its journal is damaged and the user left the removal for later,
        // or it cannot tell which files are done.
        bool waitsForJournal = false;
    };
    ReferenceRemoval m_referenceRemoval;
    // Closes every open file of the personal collection, so that it can be
    // deleted: the application's own, then those the windows registered.
    void CloseCollectionFiles();
    std::vector<std::function<void()>> m_collectionFileClosers;

    bool CheckFreeSpace(std::uint64_t required, const std::string& folder) override;
    void WriteDiagnostics();

    // One step of the splash bar, run on the GUI thread by each traced step.
    void StartupProgressStep();
    void StartupTrace(const std::string& text) override;

    // Library data (engine in library_data, book_description, word_dictionary).
    // output holds length + the larger word length bytes; false after message
    // 5 or 87 about a damaged file.
    bool ExpandText(char* output, int length, const std::uint8_t* coded, std::size_t codedSize, int book) override;
    bool Read_BTbl(int library);
    void GetBookDescription(std::string& text, int book) const override;
    void GetBookFields(std::string& text, int book) const override;
    void ReadContentItem(std::string& text, int book, std::uint16_t pageValue) override;
    void OpenBookAt(int book, int position, int partPosition, int part, int notify) override;
    // A library (or collection) file found damaged after the start's check:
    // message 5 (87) names it and the program closes through the main
    // window's normal shut-down, as a damaged file found at the start ends it.
    // Only the first such file is named: the program is closing then, and
    // whatever else finds damage on the way out says nothing more.
    void CloseForDamagedFile(const std::string& path, bool personal) override;
    bool ClosingForDamagedFile() const { return m_closingForDamage.load(); }
    // Closes the program as Exit does once the caller has returned (and,
    // during the start, once the start is done); set by the program's wiring.
    // Empty: the main frame is closed from the event loop.
    std::function<void()> m_closeProgram;

    // One progress step of a long operation: the text (or UI string 276 with the
    // progress counters) in status pane 1, one key press taken (Esc asks to
    // stop), the windows kept alive, then the progress step of the kind.
    void ShowProgress(const std::string& text, int kind) override;
    int ProgressStep1() { return 0; }
    int ProgressStep2() { return 0; }
    int ProgressStep3() { return 0; }
    int ProgressStepNone() { return 0; }

    // Steps the typing language English, Arabic, Farsi, English and shows the
    // new one in status pane 3; any other value stays and nothing is shown.
    void NextLanguage() override;

    vlm::StartupSteps m_steps;

    CCheckCrc* g_pSplash = nullptr;
    std::atomic<int> g_nSplashProgress{-1};

private:
    // Writes bytes into the status file at offset, made durable; false when
    // the file cannot be opened (its question was asked).
    bool WriteStatusBytes(std::uint64_t offset, std::initializer_list<std::uint8_t> bytes);

    std::unique_ptr<vlm::ShareTexts> m_texts;
    // Damage may be found on a search worker's thread too.
    std::atomic<bool> m_closingForDamage{false};

    bool ConstructApp();
    // Points the library steps of the start-up at the library data.
    void WireLibrarySteps();
    bool LoadMenuStrings();
    void SetLanguageFiles();
    bool RunStartup();
    // Fills the shared image lists; false, after naming the missing image, when one is missing.
    bool FillImageLists();
    void ReopenSavedWindows();
    void EndSplash();
    void SyncSharedOptionsFromSettings();
    void SyncSharedOptionsToSettings();
    // A file that could not be written: its sentence, UI string number with
    // the names in the program's code (english before the language files are
    // read), shown now in the interface language, or kept for the one
    // message at the end of the close.
    void TellWriteFailure(int number, std::initializer_list<vlm::FormatArg> names, const std::string& english);

    std::optional<std::vector<std::string>> m_writeFailures;
};
