/*
 * Builds the beliefs tree page: a splitter with the tree on one side and a two-column sources list
 * on the other, a hidden export list, and a row with export, print and count controls. A focus
 * change in the tree runs OnTreeItemChanged. That method maps the focused row to a node and the
 * node to a book, then refills the sources from the library data. Opening a source reads its
 * position and opens the book there. CollectScope turns the scope settings and the tree's
 * selection into the node list the cards page reads, and focus changes mark those cards outdated
 * under any scope but all.
 */
#include "navigation/ui/aq_tree_page.h"

#include "app/core/book_opening.h"
#include "app/core/library_data.h"
#include "app/core/library_text.h"
#include "app/core/message_numbers.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/user_files.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/page_export.h"
#include "controls/ui/tree_box.h"
#include "navigation/core/beliefs_cards.h"
#include "navigation/core/tree_scope.h"
#include "navigation/ui/beliefs_tree_loading.h"
#include "navigation/ui/rulings_answers.h"
#include "text/ui/middle_shortening.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

using namespace vlm::nav;

using vlm::controls::kTreeNode;

namespace {

// The command the sources list sends when a row is opened; OnListCommand maps it to ShowItem(0).
constexpr int kOpenSource = 1;

}  // namespace

CAqTree::CAqTree(const NavigationOwners& owners)
    : CProppnew(kTemplateId, 0), m_share(owners.share), m_library(owners.library), m_settings(owners.settings),
      m_opening(owners.opening), m_libraryText(owners.libraryText), m_files(owners.userFiles.files),
      m_data(owners.library) {
    m_nCaptionNumber = 131;
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("AqTreeSplitter");
    splitter->setChildrenCollapsible(false);
    m_pTree = new CTreeBox;
    m_pTreePane = vlm::controls::ListPane::holding(splitter, m_pTree, this, nullptr);
    // Every row change goes through OnTreeItemChanged, which itself drops repeats of the same
    // focused row.
    connect(m_pTree, &CListCtrlEx::rowChanged, this, [this] { OnTreeItemChanged(); });
    m_pSources = new CListCtrlEx;
    m_pSources->m_nOpenCommand = kOpenSource;
    // Sources in one book differ only in their page labels at the end.
    m_pSources->setProperty(vlm::text::kShortenInMiddleProperty, true);
    m_pSourcesPane = vlm::controls::ListPane::holding(splitter, m_pSources, this, nullptr);
    // The sheet's direction puts the tree at the leading side.
    splitter->addWidget(m_pTreePane);
    splitter->addWidget(m_pSourcesPane);
    // The tree's texts are the longer ones.
    splitter->setStretchFactor(splitter->indexOf(m_pTreePane), 3);
    splitter->setStretchFactor(splitter->indexOf(m_pSourcesPane), 2);
    layout->addWidget(splitter, 1);
    m_pExportList = new CListCtrlEx;
    // Never shown: it only holds the rows SourcesExport fills for an export or print run.
    m_pExportPane = vlm::controls::ListPane::holding(this, m_pExportList, nullptr, nullptr);
    m_pExportPane->hide();
    auto* row = new QHBoxLayout;
    m_pCount = new CustomStatic(this, 1764);
    m_pCount->setProperty(vlm::text::kShortenInMiddleProperty, true);  // the number stays in sight
    m_pCount->setMinimumHeight(vlm::controls::textStyleLineHeight(22) + 6);
    m_pExport = new CImageButtonWithStyle(this, kCmdExport);
    m_pPrint = new CImageButtonWithStyle(this, kCmdPrint);
    for (auto* b : {m_pExport, m_pPrint}) b->setMinimumSize(96, 28);
    row->addWidget(m_pExport);
    row->addWidget(m_pPrint);
    row->addWidget(m_pCount, 1);
    layout->addLayout(row);
    connect(m_pExport, &QPushButton::clicked, this, &CAqTree::OnExport);
    connect(m_pPrint, &QPushButton::clicked, this, &CAqTree::OnPrint);
}

