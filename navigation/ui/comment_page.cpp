/*
 * Keeps every comment of the comment file in m_aComments, loaded in the constructor so the book
 * views can mark them before the page is ever shown. Each list row carries its comment's 1-based
 * number in a hidden column; that number, not the row position, maps a row back to its comment
 * after sorting, filtering or deleting. The focused row's text goes to the view below the list
 * through OnItemChanged. Every change saves the file and, where places change, makes each book
 * view collect its marks again. While the loaded file is refused, nothing is written until the
 * user confirms replacing it or changes a comment.
 */
#include "navigation/ui/comment_page.h"

#include "app/core/book_opening.h"
#include "app/core/indexed_strings.h"
#include "app/core/library_data.h"
#include "app/core/message_numbers.h"
#include "app/core/page_index.h"
#include "app/core/path_in_text.h"
#include "app/core/replace_question.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/user_files.h"
#include "controls/core/removed_row_numbers.h"
#include "controls/ui/add_to_tre.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/exchange_file.h"
#include "controls/ui/legible_arabic_font.h"
#include "controls/ui/pane_splitter_position.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/simpview.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/add_comm.h"
#include "notes/core/comment_exchange.h"
#include "notes/core/exchange_archive_path.h"
#include "notes/core/note_backups.h"
#include "notes/core/note_files.h"
#include "notes/core/note_place.h"
#include "platform/checked_format.h"
#include "platform/file_system.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include <map>
#include <memory>
#include <set>

namespace {

// Only the description column is visible; the others stay hidden but hold the text, the 1-based
// comment number and the sort key.
constexpr int kTextColumn = 0, kNumberColumn = 1, kKeyColumn = 2, kDescriptionColumn = 3;
constexpr int kCmdEdit = 1872, kCmdBackup = 1993, kCmdCurrentBook = 1939;
constexpr int kCaptionBackupLabel = 20;
// The free room CheckFreeSpace asks for in the chosen folder before an export is written.
constexpr std::uint64_t kExportRoom = 10485760;

}  // namespace

// The tool bar sits above a splitter that holds the list pane over the text view at a 3:2 stretch.
// The dialog functions get their defaults here so tests can replace them before use.
CComment::CComment(const vlm::nav::NavigationOwners& owners, CMainFrame& frame)
    : CProppnew(kTemplateId, 0, true, false), m_share(owners.share), m_library(owners.library),
      m_settings(owners.settings), m_opening(owners.opening), m_userFiles(owners.userFiles), m_frame(frame) {
    m_nCaptionNumber = 135;
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_pCurrentBook = new CCustomCheck(this, kCmdCurrentBook);
    m_pEdit = new CImageButtonWithStyle(this, kCmdEdit);
    m_pBackup = new CImageButtonWithStyle(this, kCmdBackup);
    m_pEdit->setMinimumHeight(28);
    m_pBackup->setMinimumHeight(28);
    bar->addWidget(m_pCurrentBook, 2);
    bar->addWidget(m_pEdit, 1);
    bar->addWidget(m_pBackup, 1);
    layout->addLayout(bar);
    m_pSplitter = new QSplitter(Qt::Vertical, this);
    m_pSplitter->setObjectName("splitter1983");
    m_pSplitter->setChildrenCollapsible(false);
    m_pList = new CListCtrlEx;
    m_pList->setProperty("controlId", 1844);
    m_pPane = vlm::controls::ListPane::holding(nullptr, m_pList, this, nullptr);
    // The list is kept sorted by the column chosen last (by default the
    // comment's place in the books), also when the page is never shown.
    const int column = m_settings.commentsColumn;
    // A stored column outside 0..3 falls back to the key column; for example a stored 7 gives
    // kKeyColumn, which is 2.
    m_pList->Header()->m_nCurrentColumn = column >= 0 && column < 4 ? column : kKeyColumn;
    // rowChanged can report the row that is already focused; OnItemChanged runs only when focus
    // really moved. FillList resets m_nLastFocused to -2 so the first change after a refill always
    // shows its text.
    connect(m_pList, &CListCtrlEx::rowChanged, this, [this] {
        if (m_pList->Rows().FocusedRow() != m_nLastFocused) OnItemChanged();
    });
    connect(m_pList, &CListCtrlEx::rowsRemoved, this, &CComment::OnRowsRemoved);
    m_pText = new CSimpview;
    m_pText->setProperty("controlId", 1820);
    m_pSplitter->addWidget(m_pPane);
    m_pSplitter->addWidget(m_pText);
    m_pSplitter->setStretchFactor(0, 3);
    m_pSplitter->setStretchFactor(1, 2);
    layout->addWidget(m_pSplitter, 1);
    connect(m_pCurrentBook, &QCheckBox::clicked, this, [this] { OnCurrentBook(); });
    connect(m_pEdit, &QPushButton::clicked, this, &CComment::OnEdit);
    connect(m_pBackup, &QPushButton::clicked, this, &CComment::OnBackup);
    m_askBackupLabel = [this](const std::string& text) {
        return CAddToTre::Ask(window(), kCaptionBackupLabel, vlm::ui_string::kBackupName, text);
    };
    m_chooseImportFile = [](QWidget* parent) {
        return vlm::controls::ChooseExchangeFile(parent, false, "F5010.ZIP", vlm::ui_string::kCommentFiles);
    };
    m_chooseExportFile = [](QWidget* parent) {
        return vlm::controls::ChooseExchangeFile(parent, true, "F5010.ZIP", vlm::ui_string::kCommentFiles);
    };
    // Runs the comment dialog modally, with the edit flag passed as 0 or 1; Cancel gives nullopt,
    // so the caller changes nothing.
    m_askText = [this](const std::string& text, bool edit) -> std::optional<std::string> {
        CAddComm dialog(window());
        dialog.m_strText = text;
        dialog.m_bEdit = edit ? 1 : 0;
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.Text();
    };
    // The comments exist before the page is first shown: the book views mark them.
    LoadComments();
}

