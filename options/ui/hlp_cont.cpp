/*
 * Runs the help contents window: three lists in a left panel, chosen through a combo box (topic
 * tree, sorted index, found topics), a splitter bar, and a browser with Back, Forward and zoom
 * buttons. A topic is a range of the one help HTML file. A list row's key maps to that range, the
 * slice is wrapped in the stored head and tail and written to temp.htm, and the browser shows it,
 * while the history keeps the ranges shown. OnInitDialog reads the help files, fills the lists and
 * sets m_bReady. Until then the found list never shows a page and the tree state is never saved.
 * Releases of the mouse or a key on a list change the page, and the rows chosen, the found topics
 * and the tree state are kept in settings and user files.
 */
#include "options/ui/hlp_cont.h"

#include "app/core/program_lists.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/user_files.h"
#include "controls/core/find_options.h"
#include "controls/ui/color_combo_box.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/splitter_bar.h"
#include "controls/ui/tree_box.h"
#include "options/core/found_topics.h"
#include "options/ui/explorer1.h"
#include "platform/bounded_read.h"

#include <QEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <fstream>

CHlpCont::CHlpCont(const vlm::options::HelpOwners& owners, QWidget* parent)
    : CDialogNw(kTemplateId, parent, true, false, true), m_share(owners.share), m_settings(owners.settings),
      m_lists(owners.lists), m_files(owners.files) {
    // The window is modeless, so the frame and the modal tip stay usable while it is open.
    m_nCaptionNumber = 7;
    setModal(false);
    // The zoom starts from the saved setting; SaveAtExit in HelpWindows writes m_nZoom back to it.
    m_nZoom = m_settings.helpZoom;
    const auto decode = [this](std::string_view code) { return m_share.CodeToUnicode(code); };
    m_pBrowser = new CExplorer1(this, 1791, decode);
    m_pBrowser->m_beforeNavigate2 = [this](const QString& url) { OnBeforeNavigate2(url); };
    // The plain-text view stays hidden. It holds the help text, and OnBnClickedSearch runs its
    // find dialog.
    m_pPlain = new CSimpview(this);
    m_pPlain->m_pFoundTopics = this;
    m_pPlain->hide();

    m_pListsPanel = new QWidget(this);
    const auto pane = [this](CListCtrlEx* list) { return vlm::controls::ListPane::holding(m_pListsPanel, list, this, this); };
    m_pTree = new CTreeBox;
    m_pTree->Tree().m_nKeyLength = vlm::kHelpTreeKeyLength;
    m_pTreePane = pane(m_pTree);
    m_pTreePane->m_bKeepSelectionVisible = true;
    m_pIndex = new CListCtrlEx;
    m_pIndexPane = pane(m_pIndex);
    m_pFound = new CListCtrlEx;
    m_pFoundPane = pane(m_pFound);
    m_pChoice = new CColorComboBox(m_pListsPanel, 1916);
    m_pSearch = new CImageButtonWithStyle(m_pListsPanel, 1902);
    m_pForward = new CImageButtonWithStyle(this, 1840);
    m_pBack = new CImageButtonWithStyle(this, 5001);
    m_pSmaller = new CImageButtonWithStyle(this, 5006);
    m_pNormal = new CImageButtonWithStyle(this, 5005);
    m_pLarger = new CImageButtonWithStyle(this, 1841);
    // The bar is 5 pixels wide. Its limits keep the lists' edge between 80 pixels and 200 pixels
    // short of the window width.
    m_pBar1984 = new vlm::controls::SplitterBar(Qt::Vertical, 1984, this);

    auto* lists = new QVBoxLayout(m_pListsPanel);
    lists->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(m_pChoice, 1);
    top->addWidget(m_pSearch);
    lists->addLayout(top);
    for (auto* p : {m_pTreePane, m_pIndexPane, m_pFoundPane}) lists->addWidget(p, 1);

    auto* right = new QVBoxLayout;
    auto* buttons = new QHBoxLayout;
    for (auto* b : {m_pBack, m_pForward}) buttons->addWidget(b);
    buttons->addStretch(1);
    for (auto* b : {m_pSmaller, m_pNormal, m_pLarger}) buttons->addWidget(b);
    right->addLayout(buttons);
    right->addWidget(m_pBrowser, 1);

    auto* row = new QHBoxLayout(this);
    row->addWidget(m_pListsPanel);
    row->addWidget(m_pBar1984);
    row->addLayout(right, 1);
    m_pListsPanel->setFixedWidth(260);
    m_pBar1984->setFixedWidth(5);
    m_pBar1984->m_limits = [this] {
        return vlm::controls::VertSplitterLimits(80, width() - 200);
    };
    // The bar moves the lists' edge: towards the browser widens them.
    m_pBar1984->m_moved = [this](int offset) {
        // In a right-to-left layout the lists are on the right, so the offset is reversed. For
        // example, with a 760-pixel window and 260-pixel lists, an offset of 30 gives 290 in a
        // left-to-right layout and 230 in a right-to-left one, within 80 and 560.
        const int grow = layoutDirection() == Qt::RightToLeft ? -offset : offset;
        // The max keeps the upper limit at least 80 pixels, so clamp never gets a top below its
        // bottom in a narrow window.
        m_pListsPanel->setFixedWidth(std::clamp(m_pListsPanel->width() + grow, 80, std::max(80, width() - 200)));
    };

    connect(m_pBack, &QPushButton::clicked, this, &CHlpCont::OnBnClickedBack);
    connect(m_pForward, &QPushButton::clicked, this, &CHlpCont::OnBnClickedForward);
    connect(m_pNormal, &QPushButton::clicked, this, &CHlpCont::OnBnClickedNormal);
    connect(m_pLarger, &QPushButton::clicked, this, &CHlpCont::OnBnClickedLarger);
    connect(m_pSmaller, &QPushButton::clicked, this, &CHlpCont::OnBnClickedSmaller);
    connect(m_pSearch, &QPushButton::clicked, this, &CHlpCont::OnBnClickedSearch);
    connect(m_pChoice, qOverload<int>(&QComboBox::activated), this, &CHlpCont::OnSelchangeListChoice);
    resize(760, 480);
}

