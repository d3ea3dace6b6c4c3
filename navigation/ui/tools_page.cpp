/*
 * Runs the reference tools page: the kind chosen in the combo box fills a virtual item list from
 * ToolsData. The focused item fills the reference list, and the focused reference's range of text
 * shows in the view below. OnInitDialog opens the three tool files and reads their header; if that
 * fails, m_pData stays null and the item and reference lists stay empty. Selection flows one way:
 * ReadToolsFile or ShowReferences picks an item, OnItemChanged refills the references, and
 * OnReferenceChanged fetches the text. m_nLastItem and m_nLastRef remember the rows last handled,
 * and storing -2 in them marks the next report as a change. The Current Book check narrows the
 * items to those of the active book window through m_aBookItems.
 */
#include "navigation/ui/tools_page.h"

#include "app/core/book_opening.h"
#include "app/core/data_file_entries.h"
#include "app/core/library_data.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/status_line.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/color_combo_box.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/pane_splitter_position.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/simpview.h"
#include "notes/core/card_key.h"
#include "text/ui/middle_shortening.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

constexpr int kKindCaptions[vlm::nav::kToolKinds] = {
    vlm::ui_string::kWords,  vlm::ui_string::kNames,   vlm::ui_string::kPlaces, vlm::ui_string::kToolSubjects,
    vlm::ui_string::kVerses, vlm::ui_string::kSayings, vlm::ui_string::kTerms,  vlm::ui_string::kBooksCited};

}  // namespace

CTools::CTools(const vlm::nav::NavigationOwners& owners)
    : CProppnew(kTemplateId, 0, true, true), m_share(owners.share), m_library(owners.library),
      m_settings(owners.settings), m_status(owners.status), m_opening(owners.opening) {
    m_nCaptionNumber = 553;
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_pKind = new CColorComboBox(this, 1916);
    m_pCurrentBook = new CCustomCheck(this, kCmdCurrentBook);
    m_pSend = new CImageButtonWithStyle(this, kCmdSendToSearch);
    m_pSend->setMinimumHeight(28);
    bar->addWidget(m_pKind, 2);
    bar->addWidget(m_pCurrentBook, 1);
    bar->addWidget(m_pSend, 1);
    layout->addLayout(bar);

    // The item list sits on the left; the references sit above the text view on the right. The
    // stretch factors share spare room 2:3 across the page and evenly between references and text.
    m_pSplitter1984 = new QSplitter(Qt::Horizontal, this);
    m_pSplitter1984->setChildrenCollapsible(false);
    m_pItems = new CListCtrlEx;
    m_pItems->setProperty("controlId", 1844);
    m_pItemPane = vlm::controls::ListPane::holding(nullptr, m_pItems, nullptr, nullptr);
    m_pSplitter1983 = new QSplitter(Qt::Vertical);
    m_pSplitter1983->setChildrenCollapsible(false);
    m_pRefs = new CListCtrlEx;
    m_pRefs->setProperty("controlId", 1854);
    m_pRefPane = vlm::controls::ListPane::holding(nullptr, m_pRefs, nullptr, nullptr);
    m_pText = new CSimpview;
    m_pText->setProperty("controlId", 1820);
    m_pSplitter1983->addWidget(m_pRefPane);
    m_pSplitter1983->addWidget(m_pText);
    m_pSplitter1984->addWidget(m_pItemPane);
    m_pSplitter1984->addWidget(m_pSplitter1983);
    m_pSplitter1984->setStretchFactor(0, 2);
    m_pSplitter1984->setStretchFactor(1, 3);
    m_pSplitter1983->setStretchFactor(0, 1);
    m_pSplitter1983->setStretchFactor(1, 1);
    layout->addWidget(m_pSplitter1984, 1);

    // A new item refills the references: its first one shows at once.
    const auto checkRows = [this] {
        // Both lists report through this one handler. Each handler runs only if its list's focused
        // row has moved since it was last handled, so a report from one list does not redo the
        // other's work.
        if (m_pItems->Rows().FocusedRow() != m_nLastItem) OnItemChanged();
        if (m_pRefs->Rows().FocusedRow() != m_nLastRef) OnReferenceChanged();
    };
    for (CListCtrlEx* list : {m_pItems, m_pRefs}) {
        list->setOwner(this);
        connect(list, &CListCtrlEx::rowChanged, this, checkRows);
    }
    connect(m_pKind, qOverload<int>(&QComboBox::activated), this, &CTools::OnKindChanged);
    connect(m_pCurrentBook, &QCheckBox::clicked, this, [this] { OnCurrentBook(); });
    connect(m_pSend, &QPushButton::clicked, this, &CTools::OnSendToSearch);
    // The text view's navigation commands arrive at OnFindCommand.
    connect(m_pText, &CSimpview::commandToParent, this, &CTools::OnFindCommand);
}

