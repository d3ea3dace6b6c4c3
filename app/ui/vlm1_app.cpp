#include "app/ui/vlm1_app.h"

#include "app/core/data_file_entries.h"
#include "app/core/main_frame_interface.h"
#include "app/core/message_numbers.h"
#include "app/core/path_in_text.h"
#include "app/core/removal_journal_path.h"
#include "app/core/indexed_strings.h"
#include "app/core/interface_script.h"
#include "app/core/safe_write.h"
#include "app/core/share_texts.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/write_state_bytes.h"
#include "platform/asker.h"
#include "platform/checked_format.h"
#include "platform/disk_space.h"
#include "platform/file_system.h"
#include "platform/long_operation.h"
#include "platform/message_icons.h"
#include "platform/script/digit_substitution.h"
#include "platform/system_message.h"

#include <QCoreApplication>
#include <QTimer>
#include <Qt>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace {

std::atomic<Cvlm1App*> g_app{nullptr};

}  // namespace

std::function<bool()> Cvlm1App::s_otherInstanceRunning;

Cvlm1App* Cvlm1App::Instance() { return g_app.load(); }

Cvlm1App::Cvlm1App(const std::string& folder) : CShare(folder), m_texts(std::make_unique<vlm::ShareTexts>(*this)) {
    if (ConstructionPending) return;
    // The library data reports to the program's asker and trace.
    m_damagedReport = [this](const vlm::DamagedFile& damaged, bool personal) {
        CloseForDamagedFile(damaged.file, personal);
    };
    m_dataTrace = [this](const std::string& text) { TraceLog(text); };
    ConstructionPending = 1;
    TraceLogMem("Cvlm1App Constructor");
    if (!ConstructApp()) return;
    ConstructionPending = 0;
    TraceLogMem("Cvlm1App Constructor line 366");
    g_app.store(this);
}

Cvlm1App::~Cvlm1App() {
    // A close that ended without ExitInstance still names what it could not write.
    ReportWriteFailures();
    Cvlm1App* self = this;
    g_app.compare_exchange_strong(self, nullptr);
}

const vlm::InterfaceTexts& Cvlm1App::Texts() const { return *m_texts; }

vlm::UserFileServices Cvlm1App::FileServices() {
    return {.files = *this, .texts = *m_texts, .asker = *this, .trace = *this};
}

bool Cvlm1App::ConstructApp() {
    if (s_otherInstanceRunning && s_otherInstanceRunning()) {
        vlm::showSystemMessage("Warning",
                               "Warning: Program is running, for this you can't run the program again.\r\n"
                               "Before run the program, make sure for closing program completely.");
        return false;
    }
    g_bLibraryValid = true;
    m_conditionDelimiters = {std::string("\x8B\x9D"), std::string("\x9D\x9B")};
    SetLanguageFiles();
    TraceLogMem("Cvlm1App Constructor line 259");
    if (!LoadMenuStrings()) return false;
    TraceLogMem("Cvlm1App Constructor line 329");
    g_astrStyleNames.clear();
    for (int n : {vlm::ui_string::kMainText,
                  vlm::ui_string::kHighlightedMainText,
                  vlm::ui_string::kCardInMainText,
                  vlm::ui_string::kSearchHitInMainText,
                  vlm::ui_string::kMainTextSeparators,
                  vlm::ui_string::kCommentary,
                  vlm::ui_string::kCardInCommentary,
                  vlm::ui_string::kSearchHitInCommentary,
                  vlm::ui_string::kCommentarySeparators,
                  vlm::ui_string::kFootnotes,
                  vlm::ui_string::kCardInFootnotes,
                  vlm::ui_string::kSearchHitInFootnotes,
                  vlm::ui_string::kFootnoteSeparators,
                  vlm::ui_string::kLists,
                  vlm::ui_string::kTrees,
                  vlm::ui_string::kSelectedText,
                  vlm::ui_string::kDialogText,
                  vlm::ui_string::kMenus,
                  vlm::ui_string::kWindowCaptions,
                  vlm::ui_string::kButtons,
                  vlm::ui_string::kProgressText,
                  vlm::ui_string::kMessageText,
                  vlm::ui_string::kDialogTitles,
                  vlm::ui_string::kStatusBar})
        g_astrStyleNames.push_back(UiString(n));
    WireLibrarySteps();
    return true;
}

