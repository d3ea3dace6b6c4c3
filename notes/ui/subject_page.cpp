/*
 * Runs the subject page: a tree of subjects and cards in a list pane, Export, Print and Backup
 * buttons, and a hidden work list that export and print fill from the selection. The constructor
 * wires the buttons and the replaceable callbacks for dialogs and export. OnInitDialog then sets
 * texts, columns and menu flags and loads the subject files. The node bytes kept at load or backup
 * let TreeChangedSinceBackup tell a real change from a new focus or selection. OnListCommand
 * routes the tree's open, import and export commands, and plain Enter in the tree goes through
 * OnEnter.
 */
#include "notes/ui/subject_page.h"

#include "app/core/book_opening.h"
#include "app/core/library_data.h"
#include "app/core/message_numbers.h"
#include "app/core/path_in_text.h"
#include "app/core/replace_question.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/user_files.h"
#include "notes/ui/subject_backup_command.h"

#include "controls/core/control_services.h"
#include "controls/ui/add_to_tre.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/legible_arabic_font.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/page_export.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/exchange_file.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/tree_box.h"
#include "notes/core/card_key.h"
#include "notes/core/exchange_archive_path.h"
#include "notes/core/subject_exchange.h"
#include "notes/core/subject_files.h"
#include "notes/core/subject_loading.h"
#include "platform/checked_format.h"
#include "platform/file_system.h"

#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

using vlm::controls::kTreeSign;

namespace {

// The tree's open command, which OnListCommand turns into OnOK.
constexpr int kOpenCommand = 1;
// Caption numbers of the card-title and backup-label questions.
constexpr int kCaptionCardTitle = 5, kCaptionBackupLabel = 20;
// Free bytes the chosen folder must have before the subject archive is exported.
constexpr std::uint64_t kExportRoom = 10485760;

}  // namespace

CSubject::CSubject(const vlm::notes::SubjectPageServices& services)
    : CProppnew(kTemplateId, 0),
      m_share(services.share),
      m_library(services.library),
      m_opening(services.opening),
      m_fileServices(services.files) {
    // By default export and print both run the page export over the given list, and the int they
    // return becomes m_nExportResult.
    m_exportCards = [this](CListCtrlEx& list, bool print) {
        const vlm::controls::PageExportRun run{this, &list, {}};
        return print ? RunPagePrint(run) : RunPageExport(run);
    };
    m_nCaptionNumber = 131;
    auto* layout = new QVBoxLayout(this);
    m_pTree = new CTreeBox;
    m_pTree->setObjectName("SubjectTree");
    m_pTree->m_nOpenCommand = kOpenCommand;
    m_pTreePane = vlm::controls::ListPane::holding(this, m_pTree, this, this);
    // Only a change of the focused row passes, compared with the row OnTreeItemChanged stored
    // last.
    connect(m_pTree, &CListCtrlEx::rowChanged, this, [this] {
        if (m_pTree->Rows().FocusedRow() != m_nLastFocused) OnTreeItemChanged();
    });
    layout->addWidget(m_pTreePane, 1);
    auto* buttons = new QHBoxLayout;
    m_pBackup = new CImageButtonWithStyle(this, IdBackup);
    m_pExport = new CImageButtonWithStyle(this, IdExport);
    m_pPrint = new CImageButtonWithStyle(this, IdPrint);
    // Export and Print sit at the left and Backup at the right, with the stretch between them.
    for (auto* b : {m_pBackup, m_pExport, m_pPrint}) b->setMinimumSize(90, 26);
    buttons->addWidget(m_pExport);
    buttons->addWidget(m_pPrint);
    buttons->addStretch(1);
    buttons->addWidget(m_pBackup);
    layout->addLayout(buttons);
    // Only the card export fills it; it is never shown.
    m_pWorkList = new CListCtrlEx(this);
    m_pWorkList->hide();
    connect(m_pBackup, &QPushButton::clicked, this, &CSubject::OnBackup);
    connect(m_pExport, &QPushButton::clicked, this, &CSubject::OnExportCards);
    connect(m_pPrint, &QPushButton::clicked, this, &CSubject::OnPrintCards);

    m_pCards = std::make_unique<vlm::notes::SubjectCards>(m_pTree->Tree(), vlm::controls::internalError);
    m_pCards->m_pAskTitleOption = &services.settings.askCardTitle;
    // Asks for a card title prefilled with the last one and returns nothing on Cancel, so no card
    // title is taken.
    m_pCards->m_askTitle = [this](const std::string& lastTitle) -> std::optional<std::string> {
        CAddToTre dialog(this);
        dialog.m_nCaptionNumber = kCaptionCardTitle;
        dialog.m_nPrompt = vlm::ui_string::kCardTitlePrompt;
        dialog.m_strText = lastTitle;
        // The previous g_bFillingList is saved and restored around the modal dialog, so a caller
        // that had it set keeps its value.
        const int saved = vlm::controls::g_bFillingList;
        vlm::controls::g_bFillingList = 1;
        const bool ok = dialog.exec() == QDialog::Accepted;
        vlm::controls::g_bFillingList = saved;
        if (!ok) return std::nullopt;
        std::string title;
        dialog.m_pInput->GetText(title);
        return title;
    };
    m_askBackupLabel = [this](const std::string& text) {
        return CAddToTre::Ask(this, kCaptionBackupLabel, vlm::ui_string::kBackupName, text);
    };
    // The import and export file dialogs differ only in the second argument, false for import and
    // true for export, and both offer "F5006.ZIP".
    m_chooseImportFile = [](QWidget* parent) {
        return vlm::controls::ChooseExchangeFile(parent, false, "F5006.ZIP", vlm::ui_string::kSubjectFiles);
    };
    m_chooseExportFile = [](QWidget* parent) {
        return vlm::controls::ChooseExchangeFile(parent, true, "F5006.ZIP", vlm::ui_string::kSubjectFiles);
    };
}

