/*
 * Builds the book list page: a list of books above a group choice bar. FillList builds rows from
 * the library tables, sorts them by the stored column and restores the stored row. A focus change
 * shows the focused book's group in the bar. OK plans the opening of the selected rows and runs it
 * with hooks for Escape, volume choice, hiding the sheet and opening windows. The identity command
 * shows descriptions through the page actions, asking which volumes to show when a row stands for
 * a work with several volumes.
 */
#include "navigation/ui/book_list_page.h"

#include "app/core/book_opening.h"
#include "app/core/library_data.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/status_line.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"
#include "frame/core/book_sheet_settings.h"
#include "navigation/core/book_groups_view.h"
#include "navigation/core/book_list_fill.h"
#include "navigation/core/book_open_plan.h"
#include "navigation/ui/group_choice_bar.h"
#include "platform/long_operation.h"

#include <QEvent>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace vlm::nav;

Clist::Clist(const vlm::nav::NavigationOwners& owners, vlm::nav::BookPageActions actions)
    : CProppnew(kTemplateId, 0), m_actions(std::move(actions)), m_share(owners.share), m_library(owners.library),
      m_settings(owners.settings), m_status(owners.status), m_opening(owners.opening) {
    m_nCaptionNumber = 93;
    auto* layout = new QVBoxLayout(this);
    m_pList = new CListCtrlEx;
    m_pPane = vlm::controls::ListPane::holding(this, m_pList, this, nullptr);
    // Row changes refresh the group label through OnItemChanged, which drops repeats of the same
    // focused row.
    connect(m_pList, &CListCtrlEx::rowChanged, this, [this] { OnItemChanged(); });
    layout->addWidget(m_pPane, 1);
    const GroupChoiceBar bar = AddGroupChoiceBar(this, layout, kCmdGroupSelect);
    m_pGroupLabel = bar.label;
    m_pGroupButton = bar.button;
    connect(m_pGroupButton, &QPushButton::clicked, this, &Clist::OnGroupSelect);
}

void Clist::OnInitDialog() {
    CProppnew::OnInitDialog();
    m_pGroupButton->SetText(m_share.UiString(vlm::ui_string::kShownGroups));
    // The open command leads to OnOK and the second parent command to OnIdentity, through
    // OnListCommand.
    m_pList->m_nOpenCommand = vlm::controls::kCmdOwnerOpen;  // a double-click (or a second click on the focused row) is OK
    m_pList->m_nSecondParentCommand = kCmdIdentity;
    m_pList->m_nColumnCount = kBookListColumns;
    m_pList->m_nFirstColumn = kBookListFirstVisibleColumn;
    // Without columns nothing else is set up, not even the sort column or menu flags.
    if (!m_pList->InitColumns()) return;
    if (auto* l = layout()) l->activate();
    const int width = std::max(m_pPane->width(), 280);
    // Widths are in units of a 28th of the pane (at least 280, so u is at least 10). The first
    // eight columns have width 0, and the next five take 25u. The last column takes the rest less
    // the scroll bar and 4, but at least 20: a pane 560 wide with a 16-pixel bar gives u = 20 and
    // 560 - 16 - 500 - 4 = 40.
    const int u = width / 28;
    const int scroll = m_pList->verticalScrollBar()->sizeHint().width();
    static constexpr int kCaptions[kBookListColumns] = {vlm::ui_string::kNotes,
                                                        vlm::ui_string::kTranslator,
                                                        vlm::ui_string::kEditor,
                                                        vlm::ui_string::kEdition,
                                                        vlm::ui_string::kYearOfPublication,
                                                        vlm::ui_string::kPlaceOfPublication,
                                                        vlm::ui_string::kPublisher,
                                                        vlm::ui_string::kGroup,
                                                        vlm::ui_string::kDetails,
                                                        vlm::ui_string::kVolume,
                                                        vlm::ui_string::kAuthor,
                                                        vlm::ui_string::kBookTitle,
                                                        vlm::ui_string::kBookListNotes,
                                                        vlm::ui_string::kNumber};
    const int widths[kBookListColumns] = {0, 0, 0, 0, 0, 0, 0, 0, 3 * u, 3 * u, 8 * u, 9 * u, 2 * u,
                                          std::max(20, width - scroll - 25 * u - 4)};
    for (int c = 0; c < kBookListColumns; ++c) {
        Acol& col = m_pList->Column(c);
        col.width = widths[c];
        col.kind = c < kBookListFirstVisibleColumn ? vlm::controls::kColData5 : vlm::controls::kColText;
        col.caption = m_share.UiString(kCaptions[c]);
        // Everything but the running number is the book table's own text.
        col.storedText = c + 1 < kBookListColumns ? 1 : 0;
    }
    m_pPane->setupHeader(1016);
    // The header's current and sort columns both start from the stored sort column.
    m_pList->Header()->m_nCurrentColumn = vlm::frame::BookListSortColumn(m_settings);
    m_pList->Header()->m_nSortColumn = vlm::frame::BookListSortColumn(m_settings);
    for (int k : {0, 2, 3, 4, 5, 6, 7, 8, 10, 17}) m_pList->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    BuildMnemonics();
}

