/*
 * Shows a fixed-size dialog listing a book's page labels in one column with OK, Help and Cancel
 * buttons. OnInitDialog sets the texts and the column, then FillPageList reads the pages through
 * CPageA and selects the page of the place the dialog was opened at. OK, a double click, and Enter
 * on the list all reach OnOK. OnOK stores the first character of the selected row's page, passes
 * it to m_goTo when one is set, and accepts.
 */
#include "reader/ui/jump_dialog.h"

#include "app/core/page_index.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/legible_arabic_font.h"
#include "controls/ui/list_ctrl_ex.h"

#include <QKeyEvent>

namespace {

constexpr int kCaptionNumber = 40;
// The height is 300 + 3 × 8 + 26 = 350: a margin above the list, one between the list and the
// buttons, and one below the buttons.
constexpr int kWidth = 260, kListHeight = 300, kMargin = 8, kButtonWidth = 76, kButtonHeight = 26;

}  // namespace

CJump::CJump(vlm::LibraryData& library, CShare& share, int book, int part, int position, QWidget* parent)
    : CDialogNw(kTemplateId, parent, false),
      m_share(share),
      m_nBook(book),
      m_nPart(part),
      m_nPosition(position),
      m_pPages(std::make_unique<CPageA>(library, &share)),
      m_pOk(new CImageButtonWithStyle(this, IdOk)),
      m_pHelp(new CImageButtonWithStyle(this, IdHelp)),
      m_pCancel(new CImageButtonWithStyle(this, IdCancel)),
      m_pList(new CListCtrlEx(this)) {
    m_nCaptionNumber = kCaptionNumber;
    m_pList->setProperty("controlId", kListId);
    m_pList->setOwner(this);
    // The filter sees Enter before the list does, so eventFilter can turn it into OK.
    m_pList->installEventFilter(this);
    setFixedSize(kWidth, kListHeight + 3 * kMargin + kButtonHeight);
    m_pList->setGeometry(kMargin, kMargin, kWidth - 2 * kMargin, kListHeight);
    const int y = kListHeight + 2 * kMargin;
    // With these sizes the gap is (260 − 16 − 228) / 2 = 8. So Cancel starts at 8, Help at 8 + 76
    // + 8 = 92, and OK at 260 − 8 − 76 = 176.
    const int gap = (kWidth - 2 * kMargin - 3 * kButtonWidth) / 2;
    // Right to left: OK at the right, Cancel at the left.
    m_pOk->setGeometry(kWidth - kMargin - kButtonWidth, y, kButtonWidth, kButtonHeight);
    m_pHelp->setGeometry(kMargin + kButtonWidth + gap, y, kButtonWidth, kButtonHeight);
    m_pCancel->setGeometry(kMargin, y, kButtonWidth, kButtonHeight);
    m_pOk->setDefault(true);
    connect(m_pOk, &QPushButton::clicked, this, &CJump::OnOK);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pHelp, &QPushButton::clicked, this, &CDialogNw::OnHelp);
    ensureInitialised();
}

CJump::~CJump() = default;

CImageButtonWithStyle* CJump::Button(int id) const {
    switch (id) {
    case IdOk: return m_pOk;
    case IdCancel: return m_pCancel;
    case IdHelp: return m_pHelp;
    default: return nullptr;
    }
}

void CJump::OnInitDialog() {
    CDialogNw::OnInitDialog();
    setProperty("helpId", kTemplateId);
    m_pOk->SetText(m_share.UiString(vlm::ui_string::kSelect));
    m_pCancel->SetText(m_share.UiString(vlm::ui_string::kCancel));
    m_pHelp->SetText(m_share.UiString(vlm::ui_string::kHelp));
    m_pList->m_nColumnCount = 1;
    m_pList->m_nOpenCommand = IdOk;  // a double click is OK
    m_pList->InitColumns();
    m_pList->Column(0).width = m_pList->width() - 4;
    m_pList->Column(0).caption = m_share.UiString(vlm::ui_string::kJumpPage);
    for (int flag : {0, 3, 4, 5, 6, 7, 8, 10}) m_pList->m_aMenuFlags[static_cast<std::size_t>(flag)] = 1;
    vlm::controls::markPageLabelColumns(m_pList, {0});
    m_pList->SetupList(kHeaderId, 0);
    // Sorting stays off because GoToSelectedPage uses the row number directly as an index into
    // m_aPages.
    m_pList->Header()->m_bSortEnable = 0;
    FillPageList();
    BuildMnemonics();
}

// Part 0 looks up the page from the position itself. Parts 1 and 2 find the commentary or footnote
// entry that holds the position and take that entry's page. An empty table or an entry outside it
// gives 0, the first row.
int CJump::CurrentPage() const {
    const CPageA& p = *m_pPages;
    if (m_nPart == 0) return p.FindPage(m_nPosition);
    const std::vector<vlm::EntryRecord>& entries = m_nPart == 1 ? p.m_aCommentaries : p.m_aFootnotes;
    if (entries.empty()) return 0;
    const int entry = m_nPart == 1 ? p.FindEntryB(m_nPosition) : p.FindEntryA(m_nPosition);
    return entry >= 0 && entry < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(entry)].page : 0;
}

void CJump::FillPageList() {
    m_pList->DeleteAllItems();
    m_pList->FitColumns(0);
    // Book 0 or a failed read leaves the list empty. OK then chooses nothing and ChosenPosition
    // stays at -1.
    if (m_nBook <= 0 || !m_pPages->ReadBook(m_nBook)) return;
    m_pList->hide();
    for (const std::string& label : m_pPages->m_aLabels) m_pList->InsertItem(-1, label);
    m_pList->show();
    const int row = CurrentPage();
    // CurrentPage can name a page past the labels that were read; in that case nothing is
    // selected.
    if (row >= 0 && row < m_pList->GetItemCount()) {
        m_pList->Rows().SelectOnly(row);
        m_pList->Rows().SetFocus(row);
        m_pList->EnsureVisible(row);
    }
    m_pList->FitColumns(1);
    m_pList->setFocus();
}

void CJump::GoToSelectedPage() {
    const int row = m_pList->Rows().FirstSelected();
    // With no selection, the row is -1 and the call returns here. OnOK still accepts the dialog,
    // with no position chosen.
    if (m_pList->GetItemCount() == 0 || row < 0 || row >= static_cast<int>(m_pPages->m_aPages.size())) return;
    m_pList->Rows().SelectOnly(row);
    m_pList->EnsureVisible(row);
    m_nChosenPosition = static_cast<int>(m_pPages->m_aPages[static_cast<std::size_t>(row)].firstChar);
    if (m_goTo) m_goTo(m_nChosenPosition);
}

void CJump::OnOK() {
    GoToSelectedPage();
    accept();
}

// Returning true uses up Enter, so the list never sees it. Every other event goes on to the base
// dialog's filter.
bool CJump::eventFilter(QObject* watched, QEvent* event) {
    // Enter on a row activates it, as a double click does.
    if (watched == m_pList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnOK();
            return true;
        }
    }
    return CDialogNw::eventFilter(watched, event);
}

void CJump::OnListCommand(QWidget*, int commandId) {
    if (commandId == IdOk) OnOK();
}