CTools::~CTools() = default;

int CTools::CurrentSplitter1983() const { return vlm::controls::firstPaneSize(*m_pSplitter1983); }

int CTools::CurrentSplitter1984() const { return vlm::controls::firstPaneSize(*m_pSplitter1984); }

void CTools::MoveSplitter1983() {
    // Both moves shift the first pane by m_nSplitterOffset from its current size; a 300-pixel pane
    // with an offset of 20 becomes 320.
    vlm::controls::setFirstPaneSize(*m_pSplitter1983, CurrentSplitter1983() + m_nSplitterOffset);
}

void CTools::MoveSplitter1984() {
    vlm::controls::setFirstPaneSize(*m_pSplitter1984, CurrentSplitter1984() + m_nSplitterOffset);
}

void CTools::OnInitDialog() {
    CProppnew::OnInitDialog();
    // The wait cursor covers filling the lists and opening the files. The single restore at the
    // end matches it, since nothing in between returns early.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const int caption : kKindCaptions) m_pKind->addCodeItem(m_share.UiString(caption));
    m_pKind->setCurrentIndex(m_nKind);
    m_pCurrentBook->SetText(m_share.UiString(vlm::ui_string::kCurrentBook));
    m_pSend->SetText(m_share.UiString(vlm::ui_string::kSendToSearch));

    // Activating the layout gives the panes real sizes before the columns are set up and sized.
    if (auto* l = layout()) l->activate();
    m_pItems->m_nOpenCommand = 0;
    m_pItems->m_nColumnCount = 2;
    // Opening a reference row sends the owner-open command, which OnListCommand turns into
    // ShowItem(0).
    m_pRefs->m_nOpenCommand = vlm::controls::kCmdOwnerOpen;
    // Sources in one book differ only in their page labels at the end.
    m_pRefs->setProperty(vlm::text::kShortenInMiddleProperty, true);
    m_pRefs->m_nColumnCount = 2;
    // Reference column 0 holds the card key that OnReferenceChanged and ShowItem parse; it stays
    // hidden, and column 1 shows the place.
    m_pRefs->m_nFirstColumn = 1;
    // Captions and widths are set only when both lists have built their columns.
    if (m_pItems->InitColumns() && m_pRefs->InitColumns()) {
        // Captions and kinds only: the columns keep the direction the list
        // took from the interface language.
        const auto setColumn = [](CListCtrlEx* list, int column, std::string caption, int kind) {
            list->Column(column).caption = std::move(caption);
            list->Column(column).kind = kind;
        };
        setColumn(m_pItems, 0, m_share.UiString(vlm::ui_string::kItem), vlm::controls::kColText);
        setColumn(m_pItems, 1, m_share.UiString(vlm::ui_string::kNumber), vlm::controls::kColText);
        setColumn(m_pRefs, 0, "", vlm::controls::kColHidden);
        setColumn(m_pRefs, 1, m_share.UiString(vlm::ui_string::kSources), vlm::controls::kColText);
        SizeColumns();
        m_pItemPane->setupHeader(1016);
        m_pRefPane->setupHeader(1017);
    }
    for (int k = 3; k <= 7; ++k) {
        m_pItems->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
        m_pRefs->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    }
    for (int k : {3, 4, 10}) m_pText->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    m_pText->ApplyUiLanguage();
    m_pText->m_bParentItems = true;
    m_pCurrentBook->SetCheckState(m_settings.toolsCurrentBook ? 1 : 0);
    // The filter starts at -1 (no filter) until ShowReferences works it out from the active book.
    m_nBookFilter = -1;
    BuildMnemonics();

    // With a personal collection its files cover every book; its word file
    // is optional and the library's stands in for it.
    m_nWordWidth = m_library.g_nWordLength;
    constexpr unsigned kFlags = CFileA::modeRead | CFileA::shareDenyWrite;
    bool open = false;
    if (m_share.CollectionPresent) {
        // The && chain stops at the first failed open and leaves open false. The collection's
        // words file is tried first, in read mode with the extra arguments 0, 0; if that fails,
        // the library's words file is opened instead.
        open = m_fileTools.Open(m_share.AddFilePath(vlm::entry::kTools), kFlags) && m_fileBooks.Open(m_share.AddFilePath(vlm::entry::kToolBooks), kFlags) &&
               (m_fileWords.Open(m_share.AddFilePath(vlm::entry::kToolWords), CFileA::modeRead, 0, 0) || m_fileWords.Open(m_share.FilePath(vlm::entry::kToolWords), kFlags));
        // The word width takes the larger of the library's and the collection's word lengths, so
        // records from either file fit.
        m_nWordWidth = std::max(m_library.g_nWordLength, m_library.g_nUserWordLength);
    } else {
        open = m_fileTools.Open(m_share.FilePath(vlm::entry::kTools), kFlags) && m_fileBooks.Open(m_share.FilePath(vlm::entry::kToolBooks), kFlags) &&
               m_fileWords.Open(m_share.FilePath(vlm::entry::kToolWords), kFlags);
    }
    if (open) {
        auto data = std::make_unique<vlm::nav::ToolsData>(m_fileTools, m_fileBooks, m_fileWords, m_nWordWidth);
        // The reader is kept only if its header reads; otherwise it is dropped, m_pData stays null
        // and filesOpen reports false.
        if (data->ReadHeader()) {
            m_pData = std::move(data);
            m_status.StartupTrace("tools line 253, ReadToolsFile");
            ReadToolsFile();
            m_status.StartupTrace("Tools line 258, End of OnInitDialog");
        }
    }
    QApplication::restoreOverrideCursor();
}

