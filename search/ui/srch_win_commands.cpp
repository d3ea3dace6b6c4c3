// The results window's commands on the whole result: Backup, Delete Result,
// File (export) and Print (export into the print file).
#include "app/core/vlm1_app.h"
#include "controls/core/control_services.h"
#include "controls/core/list_export.h"
#include "controls/ui/add_to_tre.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/new_edit.h"
#include "app/core/page_index.h"
#include "search/core/result_backup.h"
#include "search/core/result_export_lines.h"
#include "search/core/search_archive.h"
#include "search/ui/search_results_host.h"
#include "search/ui/srch_win.h"
#include "search/ui/sr_to_txt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using namespace vlm::search;

constexpr int kBackupIndexEntry = 111, kPrintFileEntry = 104;
constexpr int kShowHitsCommand = 20206;
constexpr int kUiBackupPrompt = 300;
constexpr std::size_t kLabelLimit = 20;
constexpr int kNo = 7, kYes = 6;

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeWholeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    return static_cast<bool>(out);
}

struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

void CSrchWin::OnBackup() {
    const std::string indexPath = m_app.FilePath(kBackupIndexEntry);
    if (!m_app.BackupFile(indexPath)) return;
    m_app.SetWriteState(kBackupIndexEntry, true);
    struct Clear {
        Cvlm1App& app;
        ~Clear() { app.SetWriteState(kBackupIndexEntry, false); }
    } clear{m_app};

    ResultBackupIndex index;
    const bool exists = QFileInfo::exists(QString::fromStdString(indexPath));
    if (exists) {
        const BackupIndexRead read = parseBackupIndex(readWholeFile(indexPath), m_app.m_strMergeVersion, index);
        if (read == BackupIndexRead::TooShort) return;
        if (read == BackupIndexRead::ForeignStamp) {
            m_app.MessBox(100);
            return;
        }
        if (read == BackupIndexRead::Damaged) {
            CShare::DamagedFileMess({indexPath, "an entry runs past the end of the file"});
            return;
        }
    } else {
        index.stamp = m_app.m_strMergeVersion;
        // Written at once at the size its reader accepts, so a backup
        // cancelled below still leaves a usable index.
        if (!writeWholeFile(indexPath, backupIndexBytes(index))) return;
    }
    if (index.code.empty()) index.code = "0";

    std::string label;
    for (;;) {
        std::string now;
        m_app.FormatLocalDate(now);
        std::optional<std::string> asked;
        if (m_askLabel) {
            asked = m_askLabel(now);
        } else {
            CAddToTre dialog(this);
            dialog.m_nCaptionNumber = 5;
            dialog.m_nPrompt = kUiBackupPrompt;
            dialog.m_strText = now;
            if (dialog.exec() == QDialog::Accepted) {
                std::string text;
                dialog.m_pInput->GetText(text);
                asked = text;
            }
        }
        if (!asked) return;
        label = asked->substr(0, kLabelLimit);
        if (label.empty()) {
            m_app.MessBox(19);
            continue;
        }
        const bool taken = std::any_of(index.entries.begin(), index.entries.end(),
                                       [&](const ResultBackupEntry& e) { return e.label == label; });
        if (!taken) break;
        const int answer = m_app.MessBox(17);
        if (answer == kNo) continue;
        if (answer == kYes) break;
        return;
    }

    index.code = incrementCode(index.code);
    const std::string archive = resultArchivePath(m_app.m_folders.lastsrch, index.code);
    WaitCursor wait;
    const std::string bytes = resultArchiveBytes(readWholeFile(m_app.FilePath(96)), readWholeFile(m_app.FilePath(97)),
                                                 readWholeFile(m_app.FilePath(95)));
    if (!writeWholeFile(archive, bytes)) {
        QFile::remove(QString::fromStdString(archive));
        return;
    }
    index.entries.push_back({label, archive});
    writeWholeFile(indexPath, backupIndexBytes(index));
}