CSubject::~CSubject() = default;

void CSubject::OnInitDialog() {
    CProppnew::OnInitDialog();
    setProperty("helpId", kTemplateId);
    m_pBackup->SetText(m_share.UiString(vlm::ui_string::kBackup));
    m_pExport->SetText(m_share.UiString(vlm::ui_string::kExport));
    m_pPrint->SetText(m_share.UiString(vlm::ui_string::kPrint));
    // The layout is activated first so that the pane width read below is the laid-out width.
    if (auto* l = layout()) l->activate();
    // The column width is the pane width, at least 120, less 4: a 300-pixel pane gives 296 and an
    // 80-pixel pane gives 116.
    m_pTree->SetupTreeColumns(m_share.UiString(vlm::ui_string::kSubjectsAndCards),
                              std::max(m_pTreePane->width(), 120) - 4);
    // A card's title ends in its page label.
    vlm::controls::markPageLabelColumns(m_pTree, {vlm::controls::kTreeText});
    m_pTreePane->setupHeader(1016);
    // Menu flags 1 to 16, 18 and 19 are set, while 0 and 17 keep their values.
    for (int k = 1; k <= 16; ++k) m_pTree->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    m_pTree->m_aMenuFlags[18] = m_pTree->m_aMenuFlags[19] = 1;
    m_pTree->Tree().m_bRenameFoldersOnly = true;
    m_pCards->m_strTitleFormat = m_share.UiString(vlm::ui_string::kCardTitleFormat);
    // After a card is added or taken back, the column is refitted, the tree repainted and the
    // status refreshed.
    const auto showTreeAgain = [this] {
        m_pTree->FitColumns(1);
        m_pTree->viewport()->update();
        OnTreeItemChanged();
    };
    m_pCards->m_onCardAdded = [showTreeAgain](int) { showTreeAgain(); };
    m_pCards->m_onCardTakenBack = showTreeAgain;
    LoadSubjects();
    // The work list gets four text columns, number, key, text and path, but only when InitColumns
    // succeeds.
    m_pWorkList->m_nColumnCount = 4;
    m_pWorkList->m_nFirstColumn = 0;
    if (m_pWorkList->InitColumns())
        for (int c = 0; c < 4; ++c) {
            Acol& col = m_pWorkList->Column(c);
            col.width = 5;
            col.kind = vlm::controls::kColText;
        }
    BuildMnemonics();
}

