/*
 * Shows the wizard's pending book rows (m_karbar.m_aRows) in a virtual list and edits them through
 * the CKarbarD3_2 record editor. The constructor builds the label, the list pane, the help view
 * and two button rows. OnInitDialog then sets the captions and columns and fills the list. After
 * that, every add, edit or delete changes m_aRows and refills the list through FillList. Each list
 * item's hidden last column holds its row's index in m_aRows, and every command reads that column
 * to find the row it acts on. Next sorts the rows and accepts; Previous and Cancel confirm and
 * reject, and each of the three sets m_nResult for the caller.
 */
#include "import/ui/karbar_d3_1.h"

#include "import/ui/book_column_captions.h"

#include "app/core/message_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/simpview.h"
#include "import/core/book_list_rows.h"
#include "import/core/karbar_data.h"
#include "import/ui/karbar_d3_2.h"
#include "navigation/ui/book_data.h"
#include "platform/asker.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cstdlib>

using namespace vlm::import;

namespace {

void Trace(const std::string& text) {
    vlm::controls::trace(text);
}

}  // namespace

// The page keeps a reference to the shared wizard state, so karbar must outlive it; the context is
// moved in and passed on to every dialog the page opens.
CKarbarD3_1::CKarbarD3_1(CKarbarData& karbar, BookListContext context, QWidget* parent)
    : CDialogNw(kTemplateId, parent, true), m_karbar(karbar), m_context(std::move(context)) {
    setObjectName("CKarbarD3_1");
    m_nCaptionNumber = 53;
    auto* layout = new QVBoxLayout(this);
    m_pLabel = new CustomStatic(this, IdLabel);
    layout->addWidget(m_pLabel);
    m_pList = new CListCtrlEx;
    m_pList->setObjectName("Control1854");
    m_pList->setProperty("controlId", static_cast<int>(IdList));
    m_pPane = vlm::controls::ListPane::holding(this, m_pList, this, nullptr);
    m_pPane->setMinimumSize(640, 280);
    layout->addWidget(m_pPane, 1);
    m_pHelpView = new CSimpview(this);
    m_pHelpView->setProperty("controlId", static_cast<int>(IdHelpView));
    m_pHelpView->setFixedHeight(64);
    layout->addWidget(m_pHelpView);

    auto* rowButtons = new QHBoxLayout;
    auto* pageButtons = new QHBoxLayout;
    // All eight buttons go into m_buttons under their id, and Control() and the handlers look them
    // up there. The four row commands line up in the upper row and the page buttons (Previous,
    // Next, Cancel, Help) in the lower one.
    for (const int id : {IdAddBook, IdEditRecord, IdDeleteRecord, IdAddMdb, IdPrevious, IdNext, IdCancel, IdHelp}) {
        auto* b = new CImageButtonWithStyle(this, id);
        b->setObjectName(QStringLiteral("Control%1").arg(id));
        b->setMinimumHeight(28);
        b->setMinimumWidth(100);
        m_buttons[id] = b;
        (id == IdAddBook || id == IdEditRecord || id == IdDeleteRecord || id == IdAddMdb ? rowButtons : pageButtons)
            ->addWidget(b);
        // The focus signal's own argument is ignored: the lambda passes the button id it captured.
        connect(b, &CImageButtonWithStyle::focusTaken, this, [this, id](int) { OnControlFocus(id); });
    }
    // Enter goes on to the next page, not to the first button of the page.
    m_buttons[IdNext]->setDefault(true);
    // The stretch after the row buttons packs them to the start; the one inserted before the page
    // buttons pushes those to the far end.
    rowButtons->addStretch(1);
    pageButtons->insertStretch(0, 1);
    layout->addLayout(rowButtons);
    layout->addLayout(pageButtons);
    connect(m_buttons[IdAddBook], &QPushButton::clicked, this, &CKarbarD3_1::OnBnClickedAddBook);
    connect(m_buttons[IdEditRecord], &QPushButton::clicked, this, &CKarbarD3_1::OnBnClickedEditRecord);
    connect(m_buttons[IdDeleteRecord], &QPushButton::clicked, this, &CKarbarD3_1::OnBnClickedDeleteRecord);
    connect(m_buttons[IdAddMdb], &QPushButton::clicked, this, &CKarbarD3_1::OnBnClickedAddMdb);
    connect(m_buttons[IdPrevious], &QPushButton::clicked, this, &CKarbarD3_1::OnBnClickedPrevious);
    connect(m_buttons[IdNext], &QPushButton::clicked, this, &CKarbarD3_1::OnBnClickedNext);
    connect(m_buttons[IdCancel], &QPushButton::clicked, this, &CKarbarD3_1::OnCancel);
    connect(m_buttons[IdHelp], &QPushButton::clicked, this, &CKarbarD3_1::OnHelp);
    resize(820, 520);
}

