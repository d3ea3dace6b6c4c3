/*
 * Shows the names of the saved ranges in a one-column list, to pick one to restore, relabel one or
 * delete several. The store and index are the caller's, held by reference, so each delete and
 * relabel changes them at once through SavedRangeStore. A restore only sets m_chosen and accepts,
 * leaving the loading to the caller. List rows and index entries share their positions; Fill sets
 * this up, and the handlers check rows against the index size.
 */
#include "search/ui/saved_ranges_dialog.h"

#include "app/core/command_numbers.h"
#include "app/core/message_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/share.h"
#include "controls/ui/add_to_tre.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

constexpr int kCmdRestore = 1947, kCmdClose = 2;
constexpr int kCaptionSavedRanges = 42;
constexpr int kAnswerYes = 6;

}  // namespace

CSaveRang::CSaveRang(CShare& share, vlm::search::SavedRangeStore& store, vlm::search::SavedRangeIndex& index,
                     QWidget* parent)
    : CDialogNw(kTemplateId, parent, false), m_share(share), m_store(store), m_index(index) {
    setObjectName("CSaveRang");
    m_nCaptionNumber = kCaptionSavedRanges;
    auto* layout = new QVBoxLayout(this);
    m_pList = new CListCtrlEx;
    m_pList->setProperty("controlId", 1844);
    m_pList->m_nOpenCommand = kCmdRestore;
    m_pList->m_bConfirmDelete = 0;
    // Open (restore), find, print, delete and relabel.
    for (int k : {0, 3, 7, 14, 15}) m_pList->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    auto* pane = vlm::controls::ListPane::holding(this, m_pList, this, this);
    pane->setMinimumSize(360, 220);
    layout->addWidget(pane, 1);
    auto* buttons = new QHBoxLayout;
    m_pRestore = new CImageButtonWithStyle(this, kCmdRestore);
    m_pClose = new CImageButtonWithStyle(this, kCmdClose);
    m_pHelp = new CImageButtonWithStyle(this, vlm::command::kHelpButton);
    for (auto* b : {m_pRestore, m_pClose, m_pHelp}) {
        b->setMinimumSize(96, 28);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(m_pRestore, &QPushButton::clicked, this, &CSaveRang::OnLoad);
    // Enter on a row restores it, as a double click does.
    m_pRestore->setDefault(true);
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pHelp, &QPushButton::clicked, this, &CSaveRang::OnHelp);
    // The label prompt uses the dialog's own caption; an empty function makes OnEditLabel do
    // nothing.
    m_askLabel = [this](const std::string& text) {
        return CAddToTre::Ask(this, kCaptionSavedRanges, vlm::ui_string::kNamePrompt, text);
    };
    resize(420, 360);
}

void CSaveRang::OnInitDialog() {
    CDialogNw::OnInitDialog();
    m_pRestore->SetText(m_share.UiString(vlm::ui_string::kRestore));
    m_pClose->SetText(m_share.UiString(vlm::ui_string::kClose));
    m_pClose->setImageIndex(1);
    m_pHelp->SetText(m_share.UiString(vlm::ui_string::kHelp));
    m_pHelp->setImageIndex(2);
    m_pList->m_nColumnCount = 1;
    m_pList->m_nFirstColumn = 0;
    if (!m_pList->InitColumns()) return;
    layout()->activate();
    auto* pane = static_cast<vlm::controls::ListPane*>(m_pList->parentWidget());
    Acol& col = m_pList->Column(0);
    col.width = std::max(pane->width() - 4, 100);
    col.kind = vlm::controls::kColText;
    col.caption = m_share.UiString(vlm::ui_string::kBackups);
    pane->setupHeader(1016);
    // Fill runs only after the column is set up, and not at all when InitColumns fails.
    Fill();
    BuildMnemonics();
}

void CSaveRang::Fill() {
    m_pList->DeleteAllItems();
    for (const auto& e : m_index.entries) m_pList->InsertItem(-1, e.name);
    // The first row is selected and focused so Restore, the default button, acts on it at once;
    // with no entries Restore is disabled.
    if (m_pList->GetItemCount() > 0) {
        m_pList->Rows().SelectOnly(0);
        m_pList->Rows().SetFocus(0);
    }
    m_pRestore->setEnabled(!m_index.entries.empty());
    m_pList->viewport()->update();
}

void CSaveRang::OnLoad() {
    vlm::controls::ListRows& rows = m_pList->Rows();
    // The focused row is used when it is selected, else the first selected one; no selection, or a
    // row past the index's end, does nothing.
    int r = rows.FocusedSelectedRow();
    if (r < 0) r = rows.FirstSelected();
    if (r < 0 || r >= static_cast<int>(m_index.entries.size())) return;
    // Restoring replaces the sheet's current range, so it happens only when the user answers yes.
    if (m_share.MessBox(vlm::message::kRangeReplacedBySaved) != kAnswerYes) return;
    m_chosen = static_cast<std::size_t>(r);
    accept();
}

void CSaveRang::OnDeleteChosen() {
    const auto chosen = m_pList->Rows().SelectedRows();
    // The list's own question before rows go: each takes its archive with it.
    if (chosen.empty() || m_share.MessBox(vlm::message::kDeleteSelectedRows) != kAnswerYes) return;
    // Entries are removed in reverse of SelectedRows' order, so with ascending rows the lower
    // indices still point at the same entries. The first failure stops the rest, and Fill then
    // lists what the index still holds.
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
        if (m_store.Remove(m_index, static_cast<std::size_t>(*it)) != vlm::search::SavedRangeStore::Status::Ok) break;
    Fill();
}

void CSaveRang::OnEditLabel() {
    vlm::controls::ListRows& rows = m_pList->Rows();
    int r = rows.FocusedSelectedRow();
    if (r < 0) r = rows.FirstSelected();
    if (r < 0 || r >= static_cast<int>(m_index.entries.size()) || !m_askLabel) return;
    const auto text = m_askLabel(m_index.entries[static_cast<std::size_t>(r)].name);
    // A cancelled or empty label leaves the entry as it is.
    if (!text || text->empty()) return;
    // The list row changes only after the store accepted the new label, so the list and the index
    // stay alike.
    if (m_store.Relabel(m_index, static_cast<std::size_t>(r), *text) != vlm::search::SavedRangeStore::Status::Ok) return;
    m_pList->SetItemText(r, 0, *text);
    m_pList->viewport()->update();
}

void CSaveRang::OnListCommand(QWidget*, int commandId) {
    // The list's open command, set to kCmdRestore in the constructor, restores as the button does.
    if (commandId == kCmdRestore) OnLoad();
}

bool CSaveRang::TakeListCommand(QWidget* control, int commandId) {
    // Commands from any other control, and any other command, go back to the caller with false.
    if (control != m_pList) return false;
    if (commandId == vlm::controls::kCmdDelete) OnDeleteChosen();
    else if (commandId == vlm::controls::kCmdEditCell) OnEditLabel();
    else return false;
    return true;
}

bool CSaveRang::eventFilter(QObject* watched, QEvent* event) {
    // The window's filter sees every event from its construction on, before the list exists.
    if (m_pList && (watched == m_pList || watched == m_pList->viewport()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Delete and F2 are consumed here and not passed on to the list.
        if (key == Qt::Key_Delete) {
            OnDeleteChosen();
            return true;
        }
        if (key == Qt::Key_F2) {
            OnEditLabel();
            return true;
        }
    }
    return CDialogNw::eventFilter(watched, event);
}