void CAqTree::OnInitDialog() {
    CProppnew::OnInitDialog();
    m_pExport->SetText(m_share.UiString(vlm::ui_string::kExport));
    m_pPrint->SetText(m_share.UiString(vlm::ui_string::kPrint));
    m_pCount->SetText({});
    if (auto* l = layout()) l->activate();
    // The layout is activated first so the pane has its real width. The column takes that width
    // less 4, but never less than 116: a pane 300 wide gives 296, and one 90 wide gives 116.
    m_pTree->SetupTreeColumns(m_share.UiString(vlm::ui_string::kBeliefs), std::max(m_pTreePane->width(), 120) - 4);
    m_pTreePane->setupHeader(1017);
    for (int k = 1; k <= 8; ++k) m_pTree->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    m_pSources->m_nColumnCount = 2;
    m_pSources->m_nFirstColumn = 1;
    // Column 0 is a zero-width data column holding each source's card key; only column 1, the
    // text, is seen.
    if (m_pSources->InitColumns()) {
        Acol& key = m_pSources->Column(0);
        key.width = 0;
        key.kind = vlm::controls::kColData5;
        Acol& text = m_pSources->Column(1);
        text.width = std::max(m_pSourcesPane->width(), 120) - 4;
        text.kind = vlm::controls::kColText;
        text.caption = m_share.UiString(vlm::ui_string::kSources);
        m_pSourcesPane->setupHeader(1016);
    }
    for (int k : {2, 3, 4, 5, 6, 7}) m_pSources->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    SetupExportList(*m_pExportPane, *m_pExportList, 1989);
    // InitTree answers the focused row or -1. With -1 there is no current node, and
    // OnTreeItemChanged then only records the -1.
    const int focused = InitTree(*m_pTree);
    m_nCurrentNode = focused >= 0 ? m_pTree->Tree().NodeOf(focused) : -1;
    // m_nLastFocused starts at -2, so this first call never counts as a repeat and fills the
    // sources for the restored focus.
    OnTreeItemChanged();
    BuildMnemonics();
}

int CAqTree::InitTree(CTreeBox& list) {
    // Only this page's own tree uses its state entry with a single default selection. Any other
    // tree list, such as the Range sheet's, gets the range entry and every row selected when no
    // state file exists.
    const bool own = &list == m_pTree;
    return LoadBeliefsTree(m_share, m_libraryText, list, own ? kBeliefsTreeState : kBeliefsRangeTreeState, !own);
}

const std::vector<_Memhold>& CAqTree::Nodes() const { return m_pTree->Tree().nodes(); }

int CAqTree::BookOfNode(int node) const {
    const auto& nodes = Nodes();
    // A node outside the tree's node list stands for no book (0).
    if (node < 0 || node >= static_cast<int>(nodes.size())) return 0;
    return BookOfKey(nodes[static_cast<std::size_t>(node)].key, m_data.bookCount());
}

void CAqTree::OnTreeItemChanged() {
    // While lists are being filled, row changes do not refill the sources.
    if (vlm::controls::listsFilling()) return;
    const int focused = m_pTree->Rows().FocusedRow();
    if (focused == m_nLastFocused) return;
    m_nLastFocused = focused;
    if (focused < 0) return;
    m_nCurrentNode = m_pTree->Tree().NodeOf(focused);
    m_nBook = BookOfNode(m_nCurrentNode);
    m_pSources->hide();
    m_pSources->DeleteAllItems();
    std::vector<BeliefSource> sources;
    // Only a Damaged result reports the file through the library text and empties the list. A node
    // with no book (0) reads nothing and lists no sources.
    if (m_nBook > 0 && ReadBeliefSources(m_data, m_nBook, sources) == SourcesRead::Damaged) {
        m_libraryText.CloseForDamagedFile(m_data.fileOf(m_nBook), m_library.IsPersonalBook(m_nBook));
        sources.clear();
    }
    for (const auto& s : sources) {
        // Each row's hidden key carries the book and the source's start and end; the visible text
        // goes to column 1.
        const int r = m_pSources->InsertItem(-1, SourceCardKey(m_nBook, s.position, s.end));
        m_pSources->SetItemText(r, 1, s.text);
    }
    // The count string plus a space and the size, e.g. three sources give it followed by " 3";
    // zero sources still show " 0".
    m_pCount->SetText(m_share.UiString(vlm::ui_string::kCount) + " " + std::to_string(sources.size()));
    m_pSources->show();
    if (!sources.empty()) m_pSources->FitColumns(0);
    m_pSources->viewport()->update();
    // Under any scope but all, the cards page's list depends on the tree's focus or selection, so
    // it is marked for rebuilding.
    if (m_settings.beliefsScope != kScopeAll) m_bCardsOutdated = true;
}