void Clist::FillList() {
    ensureInitialised();
    m_pList->hide();
    m_pList->DeleteAllItems();
    // Resetting to -2 makes the OnItemChanged after the fill update the label even if the same row
    // number is focused.
    m_nLastFocused = -2;
    const BookListSource source{m_library.g_aBookTable,
                                m_library.g_aBooksInf,
                                m_library.g_aGroupNames,
                                vlm::frame::BookGroupChoice(m_settings).bytes,
                                vlm::frame::EachVolume(m_settings),
                                m_share.UiString(vlm::ui_string::kHasPictures),
                                m_share.UiString(vlm::ui_string::kHasAttachments)};
    int shown = 0;
    // Progress (and the message pump with it) only while the status bar shows:
    // not while the frame is still being created.
    const bool statusVisible = m_status.m_statusPane1 && window()->isVisible();
    const int books = static_cast<int>(m_library.g_aBookTable.size());
    auto rows = FillBookListRows(source, [&](int i) {
        // Progress is shown only when the percent rises, not on every book, and only when the
        // status bar is visible.
        const int p = FillPercent(i, books);
        if (p > shown && statusVisible) {
            shown = p;
            showFillProgress(m_share, m_status, p);
            vlm::longop::peekAppMessage();
        }
    });
    m_pList->AppendItems(std::move(rows));
    const int sortColumn = m_pList->Header()->m_nSortColumn;
    // Sorting by the book column is skipped; the fill order is kept for it.
    if (sortColumn != kListBookColumn) m_pList->SortByColumn(sortColumn);
    m_pList->show();
    // The stored row as RowToSelectAfterFill answers it for the new row count; a negative answer
    // leaves nothing selected or focused.
    const int row = RowToSelectAfterFill(vlm::frame::BookListRow(m_settings), m_pList->GetItemCount());
    m_pList->Rows().ClearSelection();
    if (row >= 0) {
        m_pList->Rows().SelectOnly(row);
        m_pList->Rows().SetFocus(row);
        m_pList->EnsureVisible(row);
    }
    m_pList->viewport()->update();
    OnItemChanged();
    // -1 takes the progress display down again.
    if (statusVisible) showFillProgress(m_share, m_status, -1);
}

void Clist::OnItemChanged() {
    const int focused = m_pList->Rows().FocusedRow();
    if (focused == m_nLastFocused) return;
    m_nLastFocused = focused;
    if (focused < 0) return;
    const int b = BookOrGroupNumber(m_pList->GetItemText(focused, kListBookColumn));
    // Book numbers are 1-based; a number outside the book table leaves the group label unchanged.
    if (b <= 0 || b > static_cast<int>(m_library.g_aBookTable.size())) return;
    m_pGroupLabel->hide();
    m_pGroupLabel->SetText(GroupName(m_library.g_aGroupNames, GroupOfBook(m_library.g_aBookTable[static_cast<std::size_t>(b - 1)])));
    m_pGroupLabel->show();
}