void CTools::SizeColumns() {
    if (auto* l = layout()) l->activate();
    // With a 300-pixel item pane and a 16-pixel scroll bar, w is 280: the item column gets 224 and
    // the number column 56. Narrower panes count as 160.
    const int w = std::max(m_pItemPane->width(), 160) - m_pItems->verticalScrollBar()->sizeHint().width() - 4;
    m_pItems->Column(0).width = w * 4 / 5;
    m_pItems->Column(1).width = w - w * 4 / 5;
    // Only reference column 1 is visible, so it takes the whole pane width less 4.
    m_pRefs->Column(1).width = std::max(m_pRefPane->width(), 160) - 4;
}

void CTools::showEvent(QShowEvent* event) {
    CProppnew::showEvent(event);
    // The splitters and columns are set only on the first show; later shows keep the user's
    // layout.
    if (m_bSized) return;
    // The sheet has its size only now: the references take the larger share,
    // or the room the user left them.
    m_bSized = true;
    // A 1000-pixel-wide page starts with 400 for the items and 600 for the references and text.
    m_pSplitter1984->setSizes({width() * 2 / 5, width() * 3 / 5});
    m_pSplitter1983->setSizes({height() / 2, height() / 2});
    // Saved positions, where there are any, replace the default split.
    ApplySavedSplitters();
    SizeColumns();
    m_pItems->FitColumns(1);
    m_pRefs->FitColumns(0);
}

int CTools::FullItemCount() const {
    if (!m_pData || m_kind.records == 0) return 0;
    // Kind 0 lists the word file's records while no book filter applies.
    return m_nKind == 0 ? m_pData->WordCount() : static_cast<int>(m_kind.tableItems);
}

