/*
 * Runs the answer-cards page. It has a virtual questions list whose row texts are fetched through
 * OnGetDispInfo the first time a row is drawn or read, and an answers list that is refilled from
 * the tree page when the focused question changes. LayOut computes rectangles for one size and
 * stores that size in m_laid. Place puts the controls there, mirrored outside the English
 * interface. RelayoutControls shifts the rectangles by the change from m_laid, and
 * ApplyHorzSplitter moves the split between the lists.
 */
#include "navigation/ui/ah_card_sl_page.h"

#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/core/split_resize.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/page_export.h"
#include "controls/ui/splitter_bar.h"
#include "navigation/ui/ahk_tree_page.h"
#include "text/ui/middle_shortening.h"

#include <QEvent>
#include <QScrollBar>

using namespace vlm::nav;
using namespace vlm::controls;

namespace {
constexpr int kMargin = 4, kBarHeight = 6, kButtonHeight = 26, kButtonWidth = 90;
constexpr int kMaxQuestionText = 511;
}  // namespace

namespace vlm::nav {

std::string QuestionDisplayText(const std::string& text, int bufferSize) {
    // Example: bufferSize 100 gives 99 bytes, 1000 gives 511, and 0 or less gives nothing.
    const std::size_t cap = static_cast<std::size_t>(std::max(0, std::min(kMaxQuestionText, bufferSize - 1)));
    return text.substr(0, std::min(cap, text.size()));
}

}  // namespace vlm::nav

void CVirtualListCtrl::SetItemCount(int count) {
    DeleteAllItems();
    for (int i = 0; i < count; ++i) InsertItem(-1, {});
    // The rows are empty and every fetched flag is reset; a negative count gives no rows.
    m_fetched.assign(static_cast<std::size_t>(std::max(count, 0)), false);
}

const std::string& CVirtualListCtrl::ItemText(int i) {
    // A row out of range, already fetched, or without m_dispInfo is not fetched; an empty fetched
    // text is not asked for again.
    if (i >= 0 && i < static_cast<int>(m_fetched.size()) && !m_fetched[static_cast<std::size_t>(i)] && m_dispInfo) {
        m_fetched[static_cast<std::size_t>(i)] = true;
        SetItemText(i, 0, m_dispInfo(i, m_nMaxItemText));
    }
    return GetItemText(i, 0);
}

void CVirtualListCtrl::DrawItem(QPainter& painter, int row, const QRect& rowRect) {
    // Fetches the text before the base draws the row.
    ItemText(row);
    CListCtrlEx::DrawItem(painter, row, rowRect);
}

CAhCardSl::CAhCardSl(CShare& share, vlm::BookOpening& opening, CAhkTree& tree)
    : CProppnew(kTemplateId, 0, true, false), m_share(share), m_tree(tree) {
    m_nCaptionNumber = 322;
    m_openPlace = defaultOpenPlace(opening);
    const auto pane = [this](CListCtrlEx* list) { return ListPane::holding(this, list, this, nullptr); };
    m_pQuestions = new CVirtualListCtrl;
    m_pQuestionsPane = pane(m_pQuestions);
    connect(m_pQuestions, &CListCtrlEx::rowChanged, this, [this] { OnQuestionChanged(); });
    m_pAnswers = new CListCtrlEx;
    m_pAnswersPane = pane(m_pAnswers);
    m_pExport = new CImageButtonWithStyle(this, kCmdExport);
    m_pPrint = new CImageButtonWithStyle(this, kCmdPrint);
    // The rulings scope is not chosen here: the button stays, disabled.
    m_pScope = new CImageButtonWithStyle(this, kCmdScope);
    m_pScope->setEnabled(false);
    m_pCount = new CustomStatic(this, 1764);
    m_pCount->setProperty(vlm::text::kShortenInMiddleProperty, true);  // the number stays in sight
    m_pBar1983 = new SplitterBar(Qt::Horizontal, 1983, this);
    connect(m_pExport, &QPushButton::clicked, this, &CAhCardSl::OnExport);
    connect(m_pPrint, &QPushButton::clicked, this, &CAhCardSl::OnPrint);
    // The limits are recomputed from the current geometry each time the bar asks.
    m_pBar1983->m_limits = [this] {
        return HorzSplitterLimits(0, m_pAnswersPane->geometry().bottom() - m_pBar1983->height(), m_pQuestions->RowHeight());
    };
    m_pBar1983->m_moved = [this](int offset) { ApplyHorzSplitter(offset); };
    m_pQuestions->m_dispInfo = [this](int item, int bufferSize) { return OnGetDispInfo(item, bufferSize); };
}

