/*
 * Lists the favourites of the favourites file, each row carrying its 0-based file index in a
 * hidden column. The list is never sorted, so after FillRows the row order is the file order.
 * Unlike the comments, the file is read in OnInitDialog, and AddFavorite calls ensureInitialised
 * before using the list. Adding appends to both the vector and the list; deleting rebuilds every
 * row because the indexes shift. Each change saves the file, except while a refused file has not
 * yet been confirmed for replacing.
 */
#include "navigation/ui/favorite_page.h"

#include "app/core/book_opening.h"
#include "app/core/library_data.h"
#include "app/core/message_numbers.h"
#include "app/core/page_index.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/user_files.h"
#include "controls/core/removed_row_numbers.h"
#include "controls/ui/add_to_tre.h"
#include "controls/ui/legible_arabic_font.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/new_edit.h"
#include "frame/ui/main_frame.h"
#include "notes/core/note_files.h"
#include "notes/core/note_place.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"

#include <QApplication>
#include <QVBoxLayout>

#include <set>

namespace {

// The title column, and a hidden one with the favourite's index in the file.
constexpr int kTitleColumn = 0, kIndexColumn = 1;

}  // namespace

CFavorite::CFavorite(const vlm::nav::NavigationOwners& owners, CMainFrame& frame)
    : CProppnew(kTemplateId, 0, false, false), m_share(owners.share), m_library(owners.library),
      m_settings(owners.settings), m_opening(owners.opening), m_userFiles(owners.userFiles), m_frame(frame) {
    m_nCaptionNumber = 134;
    auto* layout = new QVBoxLayout(this);
    m_pList = new CListCtrlEx;
    m_pList->setProperty("controlId", 1844);
    m_pPane = vlm::controls::ListPane::holding(nullptr, m_pList, this, nullptr);
    layout->addWidget(m_pPane, 1);
    connect(m_pList, &CListCtrlEx::rowsRemoved, this, &CFavorite::OnRowsRemoved);
    // The title dialog is asked again after an empty entry, each time with the same starting
    // title. Cancel gives nullopt.
    m_askTitle = [this](const std::string& title) -> std::optional<std::string> {
        for (;;) {
            CAddToTre dialog(window());
            dialog.m_nCaptionNumber = 5;
            dialog.m_nPrompt = 546;
            dialog.m_strText = title;
            if (dialog.exec() != QDialog::Accepted) return std::nullopt;
            std::string typed;
            dialog.m_pInput->GetText(typed);
            if (!typed.empty()) return typed;
            m_share.MessBox(vlm::message::kEnterName);
        }
    };
}

void CFavorite::OnInitDialog() {
    CProppnew::OnInitDialog();
    m_pList->m_nOpenCommand = vlm::controls::kCmdOwnerOpen;
    m_pList->m_nColumnCount = 2;
    // The favourites are loaded only after the columns exist; when InitColumns fails, nothing is
    // read.
    if (!m_pList->InitColumns()) return;
    Acol& title = m_pList->Column(kTitleColumn);
    title.caption = m_share.UiString(vlm::ui_string::kText);
    title.kind = vlm::controls::kColText;
    title.width = std::max(m_pPane->width(), 200) - 4;
    Acol& index = m_pList->Column(kIndexColumn);
    index.kind = vlm::controls::kColHidden;
    index.width = 0;
    // A favourite's default title ends in its page label.
    vlm::controls::markPageLabelColumns(m_pList, {kTitleColumn});
    m_pPane->setupHeader(1016);
    // Deleting, finding and copying; never sorting: a row's place is its favourite's index.
    for (int k : {2, 3, 10, 14}) m_pList->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    LoadFavorites();
    const int row = m_settings.favouritesRow;
    // The remembered row is used when it is in range and row 0 otherwise; an empty list selects
    // nothing.
    if (m_pList->GetItemCount() > 0) SelectRow(row >= 0 && row < m_pList->GetItemCount() ? row : 0);
    BuildMnemonics();
    m_share.TraceLog("Favorite line 67, End of OnInitDialog");
}

void CFavorite::LoadFavorites() {
    // m_bRefused is set when loading fails, and changes check it before writing.
    m_bRefused = !vlm::notes::loadFavorites(m_userFiles, m_aFavorites);
    // Its backup from an earlier run is the last good copy: a new file the
    // user chooses to start is not backed up over it.
    if (m_bRefused) m_share.MarkDamagedUserFile(m_share.FilePath(vlm::notes::kFavoritesFileEntry));
    FillRows();
}

void CFavorite::FillRows() {
    m_pList->hide();
    m_pList->DeleteAllItems();
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < m_aFavorites.size(); ++i) {
        const vlm::notes::Favorite& f = m_aFavorites[i];
        // A favourite on a book that is gone says so.
        std::string title = f.title;
        if (!vlm::notes::bookExists(m_library, f.book)) title += " " + m_share.UiString(vlm::ui_string::kBookNoLongerInLibrary);
        // The hidden column holds the 0-based index i, which matches the row because the rows are
        // never sorted.
        rows.push_back({title, std::to_string(i)});
    }
    m_pList->AppendItems(std::move(rows));
    m_pList->FitColumns(1);
    m_pList->show();
}