// Buttons are found first through m_buttons, then the three other controls; an id this page does
// not own gives nullptr.
QWidget* CKarbarD3_1::Control(int id) const {
    if (const auto it = m_buttons.find(id); it != m_buttons.end()) return it->second;
    switch (id) {
    case IdList: return m_pList;
    case IdHelpView: return m_pHelpView;
    case IdLabel: return m_pLabel;
    default: return nullptr;
    }
}

void CKarbarD3_1::OnInitDialog() {
    CDialogNw::OnInitDialog();
    setCursor(Qt::WaitCursor);
    // Cancel and Help also take images 1 and 2, while the other buttons take -1.
    const struct {
        int id, text, image;
    } captions[] = {{IdNext, vlm::ui_string::kWizardNext, -1},
                    {IdCancel, vlm::ui_string::kCancel, 1},
                    {IdHelp, vlm::ui_string::kHelp, 2},
                    {IdPrevious, vlm::ui_string::kWizardPrevious, -1},
                    {IdEditRecord, vlm::ui_string::kEditRecord, -1},
                    {IdDeleteRecord, vlm::ui_string::kDeleteRecord, -1},
                    {IdAddBook, vlm::ui_string::kAddBook, -1},
                    {IdAddMdb, vlm::ui_string::kAddMdb, -1}};
    for (const auto& c : captions) {
        m_buttons[c.id]->SetText(vlm::controls::uiString(c.text));
        m_buttons[c.id]->setImageIndex(c.image);
    }
    m_pLabel->SetText(vlm::controls::uiString(vlm::ui_string::kBooksList));

    m_pList->m_nColumnCount = kBookListColumns;
    m_pList->m_nFirstColumn = 0;
    // Opening an item sends IdEditRecord, and 1018 is the number OnListCommand maps to OnBookInfo.
    m_pList->m_nOpenCommand = IdEditRecord;
    m_pList->m_nSecondParentCommand = 1018;
    // The 21 shown columns are wider than the page together: it scrolls sideways.
    m_pList->m_bFitColumnsToWidth = 0;
    // Captions, kinds and widths are set only when InitColumns succeeds; otherwise setupHeader is
    // not called either.
    if (m_pList->InitColumns()) {
        for (int c = 0; c < kBookListColumns; ++c) {
            Acol& column = m_pList->Column(c);
            // The list's last column, past the storage columns, is the row's index.
            column.caption = vlm::controls::uiString(c < vlm::import::kBookColumns ? vlm::import::kBookColumnCaptions[c]
                                                                               : vlm::ui_string::kNumber);
            // Every column up to RealPageNo, and the row-index column, is kColData5, which
            // SetColumnWidths gives width 0, so these columns hold data without being seen.
            const bool hidden = c <= RealPageNo || c == kRowIndexColumn;
            column.kind = hidden ? vlm::controls::kColData5 : vlm::controls::kColText;
            // diskName marks the two path columns, the same ones FillList passes through
            // names.Shown.
            column.diskName = c == NameFile || c == MasirFileMolhaq ? 1 : 0;
        }
        SetColumnWidths();
        m_pPane->setupHeader(1016);
    }
    for (const int k : {0, 2, 3, 4, 5, 6, 7, 8, 10, 12, 17}) m_pList->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    // Mnemonics are built only the first time the page opens.
    if (mnemonics().empty()) BuildMnemonics();
    // Starts on row 0; with no rows, FillList disables Edit, Delete and Next and focuses Add Book.
    FillList(0);
    m_pHelpView->ApplyUiLanguage();
    ShowHelp(vlm::ui_string::kAddBookExplanation);
    unsetCursor();
    Trace("KarbarD3_1 line 1023, End of OnInitDialog");
}