void Cvlm1App::SetLanguageFiles() {
    static constexpr std::array<std::array<int, 8>, 3> kEntries{{
        {1, 46, 6, 27, 65, 30, 33, 24},  // Arabic
        {2, 47, 7, 28, 66, 31, 34, 25},  // English
        {3, 48, 8, 29, 67, 32, 35, 26},  // Farsi
    }};
    int column = -1;
    switch (UiLanguage) {
    case vlm::kLangArabic: column = 0; break;
    case vlm::kLangEnglish: column = 1; break;
    case vlm::kLangFarsi: column = 2; break;
    default: break;
    }
    for (std::size_t i = 0; i < g_astrLanguageFiles.size(); ++i)
        g_astrLanguageFiles[i] = column < 0 ? std::string() : FilePath(kEntries[static_cast<std::size_t>(column)][i]);
}

bool Cvlm1App::LoadMenuStrings() {
    const std::string& path = g_astrLanguageFiles[4];
    std::string bytes;
    switch (path.empty() ? vlm::LoadResult::NotFound
                         : vlm::loadResultOf(vlm::readFileBounded(path, vlm::kMaxDataFileBytes, bytes))) {
    case vlm::LoadResult::NotFound: FileNotFoundMess(path); return false;
    case vlm::LoadResult::Damaged: DamagedFileMess({path, "longer than a menu-string file can be"}); return false;
    case vlm::LoadResult::Ok: break;
    }
    std::array<std::string, 9> titles;
    for (int g = 0; g < 9; ++g) titles[static_cast<std::size_t>(g)] = UiString(vlm::ui_string::kStudyMenu + g);
    m_menu = vlm::buildMenuStringTable(bytes, titles, UiLanguage == vlm::kLangEnglish, MiddleEastSupport != 0);
    return true;
}

// ---- settings ----

void Cvlm1App::SyncSharedOptionsFromSettings() {
    ConfirmStop = m_settings.ConfirmStop;
    ScrollDelay = m_settings.ScrollDelay;
    TypingLanguage = m_settings.TypingLanguage;
    ShowAllMessages = m_settings.showAllMessages;
}

void Cvlm1App::SyncSharedOptionsToSettings() {
    m_settings.ConfirmStop = ConfirmStop;
    m_settings.ScrollDelay = ScrollDelay;
    m_settings.TypingLanguage = TypingLanguage;
    m_settings.showAllMessages = ShowAllMessages;
}

void Cvlm1App::ReadSettings() {
    SyncSharedOptionsToSettings();
    const std::string path = FilePath(vlm::entry::kSettings);
    m_layout.clear();
    bool loaded = false;
    if (g_fileSettings.Open(path, CFileA::modeRead | CFileA::shareDenyRead, 0, 1)) {
        const std::uint64_t length = g_fileSettings.GetLength();
        std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(length, 64u << 20)), '\0');
        bytes.resize(g_fileSettings.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
        // A file cut inside its fields is as damaged as one whose counts run
        // past its end: it is refused whole and left as it is.
        vlm::SettingsValues read = m_settings;
        const vlm::SettingsReadResult r = vlm::parseSettings(bytes, read);
        // A file past the bound was read in part only: as damaged as a cut one.
        if (r.state != vlm::SettingsParse::Complete || length > bytes.size()) {
            g_fileSettings.Close();
            // A start that reads the settings again (after an add road's
            // removal, or while it waits) names the same damaged file once.
            const bool named = std::find(m_damagedUserFiles.begin(), m_damagedUserFiles.end(), path) != m_damagedUserFiles.end();
            MarkDamagedUserFile(path);
            TraceLog("Damaged settings file " + path + ": it ends inside its fields or a count points past its end");
            if (!named) MessBoxNaming(vlm::message::kUserFileDamagedKept, path);
        } else {
            loaded = true;
            m_settings = std::move(read);
            m_layout.load(bytes.substr(r.end));
        }
    }
    if (loaded) {
        g_bSettingsLoaded = true;
    } else {
        g_bSettingsLoaded = false;
        // ConfirmStop, ScrollDelay and TypingLanguage keep the shared services' values.
        const vlm::SettingsValues kept = m_settings;
        m_settings = vlm::SettingsValues{};
        m_settings.ConfirmStop = kept.ConfirmStop;
        m_settings.ScrollDelay = kept.ScrollDelay;
        m_settings.TypingLanguage = kept.TypingLanguage;
        SetDefaultOptions2();
        m_settings.archiveShare = 20;
        m_settings.archiveQuota = vlm::freeBytes(m_folders.lastsrchw) / 100000000ull * 20ull;
        SetDefaultOptions1();
    }
    SyncSharedOptionsFromSettings();
}