void CSubject::LoadSubjects() {
    // A reload (a restored backup) replaces the tree the page shows.
    m_pTree->Tree().Clear();
    vlm::notes::LoadSubjects(m_pTree->Tree(), m_share.FilePath(vlm::notes::kSubjectTreeEntry),
                             m_share.FilePath(vlm::notes::kSubjectStateEntry),
                             m_share.UiString(vlm::ui_string::kSubjects));
    m_pTree->FitColumns(1);
    m_pTree->viewport()->update();
    // The loaded bytes become the backup baseline, so a fresh load counts as unchanged.
    m_strBackedUpTree = m_pTree->Tree().TreeBytes();
    OnTreeItemChanged();
}

// This compares whole node bytes, so a tree changed and then changed back counts as unchanged.
bool CSubject::TreeChangedSinceBackup() const { return m_pTree->Tree().TreeBytes() != m_strBackedUpTree; }

void CSubject::TreeBackedUp() { m_strBackedUpTree = m_pTree->Tree().TreeBytes(); }

// Stores the focused row first, even when no subject is shown, so the rowChanged filter compares
// against it. The status is the status prefix followed by the current subject's text, and an
// out-of-range subject or no m_showSubject leaves it as it was.
void CSubject::OnTreeItemChanged() {
    const int focused = m_pTree->Rows().FocusedRow();
    m_nLastFocused = focused;
    const int subject = m_pCards->CurrentSubject();
    const auto& nodes = m_pTree->Tree().nodes();
    if (subject < 0 || subject >= static_cast<int>(nodes.size())) return;
    if (m_showSubject)
        m_showSubject(m_share.UiString(vlm::ui_string::kSubjectStatus) + nodes[static_cast<std::size_t>(subject)].text);
}

// Opens the focused node's book place from its parsed card key.
void CSubject::OnOK() {
    const int row = m_pTree->Rows().FocusedRow();
    const int node = m_pTree->Tree().NodeOf(row);
    const auto& nodes = m_pTree->Tree().nodes();
    if (node < 0 || node >= static_cast<int>(nodes.size())) return;
    const _Memhold& n = nodes[static_cast<std::size_t>(node)];
    // A node of kind 1 opens nothing, and any other node needs a key that parses.
    if (n.kind == 1) return;
    const auto key = vlm::notes::parseCardKey(n.key);
    if (!key) return;
    // A book number above the library's count is refused with a message, while an equal one, book
    // 300 of 300, opens.
    if (key->book > m_library.g_nAllBooks) {
        m_share.MessBox(vlm::message::kPageBeyondBook);
        return;
    }
    m_opening.OpenBookAt(key->book, key->positionValue, key->start, key->part, 1);
}

bool CSubject::SaveSubjects() {
    // The tree is written through the application's safe-write helper, and the bool reports
    // whether that succeeded.
    return vlm::notes::saveSubjectFiles(vlm::notes::applicationSafeWrite(m_fileServices.files), m_pTree->Tree());
}

