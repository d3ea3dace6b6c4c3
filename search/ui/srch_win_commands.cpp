// The results window's commands on the whole result: Backup, Delete Result,
// File (export) and Print (export into the print file).
#include "app/core/command_numbers.h"
#include "app/core/data_file_entries.h"
#include "app/core/message_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/library_data.h"
#include "app/core/program_settings.h"
#include "app/core/program_status.h"
#include "app/core/share.h"
#include "app/core/user_files.h"
#include "controls/core/control_services.h"
#include "controls/core/list_export.h"
#include "controls/ui/add_to_tre.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/new_edit.h"
#include "app/core/local_date.h"
#include "app/core/page_index.h"
#include "app/core/backup_series.h"
#include "app/core/write_state_bytes.h"
#include "platform/bounded_read.h"
#include "search/core/result_backup.h"
#include "search/core/result_backup_series.h"
#include "search/core/result_export_lines.h"
#include "search/ui/search_results_host.h"
#include "search/ui/srch_win.h"
#include "search/ui/sr_to_txt.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>

namespace {

using namespace vlm::search;

constexpr std::size_t kLabelLimit = 20;
constexpr int kNo = 7;

struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

// Reads the three result files whole, with a missing or unreadable file counted as empty, and
// packs them into one archive. appendBackup adds that archive to the Results backup series and
// gets its label through request.ask. keepResultOrigin runs only when a backup was actually made.
void CSrchWin::OnBackup() {
    vlm::BackupRequest request;
    request.archiveBytes = resultArchiveBytes(
        vlm::readWholeFile(m_owners.share.FilePath(vlm::entry::kResults)).value_or(std::string()),
        vlm::readWholeFile(m_owners.share.FilePath(vlm::entry::kHitPositions)).value_or(std::string()),
        vlm::readWholeFile(m_owners.share.FilePath(vlm::entry::kStatementList)).value_or(std::string()));
    request.ask = [this](const std::string& text) -> std::optional<std::string> {
        // The label holds 20 characters and the input takes no more, so the
        // text shown is the text kept; the long date text would lose its time
        // there, and two backups of one day would carry one label.
        const std::string shown =
            text.size() > kLabelLimit ? vlm::shortDateText(QDateTime::currentDateTime()).toStdString() : text;
        std::optional<std::string> asked =
            m_askLabel ? m_askLabel(shown) : CAddToTre::Ask(this, 5, vlm::ui_string::kBackupName, shown, kLabelLimit);
        // An answer from m_askLabel is not held by the input limit that CAddToTre::Ask receives,
        // so it is cut to 20 characters here as well.
        if (asked && asked->size() > kLabelLimit) asked->resize(kLabelLimit);
        return asked;
    };
    std::string archive;
    // appendBackup fills archive. It is passed on only on BackupMade::Made, so a cancelled or
    // failed backup records no origin.
    if (vlm::appendBackup(m_owners.fileServices, vlm::backupSeries(m_owners.files, vlm::BackupKind::Results), request,
                          &archive) == vlm::BackupMade::Made)
        vlm::search::keepResultOrigin(m_owners.fileServices, archive);
}

// Runs only when the user confirms. It clears the hit highlighting, backs up the statement (95),
// result (96) and hit position (97) files, and empties them only if all three were backed up. The
// window is then cleared and hidden either way.
void CSrchWin::OnDeleteResult() {
    if (m_owners.share.MessBox(vlm::message::kDeleteSearchResult) == kNo) return;
    // The highlighting goes with the result; the user's switch stays.
    const std::int32_t shown = m_owners.program.m_settings.showSearchHits;
    m_owners.program.m_settings.showSearchHits = 1;
    // The frame command runs with the setting forced to 1. The user's value is written back
    // afterwards, over whatever the command left there.
    if (m_pHost) m_pHost->FrameCommand(vlm::command::kShowSearchHits);
    m_owners.program.m_settings.showSearchHits = shown;

    struct File {
        int entry;
        CFileA& file;
        unsigned mode;
    };
    // Each mode is the one that file's shared handle is reopened with after it is emptied: the
    // statements read-only, the other two read-write.
    const File files[] = {{95, m_owners.library.g_fileStatements, CFileA::modeRead | CFileA::shareDenyRead},
                          {96, m_owners.library.g_fileResults, CFileA::modeReadWrite | CFileA::shareDenyWrite},
                          {97, m_owners.library.g_fileHitPositions, CFileA::modeReadWrite | CFileA::shareDenyWrite}};
    bool backedUp = true;
    // Backup is called before the && so every file is tried even after one fails. With backedUp on
    // the left, a failure would skip the remaining files.
    for (const File& f : files) backedUp = m_owners.files.Backup(m_owners.share.FilePath(f.entry)) && backedUp;
    // Without a whole backup nothing is rewritten.
    if (backedUp) {
        bool opened = true;
        // The three are emptied as one group: marked together, unmarked together.
        const std::vector<int> entries{95, 96, 97};
        // The marks are set before any file is touched, so a run that stops partway leaves them
        // set.
        vlm::setWriteStateBytes(m_owners.programStatus.g_fileWriteState, entries, true);
        for (const File& f : files) {
            const bool wasOpen = f.file.IsOpen();
            // The shared handle is closed so the file can be recreated empty. It is reopened in
            // its own mode only if it was open before, so a closed handle stays closed.
            f.file.Close();
            CFileA created;
            opened = created.Open(m_owners.share.FilePath(f.entry),
                                  CFileA::modeCreate | CFileA::modeReadWrite | CFileA::shareDenyWrite) &&
                     opened;
            created.Close();
            if (wasOpen) opened = f.file.Open(m_owners.share.FilePath(f.entry), f.mode) && opened;
        }
        // A file that could not be made again keeps its byte: the next start offers the restore.
        if (opened) vlm::setWriteStateBytes(m_owners.programStatus.g_fileWriteState, entries, false);
    }
    // This runs whether or not the files were emptied. The lists, the hit count, the loaded flag
    // and the header are all reset.
    ClearResult();
    SetCountLabel(1863, vlm::ui_string::kHitsInThisBook, 0);
    m_owners.programStatus.g_bSearchResultLoaded = false;
    m_result.header = {};
    hide();
}

// Builds one entry per book of m_result.Books(), in that order. A book number outside the book
// table gets its number as its only title field, e.g. book 0 gives {"0"}.
std::vector<vlm::search::ResultExportBook> CSrchWin::ExportBooks() const {
    // Per book with hits its title fields and, per hit, its address and place.
    std::vector<vlm::search::ResultExportBook> out;
    const int books = m_owners.library.g_nAllBooks;
    CPageA pages(m_owners.library, nullptr);
    for (const int book : m_result.Books()) {
        vlm::search::ResultExportBook b;
        b.book = book;
        if (book >= 1 && book <= static_cast<int>(m_owners.library.g_aBookTable.size())) {
            const BookTable& table = m_owners.library.g_aBookTable[static_cast<std::size_t>(book - 1)];
            b.titleFields = {table[1], table[2], table[3]};
        } else {
            b.titleFields = {std::to_string(book)};
        }
        // The book is read before collectBookHits so the page texts it returns belong to this
        // book.
        pages.ReadBook(book);
        const BookHits hits = collectBookHits(m_result, book, books,
                                              {&pages, m_owners.share.UiString(vlm::ui_string::kFootnotesSuffix),
                                               m_owners.share.UiString(vlm::ui_string::kCommentarySuffix)});
        for (std::size_t i = 0; i < hits.rows.size(); ++i) {
            const std::uint32_t statement = m_result.records[hits.rows[i].record].statement;
            // A statement index covered by m_typedShown uses what was typed. Any other index uses
            // the text from the statement list; e.g. with two typed entries, statement 2 falls
            // back to the list.
            b.hits.push_back({hits.pageTexts[i], statement < m_typedShown.size()
                                                     ? m_typedShown[statement]
                                                     : statementText(m_statements, statement).text});
            b.places.push_back({hits.rows[i].part, static_cast<int>(hits.rows[i].partPos)});
        }
        out.push_back(std::move(b));
    }
    return out;
}

// Print writes to the fixed print export file once a format is chosen. File asks for a path,
// remembers the format and checks free space. Either way the books are gathered under the wait
// cursor and the window is hidden while the export dialog runs.
void CSrchWin::ExportTo(bool print) {
    auto& dialogs = vlm::controls::listDialogs();
    std::string path;
    bool html = m_owners.program.m_settings.g_nExportType == 1;
    if (print) {
        if (!dialogs.ChooseExportFormat(this)) return;
        path = m_owners.share.FilePath(vlm::entry::kPrintExport);
    } else {
        const QString folder = QDir::currentPath();
        const auto chosen = dialogs.ChooseSaveFile(this, html);
        // The working directory is restored before the cancel test, so both ways out of the save
        // dialog leave it as it was.
        QDir::setCurrent(folder);
        if (!chosen) return;
        path = *chosen;
        // Only a chosen file stores the format back as the export type; a cancel leaves the
        // setting unchanged.
        m_owners.program.m_settings.g_nExportType = html ? 1 : 0;
        // The free-space check is given the target's folder, with a trailing slash.
        const std::string parent = QFileInfo(QString::fromStdString(path)).absolutePath().toStdString() + "/";
        if (!dialogs.CheckFreeSpace(parent)) return;
    }
    CSrToTxt dialog(m_owners.share, m_owners.program, m_owners.texts, parentWidget());
    dialog.m_strPath = path;
    {
        WaitCursor wait;
        dialog.m_books = ExportBooks();
    }
    hide();
    // 1 means the export dialog was accepted; any other return gives 2. OnPrint reads this value
    // after ExportTo returns.
    m_nExportResult = (m_runExport ? m_runExport(dialog) : dialog.exec()) == QDialog::Accepted ? 1 : 2;
    show();
    if (m_nExportResult != 1) return;
    if (!print) dialogs.ShowExportedFile(path);
}

void CSrchWin::OnFile() { ExportTo(false); }

// The shared print flag is raised only for the run of ExportTo. The result is preset to 2 so that
// an early return, such as a cancelled format choice, counts as not done; printing happens only on
// 1.
void CSrchWin::OnPrint() {
    bool& printing = vlm::controls::printExport();
    printing = true;
    m_nExportResult = 2;
    ExportTo(true);
    printing = false;
    if (m_nExportResult == 1)
        vlm::controls::listDialogs().PrintTextFile(m_owners.share.FilePath(vlm::entry::kPrintExport));
}