CHlpCont::~CHlpCont() = default;

void CHlpCont::OnInitDialog() {
    CDialogNw::OnInitDialog();
    ResetHistory();
    // The trace marks each loading step, so a failed start can be found in the log.
    m_share.TraceLog("help line 249 , Reading Hlptext.Mht");
    const auto html = vlm::readWholeFile(m_lists.g_astrLanguageFiles[5]);
    const auto head = html ? vlm::HelpHead(*html) : std::nullopt;
    // Without a readable HTML file that has a head, the rest of the setup is skipped and m_bReady
    // stays false, so the lists stay empty and nothing is saved at exit.
    if (!head) return;
    m_strHtml = *html;
    m_strHead = *head;
    m_share.TraceLog("help line 280 , Reading Hlptext.Txt");
    const auto text = vlm::readWholeFile(m_lists.g_astrLanguageFiles[6]);
    // A missing text file stops the setup in the same way, after the HTML and head have been kept.
    if (!text) return;
    m_strText = *text;
    m_pSearch->SetText(m_share.UiString(vlm::ui_string::kSearch));
    m_share.TraceLog("help line 305 , simview.FillData");
    m_pPlain->m_strText = m_strText;
    m_pPlain->ApplyUiLanguage();
    m_pPlain->UpdateText();

    m_share.TraceLog("help line 305 , Load tree");
    // The tree's column fits inside its pane, less 4 pixels, and is never narrower than 96 pixels.
    m_pTree->SetupTreeColumns(m_share.UiString(vlm::ui_string::kTopics), std::max(m_pTreePane->width(), 100) - 4);
    m_pTreePane->setupHeader(1844);
    // An open command of 0 is set on the tree and on both lists below.
    m_pTree->m_nOpenCommand = 0;
    LoadTopicTree();
    for (auto* list : {m_pIndex, m_pFound}) {
        // Column 0 keeps the topic key out of sight.
        list->m_nColumnCount = 2;
        list->m_nFirstColumn = 1;
        list->InitColumns();
        // A zero width hides the key column. An export flag of 0 keeps it out of the list's
        // export.
        list->Column(0).width = 0;
        list->Column(0).exportFlag = 0;
        list->Column(1).caption = m_share.UiString(vlm::ui_string::kTopics);
        list->Column(1).width = 240;
        list->m_nOpenCommand = 0;
    }
    m_pIndexPane->setupHeader(1854);
    m_pFoundPane->setupHeader(1921);

    m_pForward->SetText(m_share.UiString(vlm::ui_string::kNext));
    m_pBack->SetText(m_share.UiString(vlm::ui_string::kPrevious));
    m_pSmaller->SetText(m_share.UiString(vlm::ui_string::kSmaller));
    m_pNormal->SetText(m_share.UiString(vlm::ui_string::kNormal));
    m_pLarger->SetText(m_share.UiString(vlm::ui_string::kLarger));

    m_share.TraceLog("help line 398 , FillList");
    FillIndexList();
    LoadFoundTopics();
    for (const int n : {vlm::ui_string::kHelpContents, vlm::ui_string::kHelpIndex, vlm::ui_string::kFoundTopics})
        m_pChoice->addCodeItem(m_share.UiString(n));
    // The combo box opens on the last chosen list.
    m_pChoice->setCurrentIndex(m_nListChoice);
    // m_bReady is set only after LoadFoundTopics, so filling the found list at start does not show
    // its topic over the tree's topic.
    m_bReady = true;
    ShowSelectedList();
    UpdateHistoryButtons();
    BuildMnemonics();
    m_share.TraceLog("help line 411 , End of OnInitDialog");
}