std::string CTools::ItemCell(int row, int column) const {
    // The number column is the 1-based row, so row 4 shows "5".
    if (column == 1) return std::to_string(row + 1);
    if (column != 0 || !m_pData) return {};
    // Filtered rows map through m_aBookItems: row 2 shows item m_aBookItems[2]. In this case even
    // kind 0 reads through ItemText, not the word file.
    if (m_nBookFilter >= 0) {
        if (row < 0 || row >= static_cast<int>(m_aBookItems.size())) return {};
        return m_pData->ItemText(m_kind, m_aBookItems[static_cast<std::size_t>(row)]);
    }
    if (m_nKind == 0) return m_pData->WordText(row);
    return m_pData->ItemText(m_kind, row);
}

void CTools::SetItemRows(int count) {
    m_pItems->SetItemCountEx(count, [this](int row, int column) { return ItemCell(row, column); });
    // The find-all limit is kept at 1 or more, even for an empty list.
    m_pText->m_nFindAllLimit = std::max(count, 1);
    // Storing -2 makes the next focus report on the refilled list count as a change.
    m_nLastItem = -2;
}

void CTools::ReadToolsFile() {
    // The lists and the text are cleared even when there is no data, so a failed open leaves
    // nothing stale on screen.
    m_pItems->SetItemCountEx(0, {});
    m_pRefs->DeleteAllItems();
    ShowText({});
    if (!m_pData) return;
    m_kind = m_pData->ReadKind(m_nKind);
    m_nRecords = static_cast<int>(m_kind.records);
    m_nItems = m_nShownItems = FullItemCount();
    m_nCurItem = 0;
    m_aBookItems.clear();
    SetItemRows(m_nShownItems);
    // Flag 1 applies the Current Book filter to the new kind before the first item is selected.
    ShowReferences(1);
    SelectItemRow(0);
}

void CTools::ListBookItems() {
    m_nCurItem = 0;
    m_aBookItems = m_pData ? m_pData->ItemsOfBook(m_kind, m_nBookFilter) : std::vector<std::int32_t>{};
    m_nShownItems = static_cast<int>(m_aBookItems.size());
    SetItemRows(m_nShownItems);
    if (m_nShownItems > 0) {
        m_pItems->Rows().SelectOnly(0);
        m_pItems->Rows().SetFocus(0);
        // Recording row 0 as handled keeps checkRows from treating this focus as a new change; the
        // calling ShowReferences goes on to list this item's references itself.
        m_nLastItem = 0;
    }
}