void CAqTree::ShowItem(int mode) {
    const int focusedRow = m_pTree->Rows().FocusedRow();
    // The book comes from the tree's focused row at call time; no focused row or no book means
    // nothing opens.
    const int book = focusedRow >= 0 ? BookOfNode(m_pTree->Tree().NodeOf(focusedRow)) : 0;
    if (book <= 0) return;
    const _BooksInf* info = m_library.BooksInfOf(book);
    const int n = info ? info->pageCount2 : 0;
    vlm::controls::ListRows& rows = m_pSources->Rows();
    int r = rows.FocusedRow();
    if (r < 0) r = rows.FirstSelected();
    // A source row at or past the book's pageCount2 reports internal error 640 and opens nothing;
    // a missing book record makes that bound 0.
    if (r >= n) {
        m_share.InternalErrorMess(" aqtree ", " (640) ");
        return;
    }
    if (rows.Count() > 0 && r >= 0) {
        // Mode 1 steps down and mode 2 up. At either end it beeps and stays, so the same source
        // opens again: with 4 rows and r = 3, mode 1 beeps and opens row 3.
        if (mode == 1) {
            if (r + 1 < rows.Count()) ++r;
            else QApplication::beep();
        } else if (mode == 2) {
            if (r > 0) --r;
            else QApplication::beep();
        }
        rows.SetFocus(r);
        m_pSources->EnsureVisible(r);
        m_pSources->viewport()->update();
    }
    // r is still -1 when no source row is focused or selected.
    if (r < 0) return;
    std::uint32_t position = 0;
    // The position is read by row index from the library data, not from the row's stored key. A
    // failed read closes the damaged file and opens nothing.
    if (!ReadSourcePosition(m_data, book, r, position)) {
        m_libraryText.CloseForDamagedFile(m_data.fileOf(book), m_library.IsPersonalBook(book));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_opening.OpenBookAt(book, static_cast<int>(position), 0, 0, 1);
    QApplication::restoreOverrideCursor();
}

void CAqTree::CollectScope() {
    const int mode = m_settings.beliefsScope;
    // The current-node scope needs a current node; without one the previous scope nodes are left
    // as they were.
    if (mode == kScopeCurrent && m_nCurrentNode < 0) {
        m_share.InternalErrorMess(" aqtree ", " (323) ");
        return;
    }
    std::vector<int> selected;
    // Selected tree rows are turned into node indices before the scope is collected.
    for (const int r : m_pTree->Rows().SelectedRows()) selected.push_back(m_pTree->Tree().NodeOf(r));
    theAqaedScopeNodes =
        CollectTreeScope(Nodes(), mode, m_settings.beliefsWithChildren != 0, selected, m_nCurrentNode);
}

vlm::controls::PageExportRun CAqTree::SourcesExport() {
    // Only the text of each chosen source, under the focused subject's path.
    const int node = m_pTree->Tree().NodeOf(m_pTree->Rows().FocusedRow());
    vlm::controls::PageExportRun run{this, m_pExportList, [this, node] {
        FillExportRows(*m_pExportList, *m_pSources, SubjectPath(Nodes(), node));
    }};
    run.textOnly = true;
    return run;
}

void CAqTree::OnExport() {
    // Needs at least one selected source and a focused tree row; otherwise nothing runs and
    // m_nExportResult keeps its old value.
    if (m_pSources->Rows().SelectedCount() == 0 || m_pTree->Rows().FocusedRow() < 0) return;
    m_nExportResult = RunPageExport(SourcesExport());
}

void CAqTree::OnPrint() {
    if (m_pSources->Rows().SelectedCount() == 0 || m_pTree->Rows().FocusedRow() < 0) return;
    m_nExportResult = RunPagePrint(SourcesExport());
}

void CAqTree::OnListCommand(QWidget* control, int commandId) {
    // Only the sources list's open command acts: it opens the focused (or first selected) source.
    if (control == m_pSources && commandId == kOpenSource) ShowItem(0);
}

void CAqTree::SaveState() { SaveBeliefsTreeState(m_files, *m_pTree, kBeliefsTreeState); }