CComment::~CComment() = default;

int CComment::CurrentSplitter1983() const { return vlm::controls::firstPaneSize(*m_pSplitter); }

// Moves the pane boundary by the inherited m_nSplitterOffset from where it stands now.
void CComment::MoveSplitter1983() {
    vlm::controls::setFirstPaneSize(*m_pSplitter, CurrentSplitter1983() + m_nSplitterOffset);
}

void CComment::OnInitDialog() {
    CProppnew::OnInitDialog();
    m_pCurrentBook->SetText(m_share.UiString(vlm::ui_string::kCurrentBook));
    m_pEdit->SetText(m_share.UiString(vlm::ui_string::kEdit));
    m_pBackup->SetText(m_share.UiString(vlm::ui_string::kBackup));
    m_pList->m_nOpenCommand = vlm::controls::kCmdOwnerOpen;
    m_pList->m_nColumnCount = 4;
    m_pList->m_nFirstColumn = kDescriptionColumn;
    // Without columns the page stops here: no captions on the text view, no restored splitter and
    // no fill.
    if (!m_pList->InitColumns()) return;
    const int captions[4] = {vlm::ui_string::kComment, vlm::ui_string::kCardNumber, vlm::ui_string::kKey,
                             vlm::ui_string::kText};
    for (int c = 0; c < 4; ++c) {
        Acol& col = m_pList->Column(c);
        col.caption = m_share.UiString(captions[c]);
        col.kind = c == kDescriptionColumn ? vlm::controls::kColText : vlm::controls::kColHidden;
        // Every column starts at width 0; only the visible description column gets a real width
        // below.
        col.width = 0;
    }
    m_pList->Column(kDescriptionColumn).width = std::max(m_pPane->width(), 200) - 4;
    vlm::controls::markPageLabelColumns(m_pList, {kDescriptionColumn});  // the place ends in its page label
    m_pPane->setupHeader(1016);
    // Select all, find, copy, delete, and the archive import (kCmdImportFile)
    // and export (kCmdExportFile). No cell editing: the shown place is worked out from the
    // comment's book and position, so a renamed one would never be kept; the
    // text changes through Edit.
    for (int k : {2, 3, 10, 14, 18, 19}) m_pList->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    for (int k : {2, 3, 10}) m_pText->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    m_pText->ApplyUiLanguage();
    m_pCurrentBook->SetCheckState(m_settings.commentsCurrentBook ? 1 : 0);
    // The saved first-pane size is restored and the second pane gets the rest, but never less than
    // 60: with a height of 400, a saved 300 gives {300, 100} and a saved 380 gives {380, 60}.
    if (m_nSavedSplitter1983 > 0) m_pSplitter->setSizes({m_nSavedSplitter1983, std::max(height() - m_nSavedSplitter1983, 60)});
    // Flag 1 refills whether or not the filter is on; -1 then selects the remembered row.
    FillList(1);
    SelectByNumber(-1);
    m_share.TraceLog("Comment line 258, End of OnInitDialog");
    BuildMnemonics();
}

