/*
 * Implements the book tree page. It builds a tree of groups, books and volumes from the library
 * table and the saved group choice, and keeps m_nodeBooks to map each node to its book number. The
 * first fill can wait until the page is shown (m_nPendingFill). SaveState writes the expansion
 * state either from the live tree or, while a fill is still pending, from a tree built separately,
 * so the file matches what a fill would have produced. Tree commands go through OnListCommand to
 * OnOK (hide the sheet, open the book window, announce it) or to OnIdentity. The group button runs
 * the group dialog and refills both pages.
 */
#include "navigation/ui/book_tree_page.h"

#include "app/core/book_opening.h"
#include "app/core/library_data.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/status_line.h"
#include "app/core/tree_file.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/core/list_rows.h"
#include "controls/core/tree_data.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/tree_box.h"
#include "frame/core/book_sheet_settings.h"
#include "navigation/core/book_groups_view.h"
#include "navigation/core/book_list_fill.h"
#include "navigation/core/book_tree_nodes.h"
#include "navigation/ui/group_choice_bar.h"
#include "platform/bounded_read.h"
#include "platform/long_operation.h"

#include <QEvent>
#include <QVBoxLayout>

#include <filesystem>

using namespace vlm::nav;
using vlm::controls::kTreeNode;

CBookTree::CBookTree(const vlm::nav::NavigationOwners& owners, vlm::nav::BookPageActions actions)
    : CProppnew(kTemplateId, 0), m_actions(std::move(actions)), m_share(owners.share), m_library(owners.library),
      m_settings(owners.settings), m_status(owners.status), m_opening(owners.opening) {
    m_nCaptionNumber = 131;
    auto* layout = new QVBoxLayout(this);
    m_pTree = new CTreeBox;
    m_pPane = vlm::controls::ListPane::holding(this, m_pTree, this, nullptr);
    // Every row change reaches OnItemChanged, which itself ignores a change that leaves the
    // focused row the same.
    connect(m_pTree, &CListCtrlEx::rowChanged, this, [this] { OnItemChanged(); });
    m_pPane->m_bKeepSelectionVisible = true;
    layout->addWidget(m_pPane, 1);
    const GroupChoiceBar bar = AddGroupChoiceBar(this, layout, kCmdGroupSelect);
    m_pGroupLabel = bar.label;
    m_pGroupButton = bar.button;
    connect(m_pGroupButton, &QPushButton::clicked, this, &CBookTree::OnGroupSelect);
}

void CBookTree::OnInitDialog() {
    CProppnew::OnInitDialog();
    m_pGroupButton->SetText(m_share.UiString(vlm::ui_string::kShownGroups));
    // The tree's open command is kCmdOwnerOpen and its second command is kCmdIdentity, and
    // OnListCommand maps these two to OnOK and OnIdentity.
    m_pTree->m_nOpenCommand = vlm::controls::kCmdOwnerOpen;
    m_pTree->m_nSecondParentCommand = kCmdIdentity;
    // The layout is activated first so the pane has its real width. The column width is then that
    // width (at least 200) minus 4.
    if (auto* l = layout()) l->activate();
    const int width = std::max(m_pPane->width(), 200);
    m_pTree->SetupTreeColumns(m_share.UiString(vlm::ui_string::kBooks), width - 4);
    m_pPane->setupHeader(1017);
    for (int k = 1; k <= 8; ++k) m_pTree->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    m_pTree->m_aMenuFlags[17] = 1;
    BuildMnemonics();
}

// Fills at once, with progress, whether or not the page is visible.
void CBookTree::FillBookList(bool restore) { Fill(restore, true); }

namespace {

// A state file the fill would refuse: its message belongs to the start.
// One larger than any state is refused unread.
bool stateFileDamaged(const std::string& path) {
    // An empty path means there is no state file, which is not damage.
    if (path.empty()) return false;
    std::string bytes;
    switch (vlm::readFileBounded(path, vlm::kLargestTreeState, bytes)) {
    case vlm::BoundedRead::Missing: return false;
    case vlm::BoundedRead::Read: {
        vlm::TreeState state;
        // ReadTreeState returns a value (the refusal) when it rejects the file, so has_value means
        // damaged.
        return vlm::ReadTreeState(bytes, state, path).has_value();
    }
    case vlm::BoundedRead::TooLarge:
    case vlm::BoundedRead::Failed: return true;
    }
    // Reached only for an enumerator that is not listed above; such a result counts as damaged.
    return true;
}

}  // namespace