void CHlpCont::LoadTopicTree() {
    m_pTree->LoadTree(m_lists.g_astrLanguageFiles[3], false, true);
    const std::string state = m_share.FilePath(kTreeState);
    std::error_code ec;
    // Saved state is used only when its file exists, is not empty and loads with a result of 0 or
    // more; anything else falls back to the default view.
    if (!state.empty() && std::filesystem::exists(state, ec) && std::filesystem::file_size(state, ec) > 0 &&
        m_pTree->LoadState(state) >= 0) {
    } else {
        // The default view opens every branch and selects the second row when there is more than
        // one.
        m_pTree->OnExpandAll();
        m_pTree->Rows().ClearSelection();
        if (m_pTree->GetItemCount() > 1) {
            m_pTree->Rows().SetSelected(1, true);
            m_pTree->Rows().SetFocus(1);
        }
    }
    m_pTree->viewport()->update();
}

std::vector<std::string> CHlpCont::NodeKeys() const {
    std::vector<std::string> keys;
    // The keys come in node order, not row order, so branches hidden in the view still count.
    for (const auto& n : m_pTree->Tree().nodes()) keys.push_back(n.key);
    return keys;
}

void CHlpCont::FillIndexList() {
    m_pIndex->DeleteAllItems();
    for (const auto& n : m_pTree->Tree().nodes()) {
        // Only nodes that carry a topic id become index rows.
        if (vlm::TopicId(n.key).empty()) continue;
        const int row = m_pIndex->InsertItem(-1, n.key);
        m_pIndex->SetItemText(row, 1, n.text);
    }
    // The count is taken before sorting. The found topic numbers below are rows of the index,
    // limited by this count.
    m_nIndexRows = m_pIndex->GetItemCount();
    m_pIndex->SortByColumn(1);
    // The saved row is a position in the sorted list, so it selects the same title only while the
    // help text stays the same.
    const int row = m_settings.helpIndexRow;
    if (row >= 0 && row < m_nIndexRows) {
        m_pIndex->Rows().SetSelected(row, true);
        m_pIndex->Rows().SetFocus(row);
        m_pIndex->EnsureVisible(row);
    }
    m_pIndex->FitColumns(1);
}

std::string CHlpCont::PageTemp() const { return m_share.m_folders.pathtemp + "temp.htm"; }

void CHlpCont::ShowTopic(int start, int end) {
    // The slice of the HTML between start and end is wrapped in the head and tail that the page
    // needs.
    const std::string text = vlm::TrimmedSlice(m_strHtml, start, end);
    {
        std::ofstream page(PageTemp(), std::ios::binary | std::ios::trunc);
        // When temp.htm cannot be opened or written, nothing is recorded and the page that was
        // shown stays.
        if (!page) return;
        page << m_strHead << text << m_strTail;
        if (!page.flush()) return;
    }
    m_history.Record({start, end});
    m_pBrowser->Navigate(PageTemp());
    // Each new page is set again to the current zoom.
    ApplyZoom();
    UpdateHistoryButtons();
}