void CComment::LoadComments() {
    // m_bRefused is set when loading fails, and later changes check it before writing.
    m_bRefused = !vlm::notes::loadComments(m_userFiles, m_aComments);
    // Its backup from an earlier run is the last good copy: a new file the
    // user chooses to start is not backed up over it.
    if (m_bRefused) m_share.MarkDamagedUserFile(m_share.FilePath(vlm::notes::kCommentFileEntry));
}

// 0 stands for all books. A book number comes back only when the filter is on and a book window is
// active.
int CComment::FilterBook() const {
    const CSplitfrm* f = m_frame.ActiveBookFrame();
    if (!f) return 0;
    return m_settings.commentsCurrentBook ? f->m_nBook : 0;
}

// A missing book gives a notice with a leading space. Otherwise the book's page index is read into
// a local CPageA to find the label at the comment's part position. The book table is indexed by
// book − 1, so book numbers start at 1.
std::string CComment::Description(const vlm::notes::Comment& c) {
    if (!vlm::notes::bookExists(m_library, c.book)) return " " + m_share.UiString(vlm::ui_string::kBookNoLongerInLibrary);
    // Pages of a foreign place are read without messages: the list only describes it.
    CPageA pages(m_library);
    pages.ReadBook(static_cast<int>(c.book));
    const vlm::notes::NotePlace place = vlm::notes::notePlace(pages, c.part, c.partPosition);
    const BookTable& record = m_library.g_aBookTable[c.book - 1];
    return vlm::notes::commentDescription(record, c.part, place.label, [this](int n) { return m_share.UiString(n); });
}

// The check box can only be used while a book window is active. With flag 0 and the filter off,
// the list is left as it is, since an unfiltered list does not depend on the active book. Rows are
// appended in file order, with number i + 1; SelectByNumber sorts them afterwards.
void CComment::FillList(int flag) {
    const bool windowActive = m_frame.ActiveBookFrame() != nullptr;
    m_pCurrentBook->setEnabled(windowActive);
    if (!flag && !m_settings.commentsCurrentBook) return;
    const int book = FilterBook();
    m_pList->hide();
    m_pList->DeleteAllItems();
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < m_aComments.size(); ++i) {
        const vlm::notes::Comment& c = m_aComments[i];
        if (book != 0 && static_cast<int>(c.book) != book) continue;
        rows.push_back({c.text, std::to_string(i + 1), vlm::notes::CommentKey(c), Description(c)});
    }
    m_pList->AppendItems(std::move(rows));
    m_pList->FitColumns(1);
    m_pList->show();
    m_nLastFocused = -2;
}

void CComment::RefreshList(int flag) {
    const int row = m_pList->Rows().FocusedRow();
    // The focused comment is remembered by its number, because its row can move after the refill
    // and sort; -1 when nothing is focused.
    const int number = row >= 0 ? std::atoi(m_pList->GetItemText(row, kNumberColumn).c_str()) : -1;
    FillList(flag);
    SelectByNumber(number);
}

void CComment::SelectByNumber(int number) {
    // Sorted before any row is looked up, because FillList and AddComment append rows in file
    // order.
    if (m_pList->Header()) m_pList->SortByColumn(m_pList->Header()->m_nCurrentColumn);
    const int count = m_pList->GetItemCount();
    int& remembered = m_settings.commentsRow;
    // A remembered row outside the list goes back to 0; for example a stored 9 with 4 rows becomes
    // 0.
    if (remembered >= count || remembered < 0) remembered = 0;
    if (number != -1)
        for (int r = 0; r < count; ++r)
            if (std::atoi(m_pList->GetItemText(r, kNumberColumn).c_str()) == number) remembered = r;
    if (count > 0) SelectRow(remembered);
    else OnItemChanged();
    m_pList->FitColumns(1);
}

// An invalid row leaves nothing selected. OnItemChanged still runs, and it clears the text if the
// focus is not on a row.
void CComment::SelectRow(int row) {
    vlm::controls::ListRows& rows = m_pList->Rows();
    rows.ClearSelection();
    if (rows.Valid(row)) {
        rows.SelectOnly(row);
        rows.SetFocus(row);
        m_pList->EnsureVisible(row);
    }
    // The comment shown follows here: a click on the row reported before shows that one again.
    m_pList->TakeRowAsReported();
    m_pList->viewport()->update();
    OnItemChanged();
}