void CBookTree::FillBookListWhenShown(bool restore) {
    // A damaged state file is filled at once even when the page is hidden, so its message appears
    // during the start and not on a later first showing.
    if (isVisible() || (restore && stateFileDamaged(vlm::frame::BookTreeStatePath(m_share)))) {
        Fill(restore, true);
        return;
    }
    // 2 means the pending fill restores from the state file and 1 means it does not. A later call
    // overwrites an earlier one.
    m_nPendingFill = restore ? 2 : 1;
}

void CBookTree::FillIfPending() {
    if (m_nPendingFill == 0) return;
    // No progress (nor its message pump) inside the page's show.
    Fill(m_nPendingFill == 2, false);
}

void CBookTree::showEvent(QShowEvent* event) {
    // The pending fill runs before the base showEvent, so the tree already has its rows when the
    // page appears.
    FillIfPending();
    CProppnew::showEvent(event);
}

void CBookTree::Fill(bool restore, bool progress) {
    // Clears the pending fill first, so a later showEvent or SaveState does not build the tree
    // again.
    m_nPendingFill = 0;
    ensureInitialised();
    m_pTree->hide();
    // -2 differs from every row number and from a missing focus, so OnItemChanged at the end of
    // the fill always updates the group label.
    m_nLastFocused = -2;
    int shown = 0;
    // Progress (and the message pump with it) only while the status bar shows:
    // not while the frame is still being created.
    const bool statusVisible = progress && m_status.m_statusPane1 && window()->isVisible();
    const int books = static_cast<int>(m_library.g_aBookTable.size());
    BookTreeNodes built = BuildBookTreeNodes(
        m_library.g_aBookTable, m_library.g_aGroupNames, vlm::frame::BookGroupChoice(m_settings).bytes,
        vlm::frame::EachVolume(m_settings), m_share.UiString(vlm::ui_string::kLibrary), [&](int i) {
            const int p = FillPercent(i, books);
            // Progress is written and messages are pumped only when the percentage rises, so each
            // percentage is shown at most once.
            if (p > shown && statusVisible) {
                shown = p;
                showFillProgress(m_share, m_status, p);
                vlm::longop::peekAppMessage();
            }
        });
    // m_nodeBooks is indexed by node number; each entry holds that node's book number, and
    // BookOfRow treats anything not above 0 as no book.
    m_nodeBooks = std::move(built.books);
    m_pTree->Tree().SetNodes(std::move(built.nodes));
    m_pTree->ShowRoot();
    const std::string state = vlm::frame::BookTreeStatePath(m_share);
    std::error_code ec;
    // The state is restored only when asked for and only when the file exists; an exists error
    // counts as no file. Otherwise only row 0 (the root) is expanded.
    if (restore && !state.empty() && std::filesystem::exists(state, ec)) m_pTree->LoadState(state);
    else m_pTree->ExpandRow(0);
    m_pTree->show();
    m_pTree->viewport()->update();
    // Shows the group label for whatever row is focused after the new nodes and the restored
    // state.
    OnItemChanged();
    if (statusVisible) showFillProgress(m_share, m_status, -1);
}

int CBookTree::BookOfRow(int row) const {
    const int node = m_pTree->Tree().NodeOf(row);
    // A node with no entry in m_nodeBooks gives 0, the same as a non-book row.
    return node >= 0 && node < static_cast<int>(m_nodeBooks.size()) ? m_nodeBooks[static_cast<std::size_t>(node)] : 0;
}

int CBookTree::GetFocusedBook() const {
    const vlm::controls::ListRows& rows = m_pTree->Rows();
    int row = rows.FocusedSelectedRow();
    if (row < 0) row = rows.FirstSelected();
    // -1 means no row is selected; 0 from BookOfRow means a root, group or title row.
    if (row < 0) return -1;
    return BookOfRow(row);
}