void CHlpCont::ShowLastTopic() {
    // Before any topic was shown: the topic of the tree's focused row.
    if (m_history.Empty()) {
        // -2 differs from every focused row, including -1, so OnTopicChanged does not skip the
        // call.
        m_nLastTreeFocus = -2;
        OnTopicChanged();
        return;
    }
    const auto last = m_history.Last();
    // Reopening the window leaves only the last topic in the history; ShowTopic records it again
    // as the single entry.
    ResetHistory();
    ShowTopic(last.first, last.second);
}

void CHlpCont::OnBnClickedBack() {
    // Moving through the history shows the stored range again; Resume and the button update run
    // even when Step yields nothing.
    if (const auto* e = m_history.Step(-1)) ShowTopic(e->first, e->second);
    m_history.Resume();
    UpdateHistoryButtons();
}

void CHlpCont::OnBnClickedForward() {
    if (const auto* e = m_history.Step(1)) ShowTopic(e->first, e->second);
    m_history.Resume();
    UpdateHistoryButtons();
}

void CHlpCont::UpdateHistoryButtons() {
    m_pForward->setEnabled(m_history.CanForward());
    m_pBack->setEnabled(m_history.CanBack());
}

void CHlpCont::ApplyZoom() { m_pBrowser->ExecWB(CExplorer1::kOpticalZoom, CExplorer1::kDoNotPrompt, m_nZoom); }

void CHlpCont::OnBnClickedNormal() {
    m_nZoom = 100;
    ApplyZoom();
}

void CHlpCont::OnBnClickedLarger() {
    // The zoom grows by 10 up to 10009 percent at most; ExecWB then limits the drawn text to 270
    // pixels.
    if (m_nZoom <= 9999) m_nZoom += 10;
    ApplyZoom();
}

void CHlpCont::OnBnClickedSmaller() {
    // The zoom shrinks by 10 while it is above 10, so from a multiple of ten it stops at 10
    // percent.
    if (m_nZoom > 10) m_nZoom -= 10;
    ApplyZoom();
}

std::optional<vlm::TopicRange> CHlpCont::RowTopic(CListCtrlEx* list, int row) const {
    if (row < 0 || row >= list->GetItemCount()) return std::nullopt;
    // The index and found lists hold the topic key in their hidden column 0; a tree row first has
    // to be mapped to its node.
    if (list != m_pTree) return vlm::HtmlRange(list->GetItemText(row, 0));
    const int node = m_pTree->Tree().NodeOf(row);
    const auto& nodes = m_pTree->Tree().nodes();
    // A row that maps to no valid node gives no topic.
    if (node < 0 || node >= static_cast<int>(nodes.size())) return std::nullopt;
    return vlm::HtmlRange(nodes[static_cast<std::size_t>(node)].key);
}

void CHlpCont::OnTopicChanged() {
    const int focused = m_pTree->Rows().FocusedRow();
    // Releases that leave the focus on the same row do nothing, so repeated clicks on one row do
    // not add history entries.
    if (focused == m_nLastTreeFocus) return;
    m_nLastTreeFocus = focused;
    if (const auto r = RowTopic(m_pTree, focused)) ShowTopic(r->start, r->end);
}

void CHlpCont::ShowIndexRow(CListCtrlEx* list, int row) {
    if (const auto r = RowTopic(list, row)) ShowTopic(r->start, r->end);
}

void CHlpCont::ShowFocusedTopic(CListCtrlEx* list) {
    const auto r = RowTopic(list, list->Rows().FocusedRow());
    if (!r) return;
    const std::pair<int, int> topic{r->start, r->end};
    // Enter on the topic already shown records nothing.
    if (const auto* shown = m_history.Current(); shown && *shown == topic) return;
    ShowTopic(r->start, r->end);
}

void CHlpCont::OnIndexChanged() {
    const int focused = m_pIndex->Rows().FocusedRow();
    if (focused == m_nLastIndexFocus) return;
    m_nLastIndexFocus = focused;
    if (focused < 0) return;
    // The focused row is stored in settings, so FillIndexList and ShowSelectedList can return to
    // it.
    m_settings.helpIndexRow = focused;
    ShowIndexRow(m_pIndex, focused);
}

void CHlpCont::OnFoundChanged() {
    const int focused = m_pFound->Rows().FocusedRow();
    if (focused == m_nLastFoundFocus) return;
    m_nLastFoundFocus = focused;
    if (focused < 0) return;
    m_settings.helpFoundRow = focused;
    ShowIndexRow(m_pFound, focused);
}