void CComment::OnItemChanged() {
    const int row = m_pList->Rows().FocusedRow();
    m_nLastFocused = row;
    if (row < 0 || row >= m_pList->GetItemCount()) {
        m_pText->m_strText.clear();
    } else {
        // The focused row is written to settings at once, so SelectByNumber picks it up again
        // after the next refill.
        m_settings.commentsRow = row;
        m_pText->m_strText = m_pList->GetItemText(row, kTextColumn);
    }
    m_pText->UpdateText();
    m_pText->update();
}

bool CComment::SaveComments() {
    // A refused file stays as it is until the user changes a comment.
    return vlm::notes::saveComments(m_userFiles, m_aComments);
}

void CComment::RemarkBookViews() {
    // Every book frame's three text parts (0 to 2) are asked; parts without a view are skipped.
    for (CSplitfrm* f : m_frame.BookFrames())
        for (int part = 0; part < 3; ++part)
            if (CStudy* view = f->View(part)) view->RecollectCommentMarks();
}

void CComment::AddComment() {
    // Initialised first so the list has its columns before a row is appended to it.
    ensureInitialised();
    CStudy* view = m_frame.ActiveTextView();
    if (!view) return;
    if (m_bRefused && !vlm::notes::confirmReplacingRefused(m_userFiles, vlm::notes::kCommentFileEntry)) return;
    // The dialog opens with a single newline as its starting text.
    const auto text = m_askText("\n", false);
    if (!text) return;
    vlm::notes::Comment c;
    c.book = static_cast<std::uint32_t>(view->Book());
    c.part = static_cast<std::uint8_t>(view->Part());
    // A non-empty selection starts the comment at its lower end: a selection 120..80 gives 80, and
    // with no selection a caret at 57 gives 57. A negative value is stored as 0.
    const int position = view->m_nSelStart != view->m_nSelEnd ? std::min(view->m_nSelStart, view->m_nSelEnd) : view->m_nCaretPos;
    c.partPosition = static_cast<std::uint32_t>(std::max(position, 0));
    c.text = *text;
    // mainPosition is worked out from the view's own page index, so opening the comment later can
    // go straight to the main text place.
    c.mainPosition = vlm::notes::notePlace(view->PageIndex(), c.part, c.partPosition).mainPosition;
    m_aComments.push_back(c);
    m_bRefused = false;
    // The new comment's number is its 1-based place in the file, which is also the size after the
    // push.
    const int number = static_cast<int>(m_aComments.size());
    const int book = FilterBook();
    // A row is added only if it passes the filter; otherwise SelectByNumber finds no such number
    // and keeps the remembered row.
    if (book == 0 || book == static_cast<int>(c.book)) {
        m_pList->AppendItems({{c.text, std::to_string(number), vlm::notes::CommentKey(c), Description(c)}});
        m_pList->FitColumns(1);
    }
    SelectByNumber(number);
    SaveComments();
    RemarkBookViews();
}

void CComment::OnEdit() {
    const int row = m_pList->Rows().FocusedRow();
    if (row < 0 || row >= m_pList->GetItemCount()) return;
    // The number column gives the 1-based comment number; a value outside the file returns without
    // a dialog.
    const int index = std::atoi(m_pList->GetItemText(row, kNumberColumn).c_str()) - 1;
    if (index < 0 || index >= static_cast<int>(m_aComments.size())) return;
    const auto text = m_askText(m_aComments[static_cast<std::size_t>(index)].text, true);
    if (!text) return;
    m_aComments[static_cast<std::size_t>(index)].text = *text;
    // Both the comment and its row's text column are updated. Book, part and position stay the
    // same, so the description, the sort key and the book marks are left alone.
    m_pList->SetItemText(row, kTextColumn, *text);
    OnItemChanged();
    m_bRefused = false;
    SaveComments();
}

void CComment::OnListCommand(QWidget*, int commandId) {
    switch (commandId) {
    // Opening a row is MoveSelection mode 0: the focused comment, without stepping.
    case vlm::controls::kCmdOwnerOpen: MoveSelection(0); break;
    case vlm::controls::kCmdImportFile: OnImportZip(); break;
    case vlm::controls::kCmdExportFile: OnExportZip(); break;
    // Hidden while it deletes: a long deletion does not repaint at each row.
    case vlm::controls::kCmdBeforeDelete: m_pList->hide(); break;
    case vlm::controls::kCmdAfterDelete: m_pList->show(); break;
    default: break;
    }
}

