/*
 * Lists the backups of one series in a list pane, optionally beside a preview pane, inside a
 * splitter. OnInitDialog reads the series' index and calls Fill, which rebuilds the list and the
 * preview from m_index. Delete, F2 and list commands change m_index and the files; AddBackup
 * writes a new archive. done rewrites the index once from m_index, unless reading refused it.
 * Restoring, previewing, importing, exporting and cleanup beside an archive are done by the Setup
 * callbacks.
 */
#include "controls/ui/backup_dialog.h"

#include "app/core/command_numbers.h"
#include "app/core/library_data_stamp.h"
#include "app/core/message_numbers.h"
#include "app/core/safe_write.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/share.h"
#include "controls/ui/add_to_tre.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/pane_splitter_position.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace vlm::controls {

namespace {

constexpr int kCmdRestore = 1947, kCmdClose = 2;
constexpr int kAnswerYes = 6;

void setupOneColumn(CListCtrlEx* list, ListPane* pane, const std::string& caption) {
    list->m_nColumnCount = 1;
    list->m_nFirstColumn = 0;
    // When the columns cannot be set up, the list is left without a column or header.
    if (!list->InitColumns()) return;
    Acol& col = list->Column(0);
    // The column spans the pane's width minus 4, but never less than 120.
    col.width = std::max(pane->width() - 4, 120);
    col.kind = kColText;
    col.caption = caption;
    pane->setupHeader(1016);
}

}  // namespace