bool CHlpCont::SelectTopicById(const std::string& id) {
    const auto& nodes = m_pTree->Tree().nodes();
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        // The first node with a matching, non-empty id is used; the search does not look at later
        // nodes.
        if (vlm::TopicId(nodes[n].key).empty() || vlm::TopicId(nodes[n].key) != id) continue;
        int row = -1;
        for (int r = 0; r < m_pTree->GetItemCount() && row < 0; ++r)
            if (m_pTree->Tree().NodeOf(r) == static_cast<int>(n)) row = r;
        // When no row of the tree shows that node, the method gives false without trying other
        // nodes.
        if (row < 0) return false;
        m_pTree->Rows().ClearSelection();
        m_pTree->Rows().SetSelected(row, true);
        m_pTree->Rows().SetFocus(row);
        m_pTree->EnsureVisible(row);
        m_pTree->viewport()->update();
        // OnTopicChanged shows the topic because the focus has just moved to a new row.
        OnTopicChanged();
        return true;
    }
    return false;
}

void CHlpCont::OnBeforeNavigate2(const QString& url) {
    const std::string id = vlm::LinkedTopicId(url.toStdString());
    if (!id.empty()) SelectTopicById(id);
}

void CHlpCont::ClearFoundTopics() {
    // The flag tells OnBnClickedSearch that a search ran, even when it found nothing.
    m_bTopicsSearched = true;
    m_pFound->DeleteAllItems();
    m_adwFoundTopics.clear();
}

void CHlpCont::AddFoundTopicAt(int position) {
    std::vector<std::string> keys;
    // The keys are taken in the index's sorted row order, so the entries stored in
    // m_adwFoundTopics are index rows.
    for (int r = 0; r < m_nIndexRows; ++r) keys.push_back(m_pIndex->GetItemText(r, 0));
    vlm::options::AddFoundTopicAt(keys, position, m_adwFoundTopics);
}

void CHlpCont::FillFoundList() {
    // The list is hidden while it is refilled and shown again once a row is chosen.
    m_pFound->hide();
    m_pFound->DeleteAllItems();
    for (const std::uint32_t r : m_adwFoundTopics) {
        // Entries beyond the index's rows are skipped, so a list saved for a longer help text
        // cannot reach past the index.
        if (static_cast<int>(r) >= m_nIndexRows) continue;
        const int row = m_pFound->InsertItem(-1, m_pIndex->GetItemText(static_cast<int>(r), 0));
        m_pFound->SetItemText(row, 1, m_pIndex->GetItemText(static_cast<int>(r), 1));
    }
    // The remembered row, or the first when a new search found fewer topics.
    int row = m_settings.helpFoundRow;
    // For example, a remembered row of 7 after a search that found 3 topics selects row 0, and an
    // empty list selects nothing.
    if (row < 0 || row >= m_pFound->GetItemCount()) row = m_pFound->GetItemCount() > 0 ? 0 : -1;
    if (row >= 0) {
        m_pFound->Rows().SetSelected(row, true);
        m_pFound->Rows().SetFocus(row);
        m_pFound->EnsureVisible(row);
    }
    m_pFound->show();
    m_pFound->FitColumns(1);
    // After a search the page shows the highlighted topic, as a click on it
    // would; the list read at the window's start leaves the page to the tree.
    m_nLastFoundFocus = -2;
    if (m_bReady) OnFoundChanged();
}

void CHlpCont::LoadFoundTopics() {
    const auto bytes = vlm::readWholeFile(m_share.FilePath(kFoundTopics));
    // A missing or empty file leaves the list empty and does not fill it.
    if (!bytes || bytes->empty()) return;
    // A damaged file lists nothing; the save at exit keeps it as its backup.
    if (const auto rows = vlm::options::ReadFoundTopics(*bytes)) m_adwFoundTopics = *rows;
    else m_share.TraceLog("help: found topics damaged: " + m_share.FilePath(kFoundTopics));
    FillFoundList();
}

void CHlpCont::SaveFoundTopics() {
    // Nothing is written when the found topics have no file path.
    if (!m_share.FilePath(kFoundTopics).empty()) m_files.SafeWrite(kFoundTopics, vlm::options::FoundTopicsBytes(m_adwFoundTopics));
}