// Each row shows its comment's number: the rows the list took out name the
// comments to remove (whatever the rows' order), and the file is written once.
void CComment::OnRowsRemoved(const std::vector<vlm::controls::RemovedRow>& rows) {
    const std::set<int> removed =
        vlm::controls::RemovedRowNumbers(rows, kNumberColumn, 1, static_cast<int>(m_aComments.size()));
    if (removed.empty()) return;
    std::vector<vlm::notes::Comment> left;
    // Maps each kept old number to its new one. With five comments and 2 and 4 removed, 1 stays 1,
    // 3 becomes 2 and 5 becomes 3.
    std::map<int, int> renumber;
    for (std::size_t i = 0; i < m_aComments.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        if (removed.count(n)) continue;
        left.push_back(std::move(m_aComments[i]));
        renumber[n] = static_cast<int>(left.size());
    }
    m_aComments = std::move(left);
    // The removed rows are already gone from the list, so only the rows left are renumbered in
    // place; their order and sort stay as they were.
    for (int r = 0; r < m_pList->GetItemCount(); ++r) {
        const int n = std::atoi(m_pList->GetItemText(r, kNumberColumn).c_str());
        if (renumber.count(n)) m_pList->SetItemText(r, kNumberColumn, std::to_string(renumber[n]));
    }
    m_pList->FitColumns(1);
    m_bRefused = false;
    SaveComments();
    // Shows the text of whatever row now has focus, or clears it.
    OnItemChanged();
    RemarkBookViews();
}

void CComment::MoveSelection(int mode) {
    int row = m_pList->Rows().FocusedRow();
    const int count = m_pList->GetItemCount();
    if (row < 0 || row >= count) return;
    if (mode == 1) {
        // At either end the step beeps and the same comment is opened again; for example mode 1 on
        // the last row reopens it.
        if (row < count - 1) ++row;
        else QApplication::beep();
    } else if (mode == 2) {
        if (row > 0) --row;
        else QApplication::beep();
    }
    SelectRow(row);
    const int index = std::atoi(m_pList->GetItemText(row, kNumberColumn).c_str()) - 1;
    if (index < 0 || index >= static_cast<int>(m_aComments.size())) return;
    const vlm::notes::Comment& c = m_aComments[static_cast<std::size_t>(index)];
    // A comment on a book that is gone is listed but never opened.
    if (!vlm::notes::bookExists(m_library, c.book)) {
        QApplication::beep();
        return;
    }
    // Opened at the comment's main text place and its part position in its part.
    m_opening.OpenBookAt(static_cast<int>(c.book), static_cast<int>(c.mainPosition), static_cast<int>(c.partPosition), c.part, 1);
}

// The setting is flipped and the check box is set to match. The shown text is cleared before the
// refill, which keeps the focused comment if it stays listed.
void CComment::OnCurrentBook() {
    m_pText->m_strText.clear();
    m_pText->UpdateText();
    auto& on = m_settings.commentsCurrentBook;
    on = on ? 0 : 1;
    m_pCurrentBook->SetCheckState(on);
    RefreshList(1);
}

void CComment::SaveState() {
    // The first selected row, not the focused one, is kept. With nothing selected the earlier
    // value stays.
    const int row = m_pList->Rows().FirstSelected();
    if (row >= 0) m_settings.commentsRow = row;
    if (m_pList->Header()) m_settings.commentsColumn = m_pList->Header()->m_nCurrentColumn;
}

std::vector<vlm::notes::CommentPlace> CComment::CommentPlaces() const {
    std::vector<vlm::notes::CommentPlace> places;
    places.reserve(m_aComments.size());
    for (const vlm::notes::Comment& c : m_aComments)
        places.push_back({static_cast<int>(c.book), c.part, static_cast<std::int32_t>(c.partPosition)});
    return places;
}

// Only the listed rows are searched, so a comment hidden by the filter gives false. The first row
// matching book, part and part position is selected.
bool CComment::SelectComment(int book, int part, std::int32_t position) {
    ensureInitialised();
    for (int r = 0; r < m_pList->GetItemCount(); ++r) {
        const int index = std::atoi(m_pList->GetItemText(r, kNumberColumn).c_str()) - 1;
        if (index < 0 || index >= static_cast<int>(m_aComments.size())) continue;
        const vlm::notes::Comment& c = m_aComments[static_cast<std::size_t>(index)];
        if (static_cast<int>(c.book) == book && c.part == part && static_cast<std::int32_t>(c.partPosition) == position) {
            SelectRow(r);
            return true;
        }
    }
    return false;
}