// Splits the width into 28 units: the file name gets 4, the author 6 and each other shown column
// 3. The book number takes what is left after 25 units, the scroll bar and 4 pixels, but at least
// one unit. For a pane 840 wide, w is 30, and with a 16-pixel scroll bar the number column gets
// 840 - 16 - 750 - 4 = 70.
void CKarbarD3_1::SetColumnWidths() {
    // Below 280 pixels the widths are computed as if the pane were 280 wide, which gives w = 10,
    // so no shown column gets width 0.
    const int listWidth = std::max(m_pPane->width(), 280);
    const int w = listWidth / 28;
    // With no vertical scroll bar, 16 pixels are reserved.
    const int scrollBar = m_pList->verticalScrollBar() ? m_pList->verticalScrollBar()->sizeHint().width() : 16;
    for (int c = 0; c < kBookListColumns; ++c) {
        Acol& column = m_pList->Column(c);
        if (column.kind == vlm::controls::kColData5) column.width = 0;
        else if (c == NameFile) column.width = 4 * w;
        else if (c == NameMoalef) column.width = 6 * w;
        else if (c == ShomareKetab) column.width = std::max(w, listWidth - scrollBar - 25 * w - 4);
        else column.width = 3 * w;
    }
}

// Recomputes the widths on every resize once the header exists, so the number column keeps taking
// the remaining room.
void CKarbarD3_1::resizeEvent(QResizeEvent* event) {
    CDialogNw::resizeEvent(event);
    if (m_pList->Header()) {
        SetColumnWidths();
        m_pList->FitColumns(1);
        m_pList->viewport()->update();
    }
}

// Rebuilds the virtual list from m_aRows and selects the row at the given position, clamped into
// range: after an add, size()-1 selects the new last row. A row of -1 or past the end picks the
// first or last row, and an empty list skips selection altogether.
void CKarbarD3_1::FillList(int row) {
    const int count = static_cast<int>(m_karbar.m_aRows.size());
    m_pList->hide();
    // The paths are the file system's names: the list shows them in the program's code.
    m_pList->SetItemCountEx(count, [this, names = m_karbar.FileNames()](int item, int column) {
        const std::string cell = BookListCell(m_karbar.m_aRows, item, column);
        return column == NameFile || column == MasirFileMolhaq ? names.Shown(cell) : cell;
    });
    m_pList->show();
    if (count > 0) {
        const int n = std::clamp(row, 0, count - 1);
        m_pList->Rows().ClearSelection();
        m_pList->Rows().SetFocus(n);
        m_pList->Rows().SelectOnly(n);
        m_pList->EnsureVisible(n);
    }
    // Edit, Delete and Next need at least one row.
    for (const int id : {IdEditRecord, IdDeleteRecord, IdNext}) m_buttons[id]->setEnabled(count > 0);
    m_pList->ScrollToStart();
    m_pList->viewport()->update();
    if (count == 0) m_buttons[IdAddBook]->setFocus();
}