void CHlpCont::SaveTreeState() {
    const std::string path = m_share.FilePath(kTreeState);
    // A window that never loaded, or a tree with no nodes, never overwrites the saved state.
    if (m_bReady && !path.empty() && m_pTree->Tree().NodeCount() > 0) m_pTree->SaveState(path);
}

void CHlpCont::OnBnClickedSearch() {
    auto& options = vlm::controls::findOptions();
    // The shared find options are switched to topic search only while OnFind runs, and switched
    // back afterwards.
    options.findTopics = true;
    m_bTopicsSearched = false;
    m_pPlain->OnFind();
    options.findTopics = false;
    // A find dialog left without a search leaves the list that was shown.
    if (!m_bTopicsSearched) return;
    // After a search the combo box and the panes switch to the found list.
    m_nListChoice = 2;
    m_pChoice->setCurrentIndex(2);
    ShowSelectedList();
}

void CHlpCont::resizeEvent(QResizeEvent* event) {
    CDialogNw::resizeEvent(event);
    // Nothing is done on the first show (no old width), on a change of height alone, or when the
    // window is below 370 by 170.
    if (event->oldSize().width() <= 0 || event->size().width() == event->oldSize().width() || width() < 370 ||
        height() < 170)
        return;
    // The lists keep their part of the width the two share; the browser takes the rest.
    const QMargins m = layout()->contentsMargins();
    // The fixed part is the margins, the two spacings and the bar; only the rest is shared between
    // the lists and the browser.
    const int fixed = m.left() + m.right() + 2 * layout()->spacing() + m_pBar1984->width();
    const int before = event->oldSize().width() - fixed, after = event->size().width() - fixed;
    if (before <= 0 || after <= 0) return;
    // For example, with a fixed part of 30, a width change from 760 to 1060 gives 730 before and
    // 1030 after, and 260 × 1030 / 730 makes the lists 366 wide. The product is taken in long long
    // so it cannot overflow, and the width never goes below 80.
    m_pListsPanel->setFixedWidth(std::max(80, static_cast<int>(static_cast<long long>(m_pListsPanel->width()) * after / before)));
}

void CHlpCont::OnSelchangeListChoice(int choice) {
    // A choice outside 0 to 2 is clamped, so one pane is always shown.
    m_nListChoice = std::clamp(choice, 0, 2);
    ShowSelectedList();
}

void CHlpCont::ShowSelectedList() {
    m_pTreePane->setVisible(m_nListChoice == 0);
    m_pIndexPane->setVisible(m_nListChoice == 1);
    m_pFoundPane->setVisible(m_nListChoice == 2);
    CListCtrlEx* list = m_nListChoice == 0 ? m_pTree : m_nListChoice == 1 ? m_pIndex : m_pFound;
    // The tree scrolls to its focused row; the other lists scroll to the row kept in settings.
    const int row = m_nListChoice == 0 ? m_pTree->Rows().FocusedRow()
                    : m_nListChoice == 1 ? m_settings.helpIndexRow
                                         : m_settings.helpFoundRow;
    if (row >= 0 && row < list->GetItemCount()) list->EnsureVisible(row);
}

// Enter on a row shows its topic, as choosing the row does; the window has
// no OK, so Enter presses nothing.
void CHlpCont::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only Enter with no modifier, or with just the keypad one, counts. Enter is kept from the
    // base class even when the focus is on no list.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        QWidget* focused = focusWidget();
        for (CListCtrlEx* list : {static_cast<CListCtrlEx*>(m_pTree), m_pIndex, m_pFound})
            if (focused && (focused == list || list->isAncestorOf(focused))) ShowFocusedTopic(list);
        return;
    }
    CDialogNw::keyPressEvent(event);
}

bool CHlpCont::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
        // Both the list and its viewport are checked, because clicks arrive at the viewport and
        // keys at the list.
        if (watched == m_pTree || watched == m_pTree->viewport()) OnTopicChanged();
        else if (watched == m_pIndex || watched == m_pIndex->viewport()) OnIndexChanged();
        else if (watched == m_pFound || watched == m_pFound->viewport()) OnFoundChanged();
        break;
    default: break;
    }
    // The event always goes on to the base class; the filter only watches it.
    return CDialogNw::eventFilter(watched, event);
}

void CHlpCont::OnListCommand(QWidget*, int) {}
