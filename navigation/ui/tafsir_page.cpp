/*
 * A commentary page that lists book 1's verses in a virtual list beside a text view of the chosen
 * verse. FillVerses reads book 1's pages, then gets the verse list through loadVerseList with a
 * file in the temporary folder and a callback that reads the book's text; rows are served on
 * demand from m_aVerses. The first showing sizes the splitter and columns and fills the list once.
 * A focus change shows the verse's text only when the focused row is also selected. ShowItem opens
 * book 1 at a verse's page start, and find commands from the text view move the selection with
 * wrap-round.
 */
#include "navigation/ui/tafsir_page.h"

#include "app/core/book_opening.h"
#include "app/core/library_data.h"
#include "app/core/page_index.h"
#include "app/core/share.h"
#include "app/core/status_line.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/pane_splitter_position.h"
#include "controls/ui/simpview.h"
#include "navigation/ui/book_page_actions.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

using vlm::nav::VerseRecord;

namespace {

// Column indices: the text column has kind kColData5 and the page column is hidden.
constexpr int kTextColumn = 0, kLabelColumn = 1, kNumberColumn = 2, kPageColumn = 3;

}  // namespace

CTafsir::CTafsir(const vlm::nav::NavigationOwners& owners)
    : CProppnew(kTemplateId, 0, false, true), m_share(owners.share), m_library(owners.library), m_status(owners.status),
      m_opening(owners.opening) {
    m_nCaptionNumber = 247;
    auto* layout = new QVBoxLayout(this);
    m_pSplitter = new QSplitter(Qt::Horizontal, this);
    m_pSplitter->setChildrenCollapsible(false);
    // The list keeps the leading side: right in a right-to-left interface.
    m_pList = new CListCtrlEx;
    m_pList->setProperty("controlId", 1844);
    m_pPane = vlm::controls::ListPane::holding(nullptr, m_pList, this, nullptr);
    // The verse is shown only when the focused row differs from the last one seen. m_nLastFocused
    // starts at -2, so the first change, even to no row (-1), is handled.
    connect(m_pList, &CListCtrlEx::rowChanged, this, [this] {
        if (m_pList->Rows().FocusedRow() != m_nLastFocused) OnVerseChanged();
    });
    m_pText = new CSimpview;
    m_pText->setProperty("controlId", 1820);
    m_pSplitter->addWidget(m_pPane);
    m_pSplitter->addWidget(m_pText);
    // Equal stretch shares extra width evenly; the first sizes are set in showEvent.
    m_pSplitter->setStretchFactor(0, 1);
    m_pSplitter->setStretchFactor(1, 1);
    layout->addWidget(m_pSplitter, 1);
    connect(m_pText, &CSimpview::commandToParent, this, &CTafsir::OnFindCommand);
}

CTafsir::~CTafsir() = default;

int CTafsir::CurrentSplitter1984() const { return vlm::controls::firstPaneSize(*m_pSplitter); }

void CTafsir::MoveSplitter1984() {
    // Moves the pane border by m_nSplitterOffset from its current place.
    vlm::controls::setFirstPaneSize(*m_pSplitter, CurrentSplitter1984() + m_nSplitterOffset);
}

void CTafsir::OnInitDialog() {
    CProppnew::OnInitDialog();
    m_pList->m_nOpenCommand = vlm::controls::kCmdOwnerOpen;
    m_pList->m_nColumnCount = 4;
    m_pList->m_nFirstColumn = kLabelColumn;
    // If the columns cannot be made, the rest of the setup is skipped.
    if (!m_pList->InitColumns()) return;
    const int captions[4] = {vlm::ui_string::kVerseText, vlm::ui_string::kVerse, vlm::ui_string::kNumber,
                             vlm::ui_string::kNumber};
    const int kinds[4] = {vlm::controls::kColData5, vlm::controls::kColText, vlm::controls::kColText, vlm::controls::kColHidden};
    for (int c = 0; c < 4; ++c) {
        Acol& col = m_pList->Column(c);
        col.caption = m_share.UiString(captions[c]);
        col.kind = kinds[c];
        // The verse text and its label come from the book; the running number is the page's own.
        col.storedText = c < 2 ? 1 : 0;
    }
    SizeColumns();
    m_pPane->setupHeader(1017);
    for (int k = 2; k <= 7; ++k) m_pList->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    for (int k : {2, 3, 4, 10}) m_pText->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    m_pText->ApplyUiLanguage();
    BuildMnemonics();
}