void CSrchWin::OnDeleteResult() {
    if (m_app.MessBox(29) == kNo) return;
    // The highlighting goes with the result; the user's switch stays.
    const std::int32_t shown = m_app.m_settings.showSearchHits;
    m_app.m_settings.showSearchHits = 1;
    if (m_pHost) m_pHost->FrameCommand(kShowHitsCommand);
    m_app.m_settings.showSearchHits = shown;

    struct File {
        int entry;
        CFileA& file;
        unsigned mode;
    };
    const File files[] = {{95, m_app.g_fileStatements, CFileA::modeRead | CFileA::shareDenyRead},
                          {96, m_app.g_fileResults, CFileA::modeReadWrite | CFileA::shareDenyWrite},
                          {97, m_app.g_fileHitPositions, CFileA::modeReadWrite | CFileA::shareDenyWrite}};
    bool backedUp = true;
    for (const File& f : files) backedUp = m_app.BackupFile(m_app.FilePath(f.entry)) && backedUp;
    // Without a whole backup nothing is rewritten.
    if (backedUp) {
        bool opened = true;
        for (const File& f : files) {
            const bool wasOpen = f.file.IsOpen();
            f.file.Close();
            m_app.SetWriteState(f.entry, true);
            CFileA created;
            opened = created.Open(m_app.FilePath(f.entry), CFileA::modeCreate | CFileA::modeReadWrite | CFileA::shareDenyWrite) && opened;
            created.Close();
            if (wasOpen) opened = f.file.Open(m_app.FilePath(f.entry), f.mode) && opened;
        }
        // A file that could not be made again keeps its byte: the next start offers the restore.
        if (opened)
            for (const File& f : files) m_app.SetWriteState(f.entry, false);
    }
    ClearResult();
    SetCountLabel(1863, 209, 0);
    m_app.g_bSearchResultLoaded = 0;
    m_result.header = {};
    hide();
}

std::vector<vlm::ResultExportBook> CSrchWin::ExportBooks() const {
    // Per book with hits its title fields and, per hit, its address and place.
    std::vector<vlm::ResultExportBook> out;
    const int books = m_app.g_nAllBooks;
    CPageA pages(m_app, nullptr);
    for (const int book : m_result.Books()) {
        vlm::ResultExportBook b;
        b.book = book;
        if (book >= 1 && book <= static_cast<int>(m_app.g_aBookTable.size())) {
            const BookTable& table = m_app.g_aBookTable[static_cast<std::size_t>(book - 1)];
            b.titleFields = {table[1], table[2], table[3]};
        } else {
            b.titleFields = {std::to_string(book)};
        }
        pages.ReadBook(book);
        const BookHits hits = collectBookHits(m_result, book, books, {&pages, m_app.UiString(254), m_app.UiString(255)});
        for (std::size_t i = 0; i < hits.rows.size(); ++i) {
            b.hits.push_back({hits.pageTexts[i], statementText(m_statements, m_result.records[hits.rows[i].record].statement).text});
            b.places.push_back({hits.rows[i].part, static_cast<int>(hits.rows[i].partPos)});
        }
        out.push_back(std::move(b));
    }
    return out;
}

void CSrchWin::ExportTo(bool print) {
    auto& dialogs = vlm::controls::listDialogs();
    std::string path;
    bool html = m_app.m_settings.g_nExportType == 1;
    if (print) {
        if (!dialogs.ChooseExportFormat(this)) return;
        path = m_app.FilePath(kPrintFileEntry);
    } else {
        const QString folder = QDir::currentPath();
        const auto chosen = dialogs.ChooseSaveFile(this, html);
        QDir::setCurrent(folder);
        if (!chosen) return;
        path = *chosen;
        m_app.m_settings.g_nExportType = html ? 1 : 0;
        const std::string parent = QFileInfo(QString::fromStdString(path)).absolutePath().toStdString() + "/";
        if (!dialogs.CheckFreeSpace(parent)) return;
    }
    CSrToTxt dialog(m_app, parentWidget());
    dialog.m_strPath = path;
    {
        WaitCursor wait;
        dialog.m_books = ExportBooks();
    }
    hide();
    m_nExportResult = (m_runExport ? m_runExport(dialog) : dialog.exec()) == QDialog::Accepted ? 1 : 2;
    show();
    if (m_nExportResult != 1) return;
    if (!print) dialogs.ShowExportedFile(path);
}

void CSrchWin::OnFile() { ExportTo(false); }

void CSrchWin::OnPrint() {
    bool& printing = vlm::controls::printExport();
    printing = true;
    m_nExportResult = 2;
    ExportTo(true);
    printing = false;
    if (m_nExportResult == 1) vlm::controls::listDialogs().PrintTextFile(m_app.FilePath(kPrintFileEntry));
}