bool CAhCardSl::Mirrored() const { return !vlm::controls::englishInterface(); }

void CAhCardSl::OnInitDialog() {
    CProppnew::OnInitDialog();
    // The tree is initialised before its questions are counted below.
    m_tree.ensureInitialised();
    LayOut();
    Place();
    m_pQuestions->m_nColumnCount = 1;
    m_pQuestions->InitColumns();
    m_pQuestions->Column(0).caption = m_share.UiString(vlm::ui_string::kQuestions);
    // Place has already sized the pane: its width, at least 100, less the scroll bar and 4.
    m_pQuestions->Column(0).width =
        std::max(m_pQuestionsPane->width(), 100) - m_pQuestions->verticalScrollBar()->sizeHint().width() - 4;
    m_pQuestionsPane->setupHeader(1854);
    for (int k : {2, 6, 7, 8}) m_pQuestions->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    SetupAnswersList(m_share, *m_pAnswersPane, *m_pAnswers, 1921);
    m_pQuestions->SetItemCount(m_tree.Questions().Count());
    m_pCount->SetText({});
    m_pExport->SetText(m_share.UiString(vlm::ui_string::kExport));
    m_pPrint->SetText(m_share.UiString(vlm::ui_string::kPrint));
    m_pScope->SetText(m_share.UiString(vlm::ui_string::kScope));
    BuildMnemonics();
}

std::string CAhCardSl::OnGetDispInfo(int item, int bufferSize) {
    const auto text = m_tree.Questions().Text(item);
    return text ? QuestionDisplayText(*text, bufferSize) : std::string();
}

void CAhCardSl::OnQuestionChanged(bool force) {
    const int focused = m_pQuestions->Rows().FocusedRow();
    // m_nLastFocus starts at -2, so the first call proceeds even with no focused row (-1); force
    // refills the same question. With no focus the answers list is left as it is.
    if (!force && focused == m_nLastFocus) return;
    m_nLastFocus = focused;
    if (focused < 0) return;
    const int n = FillAnswers(*m_pAnswers, m_tree.RowBuilder(), m_pQuestions->ItemText(focused), m_tree.LibraryAnswers(),
                              m_tree.PersonalAnswers());
    m_pCount->SetText(m_share.UiString(vlm::ui_string::kAnswerCount) + " " + std::to_string(n));
}

void CAhCardSl::OnListCommand(QWidget* control, int commandId) {
    // The owner-open command in the answers list acts as OK.
    if (control == m_pAnswers && commandId == kCmdOwnerOpen) OnOK();
}

void CAhCardSl::OnOK() {
    const ListRows& rows = m_pAnswers->Rows();
    // With no answer rows nothing opens.
    if (rows.Count() == 0) return;
    OpenAnswerRow(*m_pAnswers, rows.FocusedRow(), m_openPlace);
}

std::string CAhCardSl::FirstSelectedQuestion() {
    const int q = m_pQuestions->Rows().FirstSelected();
    return q < 0 ? std::string() : m_pQuestions->ItemText(q);
}

void CAhCardSl::OnExport() {
    // Needs a selected answer and a selected question; the exported text is the first selected
    // question, not the focused one.
    if (m_pAnswers->Rows().SelectedCount() == 0 || m_pQuestions->Rows().FirstSelected() < 0) return;
    const std::string text = FirstSelectedQuestion();
    CListCtrlEx* exportList = m_tree.ExportList();
    m_nExportResult = RunPageExport({this, exportList, [this, exportList, text] { FillExportRows(*exportList, *m_pAnswers, text); }, true});
}

void CAhCardSl::OnPrint() {
    // A refused print leaves 2 in m_nExportResult; a refused export keeps the previous result.
    m_nExportResult = 2;
    if (m_pAnswers->Rows().SelectedCount() == 0 || m_pQuestions->Rows().FirstSelected() < 0) return;
    const std::string text = FirstSelectedQuestion();
    CListCtrlEx* exportList = m_tree.ExportList();
    m_nExportResult = RunPagePrint({this, exportList, [this, exportList, text] { FillExportRows(*exportList, *m_pAnswers, text); }, true});
}