void CTafsir::SizeColumns() {
    if (auto* l = layout()) l->activate();
    // The pane width, raised to at least 200, less the scroll bar and 4. A 600 pane with a 16
    // scroll bar gives w 580, so the label column gets 406 and the number column 174; the text and
    // page columns stay at 0 width.
    const int w = std::max(m_pPane->width(), 200) - m_pList->verticalScrollBar()->sizeHint().width() - 4;
    const int widths[4] = {0, w * 7 / 10, w - w * 7 / 10, 0};
    for (int c = 0; c < 4; ++c) m_pList->Column(c).width = widths[c];
}

void CTafsir::showEvent(QShowEvent* event) {
    CProppnew::showEvent(event);
    if (!m_bSized) {
        // The sheet has its size only now: the list takes the larger share,
        // or the room the user left it.
        m_bSized = true;
        // A 1000-wide page gives 550 and 450; saved splitter positions then override these.
        m_pSplitter->setSizes({width() * 11 / 20, width() * 9 / 20});
        ApplySavedSplitters();
        SizeColumns();
        m_pList->FitColumns(1);
    }
    // The list is filled only on the first showing; later showings keep it.
    if (!m_bNotFilled) return;
    m_bNotFilled = false;
    FillVerses();
    // The current verse is kept when it is in range, else row 0: m_nCurVerse 12 with 10 verses
    // selects row 0.
    SelectRow(m_nCurVerse < m_nVerses ? m_nCurVerse : 0);
}

void CTafsir::FillVerses() {
    ensureInitialised();
    // State is reset first, so any early return leaves an empty list; a library without books
    // returns without marking failure.
    m_aVerses.clear();
    m_aPageStarts.clear();
    m_nVerses = 0;
    m_pList->SetItemCountEx(0, {});
    if (m_library.g_aBooksInf.empty()) return;
    CPageA pages(m_library, &m_share);
    // ReadBook must answer 1; anything else marks failure and leaves the list empty.
    if (pages.ReadBook(1) != 1) {
        m_bFailed = true;
        return;
    }
    for (const auto& p : pages.m_aPages) m_aPageStarts.push_back(static_cast<int>(p.firstChar));
    const vlm::nav::VerseSource source{static_cast<std::uint64_t>(pages.m_nPart0Length),
                                       static_cast<std::uint64_t>(pages.m_nPart0Size),
                                       static_cast<std::uint32_t>(pages.m_aPages.size())};
    vlm::nav::VerseBuilder builder;
    // The callback reads part 0 of book 1's text and pairs it with the page starts and labels.
    // While it reads, a filling message shows in status pane 1, only when that pane is set and the
    // window is visible, and is cleared afterwards. A failed read answers nullopt.
    builder.decodeBook = [this, &pages]() -> std::optional<std::pair<vlm::nav::VersePages, std::string>> {
        if (m_status.m_statusPane1 && window()->isVisible())
            m_status.m_statusPane1(" " + m_share.UiString(vlm::ui_string::kFillingList) + " ");
        std::string text;
        const bool ok = m_library.ReadPartText(1, 0, text);
        if (m_status.m_statusPane1 && window()->isVisible()) m_status.m_statusPane1({});
        if (!ok) return std::nullopt;
        vlm::nav::VersePages verses;
        for (const auto& p : pages.m_aPages) verses.firstChars.push_back(p.firstChar);
        verses.labels = pages.m_aLabels;
        return std::make_pair(std::move(verses), std::move(text));
    };
    auto result = vlm::nav::loadVerseList(m_share.m_folders.pathtemp + "TempQrn", source, builder);
    // Builds accumulate over calls; m_bFailed is replaced each time.
    m_nBuilds += result.builds;
    m_bFailed = result.failed;
    if (result.failed) {
        // A file that still fails after one rebuild is not built again in this run.
        m_share.ErrorMess("TempQrn");
        return;
    }
    m_aVerses = std::move(result.verses);
    m_nVerses = static_cast<int>(m_aVerses.size());
    // Rows are not copied into the list: the callback answers each cell from m_aVerses, and any
    // row outside the verse count gets empty text.
    m_pList->SetItemCountEx(m_nVerses, [this](int row, int column) -> std::string {
        if (row < 0 || row >= m_nVerses) return {};
        const VerseRecord& v = m_aVerses[static_cast<std::size_t>(row)];
        switch (column) {
        case kTextColumn: return v.text;
        case kLabelColumn: return v.label;
        case kNumberColumn: return std::to_string(v.number);
        case kPageColumn: return std::to_string(v.page);
        default: return {};
        }
    });
    m_pText->m_bParentItems = true;
    // Find-all in the text view is limited to the verse count.
    m_pText->m_nFindAllLimit = m_nVerses;
}