void CTools::ShowReferences(int flag) {
    const int previousFilter = m_nBookFilter;
    m_nBookFilter = -1;
    const int book = m_activeBook ? m_activeBook() : 0;
    m_pCurrentBook->setEnabled(book > 0);
    // Book windows number books from 1 and the filter from 0: active book 3 with Current Book
    // checked gives filter 2. Without an active book the check is disabled and no filter applies.
    if (book > 0 && m_settings.toolsCurrentBook) m_nBookFilter = book - 1;
    ShowText({});
    // The book's item list is rebuilt only when asked (flag 1) or when the book has changed;
    // otherwise the filtered list and m_nCurItem stay as they are.
    if (m_nBookFilter >= 0 && (flag == 1 || m_nBookFilter != previousFilter)) {
        ListBookItems();
    } else if (m_nBookFilter < 0 && (m_nShownItems != FullItemCount() || previousFilter >= 0)) {
        m_nItems = m_nShownItems = FullItemCount();
        m_aBookItems.clear();
        SetItemRows(m_nShownItems);
        if (m_nCurItem >= m_nShownItems) m_nCurItem = 0;
        if (m_nShownItems > 0) {
            m_pItems->Rows().SelectOnly(m_nCurItem);
            m_pItems->Rows().SetFocus(m_nCurItem);
            m_nLastItem = m_nCurItem;
        }
    }
    m_pRefs->DeleteAllItems();
    m_nRefs = 0;
    m_nCurRef = -1;
    // Storing -2 lets the first reference selected below count as a change.
    m_nLastRef = -2;
    if (!m_pData || m_kind.records == 0) return;
    std::int32_t key = 0;
    if (m_nBookFilter >= 0) {
        if (m_aBookItems.empty() || m_nCurItem < 0 || m_nCurItem >= static_cast<int>(m_aBookItems.size())) return;
        // The lookup key depends on the view: the filtered list's stored item index, or below, the
        // word file's key for kind 0 (which may be absent), or the row index itself for other
        // kinds.
        key = m_aBookItems[static_cast<std::size_t>(m_nCurItem)];
    } else if (m_nKind == 0) {
        const auto k = m_pData->WordKey(m_nCurItem);
        if (!k) return;
        key = *k;
    } else {
        if (m_nCurItem < 0 || m_nCurItem >= m_nShownItems) return;
        key = m_nCurItem;
    }
    const auto refs = m_pData->ReferencesOf(m_kind, key);
    const auto rows = vlm::nav::ReferenceRows(m_library, &m_share, refs, m_nBookFilter,
                                              [this](int n) -> const std::string& { return m_share.UiString(n); });
    for (const auto& row : rows) {
        const int r = m_pRefs->InsertItem(-1, row.key);
        m_pRefs->SetItemText(r, 1, row.place);
    }
    m_nRefs = m_pRefs->GetItemCount();
    m_pRefs->FitColumns(0);
    // Selecting the first reference shows its text. With no references the view stays blank from
    // the ShowText call above.
    SelectReferenceRow(0);
    m_pItems->viewport()->update();
}

void CTools::SelectItemRow(int row) {
    vlm::controls::ListRows& rows = m_pItems->Rows();
    rows.ClearSelection();
    // An invalid row only clears the selection; the references already shown stay.
    if (!rows.Valid(row)) {
        m_pItems->viewport()->update();
        return;
    }
    rows.SelectOnly(row);
    rows.SetFocus(row);
    // The references shown follow here: a click on the row reported before shows that item's again.
    m_pItems->TakeRowAsReported();
    m_pItems->EnsureVisible(row);
    m_pItems->viewport()->update();
    // OnItemChanged refills the references only when the row differs from m_nLastItem, so
    // reselecting the row already handled changes nothing.
    OnItemChanged();
}

void CTools::SelectReferenceRow(int row) {
    vlm::controls::ListRows& rows = m_pRefs->Rows();
    rows.ClearSelection();
    if (!rows.Valid(row)) {
        m_pRefs->viewport()->update();
        return;
    }
    rows.SelectOnly(row);
    rows.SetFocus(row);
    m_pRefs->TakeRowAsReported();
    m_pRefs->EnsureVisible(row);
    m_pRefs->viewport()->update();
    OnReferenceChanged();
}

void CTools::OnItemChanged() {
    const int row = m_pItems->Rows().FocusedRow();
    if (row == m_nLastItem) return;
    m_nLastItem = row;
    // The row is recorded as handled even when it is focused but not selected, and then the
    // references are left as they are.
    if (row < 0 || !m_pItems->Rows().At(row).selected) return;
    m_nCurItem = row;
    ShowReferences(0);
}

void CTools::ShowText(const std::string& text) {
    m_pText->m_strText = text;
    m_pText->UpdateText();
}

void CTools::OnReferenceChanged() {
    const int row = m_pRefs->Rows().FocusedRow();
    // Unlike items, there is no same-row check here: each report fetches the text again.
    m_nLastRef = row;
    if (row < 0) return;
    m_nCurRef = row;
    const auto key = vlm::notes::parseCardKey(m_pRefs->GetItemText(row, 0));
    if (!key) return;
    std::string text;
    using Result = vlm::nav::ReferenceText::Result;
    // The text comes from the book range named by the card key. The two error results report an
    // internal error, and on any error the view keeps what it already showed.
    switch (m_rangeText.Text(m_library, key->book, key->part, key->start, key->end, text)) {
    case Result::Ok: ShowText(text); break;
    case Result::EmptyPart: m_share.InternalErrorMess(" tools ", " (436) "); break;
    case Result::BadRange: m_share.InternalErrorMess(" tools ", " (446) "); break;
    case Result::Damaged: break;  // the damaged file was reported
    }
}