void Cvlm1App::WriteSettings() {
    const std::string path = FilePath(vlm::entry::kSettings);
    SyncSharedOptionsToSettings();
    g_fileSettings.Close();
    if (!BackupFile(path)) return;
    SetWriteState(vlm::entry::kSettings, true);
    // A file that cannot be opened was not touched: its byte goes back to 0.
    if (!g_fileSettings.Open(path, CFileA::modeCreate | CFileA::modeReadWrite | CFileA::shareDenyWrite, 1, 1)) {
        SetWriteState(vlm::entry::kSettings, false);
        return;
    }
    vlm::rewriteStep("file truncated");
    const std::string bytes = vlm::serialiseSettings(m_settings);
    g_fileSettings.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    g_fileSettings.Flush();
    vlm::rewriteStep("file written");
    SetWriteState(vlm::entry::kSettings, false);
}

void Cvlm1App::FinishSettingsFile() {
    // The appended records are part of the rewrite: the byte is set again
    // while they are written, so a close cut short brings the backup back.
    // Open only when WriteSettings rewrote the file: a file it left alone
    // (no whole backup, or a restore still pending) keeps its byte as it is.
    const bool rewritten = g_fileSettings.IsOpen();
    const bool tail = rewritten && !m_layout.collected().empty();
    if (tail) {
        SetWriteState(vlm::entry::kSettings, true);
        const std::string& records = m_layout.collected();
        g_fileSettings.Write(records.data(), static_cast<std::uint32_t>(records.size()));
    }
    m_layout.clearCollected();
    if (g_fileSettings.IsOpen()) g_fileSettings.Flush();
    g_fileSettings.Close();
    if (tail || (rewritten && m_status.installMode == 0)) SetWriteState(vlm::entry::kSettings, false);
}

void Cvlm1App::CloseForDamagedFile(const std::string& path, bool personal) {
    TraceLog("Damaged " + std::string(personal ? "collection" : "library") + " file " + path + ": closing");
    if (m_closingForDamage.exchange(true)) return;
    MessBoxNaming(personal ? vlm::message::kCollectionFileDamaged : vlm::message::kLibraryFileDamaged, path);
    if (m_closeProgram) {
        m_closeProgram();
        return;
    }
    // After the caller is done with the file: the close waits for the event loop.
    QTimer::singleShot(0, QCoreApplication::instance(), [this] {
        if (g_pMainFrame) g_pMainFrame->CloseFrame();
    });
}

// ---- safe rewrite ----

bool Cvlm1App::BackupFile(const std::string& path) {
    // A file whose byte is still set (its restore failed at the start, or an
    // earlier rewrite of this run could not be finished) may be torn: its
    // backup is the only whole copy, so it is neither replaced nor rewritten.
    for (int k = 0; k < kReadWriteEntryCount && g_fileWriteState.IsOpen(); ++k) {
        if (FilePath(kFirstReadWriteEntry + k) != path) continue;
        std::uint8_t marked = 0;
        if (g_fileWriteState.ReadAt(static_cast<std::uint64_t>(k), &marked, 1) == 1 && marked == 1) {
            const std::string backup = vlm::backupPathFor(m_folders.lastexit, path);
            TellWriteFailure(vlm::ui_string::kKeptForRestore, {vlm::PathInText(*this, path), vlm::PathInText(*this, backup)},
                             "The file " + path + " was not rewritten: its backup " + backup +
                                 " is kept for the restore at the next start.");
            return false;
        }
        break;
    }
    // A file refused as damaged at this start is not copied over the good
    // backup of an earlier run: a rewrite cut short restores that one.
    if (const auto damaged = std::find(m_damagedUserFiles.begin(), m_damagedUserFiles.end(), path);
        damaged != m_damagedUserFiles.end()) {
        m_damagedUserFiles.erase(damaged);
        TraceLog("Rewriting the damaged " + path + " without backing it up");
        return true;
    }
    std::string why;
    if (vlm::backupFile(m_folders.lastexit, path, &why)) return true;
    TellWriteFailure(vlm::ui_string::kBackupNotMade,
                     {vlm::PathInText(*this, path), vlm::PathInText(*this, m_folders.lastexit), vlm::FramedPath(why)},
                     "The backup copy of " + path + " could not be made in " + m_folders.lastexit + " (" + why +
                         "). The file was not rewritten and keeps its old content.");
    return false;
}