void CTafsir::SelectRow(int row) {
    vlm::controls::ListRows& rows = m_pList->Rows();
    rows.ClearSelection();
    // An invalid row clears the selection and returns without changing the shown text.
    if (!rows.Valid(row)) {
        m_pList->viewport()->update();
        return;
    }
    rows.SelectOnly(row);
    rows.SetFocus(row);
    // The verse shown follows here: a click on the row reported before shows that one again.
    m_pList->TakeRowAsReported();
    m_pList->EnsureVisible(row);
    m_pList->viewport()->update();
    // Called after the focus is set, so it reads the new focused row.
    OnVerseChanged();
}

void CTafsir::OnVerseChanged() {
    const int row = m_pList->Rows().FocusedRow();
    m_nLastFocused = row;
    // The last focus is recorded even when nothing is shown; the text changes only for a focused
    // row that is in range and selected.
    if (row < 0 || row >= m_nVerses || !m_pList->Rows().At(row).selected) return;
    m_nCurVerse = row;
    m_pText->m_strText = m_aVerses[static_cast<std::size_t>(row)].text;
    m_pText->UpdateText();
}

void CTafsir::OnListCommand(QWidget*, int commandId) {
    if (commandId == vlm::controls::kCmdOwnerOpen) ShowItem(0);
}

int CTafsir::ShowItem(int mode) {
    // Without a focused row an internal error is reported and 0 returned.
    int r = m_pList->Rows().FocusedRow();
    if (r < 0) {
        m_share.InternalErrorMess(" tafsir ", " (224) ");
        return 0;
    }
    // Mode 1 steps forward and mode 2 back; at either end the row stays and the app beeps.
    if (mode == 1) {
        if (r < m_nVerses - 1) ++r;
        else QApplication::beep();
    } else if (mode == 2) {
        if (r > 0) --r;
        else QApplication::beep();
    }
    // The focus moves; the selection and the shown text stay.
    m_pList->Rows().SetFocus(r);
    m_pList->TakeRowAsReported();
    m_nLastFocused = r;
    m_pList->EnsureVisible(r);
    m_pList->viewport()->update();
    // The verse's page indexes m_aPageStarts. A page outside it answers 0 and opens nothing; page
    // 5 opens book 1 at m_aPageStarts[5].
    const int p = m_aVerses[static_cast<std::size_t>(r)].page;
    if (p < 0 || p >= static_cast<int>(m_aPageStarts.size())) return 0;
    m_opening.OpenBookAt(1, m_aPageStarts[static_cast<std::size_t>(p)], 0, 0, 1);
    return 1;
}

void CTafsir::OnFindCommand(int command) {
    if (m_nVerses == 0) return;
    const int current = m_pList->Rows().FocusedRow();
    int row = 0;
    // 2003 goes to the last row; 2010 goes to the next row, wrapping to 0 past the end; 2009 goes
    // to the previous row, wrapping to the last from row 0 or from no focus. Any other command
    // goes to row 0. With 10 verses, 2010 on row 9 gives row 0, and 2009 with no focus gives row
    // 9.
    if (command == 2003) row = m_nVerses - 1;
    else if (command == 2010) row = current + 1 >= m_nVerses ? 0 : current + 1;
    else if (command == 2009) row = current <= 0 ? m_nVerses - 1 : current - 1;
    SelectRow(row);
}