void CSubject::OnImport() {
    const int saved = vlm::controls::g_bFillingList;
    vlm::controls::g_bFillingList = 1;
    const auto chosen = m_chooseImportFile ? m_chooseImportFile(this) : std::nullopt;
    vlm::controls::g_bFillingList = saved;
    if (!chosen) return;
    const std::string shown = vlm::PathInText(m_share, *chosen);
    // The import merges into a copy of the nodes, and the tree takes that copy only on Merged, so
    // every other outcome leaves the tree as it was.
    std::vector<_Memhold> nodes = m_pTree->Tree().nodes();
    // An empty tree or a refused load stops the import after the file is chosen, with no message.
    if (nodes.empty() || m_pTree->Tree().LoadRefused()) return;
    const auto result = vlm::notes::ImportSubjectArchive(*chosen, nodes, m_library.g_nLibraryBooks);
    // NotOpened and Damaged trace the detail and show the chosen path, EmptyEntry shows its own
    // message, and NoEntry is silent.
    switch (result.status) {
    case vlm::notes::SubjectImport::NotOpened:
        m_share.TraceLog("subject import: " + result.detail);
        m_share.MessBox(vlm::message::kGivenText,
                        vlm::formatChecked(m_share.UiString(vlm::ui_string::kArchiveNotOpened), {shown}));
        return;
    case vlm::notes::SubjectImport::Damaged:
        m_share.TraceLog("subject import refused: " + result.detail);
        m_share.MessBox(vlm::message::kGivenText,
                        vlm::formatChecked(m_share.UiString(vlm::ui_string::kArchiveNotRead), {shown}));
        return;
    case vlm::notes::SubjectImport::EmptyEntry: m_share.MessBox(vlm::message::kArchiveSubjectFileEmpty); return;
    case vlm::notes::SubjectImport::NoEntry: return;
    case vlm::notes::SubjectImport::Merged: break;
    }
    // The open rows and the focus are noted before the new nodes replace the rows.
    vlm::controls::ListRows& rows = m_pTree->Rows();
    // Rows whose sign column shows "-" are the open ones and are noted by row number.
    std::vector<int> expanded;
    for (int r = 0; r < rows.Count(); ++r)
        if (rows.Text(r, kTreeSign) == "-") expanded.push_back(r);
    const int focused = rows.FocusedRow();
    m_pTree->Tree().SetNodes(std::move(nodes));
    RebuildRowsAfterImport(expanded, focused);
}

// Shows the root and reopens the noted rows by their former numbers. It focuses row 0 and scrolls
// to it, then moves selection and focus back to the former focused row when that row number is
// still valid.
void CSubject::RebuildRowsAfterImport(const std::vector<int>& expanded, int focused) {
    vlm::controls::TreeData& tree = m_pTree->Tree();
    vlm::controls::ListRows& rows = m_pTree->Rows();
    tree.ShowRoot();
    for (const int r : expanded) tree.ExpandRow(r);
    rows.SelectOnly(0);
    rows.SetFocus(0);
    m_pTree->EnsureVisible(0);
    m_pTree->FitColumns(1);
    vlm::controls::remarkCards(true);
    if (focused >= 0 && rows.Valid(focused)) {
        rows.SelectOnly(focused);
        rows.SetFocus(focused);
        m_pTree->EnsureVisible(focused);
    }
    m_pTree->viewport()->update();
    OnTreeItemChanged();
}

void CSubject::OnExportTree() {
    // A tree whose load was refused is never exported.
    if (m_pTree->Tree().LoadRefused()) return;
    // The subject files are saved before the dialog, and the result is not checked here.
    SaveSubjects();
    const int saved = vlm::controls::g_bFillingList;
    vlm::controls::g_bFillingList = 1;
    const auto chosen = m_chooseExportFile ? m_chooseExportFile(this) : std::nullopt;
    vlm::controls::g_bFillingList = saved;
    if (!chosen) return;
    // When the folder lacks room the export stops here.
    if (!m_fileServices.files.CheckFreeSpace(kExportRoom, vlm::folderOf(*chosen))) return;
    const std::string path = vlm::notes::ExchangeArchivePath(*chosen);
    // The file dialog asked about the name it was given, not about the one with ".zip".
    if (path != *chosen && !vlm::askReplaceFile(m_share, path)) return;
    std::string detail;
    // Only the node bytes are exported, and a failure traces the detail and shows the target path
    // as coded text.
    if (vlm::notes::ExportSubjectArchive(path, m_pTree->Tree().TreeBytes(), &detail) != vlm::notes::SubjectExport::Written) {
        m_share.TraceLog("subject export: " + detail);
        m_share.MessBox(vlm::message::kFileNotCreated, m_share.UnicodeToCode(QString::fromStdString(path)));
    }
}

void CSubject::OnBackup() {
    // A backup command set by the owner takes precedence, and the result of the page's own backup
    // is not used.
    if (m_runBackup) m_runBackup(*this);
    else vlm::notes::MakeSubjectBackup(m_fileServices, *this, m_askBackupLabel);
}