void Cvlm1App::TellWriteFailure(int number, std::initializer_list<vlm::FormatArg> names, const std::string& english) {
    // Before the language files are read there is only the English sentence.
    const std::string& format = UiString(number);
    const std::string sentence = format.empty() ? std::string() : vlm::formatChecked(format, names);
    if (m_writeFailures) {
        // The close's one message is shown by the system, in UTF-8, its paths
        // left to right; a file the close could not write twice is named once.
        const std::string text = format.empty() ? english : vlm::IsolateFramedPaths(CodeToUnicode(sentence)).toStdString();
        if (std::find(m_writeFailures->begin(), m_writeFailures->end(), text) == m_writeFailures->end())
            m_writeFailures->push_back(text);
    } else if (format.empty()) {
        vlm::showSystemMessage("Error", english);
    } else {
        MessBox(vlm::message::kGivenText, sentence, {}, 0, vlm::message_icon::kError, 1);
    }
}

void Cvlm1App::CollectWriteFailures() {
    if (!m_writeFailures) m_writeFailures.emplace();
}

void Cvlm1App::ReportWriteFailures() {
    const auto failures = std::exchange(m_writeFailures, std::nullopt);
    if (!failures || failures->empty()) return;
    const std::string caption = Caption(0).empty() ? "Error" : CodeToUnicode(Caption(0)).toStdString();
    // Files the close could not write: a warning, however many.
    if (failures->size() == 1) {
        vlm::showSystemMessage(caption, failures->front(), vlm::SystemIcon::Warning);
        return;
    }
    const auto count = static_cast<long long>(failures->size());
    const std::string& format = UiString(vlm::ui_string::kFilesNotWritten);
    // The system's box substitutes no digits: the count is written in the interface's own.
    std::string text = format.empty() ? std::to_string(count) + " files could not be written:"
                                      : vlm::withNativeDigits(CodeToUnicode(vlm::formatChecked(format, {count})),
                                                              vlm::interfaceScriptControl(*this),
                                                              vlm::interfaceScriptState(*this))
                                            .toStdString();
    for (const std::string& failure : *failures) text += "\n\n" + failure;
    vlm::showSystemMessage(caption, text, vlm::SystemIcon::Warning);
}

void Cvlm1App::DeleteBackupFile(const std::string& path) { vlm::deleteBackupFile(m_folders.lastexit, path); }

void Cvlm1App::SetWriteState(int entry, bool writing) { vlm::setWriteStateBytes(g_fileWriteState, {entry}, writing); }

void Cvlm1App::SetWriteStates(const std::vector<int>& entries, bool writing) {
    vlm::setWriteStateBytes(g_fileWriteState, entries, writing);
}

bool Cvlm1App::SafeWriteFile(int entry, const std::string& bytes) {
    const std::string path = FilePath(entry);
    if (!BackupFile(path)) return false;
    SetWriteState(entry, true);
    CFileA f;
    bool written = false;
    if (f.Open(path, CFileA::modeCreate | CFileA::modeReadWrite | CFileA::shareDenyWrite, 1, 1)) {
        vlm::rewriteStep("file truncated");
        f.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        f.Flush();
        f.Close();
        vlm::rewriteStep("file written");
        written = true;
    }
    SetWriteState(entry, false);
    return written;
}