bool CFavorite::SaveFavorites() { return vlm::notes::saveFavorites(m_userFiles, m_aFavorites); }

void CFavorite::SelectRow(int row) {
    vlm::controls::ListRows& rows = m_pList->Rows();
    rows.ClearSelection();
    if (rows.Valid(row)) {
        rows.SelectOnly(row);
        rows.SetFocus(row);
        m_pList->EnsureVisible(row);
    }
    m_pList->viewport()->update();
}

void CFavorite::AddFavorite() {
    ensureInitialised();
    CSplitfrm* window = m_frame.ActiveBookFrame();
    // A book window with an active text view is needed.
    if (!window || !m_frame.ActiveTextView()) return;
    // The main text's place, whichever text pane is active.
    CStudy* view = window->MainView();
    if (!view || !vlm::notes::bookExists(m_library, static_cast<std::uint32_t>(view->Book()))) return;
    std::string label;
    // The page label is taken at the main view's caret and goes into the default title.
    view->PageIndex().GetPageLabel(label, view->m_nCaretPos, 0);
    // The user is asked about replacing a refused file only after the view and book checks have
    // passed.
    if (m_bRefused && !vlm::notes::confirmReplacingRefused(m_userFiles, vlm::notes::kFavoritesFileEntry)) return;
    // The book table is indexed by book − 1.
    const BookTable& record = m_library.g_aBookTable[static_cast<std::size_t>(view->Book()) - 1];
    const auto title = m_askTitle(vlm::notes::favoriteDefaultTitle(record, label, [this](int n) { return m_share.UiString(n); }));
    if (!title) return;
    // The caret is stored as the position, with a negative caret stored as 0. The new row's index
    // is size − 1, which is also its row because the list is unsorted.
    m_aFavorites.push_back({static_cast<std::uint32_t>(view->Book()), static_cast<std::uint32_t>(std::max(view->m_nCaretPos, 0)), *title});
    m_pList->AppendItems({{*title, std::to_string(m_aFavorites.size() - 1)}});
    m_pList->FitColumns(1);
    m_bRefused = false;
    SaveFavorites();
}

void CFavorite::MoveSelection(int mode) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int row = m_pList->Rows().FocusedRow();
    const int count = m_pList->GetItemCount();
    // Nothing is opened when no row has focus. At either end the step beeps and the same favourite
    // opens again.
    if (row >= 0 && row < count) {
        if (mode == 1) {
            if (row < count - 1) ++row;
            else QApplication::beep();
        } else if (mode == 2) {
            if (row > 0) --row;
            else QApplication::beep();
        }
        SelectRow(row);
        const int index = std::atoi(m_pList->GetItemText(row, kIndexColumn).c_str());
        if (index >= 0 && index < static_cast<int>(m_aFavorites.size())) {
            const vlm::notes::Favorite& f = m_aFavorites[static_cast<std::size_t>(index)];
            // A favourite on a book that is gone is listed but never opened.
            if (vlm::notes::bookExists(m_library, f.book)) m_opening.OpenBookAt(static_cast<int>(f.book), static_cast<int>(f.position), 0, 0, 1);
            else QApplication::beep();
        }
    }
    QApplication::restoreOverrideCursor();
}

void CFavorite::OnListCommand(QWidget*, int commandId) {
    switch (commandId) {
    case vlm::controls::kCmdOwnerOpen: MoveSelection(0); break;
    // Hidden while it deletes: a long deletion does not repaint at each row.
    case vlm::controls::kCmdBeforeDelete: m_pList->hide(); break;
    case vlm::controls::kCmdAfterDelete: m_pList->show(); break;
    default: break;
    }
}

// Each row holds its favourite's index in a hidden column: the rows the list
// took out name the favourites to remove, and the file is written once.
void CFavorite::OnRowsRemoved(const std::vector<vlm::controls::RemovedRow>& rows) {
    const std::set<int> removed =
        vlm::controls::RemovedRowNumbers(rows, kIndexColumn, 0, static_cast<int>(m_aFavorites.size()) - 1);
    if (removed.empty()) return;
    std::vector<vlm::notes::Favorite> left;
    for (std::size_t i = 0; i < m_aFavorites.size(); ++i)
        if (!removed.count(static_cast<int>(i))) left.push_back(std::move(m_aFavorites[i]));
    m_aFavorites = std::move(left);
    // After rebuilding, the old focused row is clamped into the shorter list. For example, with 5
    // favourites, focus on row 4 and rows 3 and 4 removed, focus goes to row 2.
    const int focused = m_pList->Rows().FocusedRow();
    FillRows();
    if (m_pList->GetItemCount() > 0) SelectRow(std::clamp(focused, 0, m_pList->GetItemCount() - 1));
    m_bRefused = false;
    SaveFavorites();
}

void CFavorite::SaveState() {
    // The first selected row is kept; with none selected, the earlier value stays.
    const int row = m_pList->Rows().FirstSelected();
    if (row >= 0) m_settings.favouritesRow = row;
}