// A focused row outside the item count falls back to the first selected row.
int CKarbarD3_1::CurrentItem() const {
    const int focused = m_pList->Rows().FocusedRow();
    if (focused >= 0 && focused < m_pList->GetItemCount()) return focused;
    return m_pList->Rows().FirstSelected();
}

// Loads a UI string into the help view and redraws it.
void CKarbarD3_1::ShowHelp(int uiString) {
    m_pHelpView->m_strText = vlm::controls::uiString(uiString);
    m_pHelpView->UpdateText();
    m_pHelpView->update();
}

// Prepares m_EditRow with NextBookRow from the current row, or from none, and opens the editor in
// add mode. The edited row is appended only when the editor is accepted; either way the list is
// refilled with the last row selected.
void CKarbarD3_1::OnBnClickedAddBook() {
    Trace("KarbarD3_1 line 1521, simview.FillData");
    ShowHelp(vlm::ui_string::kAddBookExplanation);
    Trace("KarbarD3_1 line 1527, Make CKarbarD3_2");
    const int item = CurrentItem();
    // The storage index comes from the item's row-index column, not from its place in the list;
    // with no current item it is -1 and NextBookRow gets nullptr.
    const int index = item >= 0 ? std::atoi(m_pList->GetItemText(item, kRowIndexColumn).c_str()) : -1;
    const bool valid = index >= 0 && static_cast<std::size_t>(index) < m_karbar.m_aRows.size();
    m_karbar.m_EditRow =
        NextBookRow(valid ? &m_karbar.m_aRows[static_cast<std::size_t>(index)] : nullptr, m_karbar.m_aRows);
    // m_bEditing 0 puts the editor in add mode: it shows its add caption, and OK stays disabled
    // until a file is chosen or groups are accepted.
    m_karbar.m_bEditing = 0;
    CKarbarD3_2 editor(m_karbar, m_context, this);
    if (m_context.Run(editor) == QDialog::Accepted) m_karbar.m_aRows.push_back(m_karbar.m_EditRow);
    Trace("KarbarD3_1 line 1563, FillList");
    FillList(static_cast<int>(m_karbar.m_aRows.size()) - 1);
    Trace("KarbarD3_1 line 1567, End of OnBnClickedAddBook");
}

// Copies the current row into m_EditRow, runs the editor in edit mode and writes the row back only
// on Accepted, so a cancelled edit leaves m_aRows as it was. With no current item, or an index
// outside m_aRows, nothing happens beyond the help text.
void CKarbarD3_1::OnBnClickedEditRecord() {
    ShowHelp(vlm::ui_string::kEditRecordExplanation);
    const int item = CurrentItem();
    if (item < 0) return;
    const int index = std::atoi(m_pList->GetItemText(item, kRowIndexColumn).c_str());
    if (index < 0 || static_cast<std::size_t>(index) >= m_karbar.m_aRows.size()) return;
    m_karbar.m_nEditIndex = index;
    m_karbar.m_EditRow = m_karbar.m_aRows[static_cast<std::size_t>(index)];
    m_karbar.m_bEditing = 1;
    CKarbarD3_2 editor(m_karbar, m_context, this);
    const int result = m_context.Run(editor);
    // m_bEditing is reset whatever the result, so a later editor opens in add mode unless it is
    // set again.
    m_karbar.m_bEditing = 0;
    if (result == QDialog::Accepted) m_karbar.m_aRows[static_cast<std::size_t>(index)] = m_karbar.m_EditRow;
    FillList(m_karbar.m_nEditIndex);
}

// Deletes every selected row after the list's delete confirmation. The indices are read from the
// row-index column before asking, RemoveRows then removes them all at once, and the list refills
// at its first row. With no selection nothing happens, not even the help text.
void CKarbarD3_1::OnBnClickedDeleteRecord() {
    const std::vector<int> selected = m_pList->Rows().SelectedRows();
    if (selected.empty()) return;
    ShowHelp(vlm::ui_string::kDeleteRecordExplanation);
    std::vector<int> indices;
    for (const int item : selected) indices.push_back(std::atoi(m_pList->GetItemText(item, kRowIndexColumn).c_str()));
    // The list's own delete confirmation.
    if (vlm::controls::askMessage(m_pList->m_nDeleteMessage) != vlm::kYes) return;
    RemoveRows(m_karbar.m_aRows, indices);
    FillList(0);
}