bool Cvlm1App::CheckWriteState() {
    const std::string path = FilePath(vlm::entry::kWriteState);
    const bool existed = vlm::fileExists(path);
    const unsigned flags = existed ? CFileA::modeReadWrite | CFileA::shareDenyWrite
                                   : CFileA::modeCreate | CFileA::modeReadWrite | CFileA::shareDenyWrite;
    if (!g_fileWriteState.Open(path, flags, 1, 1)) return false;
    std::vector<vlm::FailedRestore> unrestored;
    if (existed) {
        std::array<std::uint8_t, kReadWriteEntryCount> bytes{};
        const std::uint32_t n = g_fileWriteState.Read(bytes.data(), kReadWriteEntryCount);
        std::vector<std::string> paths;
        for (std::uint32_t k = 0; k < n; ++k)
            if (bytes[k] == 1) paths.push_back(FilePath(kFirstReadWriteEntry + static_cast<int>(k)));
        if (!paths.empty()) {
            const auto askTheAsker = [&] {
                std::string body;
                for (const auto& p : paths) body += p + "\r\n";
                body += UiString(vlm::ui_string::kFilesToRestoreExplanation);
                vlm::AskRequest r;
                r.body = body;
                r.firstText = body;
                r.type = 1;
                return vlm::currentAsker().ask(r) == vlm::kOk;
            };
            // Once a close was asked the question is not shown.
            const bool restore = !vlm::closeAsked() && (m_askRestore ? m_askRestore(paths) : askTheAsker());
            // A close that came in place of the user's answer decides nothing:
            // the bytes stay, so the question comes again at the next start,
            // and the start ends before anything reads or rewrites the files.
            if (!restore && vlm::closeAsked()) {
                for (const auto& p : paths) TraceLog("Restore left for the next start, the program is closing: " + p);
                return false;
            }
            if (restore) unrestored = vlm::restoreFromBackups(m_folders.lastexit, paths);
            if (!unrestored.empty()) {
                std::string body = "These files could not be restored from their backups in " + m_folders.lastexit + ":";
                for (const auto& f : unrestored) body += "\n" + f.path + " (" + f.why + ")";
                body += "\nTheir backups are kept and the restore is offered again at the next start; "
                        "free some space on the disk, then close and start the program again.";
                vlm::showSystemMessage("Error", body);
            }
        }
    }
    // One write: a file whose restore failed keeps its byte for the next start
    // (and BackupFile leaves it alone until then).
    std::array<std::uint8_t, kReadWriteEntryCount> bytes{};
    for (const auto& f : unrestored)
        for (int k = 0; k < kReadWriteEntryCount; ++k)
            if (FilePath(kFirstReadWriteEntry + k) == f.path) bytes[static_cast<std::size_t>(k)] = 1;
    g_fileWriteState.Seek(0, CFileA::begin);
    g_fileWriteState.Write(bytes.data(), kReadWriteEntryCount);
    g_fileWriteState.SetLength(kReadWriteEntryCount);
    g_fileWriteState.Flush();
    return true;
}

// ---- status file ----

bool Cvlm1App::ReadStatusFile() {
    m_status = vlm::StatusValues{};
    const std::string path = FilePath(vlm::entry::kStatus);
    const bool existed = vlm::fileExists(path);
    const unsigned flags = existed ? CFileA::modeRead | CFileA::shareDenyRead
                                   : CFileA::modeCreate | CFileA::modeReadWrite | CFileA::shareDenyWrite;
    if (!g_fileStatus.Open(path, flags, 1, 1)) return false;
    TraceLogMem("velmora2 line 692 ");
    if (existed) {
        std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(g_fileStatus.GetLength(), 4 + 65535)), '\0');
        bytes.resize(g_fileStatus.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
        if (vlm::parseStatusFile(bytes, m_status) == vlm::StatusParse::Damaged) {
            // A folder that cannot be read means nothing can be installed from it.
            vlm::showSystemMessage("Error", "The status file " + path +
                                                " is damaged; the pending installation is skipped.");
            m_status.installMode = 0;
        }
    } else {
        const std::string bytes = vlm::serialiseStatusFile(m_status);
        g_fileStatus.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    }
    g_fileStatus.Close();
    TraceLogMem("velmora2 line 716 ");
    return true;
}

bool Cvlm1App::WriteStatusBytes(std::uint64_t offset, std::initializer_list<std::uint8_t> bytes) {
    if (!g_fileStatus.Open(FilePath(vlm::entry::kStatus), CFileA::modeReadWrite | CFileA::shareDenyWrite, 1, 1))
        return false;
    g_fileStatus.Seek(static_cast<std::int64_t>(offset), CFileA::begin);
    g_fileStatus.Write(std::data(bytes), static_cast<std::uint32_t>(bytes.size()));
    g_fileStatus.Flush();
    g_fileStatus.Close();
    return true;
}