void CBookTree::OnItemChanged() {
    const int focused = m_pTree->Rows().FocusedRow();
    if (focused == m_nLastFocused) return;
    m_nLastFocused = focused;
    // With no focused row the label keeps its old text, but the row is still recorded so a later
    // focus updates it.
    if (focused < 0) return;
    const int b = GetFocusedBook();
    int group = 0;
    // For a book, the group comes from its table row. For any other row, the node's key is read as
    // a group number.
    if (b > 0 && b <= static_cast<int>(m_library.g_aBookTable.size())) {
        group = GroupOfBook(m_library.g_aBookTable[static_cast<std::size_t>(b - 1)]);
    } else {
        const int node = m_pTree->Tree().NodeOf(focused);
        if (node >= 0 && node < m_pTree->Tree().NodeCount())
            group = BookOrGroupNumber(m_pTree->Tree().nodes()[static_cast<std::size_t>(node)].key);
    }
    m_pGroupLabel->hide();
    m_pGroupLabel->SetText(GroupName(m_library.g_aGroupNames, group));
    m_pGroupLabel->show();
}

void CBookTree::OnListCommand(QWidget*, int commandId) {
    if (commandId == kCmdIdentity) OnIdentity();
    else if (commandId == vlm::controls::kCmdOwnerOpen) OnOK();
}

void CBookTree::OnOK() {
    const int b = GetFocusedBook();
    // Both 0 (not a book) and -1 (no selection) open nothing and leave the sheet shown.
    if (b <= 0) return;
    // The sheet is hidden before the book window opens.
    if (m_actions.hideSheet) m_actions.hideSheet();
    openBookWindow(m_opening, b);
    announceActiveBook();
}

void CBookTree::OnIdentity() {
    const int b = GetFocusedBook();
    if (b > 0 && m_actions.showIdentity) m_actions.showIdentity({b});
}

void CBookTree::OnGroupSelect() {
    // With no action set, or when the dialog is cancelled, neither page is refilled.
    if (!m_actions.chooseGroups || !m_actions.chooseGroups()) return;
    // The tree refills without the state file, so its old expansion is dropped; then the books
    // list refills through its callback.
    FillBookList(false);
    if (m_refillList) m_refillList();
}

void CBookTree::SaveState() {
    const std::string path = vlm::frame::BookTreeStatePath(m_share);
    // While a fill is pending the widget tree is still empty, so the state would be written from
    // nothing.
    if (m_nPendingFill != 0) {
        SaveStateOfPendingFill(path);
        return;
    }
    // Nothing is written for an empty path or an empty tree, so an existing file is not replaced
    // by an empty state.
    if (!path.empty() && m_pTree->Tree().NodeCount() > 0) m_pTree->SaveState(path);
}

void CBookTree::SaveStateOfPendingFill(const std::string& path) {
    // The page never came into sight: write what its fill would have shown, so
    // the file is the same as after a fill. The widgets may already be going
    // away (the sheet closes with the frame), so the tree is built apart.
    vlm::controls::ListRows rows(vlm::controls::kTreeColumnCount);
    vlm::controls::TreeData data(rows, vlm::controls::markDamagedUserFile);
    data.SetNodes(BuildBookTreeNodes(m_library.g_aBookTable, m_library.g_aGroupNames,
                                     vlm::frame::BookGroupChoice(m_settings).bytes,
                                     vlm::frame::EachVolume(m_settings), m_share.UiString(vlm::ui_string::kLibrary))
                      .nodes);
    data.ShowRoot();
    std::error_code ec;
    // Uses the same restore rule as Fill: load the file only for a restoring fill and only when
    // the file exists; otherwise expand the root.
    if (m_nPendingFill == 2 && !path.empty() && std::filesystem::exists(path, ec)) data.LoadState(path);
    else data.ExpandRow(0);
    m_nPendingFill = 0;
    // The file is written only when there is a path and at least one node.
    if (!path.empty() && data.NodeCount() > 0) data.SaveState(path);
}
