/*
 * Gives the frame its appendix commands: showing the appendices dialog, stepping through the
 * attachments pane of the active book frame, and exporting a personal book with its appendices.
 * Steps move within the pane's rows; past either end, they go through the dialog's section-0 entry
 * list to the neighbouring entry's place and refill the pane there. Export writes the rebuilt book
 * text to a chosen file. When the book has sections, it then writes the appendices into a zip
 * beside that file. buildAppendices creates the dialog, ties it to the frame's active book and
 * settings, and returns the commands over it.
 */
#include "navigation/ui/appendix_commands.h"

#include "app/core/book_opening.h"
#include "app/core/data_file_entries.h"
#include "app/core/library_data.h"
#include "app/core/message_numbers.h"
#include "app/core/path_in_text.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/save_file_dialog.h"
#include "frame/ui/main_frame.h"
#include "navigation/core/personal_book_export.h"
#include "navigation/ui/molhaq.h"
#include "navigation/ui/navigation_owners.h"
#include "platform/asker.h"
#include "platform/long_operation.h"
#include "platform/zip/zip_writer.h"
#include "reader/ui/fehrest_molhaq.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <fstream>

namespace vlm::nav {

namespace {


// Only the first %s is replaced; a format without one comes back unchanged.
std::string formatted(const std::string& format, const std::string& value) {
    std::string text = format;
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

}  // namespace

AppendixCommands::AppendixCommands(CShare& share, LibraryData& library, vlm::BookOpening& opening, CMainFrame& frame,
                                   CMolhaq& dialog)
    : m_share(share), m_library(library), m_opening(opening), m_frame(frame), m_dialog(dialog) {}

// Books are numbered from 1 here; 0 means there is no active book frame.
int AppendixCommands::ActiveBook() const {
    const CSplitfrm* f = m_frame.ActiveBookFrame();
    return f ? f->m_nBook : 0;
}

bool AppendixCommands::BookHasAppendices(int book) const {
    // The dialog's lists count books from 0, hence book - 1.
    return book > 0 && m_dialog.Lists().BookHasAppendices(book - 1);
}

CFehrestMolhaq* AppendixCommands::Pane() const {
    const CSplitfrm* f = m_frame.ActiveBookFrame();
    return f ? qobject_cast<CFehrestMolhaq*>(f->Attachments()) : nullptr;
}

const std::vector<vlm::MolhaqArray>& AppendixCommands::Attachments() const {
    // The static empty vector keeps the returned reference valid when there is no pane.
    static const std::vector<vlm::MolhaqArray> none;
    const CFehrestMolhaq* pane = Pane();
    return pane ? pane->Entries() : none;
}

int AppendixCommands::SelectedAttachment() const {
    const CFehrestMolhaq* pane = Pane();
    return pane ? pane->SelectedRow() : -1;
}

void AppendixCommands::ShowAppendices() {
    m_dialog.RefreshForBook(0);
    m_dialog.RestoreWindowState();
    m_dialog.raise();
    m_dialog.activateWindow();
}

// Shows the active book's entries with the book filter forced on, then restores the filter switch.
// An r of -1 means the last entry. The position p parsed from the row's key moves the main view,
// and the pane is refilled at p. Returns false when the row has no key; an empty list with r = -1
// does that too.
bool AppendixCommands::GoToEntryRow(int r) {
    const int book = ActiveBook();
    if (book <= 0) return false;
    m_dialog.m_nCurrentBook = book - 1;
    const int filter = m_dialog.m_bBookFilter;
    m_dialog.m_bBookFilter = 1;
    m_dialog.RefreshForBook(1);
    m_dialog.SelectSectionRow(0);
    CListCtrlEx* entries = m_dialog.EntryList();
    if (r == -1) r = entries->GetItemCount() - 1;
    // A row the list does not have moves nothing (never to the start of the book).
    const auto key = r >= 0 && r < entries->GetItemCount() ? vlm::parseAppendixKey(entries->GetItemText(r, 0))
                                                            : std::nullopt;
    if (key) {
        const int p = key->positionValue;
        if (m_opening.m_bookWindows.goToPosition) m_opening.m_bookWindows.goToPosition(0, p);
        m_dialog.FindAppendicesAt(book - 1, p);
        if (CFehrestMolhaq* pane = Pane()) pane->FillList(p);
    }
    m_dialog.m_bBookFilter = filter;
    return key.has_value();
}

void AppendixCommands::SelectAttachment(int row) {
    CFehrestMolhaq* pane = Pane();
    if (!pane) return;
    const int rows = static_cast<int>(pane->Entries().size());
    if (rows == 0) return;
    // Out-of-range rows are clamped, so row 7 in a pane of 5 selects row 4. The focus then goes
    // back to the picture.
    pane->SelectRow(std::clamp(row, 0, rows - 1));
    if (CSplitfrm* f = m_frame.ActiveBookFrame(); f && f->Picture()) f->Picture()->setFocus();
}

// Finds the smallest section-0 indexInBook in the pane, or the largest with last. With no
// section-0 entry it falls back to the given row's index. Example: entries with section-0 indexes
// 8 and 9 plus one section-2 entry give 9 for last, so a Next step goes to entry 10.
long long AppendixCommands::SectionZeroIndex(bool last, int row) const {
    // The entries list steps through section 0; a place may list entries of
    // other sections beside its section-0 ones, whose numbers count elsewhere.
    long long found = -1;
    for (const vlm::MolhaqArray& e : Attachments())
        if (e.section == 0 && (found < 0 || (last ? e.indexInBook > found : e.indexInBook < found))) found = e.indexInBook;
    return found >= 0 ? found : Attachments()[static_cast<std::size_t>(row)].indexInBook;
}

void AppendixCommands::StepAppendix(Step step) {
    const int book = ActiveBook();
    if (book <= 0 || !BookHasAppendices(book)) return;
    // The row the reader sees selected, by a step or by a click.
    const int b = SelectedAttachment();
    const int rows = static_cast<int>(Attachments().size());
    // First goes to entry 0, and so do Next and Previous when no valid row is selected.
    if (step == kFirst || ((step == kNext || step == kPrevious) && (b < 0 || b >= rows))) {
        if (GoToEntryRow(0)) SelectAttachment(0);
        return;
    }
    if (step == kLast) {
        if (GoToEntryRow(-1)) SelectAttachment(static_cast<int>(Attachments().size()) - 1);
        return;
    }
    // Next selects the following row within the pane. At the pane's last row it goes to the entry
    // after the largest section-0 index, and stops at SectionZeroCount.
    if (step == kNext) {
        if (b < rows - 1) {
            SelectAttachment(b + 1);
            return;
        }
        const auto n = static_cast<long long>(SectionZeroIndex(true, b)) + 1;
        if (n >= m_dialog.Lists().SectionZeroCount()) return;
        if (GoToEntryRow(static_cast<int>(n))) SelectAttachment(0);
        return;
    }
    // Previous selects the row above within the pane. At row 0 it goes to the entry before the
    // smallest section-0 index, and selects that place's last row only when the place lists more
    // than one.
    if (b > 0) {
        SelectAttachment(b - 1);
        return;
    }
    const auto n = static_cast<long long>(SectionZeroIndex(false, 0)) - 1;
    if (n < 0) return;
    if (GoToEntryRow(static_cast<int>(n)) && Attachments().size() > 1)
        SelectAttachment(static_cast<int>(Attachments().size()) - 1);
}

// The reason is kept in m_strLastError, logged, and shown in a message box.
void AppendixCommands::Report(const std::string& reason) {
    m_strLastError = reason;
    m_share.TraceLog("Export of a personal book: " + reason);
    m_share.MessBox(vlm::message::kGivenText, formatted(m_share.UiString(vlm::ui_string::kBookNotExported), reason),
                  m_share.UiString(vlm::ui_string::kPrint));
}

// Clears the last results first. Only books numbered above g_nLibraryBooks and up to g_nAllBooks
// are exported, and both the personal index and raw files must open. From CursorEnd on, every
// return restores the cursor.
void AppendixCommands::ExportPersonalBook() {
    m_lastArchive.clear();
    m_strLastError.clear();
    const int book = ActiveBook();
    if (book <= m_library.g_nLibraryBooks || book > m_library.g_nAllBooks) return;
    CFileA indexFile, rawFile;
    if (!indexFile.Open(m_share.AddFilePath(vlm::entry::kPersonalBookIndex), CFileA::modeRead | CFileA::shareDenyWrite, 1, 1)) return;
    if (!rawFile.Open(m_share.AddFilePath(vlm::entry::kPersonalBookRaw), CFileA::modeRead | CFileA::shareDenyWrite, 1, 1)) return;
    m_dialog.m_bBookFilter = 1;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct CursorEnd {
        ~CursorEnd() { QApplication::restoreOverrideCursor(); }
    } cursorEnd;

    // Field 14 of the book's table row suggests the file name. m_chooseExportFile, when set, takes
    // the place of the save dialog, and no choice ends the export with nothing written.
    const std::string field14 = m_library.g_aBookTable[static_cast<std::size_t>(book) - 1][14];
    std::optional<std::string> chosen;
    if (m_chooseExportFile) {
        chosen = m_chooseExportFile(field14);
    } else {
        // The dialog asks before it replaces a file.
        const QString start = QDir::home().filePath(m_share.CodeToUnicode(field14));
        const QString path = vlm::controls::askSaveFileName(&m_frame, start);
        if (!path.isEmpty()) chosen = path.toStdString();
    }
    if (!chosen) return;

    // All three part texts must be read, or nothing is written.
    std::array<std::string, 3> parts;
    for (int part = 0; part < 3; ++part)
        if (!m_library.ReadPartText(book, part, parts[static_cast<std::size_t>(part)])) return;
    vlm::FileByteSource index(indexFile), raw(rawFile);
    std::string reason;
    // The count and the index are among the personal books only: with 100 library books and 103 in
    // all, book 102 is personal index 1 of 3.
    const auto text = vlm::nav::RebuildPersonalBookText(index, raw, m_library.g_nAllBooks - m_library.g_nLibraryBooks,
                                                         book - 1 - m_library.g_nLibraryBooks, parts, &reason);
    if (!text) {
        Report(vlm::PathInText(m_share, indexFile.GetFilePath()) + ": " + reason);
        return;
    }
    {
        // The stream's scope closes the file before the dialog is refreshed and the archive is
        // made.
        std::ofstream out(*chosen, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(text->data(), static_cast<std::streamsize>(text->size())) || !out.flush()) {
            Report(vlm::PathInText(m_share, *chosen));
            return;
        }
    }

    m_dialog.m_nCurrentBook = book - 1;
    m_dialog.RefreshForBook(1);
    // The archive is made only when the book lists sections.
    if (m_dialog.SectionList()->GetItemCount() > 0) {
        const QFileInfo info(QString::fromStdString(*chosen));
        // The archive sits beside the text file, with the same complete base name and a .zip
        // suffix: "notes.txt" gives "notes.zip".
        const std::string archive = info.dir().filePath(info.completeBaseName() + ".zip").toStdString();
        bool replace = true;
        if (QFileInfo::exists(QString::fromStdString(archive))) {
            if (m_confirmReplace) {
                replace = m_confirmReplace(archive);
            } else {
                const int answer = m_share.MessBox(vlm::message::kGivenText,
                                                 formatted(m_share.UiString(vlm::ui_string::kFileExistsReplace), vlm::PathInText(m_share, archive)),
                                                 m_share.UiString(vlm::ui_string::kPrint), 4);
                // Either Yes or OK counts as consent to replace the archive.
                replace = answer == vlm::kYes || answer == vlm::kOk;
            }
        }
        std::string error;
        std::unique_ptr<vlm::ZipWriter> zip = replace ? vlm::CreateZip(archive, &error) : nullptr;
        // A failed zip creation is reported, but the text file is still shown at the end.
        if (replace && !zip) Report(vlm::PathInText(m_share, archive) + ": " + error);
        if (zip) {
            vlm::longop::clearKeyPresses();
            // The stop check is polled while the archive is written; earlier key presses are
            // cleared so they don't count as a stop.
            const auto stop = [this] { return vlm::longop::peekAndCheckStop([this] { return m_share.AskStop(); }); };
            const vlm::nav::ArchiveResult result = vlm::nav::WriteAppendixArchive(m_dialog.Lists(), book - 1, *zip, stop);
            // m_lastArchive takes the names written even when writing fails partway. The archive
            // is closed only when at least one entry was written.
            m_lastArchive = result.names;
            if (!result.ok) Report(result.error);
            // The entries added so far are kept.
            if (!result.names.empty() && !zip->CloseZipZ()) Report(vlm::PathInText(m_share, archive) + ": " + zip->Error());
        }
        m_dialog.RefreshForBook(1);
    }
    // The m_showFile hook, when set, takes the place of the standard exported-file display.
    if (m_showFile) m_showFile(*chosen);
    else vlm::controls::listDialogs().ShowExportedFile(*chosen);
}

// The dialog's callbacks look up the frame's active book frame on each call, so they follow
// whichever book is active.
std::unique_ptr<AppendixCommands> buildAppendices(CMainFrame& frame, const vlm::nav::NavigationOwners& owners) {
    auto* dialog = new CMolhaq(owners, &frame);
    dialog->setObjectName("CMolhaq");
    dialog->m_activeBook = [&frame] {
        const CSplitfrm* f = frame.ActiveBookFrame();
        return f ? f->m_nBook : 0;
    };
    dialog->m_activeCaret = [&frame] {
        const CSplitfrm* f = frame.ActiveBookFrame();
        return f && f->MainView() ? f->MainView()->m_nCaretPos : 0;
    };
    dialog->m_showFile = [](const std::string& path) { vlm::controls::listDialogs().ShowExportedFile(path); };
    // The saved splitter position is given before ensureInitialised so that the first layout uses
    // it.
    dialog->GiveSavedSplitter1984(owners.settings.appendicesSplitter);
    // Its two switches and its splitter go into the settings the frame writes at exit.
    QObject::connect(&frame, &CMainFrame::SavingSettings, dialog, [dialog, &settings = owners.settings] {
        settings.appendicesCurrentBook = {dialog->m_bBookFilter, dialog->m_bFollowPos};
        settings.appendicesSplitter = dialog->KeptSplitter1984();
    });
    dialog->ensureInitialised();
    // The frame gets the dialog's lists as its attachment source only after the dialog is
    // initialised.
    frame.SetAttachmentSource(&dialog->Lists());
    return std::make_unique<AppendixCommands>(owners.share, owners.library, owners.opening, frame, *dialog);
}

}  // namespace vlm::nav