void CAhCardSl::LayOut() {
    // Example at the minimum 420 by 320: bottom 286, questions height 138 at y 4 to 141, bar at
    // 142 to 147, answers at 148 to 285, buttons at y 290.
    const int w = std::max(width(), 420), h = std::max(height(), 320);
    const int bottom = h - kButtonHeight - 2 * kMargin;
    const int listsWidth = w - 2 * kMargin;
    const int questionsHeight = (bottom - kMargin - kBarHeight) / 2;
    m_rQuestions = QRect(kMargin, kMargin, listsWidth, questionsHeight);
    m_rBar1983 = QRect(kMargin, m_rQuestions.bottom() + 1, listsWidth, kBarHeight);
    m_rAnswers = QRect(kMargin, m_rBar1983.bottom() + 1, listsWidth, bottom - m_rBar1983.bottom() - 1);
    const int y = h - kButtonHeight - kMargin;
    m_rExport = QRect(kMargin, y, kButtonWidth, kButtonHeight);
    m_rPrint = QRect(m_rExport.right() + 7, y, kButtonWidth, kButtonHeight);
    m_rScope = QRect(w - kMargin - kButtonWidth, y, kButtonWidth, kButtonHeight);
    // The count sits 11 pixels after Print, is at least 60 wide, and ends 11 before Scope. Example
    // at width 420: Print ends at 189 and Scope starts at 326, so the count is 115 wide.
    m_rCount = QRect(m_rPrint.right() + 11, y, std::max(60, m_rScope.left() - m_rPrint.right() - 22), kButtonHeight);
    m_laid = QSize(w, h);
}

void CAhCardSl::Place() {
    const int w = m_laid.width();
    const auto put = [&](QWidget* widget, const QRect& r) {
        // Mirroring maps x to w - x - width. Example: Export at x 4, width 90, in 420 moves to
        // 326.
        widget->setGeometry(Mirrored() ? QRect(w - r.x() - r.width(), r.y(), r.width(), r.height()) : r);
    };
    put(m_pQuestionsPane, m_rQuestions);
    put(m_pBar1983, m_rBar1983);
    put(m_pAnswersPane, m_rAnswers);
    put(m_pExport, m_rExport);
    put(m_pPrint, m_rPrint);
    put(m_pScope, m_rScope);
    put(m_pCount, m_rCount);
    m_rectSplitter1983 = m_pBar1983->geometry();
}

void CAhCardSl::showEvent(QShowEvent* event) {
    CProppnew::showEvent(event);
    RelayoutControls();
}

void CAhCardSl::RelayoutControls() {
    // Nothing is done before LayOut has run.
    if (m_laid.isEmpty()) return;
    const int dx = ResizeChange(width(), m_laid.width()), dy = ResizeChange(height(), m_laid.height());
    if (dx == 0 && dy == 0) return;
    // The questions list takes ProportionalShare's part of dy and the answers list the rest; the
    // bar and the answers list move down by that part.
    const int questionsShare = ProportionalShare(dy, m_rQuestions.height(), m_rAnswers.height());
    m_rQuestions.adjust(0, 0, dx, questionsShare);
    m_rBar1983.translate(0, questionsShare);
    m_rBar1983.adjust(0, 0, dx, 0);
    m_rAnswers.translate(0, questionsShare);
    m_rAnswers.adjust(0, 0, dx, dy - questionsShare);
    for (QRect* r : {&m_rExport, &m_rPrint}) r->translate(0, dy);
    m_rScope.translate(dx, dy);
    m_rCount.translate(0, dy);
    m_rCount.adjust(0, 0, dx, 0);
    // A side below kMinRelayoutSize keeps its old laid size, so the next change is measured from
    // that size.
    if (width() >= kMinRelayoutSize) m_laid.setWidth(width());
    if (height() >= kMinRelayoutSize) m_laid.setHeight(height());
    Place();
}

// The stored offset is clamped to the bar's limits before it is applied.
void CAhCardSl::MoveSplitter1983() { ApplyHorzSplitter(m_pBar1983->OffsetWithinLimits(m_nSplitterOffset)); }

void CAhCardSl::ApplyHorzSplitter(int offset) {
    // The answers list's top moves with the bar while its bottom stays where it was.
    m_rQuestions.adjust(0, 0, 0, offset);
    m_rBar1983.translate(0, offset);
    m_rAnswers.adjust(0, offset, 0, 0);
    Place();
}