void CTools::OnListCommand(QWidget* control, int commandId) {
    // Only the open command from the reference list acts; the item list's open command is 0.
    if (commandId == vlm::controls::kCmdOwnerOpen && control == m_pRefs) ShowItem(0);
}

void CTools::ShowItem(int mode) {
    int r = m_pRefs->Rows().FirstSelected();
    if (r < 0) return;
    if (mode == 1) {
        // Moving past either end beeps and reopens the same reference: with five references, mode
        // 1 on row 4 stays on row 4.
        if (r < m_pRefs->GetItemCount() - 1) ++r;
        else QApplication::beep();
    } else if (mode == 2) {
        if (r > 0) --r;
        else QApplication::beep();
    }
    SelectReferenceRow(r);
    const auto key = vlm::notes::parseCardKey(m_pRefs->GetItemText(r, 0));
    if (!key) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The book opens at the key's position, start and part, after the reference row has been
    // selected, which updates the text view.
    m_opening.OpenBookAt(key->book, key->positionValue, key->start, key->part, 0);
    QApplication::restoreOverrideCursor();
}

void CTools::OnCurrentBook() {
    // The choice is stored in the shared settings, not in the page. ShowReferences reads it there.
    m_settings.toolsCurrentBook = m_settings.toolsCurrentBook ? 0 : 1;
    m_pCurrentBook->SetCheckState(m_settings.toolsCurrentBook);
    ShowReferences(1);
}

void CTools::OnSendToSearch() {
    const int row = m_pItems->Rows().FirstSelected();
    if (row < 0) return;
    // The item's text is stored even when no search dialog is connected.
    m_strSearchText = m_pItems->GetItemText(row, 0);
    if (!m_sendToSearch) {
        // The search dialog joins the program separately; until then the button says so.
        if (m_status.m_statusPane1) m_status.m_statusPane1(" " + m_share.UiString(vlm::ui_string::kSearchDialogNotAvailable));
        QApplication::beep();
        return;
    }
    // The settings value decides whether the saved statement list is left out.
    m_sendToSearch(m_strSearchText, m_settings.emptySearchListFromTools != 0);
}

void CTools::OnKindChanged(int kind) {
    if (kind < 0 || kind >= vlm::nav::kToolKinds) return;
    m_nKind = kind;
    // Setting the index keeps the combo in step when the change comes from outside it, as with the
    // sheet's ShowReferenceKind.
    m_pKind->setCurrentIndex(kind);
    ReadToolsFile();
}

void CTools::OnFindCommand(int command) {
    const int items = m_pItems->GetItemCount();
    if (items == 0) return;
    // The focused rows are captured before any selection moves.
    const int item = m_pItems->Rows().FocusedRow();
    const int ref = m_pRefs->Rows().FocusedRow();
    switch (command) {
    case 2002:
        SelectItemRow(0);
        break;
    case 2003:
        SelectItemRow(items - 1);
        // When the item changed, m_nRefs already holds the new item's count; with no references,
        // -1 just clears the reference selection.
        SelectReferenceRow(m_nRefs - 1);
        break;
    case 2010:
        if (ref + 1 < m_nRefs) SelectReferenceRow(ref + 1);
        else SelectItemRow(item + 1 >= items ? 0 : item + 1);
        break;
    case 2009:
        if (ref > 0) {
            SelectReferenceRow(ref - 1);
        } else {
            // Before the first reference the previous item is selected, wrapping from the first
            // (or from no focus) to the last, and then its last reference.
            SelectItemRow(item <= 0 ? items - 1 : item - 1);
            SelectReferenceRow(m_nRefs - 1);
        }
        break;
    default: break;
    }
}