// Shows the current row as text, through the context's showBookInfo hook when one is set or else
// in the book identity dialog. The text is built from ShownRow with CRLF line breaks. The book
// number is ShomareKetab parsed by atoi, so a non-numeric number gives 0.
void CKarbarD3_1::OnBookInfo() {
    const int item = CurrentItem();
    if (item < 0) return;
    const int index = std::atoi(m_pList->GetItemText(item, kRowIndexColumn).c_str());
    if (index < 0 || static_cast<std::size_t>(index) >= m_karbar.m_aRows.size()) return;
    const BookTableKarbar& row = m_karbar.m_aRows[static_cast<std::size_t>(index)];
    const std::string text =
        CKarbarData::BookInfoText(m_karbar.ShownRow(row), [](int n) { return vlm::controls::uiString(n); }, "\r\n");
    const int book = std::atoi(row[ShomareKetab].c_str());
    if (m_context.showBookInfo) {
        m_context.showBookInfo(this, book, text);
        return;
    }
    // The book identity dialog with the row's own text: the book is not in
    // the library yet, so nothing is looked up by its number.
    CBookData dialog(nullptr, this);
    dialog.m_nBook = book;
    dialog.m_bTextGiven = 1;
    dialog.m_strText = text;
    m_context.Run(dialog);
}

// Only the four row commands have a help text; focus on any other control leaves the help view
// unchanged.
void CKarbarD3_1::OnControlFocus(int controlId) {
    const std::map<int, int> texts = {{IdAddBook, vlm::ui_string::kAddBookExplanation},
                                      {IdEditRecord, vlm::ui_string::kEditRecordExplanation},
                                      {IdDeleteRecord, vlm::ui_string::kDeleteRecordExplanation},
                                      {IdAddMdb, vlm::ui_string::kAddMdbExplanation}};
    if (const auto it = texts.find(controlId); it != texts.end()) ShowHelp(it->second);
}

// Rows are sorted by number before accept(), so the caller gets m_aRows in that order, with
// m_nResult set to ResultNext.
void CKarbarD3_1::OnBnClickedNext() {
    SortRowsByNumber(m_karbar.m_aRows);
    m_nResult = ResultNext;
    Trace("KarbarD3_1 line 1678, End of OnBnClickedNext");
    accept();
}

void CKarbarD3_1::OnBnClickedPrevious() {
    // Going back asks for confirmation only when the list holds rows.
    if (m_pList->GetItemCount() > 0 && vlm::controls::askMessage(vlm::message::kGoBack) != vlm::kYes) return;
    m_nResult = ResultPrevious;
    QDialog::reject();
}

// reject() is overridden to call OnCancel, so Esc and closing the window also ask kLeaveWizard.
// The confirmed path calls QDialog::reject directly, because calling reject() here would loop back
// into OnCancel.
void CKarbarD3_1::OnCancel() {
    if (vlm::controls::askMessage(vlm::message::kLeaveWizard) != vlm::kYes) return;
    m_nResult = ResultCancel;
    QDialog::reject();
}

// Commands from any control other than the list are ignored. Open and IdEditRecord edit the row;
// 1018 and kCmdParent show the book's information.
void CKarbarD3_1::OnListCommand(QWidget* control, int commandId) {
    if (control != m_pList) return;
    if (commandId == IdEditRecord || commandId == vlm::controls::kCmdOpen) OnBnClickedEditRecord();
    else if (commandId == 1018 || commandId == vlm::controls::kCmdParent) OnBookInfo();
}