void CComment::OnBackup() {
    // With no comments no backup is offered.
    if (m_aComments.empty()) return;
    vlm::notes::MakeCommentBackup(m_userFiles, m_askBackupLabel);
}

void CComment::ReloadComments() {
    // Loaded, filled and selected again, then the book views collect their marks from the new set.
    LoadComments();
    FillList(1);
    SelectByNumber(-1);
    RemarkBookViews();
}

void CComment::OnImportZip() {
    const auto chosen = m_chooseImportFile ? m_chooseImportFile(this) : std::nullopt;
    if (!chosen) return;
    // The chosen path as shown in messages.
    const std::string shown = vlm::PathInText(m_share, *chosen);
    std::vector<vlm::notes::Comment> imported;
    vlm::DamagedFile refused;
    // Each outcome other than Read shows its message and returns before any comment is merged.
    // Only NotOpened and the three refusals write the refused reason to the trace log.
    switch (vlm::notes::ReadCommentArchive(*chosen, m_userFiles.files.MergeVersion(), imported, refused)) {
    case vlm::notes::CommentImport::NotOpened:
        m_share.TraceLog("comment import: " + refused.text());
        m_share.MessBox(vlm::message::kGivenText,
                      vlm::formatChecked(m_share.UiString(vlm::ui_string::kArchiveNotOpened), {shown}));
        return;
    case vlm::notes::CommentImport::NoCount:
    case vlm::notes::CommentImport::Damaged:
    case vlm::notes::CommentImport::NoEntry:  // any ZIP file is offered: say it holds no comments
        m_share.TraceLog("comment import refused: " + refused.text());
        m_share.MessBox(vlm::message::kGivenText,
                      vlm::formatChecked(m_share.UiString(vlm::ui_string::kCommentArchiveNotRead), {shown}));
        return;
    case vlm::notes::CommentImport::EmptyEntry:
        m_share.MessBox(vlm::message::kGivenText, vlm::formatChecked(m_share.UiString(vlm::ui_string::kCommentFileEmpty), {shown}));
        return;
    case vlm::notes::CommentImport::OtherVersion: m_share.MessBox(vlm::message::kOtherDataVersion); return;
    case vlm::notes::CommentImport::Read: break;
    }
    if (m_bRefused) return;  // a refused file is not merged into
    // MergeComments takes the library's book count and returns how many comments it added. The
    // file is saved only when at least one was added; otherwise the user is told none were added.
    const int added = vlm::notes::MergeComments(m_aComments, imported, m_library.g_nLibraryBooks);
    // Written now rather than at the next change: an import is a change.
    if (added > 0) SaveComments();
    else m_share.MessBox(vlm::message::kGivenText, vlm::formatChecked(m_share.UiString(vlm::ui_string::kNoCommentsAdded), {shown}));
    FillList(1);
    SelectByNumber(-1);
    RemarkBookViews();
}

void CComment::OnExportZip() {
    const auto chosen = m_chooseExportFile ? m_chooseExportFile(this) : std::nullopt;
    if (!chosen) return;
    // Nothing is written when the chosen folder lacks kExportRoom free.
    if (!m_userFiles.files.CheckFreeSpace(kExportRoom, vlm::folderOf(*chosen))) return;
    const std::string path = vlm::notes::ExchangeArchivePath(*chosen);
    // The file dialog asked about the name it was given, not about the one with ".zip".
    if (path != *chosen && !vlm::askReplaceFile(m_share, path)) return;
    // The current comments are written first so the archive holds them. A refused file is exported
    // as it stands on disk.
    if (!m_bRefused) SaveComments();
    std::string file, detail;
    // The comment file is read up to kMaxDataFileBytes and its contents go into the archive.
    vlm::readFileBounded(m_share.FilePath(vlm::notes::kCommentFileEntry), vlm::kMaxDataFileBytes, file);
    if (vlm::notes::ExportCommentArchive(path, file, &detail) != vlm::notes::CommentExport::Written) {
        m_share.TraceLog("comment export: " + detail);
        m_share.MessBox(vlm::message::kFileNotCreated, m_share.UnicodeToCode(QString::fromStdString(path)));
    }
}