void Clist::OnListCommand(QWidget*, int commandId) {
    if (commandId == kCmdIdentity) OnIdentity();
    else if (commandId == vlm::controls::kCmdOwnerOpen) OnOK();
}

void Clist::OnIdentity() {
    int row = m_pList->Rows().FocusedRow();
    if (row < 0) row = m_pList->Rows().FirstSelected();
    if (row < 0) return;
    const std::string& v = m_pList->GetItemText(row, kListVolumeColumn);
    const int b = BookOrGroupNumber(m_pList->GetItemText(row, kListBookColumn));
    if (b <= 0 || !m_actions.showIdentity) return;
    // A row with no volume text, or lists where each volume has its own row, shows just this
    // book's identity.
    if (v.empty() || vlm::frame::EachVolume(m_settings) != 0) {
        m_actions.showIdentity({b});
        return;
    }
    // Otherwise the volumes sharing this row's author and title are counted from b, and the
    // chooser answers offsets: b = 40 with {0, 2} shows books 40 and 42. With no chooser or no
    // answer, nothing is shown.
    const int n = CountVolumes(m_library.g_aBookTable, b, m_pList->GetItemText(row, kListAuthorColumn),
                               m_pList->GetItemText(row, kListTitleColumn));
    if (!m_actions.chooseVolumes) return;
    const auto chosen = m_actions.chooseVolumes(b, n);
    if (!chosen) return;
    std::vector<int> books;
    for (const int k : *chosen) books.push_back(b + k);
    m_actions.showIdentity(books);
}

void Clist::OnOK() {
    vlm::controls::ListRows& rows = m_pList->Rows();
    int row = rows.FocusedSelectedRow();
    if (row < 0) row = rows.FirstSelected();
    // The row is stored even when it is -1; the sort column is stored only when a row exists.
    vlm::frame::BookListRow(m_settings) = row;
    if (row < 0) return;
    vlm::frame::BookListSortColumn(m_settings) = m_pList->Header()->m_nSortColumn;

    std::vector<SelectedBookRow> selected;
    for (const int r : rows.SelectedRows())
        selected.push_back({m_pList->GetItemText(r, kListVolumeColumn), m_pList->GetItemText(r, kListAuthorColumn),
                            m_pList->GetItemText(r, kListTitleColumn),
                            BookOrGroupNumber(m_pList->GetItemText(r, kListBookColumn))});
    const auto steps = PlanBookListOpen(selected, vlm::frame::EachVolume(m_settings), m_library.g_aBookTable);

    // Keys pressed before OK do not count; one pressed while the books open does.
    vlm::longop::peekAppMessage();
    vlm::longop::clearKeyPresses();
    BookOpenHooks hooks;
    hooks.escapePressed = [] { return vlm::longop::peekAndCheckStop(); };
    hooks.chooseVolumes = m_actions.chooseVolumes;
    // The sheet goes out of sight before the first window opens (a hidden page would stay hidden in it).
    hooks.hidePage = m_actions.hideSheet;
    hooks.open = [this](int book) { openBookWindow(m_opening, book); };
    // Only when at least one book opened is the sheet hidden and the active book announced.
    if (RunBookListOpen(steps, hooks) > 0) {
        if (m_actions.hideSheet) m_actions.hideSheet();
        announceActiveBook();
    }
}

void Clist::OnGroupSelect() {
    // A missing chooser or a declined choice leaves the list as it is.
    if (!m_actions.chooseGroups || !m_actions.chooseGroups()) return;
    m_pList->hide();
    FillList();
    // The list is refilled first; then any tree that depends on the shown groups is refilled.
    if (m_refillTree) m_refillTree();
}
