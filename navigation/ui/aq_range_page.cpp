/*
 * Builds the beliefs range page: a subjects tree inside a list pane, which the loadTree callback
 * fills when the dialog initialises. Mouse and key releases seen by the event filter expand a
 * newly focused collapsed subject. GetSelection turns the selected rows into search range entries,
 * mapping each node's key to a book and to the length of its part 0, and remembers those rows so
 * RemoveEntry can unselect one by entry index. The tree's expanded, selected and focused rows can
 * be saved and restored, and a restore refuses any state whose rows do not fit.
 */
#include "navigation/ui/aq_range_page.h"

#include "app/core/library_data.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/user_files.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/tree_box.h"
#include "navigation/core/belief_sources.h"
#include "navigation/ui/beliefs_tree_loading.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

using vlm::controls::kTreeSign;

CAqRange::CAqRange(CShare& share, vlm::LibraryData& library, vlm::UserFiles& files, std::function<int(CTreeBox&)> loadTree)
    : CProppnew(kTemplateId, 0), m_share(share), m_library(library), m_files(files), m_loadTree(std::move(loadTree)) {
    m_nCaptionNumber = 83;
    auto* layout = new QVBoxLayout(this);
    m_pTree = new CTreeBox;
    m_pPane = vlm::controls::ListPane::holding(this, m_pTree, this, this);
    layout->addWidget(m_pPane, 1);
}

void CAqRange::OnInitDialog() {
    CProppnew::OnInitDialog();
    if (auto* l = layout()) l->activate();
    m_pTree->SetupTreeColumns(m_share.UiString(vlm::ui_string::kSubjectsOfBeliefs), std::max(m_pPane->width(), 120) - 4);
    m_pPane->setupHeader(1017);
    for (int k = 1; k <= 8; ++k) m_pTree->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    if (m_loadTree) m_loadTree(*m_pTree);
    m_pTree->viewport()->update();
    BuildMnemonics();
}

void CAqRange::OnTreeItemChanged() {
    // A chosen subject shows its children.
    const int focused = m_pTree->Rows().FocusedRow();
    // m_nLastRow keeps the last row handled, so repeated releases on the same row do nothing; a
    // sign of "+" marks a collapsed subject.
    if (focused >= 0 && focused != m_nLastRow) {
        m_nLastRow = focused;
        if (m_pTree->GetItemText(focused, kTreeSign) == "+") {
            m_pTree->ExpandRow(focused);
            m_pTree->viewport()->update();
        }
    }
}

int CAqRange::SelectedCount() const { return m_pTree->Rows().SelectedCount(); }

std::vector<vlm::search::RangePageEntry> CAqRange::GetSelection() {
    m_adwSelection = m_pTree->Rows().SelectedRows();
    std::vector<vlm::search::RangePageEntry> out;
    const auto& nodes = m_pTree->Tree().nodes();
    // Entry i of the result comes from row m_adwSelection[i], which is the link RemoveEntry relies
    // on.
    for (const int r : m_adwSelection) {
        const int node = m_pTree->Tree().NodeOf(r);
        vlm::search::RangePageEntry e;
        e.kind = m_share.UiString(vlm::ui_string::kBeliefs);
        e.text = m_pTree->GetItemText(r, vlm::controls::kTreeText);
        // A node outside the tree's node list leaves unit and end at their defaults; a book of 0
        // or less sets unit but no end.
        if (node >= 0 && node < static_cast<int>(nodes.size())) {
            const int book = vlm::nav::BookOfKey(nodes[static_cast<std::size_t>(node)].key, m_library.g_nAllBooks);
            e.unit = static_cast<std::uint32_t>(book);
            if (book > 0) e.end = static_cast<std::uint32_t>(m_library.PartLength(book, 0));
        }
        out.push_back(std::move(e));
    }
    return out;
}

void CAqRange::RemoveEntry(int i) {
    if (i < 0 || i >= static_cast<int>(m_adwSelection.size())) return;
    const int r = m_adwSelection[static_cast<std::size_t>(i)];
    if (m_pTree->Rows().Valid(r)) m_pTree->Rows().SetSelected(r, false);
    // Erasing keeps m_adwSelection aligned with the entries the caller still holds, so every later
    // index moves down by one.
    m_adwSelection.erase(m_adwSelection.begin() + i);
    m_pTree->viewport()->update();
}

vlm::TreeState CAqRange::ArchiveState() const {
    vlm::TreeState s = m_pTree->Tree().CurrentState();
    // A focus that is not a valid row is saved as -1.
    if (!m_pTree->Rows().Valid(s.focusedRow)) s.focusedRow = -1;
    return s;
}

bool CAqRange::ApplyArchiveState(const vlm::TreeState& state) {
    // Tried on a copy of the rows first: a state whose rows do not fit the
    // tree changes nothing.
    vlm::controls::TreeData& tree = m_pTree->Tree();
    const auto before = tree.CurrentState();
    tree.ShowRoot();
    bool fits = true;
    // Expansions are replayed in the saved order, because each one changes the numbers of the rows
    // below it.
    for (const auto r : state.expandedRows) {
        if (!tree.rows().Valid(r)) {
            fits = false;
            break;
        }
        // Only a row showing "+" is expanded, so a row that is already open is not toggled.
        if (tree.SignOf(r) == "+") tree.ExpandRow(r);
    }
    // Selected rows are checked only after all the expansions, against the expanded layout they
    // were saved from.
    for (const auto r : state.selectedRows) fits = fits && tree.rows().Valid(r);
    if (!fits) {
        // A state that does not fit returns the tree to the root view and reapplies the state
        // taken before the attempt.
        tree.ShowRoot();
        tree.ApplyState(before);
        m_pTree->viewport()->update();
        return false;
    }
    tree.rows().ClearSelection();
    for (const auto r : state.selectedRows) tree.rows().SetSelected(r, true);
    if (tree.rows().Valid(state.focusedRow)) tree.rows().SetFocus(state.focusedRow);
    m_pTree->viewport()->update();
    return true;
}

void CAqRange::SaveState() { vlm::nav::SaveBeliefsTreeState(m_files, *m_pTree, vlm::nav::kBeliefsRangeTreeState); }

// Releases are watched so that the press which moves the focus has already been handled when the
// check runs; the event still goes on to the base filter.
bool CAqRange::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease: OnTreeItemChanged(); break;
    default: break;
    }
    return CProppnew::eventFilter(watched, event);
}