void Cvlm1App::DeleteUserData(int flag) {
    const auto writePurge = [this](std::uint8_t value) { return WriteStatusBytes(0, {value}); };
    // A journal left by a finished removal belongs to no removal now, unless
    // an installation waits: then it is this removal's, finished before its
    // start was cut short, and it is not run again.
    const bool installPending = m_status.installMode == 1 || m_status.installMode == 2;
    if (m_status.purgeFlag == 0 && !installPending) vlm::RemoveRemovalJournal(RemovalJournalPath());
    if (!writePurge(1)) return;
    m_status.purgeFlag = 1;
    if (!RemoveCollectionData(flag)) return;
    if (!writePurge(0)) return;
    m_status.purgeFlag = 0;
    vlm::rewriteStep("removal purge byte cleared");
    // The start removes it once the installation is done (unless the
    // removal gave the installation up).
    if (m_status.installMode != 1 && m_status.installMode != 2) vlm::RemoveRemovalJournal(RemovalJournalPath());
}

void Cvlm1App::DeleteUserDataGivingUpInstallation(int flag) {
    m_givingUpInstallation = true;
    DeleteUserData(flag);
    m_givingUpInstallation = false;
}

void Cvlm1App::GiveUpPendingInstallation() {
    if (!WriteStatusBytes(1, {0})) return;
    m_status.installMode = 0;
    m_status.installFolder.clear();
    TraceLog("The pending installation of the personal collection is given up");
}

bool Cvlm1App::RemoveCollectionData(int flag) {
    g_fileSettings.Close();
    m_referenceRemoval = {};
    const bool finished = !m_steps.RemoveCollectionReferences || m_steps.RemoveCollectionReferences();
    vlm::rewriteStep("removal references done");
    // Its references may still wait to be removed or renumbered: the
    // collection stays until they are done.
    if (flag && CollectionPresent && finished) {
        CloseCollectionFiles();
        for (const std::string& p : AddFileTable) {
            std::error_code ec;
            std::filesystem::permissions(p, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, ec);
            std::filesystem::remove(p, ec);
        }
    }
    // The settings, the tool-bar and search settings and the subject-tree
    // state start afresh: they may name books that are gone. After an add
    // road they stay: the removal numbered them for the books it kept.
    if (m_referenceRemoval.keptBooks) return finished;
    for (int entry : {vlm::entry::kSettings, 99, 91}) {
        const std::string p = FilePath(entry);
        std::error_code ec;
        std::filesystem::remove(p, ec);
        DeleteBackupFile(p);
    }
    return finished;
}

std::string Cvlm1App::RemovalJournalPath() const { return FilePath(vlm::entry::kStatus) + ".removal"; }

void Cvlm1App::CloseCollectionFiles() {
    ClosePersonalFiles();
    for (const auto& close : m_collectionFileClosers) close();
}

// ---- long operations ----

void Cvlm1App::ShowProgress(const std::string& text, int kind) {
    m_strStatusText =
        text.empty()
            ? vlm::formatChecked(UiString(vlm::ui_string::kCountOfTotal),
                                 {static_cast<long long>(m_nProgressCurrent), static_cast<long long>(m_nProgressCount)})
            : text;
    if (m_statusPane1) m_statusPane1(m_strStatusText);
    vlm::longop::peekAndCheckStop([this] { return AskStop(); });
    switch (kind) {
    case 1: ProgressStep1(); break;
    case 2: ProgressStep2(); break;
    case 3: ProgressStep3(); break;
    default: break;
    }
}

void Cvlm1App::NextLanguage() {
    int name = 0;
    switch (TypingLanguage) {
    case vlm::kLangEnglish: TypingLanguage = vlm::kLangArabic; name = vlm::ui_string::kArabic; break;
    case vlm::kLangArabic: TypingLanguage = vlm::kLangFarsi; name = vlm::ui_string::kFarsi; break;
    case vlm::kLangFarsi: TypingLanguage = vlm::kLangEnglish; name = vlm::ui_string::kEnglish; break;
    default: return;
    }
    if (m_statusPane3) m_statusPane3(UiString(name));
}