CBackupDialog::CBackupDialog(CShare& share, vlm::UserFileServices files, Setup setup, QWidget* parent)
    : CDialogNw(setup.templateId, parent, true, false, setup.withPreview), m_share(share), m_files(files),
      m_setup(std::move(setup)), m_series(vlm::backupSeries(m_files.files, m_setup.kind)) {
    setObjectName("CBackupDialog" + QString::number(m_setup.templateId));
    m_nCaptionNumber = m_setup.captionNumber;
    auto* layout = new QVBoxLayout(this);
    m_pSplitter = new QSplitter(Qt::Horizontal, this);
    m_pSplitter->setObjectName("splitter1984");
    m_pSplitter->setChildrenCollapsible(false);
    if (m_setup.withPreview) {
        m_pPreview = new CListCtrlEx;
        m_pPreview->setProperty("controlId", 1854);
        // The preview rows can be searched and printed.
        for (int k : {3, 7}) m_pPreview->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
        m_pPreviewPane = ListPane::holding(nullptr, m_pPreview, this, nullptr);
        m_pPreviewPane->setMinimumSize(200, 200);
        m_pSplitter->addWidget(m_pPreviewPane);
    }
    m_pList = new CListCtrlEx;
    m_pList->setProperty("controlId", 1844);
    // Opening a row (double click) sends the restore command, handled in OnListCommand.
    m_pList->m_nOpenCommand = kCmdRestore;
    // The list's own delete confirmation is off because OnDeleteChosen asks its own question.
    m_pList->m_bConfirmDelete = 0;
    // Open (restore), find, print, delete, relabel and the exchange of all backups.
    for (int k : {0, 3, 7, 14, 15, 18, 19}) m_pList->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    m_pPane = ListPane::holding(nullptr, m_pList, this, this);
    m_pPane->setMinimumSize(200, 200);
    m_pSplitter->addWidget(m_pPane);
    layout->addWidget(m_pSplitter, 1);
    auto* buttons = new QHBoxLayout;
    m_pClose = new CImageButtonWithStyle(this, kCmdClose);
    m_pHelp = new CImageButtonWithStyle(this, vlm::command::kHelpButton);
    m_pRestore = new CImageButtonWithStyle(this, kCmdRestore);
    for (auto* b : {m_pClose, m_pHelp, m_pRestore}) {
        b->setMinimumSize(96, 28);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(m_pRestore, &QPushButton::clicked, this, &CBackupDialog::OnRestore);
    connect(m_pClose, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(m_pHelp, &QPushButton::clicked, this, &CDialogNw::OnHelp);
    m_askLabel = [this](const std::string& text) {
        return CAddToTre::Ask(this, m_setup.captionNumber, vlm::ui_string::kNamePrompt, text);
    };
    resize(m_setup.withPreview ? 640 : 420, 380);
}

void CBackupDialog::OnInitDialog() {
    CDialogNw::OnInitDialog();
    m_pRestore->SetText(m_share.UiString(vlm::ui_string::kRestore));
    m_pClose->SetText(m_share.UiString(vlm::ui_string::kClose));
    m_pClose->setImageIndex(0);
    m_pHelp->SetText(m_share.UiString(vlm::ui_string::kHelp));
    m_pHelp->setImageIndex(2);
    // Activating the layout first gives the panes their real widths, which setupOneColumn uses for
    // the column.
    layout()->activate();
    if (m_pPreview) setupOneColumn(m_pPreview, m_pPreviewPane, m_share.UiString(vlm::ui_string::kContents));
    setupOneColumn(m_pList, m_pPane, m_share.UiString(vlm::ui_string::kBackups));
    // A refused index is shown as empty and blocks AddBackup and the rewrite in done.
    m_bRefused = vlm::readBackupList(m_files, m_series, m_index) == vlm::BackupListRead::Refused;
    Fill();
    BuildMnemonics();
}

void CBackupDialog::Fill() {
    m_pList->DeleteAllItems();
    std::vector<std::vector<std::string>> rows;
    for (const auto& e : m_index.entries) rows.push_back({e.label});
    m_pList->AppendItems(std::move(rows));
    if (m_pList->GetItemCount() > 0) {
        m_pList->Rows().SelectOnly(0);
        m_pList->Rows().SetFocus(0);
    }
    m_pList->FitColumns(1);
    m_pRestore->setEnabled(!m_index.entries.empty());
    m_pList->viewport()->update();
    // -2 differs from every focused row, including -1 for none, so ShowPreview always reloads
    // here.
    m_nPreviewed = -2;
    ShowPreview();
}

int CBackupDialog::ChosenRow() const {
    const ListRows& rows = m_pList->Rows();
    // Prefers the focused row when it is selected, otherwise the first selected row; any row
    // outside m_index gives -1.
    int r = rows.FocusedSelectedRow();
    if (r < 0) r = rows.FirstSelected();
    return r >= 0 && r < static_cast<int>(m_index.entries.size()) ? r : -1;
}

void CBackupDialog::ShowPreview() {
    if (!m_pPreview) return;
    const int row = m_pList->Rows().FocusedRow();
    // Skips reloading while the focus stays on the row already previewed.
    if (row == m_nPreviewed) return;
    m_nPreviewed = row;
    m_pPreview->DeleteAllItems();
    if (row >= 0 && row < static_cast<int>(m_index.entries.size()) && m_setup.preview) {
        std::vector<std::vector<std::string>> rows;
        for (auto& text : m_setup.preview(m_index.entries[static_cast<std::size_t>(row)].path)) rows.push_back({text});
        m_pPreview->AppendItems(std::move(rows));
        if (m_pPreview->GetItemCount() > 0) {
            m_pPreview->Rows().SelectOnly(0);
            m_pPreview->Rows().SetFocus(0);
        }
    }
    m_pPreview->FitColumns(1);
    m_pPreview->viewport()->update();
}

void CBackupDialog::OnRestore() {
    const int row = ChosenRow();
    if (row < 0) return;
    // When restoreQuestion is 0 no question is asked.
    if (m_setup.restoreQuestion && m_share.MessBox(m_setup.restoreQuestion) != kAnswerYes) return;
    const std::string archive = m_index.entries[static_cast<std::size_t>(row)].path;
    bool restored = false;
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // With no restore callback the restore counts as failed and the dialog stays open.
        restored = m_setup.restore && m_setup.restore(archive);
        QGuiApplication::restoreOverrideCursor();
    }
    if (restored) done(QDialog::Accepted);
}

void CBackupDialog::OnDeleteChosen() {
    const auto chosen = m_pList->Rows().SelectedRows();
    if (chosen.empty() || m_share.MessBox(vlm::message::kDeleteSelectedBackups) != kAnswerYes) return;
    // Rows are erased from the highest index down so the lower indexes stay valid; with rows {1,
    // 3} selected, 3 is erased first, then 1.
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
        if (*it < 0 || *it >= static_cast<int>(m_index.entries.size())) continue;
        const std::string path = m_index.entries[static_cast<std::size_t>(*it)].path;
        m_index.entries.erase(m_index.entries.begin() + *it);
        // Listed entries are the series' own archives (checked when read).
        std::error_code ec;
        // The entry leaves the list either way; a file is deleted only if the series owns it.
        if (!m_series.OwnsArchive(path)) continue;
        // Errors from removing the file are caught in ec and ignored.
        std::filesystem::remove(path, ec);
        // A result archive's data stamp goes with it.
        vlm::forgetDataStamp(path);
        if (m_setup.forgetBeside) m_setup.forgetBeside(path);
    }
    Fill();
}