// Fills the work list from the selected rows. The variable last is the highest node already taken,
// so a node at or below it, including -1 at first, is skipped. A subject adds every card node
// after it that lies at a deeper level and stops at the first node at its level or above.
bool CSubject::CollectExportRows(bool& subjectChosen) {
    subjectChosen = false;
    const auto& nodes = m_pTree->Tree().nodes();
    const std::vector<int> selected = m_pTree->Rows().SelectedRows();
    if (selected.empty()) return false;
    m_pWorkList->DeleteAllItems();
    int last = -1;
    std::vector<int> cards;
    for (const int r : selected) {
        const int node = m_pTree->Tree().NodeOf(r);
        if (node <= last || node >= static_cast<int>(nodes.size())) continue;
        const _Memhold& n = nodes[static_cast<std::size_t>(node)];
        // Kind 0 is a card. Example: subject node 2 at level 1, then card 3 at level 2, subject 4
        // at level 2, card 5 at level 3 and node 6 at level 1 give cards 3 and 5 with last = 5, so
        // a selected node 5 is then skipped.
        if (n.kind == 0) {
            cards.push_back(node);
            last = node;
            continue;
        }
        subjectChosen = true;
        int k = node + 1;
        for (; k < static_cast<int>(nodes.size()) && nodes[static_cast<std::size_t>(k)].level > n.level; ++k)
            if (nodes[static_cast<std::size_t>(k)].kind == 0) cards.push_back(k);
        last = k - 1;
    }
    // Work rows are numbered from 1 and hold the card's key, text and its path through the tree.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const _Memhold& card = nodes[static_cast<std::size_t>(cards[i])];
        const int row = m_pWorkList->InsertItem(-1, std::to_string(i + 1));
        m_pWorkList->SetItemText(row, kWorkKey, card.key);
        m_pWorkList->SetItemText(row, kWorkText, card.text);
        m_pWorkList->SetItemText(row, kWorkPath, vlm::notes::CardPath(nodes, cards[i]));
    }
    // Every work row is selected so that all gathered cards count as chosen.
    for (int r = 0; r < m_pWorkList->GetItemCount(); ++r) m_pWorkList->Rows().SetSelected(r, true);
    return true;
}

void CSubject::OnExportCards() {
    bool subjectChosen = false;
    if (!m_exportCards || !CollectExportRows(subjectChosen)) return;
    // When a subject was among the selection a notice comes first, then the export runs.
    if (subjectChosen) m_share.MessBox(vlm::message::kChosenSubjectsExported);
    m_nExportResult = m_exportCards(*m_pWorkList, false);
}

void CSubject::OnPrintCards() {
    bool subjectChosen = false;
    if (!m_exportCards || !CollectExportRows(subjectChosen)) return;
    if (subjectChosen) m_share.MessBox(vlm::message::kChosenSubjectsExported);
    // m_nExportResult holds 2 while the print runs and then takes the value the run returns.
    m_nExportResult = 2;
    m_nExportResult = m_exportCards(*m_pWorkList, true);
}

void CSubject::OnListCommand(QWidget* control, int commandId) {
    // Commands from any other control are ignored.
    if (control != m_pTree) return;
    switch (commandId) {
    case kOpenCommand: OnOK(); break;
    case vlm::controls::kCmdImportFile: OnImport(); break;
    case vlm::controls::kCmdExportFile: OnExportTree(); break;
    default: break;
    }
}

void CSubject::OnEnter() {
    // Enter is the sheet's OK, which the frame turns into this page's OK.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* sheet = qobject_cast<CAllControlsSheet*>(w)) {
            sheet->OnButtonOk();
            return;
        }
    // Outside a sheet, Enter opens the card's place directly.
    OnOK();
}

bool CSubject::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pTree && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only plain Return or Enter is taken and consumed, while modified Enter and all other
        // keys go to the base filter.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            OnEnter();
            return true;
        }
    }
    return CProppnew::eventFilter(watched, event);
}