void CBackupDialog::OnEditLabel() {
    const int row = ChosenRow();
    if (row < 0 || !m_askLabel) return;
    const auto text = m_askLabel(m_index.entries[static_cast<std::size_t>(row)].label);
    // Cancel or an empty text keeps the old label; the new one reaches the index file when done
    // runs.
    if (!text || text->empty()) return;
    m_index.entries[static_cast<std::size_t>(row)].label = *text;
    m_pList->SetItemText(row, 0, *text);
    m_pList->viewport()->update();
}

bool CBackupDialog::TakeListCommand(QWidget* control, int commandId) {
    if (control != m_pList) return false;
    // Deleting a backup deletes its archive, after message 50; relabelling rewrites the index.
    if (commandId == vlm::controls::kCmdDelete) OnDeleteChosen();
    else if (commandId == vlm::controls::kCmdEditCell) OnEditLabel();
    else return false;
    return true;
}

void CBackupDialog::OnListCommand(QWidget* control, int commandId) {
    if (control != m_pList) return;
    if (commandId == kCmdRestore) OnRestore();
    if (commandId == vlm::controls::kCmdImportFile && m_setup.importAll) m_setup.importAll(*this);
    // Export is offered only while at least one backup is listed.
    if (commandId == vlm::controls::kCmdExportFile && m_setup.exportAll && !m_index.entries.empty())
        m_setup.exportAll(*this);
}

bool CBackupDialog::AddBackup(const std::string& label, const std::string& bytes) {
    // An index this dialog refused is left as it is, so nothing could list a new archive.
    if (m_bRefused) return false;
    std::string counter = m_index.counter;
    std::string path;
    // Counters are advanced until one names an archive path that does not yet exist.
    do {
        counter = vlm::IncrementCode(counter);
        path = m_series.ArchivePath(counter);
    } while (std::filesystem::exists(path));
    std::string unique = label;
    // The label gets "_1" appended while another entry uses it, at most 101 times: "A" with "A"
    // and "A_1" listed becomes "A_1_1".
    for (int i = 0; i < 101 && std::any_of(m_index.entries.begin(), m_index.entries.end(),
                                           [&](const vlm::BackupIndexEntry& e) { return e.label == unique; });
         ++i)
        unique += "_1";
    // The index names the archive before it lands, and the archive lands
    // whole under its name: a run cut short leaves either a listed archive
    // or an entry without one (never listed), no torn or unlisted archive.
    vlm::BackupIndex next = m_index;
    next.counter = counter;
    next.entries.push_back({unique, path});
    if (!vlm::rewriteBackupIndex(m_files, m_series, next)) return false;
    if (!vlm::writeFileWhole(path, bytes)) {
        // If the write fails, the index is put back to its previous entries; m_index is only
        // replaced once both steps succeed.
        vlm::rewriteBackupIndex(m_files, m_series, m_index);
        return false;
    }
    m_index = std::move(next);
    m_pList->InsertItem(-1, unique);
    m_pRestore->setEnabled(true);
    m_pList->FitColumns(1);
    m_pList->viewport()->update();
    return true;
}

void CBackupDialog::done(int result) {
    // A refused index stays as it was: rewriting it from an empty list would lose it.
    if (!m_bRefused && !m_bWritten) {
        m_bWritten = true;
        vlm::rewriteBackupIndex(m_files, m_series, m_index);
    }
    CDialogNw::done(result);
}

bool CBackupDialog::eventFilter(QObject* watched, QEvent* event) {
    if (m_pList && (watched == m_pList || watched == m_pList->viewport())) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Delete) {
                OnDeleteChosen();
                return true;
            }
            if (key->key() == Qt::Key_F2) {
                OnEditLabel();
                return true;
            }
        }
        // The preview is updated on release, once the list has moved its focus.
        if (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease) ShowPreview();
    }
    return CDialogNw::eventFilter(watched, event);
}

void CBackupDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter either restores the chosen backup or accepts the dialog, as the Setup chooses.
        if (m_setup.enterRestores) OnRestore();
        else done(QDialog::Accepted);
        return;
    }
    CDialogNw::keyPressEvent(event);
}

int CBackupDialog::CurrentSplitter1984() const { return vlm::controls::firstPaneSize(*m_pSplitter); }

void CBackupDialog::MoveSplitter1984() {
    // Moves the splitter by m_nSplitterOffset from its current first-pane size.
    vlm::controls::setFirstPaneSize(*m_pSplitter, CurrentSplitter1984() + m_nSplitterOffset);
}

}  // namespace vlm::controls
