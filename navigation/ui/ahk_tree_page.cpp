/*
 * Builds the rulings tree page: a subjects tree at the leading edge, a questions list above an
 * answers list beside it, two splitter bars and a row of buttons. Focusing a tree row fills the
 * questions from the questions file's range for that node's key. Focusing a question fills the
 * answers from the library's answer-location file and, when the collection is present, from the
 * personal one. The layout is kept as logical rectangles: LayOut computes them once, Relayout
 * grows them on resize, and the splitter handlers shift them. Place mirrors them for a
 * right-to-left interface and sets the widgets' geometry. OnInitDialog must run before the lists
 * are used.
 */
#include "navigation/ui/ahk_tree_page.h"

#include "app/core/library_data.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/core/split_resize.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/page_export.h"
#include "controls/ui/splitter_bar.h"
#include "controls/ui/tree_box.h"
#include "text/ui/middle_shortening.h"

#include <QApplication>
#include <QEvent>

#include <filesystem>

using namespace vlm::nav;
using namespace vlm::controls;

namespace {

// Pixel sizes used by LayOut: the gap around and between areas, the thickness of both splitter
// bars, and the size of each button.
constexpr int kMargin = 4, kBarWidth = 6, kButtonHeight = 26, kButtonWidth = 90;

// The file of a language-dependent group: Arabic, English, Farsi.
int languageEntry(const CShare& share, int arabicEntry) {
    // The Arabic entry number is the base; English adds 1 and Farsi 2, so a group's three files
    // must be consecutive entries. Any other language gets the Arabic file.
    return arabicEntry + (share.UiLanguage == vlm::kLangEnglish ? 1 : share.UiLanguage == vlm::kLangFarsi ? 2 : 0);
}

}  // namespace

// Creates and wires every child widget but fills none of them; columns, texts and files wait for
// OnInitDialog. Each list sits in a ListPane, and the tree's and questions' rowChanged signals
// drive the handlers that refill the lists below them.
CAhkTree::CAhkTree(const vlm::nav::NavigationOwners& owners)
    : CProppnew(kTemplateId, 0, true, true), m_share(owners.share), m_libraryData(owners.library),
      m_settings(owners.settings) {
    m_nCaptionNumber = 132;
    m_openPlace = defaultOpenPlace(owners.opening);
    const auto pane = [this](CListCtrlEx* list) { return ListPane::holding(this, list, this, nullptr); };
    m_pTree = new CTreeBox;
    m_pTreePane = pane(m_pTree);
    m_pTreePane->m_bKeepSelectionVisible = true;
    m_pQuestions = new CListCtrlEx;
    m_pQuestionsPane = pane(m_pQuestions);
    connect(m_pTree, &CListCtrlEx::rowChanged, this, [this] { OnTreeItemChanged(); });
    connect(m_pQuestions, &CListCtrlEx::rowChanged, this, [this] { OnQuestionChanged(); });
    m_pAnswers = new CListCtrlEx;
    m_pAnswersPane = pane(m_pAnswers);
    m_pExportList = new CListCtrlEx;
    m_pExportPane = pane(m_pExportList);
    // The export list stays hidden on the page; it only gathers rows for RunPageExport and
    // RunPagePrint.
    m_pExportPane->hide();
    m_pExport = new CImageButtonWithStyle(this, kCmdExport);
    m_pPrint = new CImageButtonWithStyle(this, kCmdPrint);
    m_pOk = new CImageButtonWithStyle(this, 1);
    m_pCount = new CustomStatic(this, 1764);
    m_pCount->setProperty(vlm::text::kShortenInMiddleProperty, true);  // the number stays in sight
    m_pBar1983 = new SplitterBar(Qt::Horizontal, 1983, this);
    m_pBar1984 = new SplitterBar(Qt::Vertical, 1984, this);
    connect(m_pExport, &QPushButton::clicked, this, &CAhkTree::OnExport);
    connect(m_pPrint, &QPushButton::clicked, this, &CAhkTree::OnPrint);
    connect(m_pOk, &QPushButton::clicked, this, &CAhkTree::OnOK);
    // The horizontal bar may move from the top of the questions pane down to the bottom of the
    // answers pane less its own height; the question row height is passed along with these limits.
    m_pBar1983->m_limits = [this] {
        const QRect q = m_pQuestionsPane->geometry(), a = m_pAnswersPane->geometry();
        return HorzSplitterLimits(q.top(), a.bottom() - m_pBar1983->height(), m_pQuestions->RowHeight());
    };
    m_pBar1983->m_moved = [this](int offset) { ApplyHorzSplitter(offset); };
    m_pBar1984->m_limits = [this] {
        const QRect t = m_pTreePane->geometry(), q = m_pQuestionsPane->geometry();
        // On screen the tree lies right of the questions when mirrored, so the limits take the
        // smaller left edge and the larger right edge of the two panes.
        return VertSplitterLimits(std::min(t.left(), q.left()), std::max(t.right(), q.right()) - m_pBar1984->width());
    };
    m_pBar1984->m_moved = [this](int offset) { ApplyVertSplitter(offset); };
}

CAhkTree::~CAhkTree() = default;

// Every interface language other than English is laid out right to left.
bool CAhkTree::Mirrored() const { return !vlm::controls::englishInterface(); }

// Opens the questions file for the interface language, then the library's answer-location file,
// then the personal one when the collection is present. The first failure stops the rest, so
// m_bPersonal is set only when all three opened. A damaged questions file is logged and reported
// with message 5, not the personal message 87.
void CAhkTree::OpenFiles() {
    const auto damaged = [this](const vlm::DamagedFile& f, bool personal) {
        m_share.TraceLog("ahktree: " + f.text());
        m_share.MessBoxNaming(personal ? 87 : 5, f.file);
    };
    m_questions.m_damaged = [damaged](const vlm::DamagedFile& f) { damaged(f, false); };
    if (!m_questions.Open(m_share.FilePath(languageEntry(m_share, kQuestionsFile)))) return;
    if (!m_library.Open(m_share.FilePath(kAnswersFile))) return;
    if (m_share.CollectionPresent) {
        if (!m_personal.Open(m_share.AddFilePath(kAnswersFile))) return;
        m_bPersonal = true;
    }
}

void CAhkTree::OnInitDialog() {
    CProppnew::OnInitDialog();
    // The builder is made before any list is filled, because OnQuestionChanged does nothing until
    // it exists.
    m_pBuilder = std::make_unique<AnswerRowBuilder>(
        m_libraryData, &m_share,
        PlaceWords{m_share.UiString(vlm::ui_string::kReferencePage), m_share.UiString(vlm::ui_string::kCommentary),
                   m_share.UiString(vlm::ui_string::kFootnotes), m_share.UiString(vlm::ui_string::kReferenceVolume)});
    m_pBuilder->m_damaged = [this](const vlm::DamagedFile& f, bool personal) {
        m_share.TraceLog("ahktree: " + f.text());
        m_share.MessBoxNaming(personal ? 87 : 5, f.file);
    };
    // The files must be open before InitTree, which fills the questions of the first focused node
    // from them.
    OpenFiles();
    m_pCount->SetText({});
    LayOut();
    // The single tree column gets the pane width less 4, with the width taken as at least 100, so
    // the column is never narrower than 96.
    m_pTree->SetupTreeColumns(m_share.UiString(vlm::ui_string::kRulingSubjects), std::max(m_pTreePane->width(), 100) - 4);
    m_pTreePane->setupHeader(1844);
    m_pTree->m_nOpenCommand = 0;
    m_pQuestions->m_nColumnCount = 1;
    m_pQuestions->InitColumns();
    m_pQuestions->Column(0).caption = m_share.UiString(vlm::ui_string::kQuestions);
    m_pQuestions->Column(0).width = std::max(m_pQuestionsPane->width(), 100) - 4;
    m_pQuestionsPane->setupHeader(1854);
    for (int k : {2, 6, 7, 8}) m_pQuestions->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    SetupAnswersList(m_share, *m_pAnswersPane, *m_pAnswers, 1921);
    SetupExportList(*m_pExportPane, *m_pExportList, 1989);
    // InitTree comes after the questions and answers lists have their columns, since it fills the
    // questions list.
    InitTree();
    m_pExport->SetText(m_share.UiString(vlm::ui_string::kExport));
    m_pPrint->SetText(m_share.UiString(vlm::ui_string::kPrint));
    m_pOk->SetText(m_share.UiString(vlm::ui_string::kOk));
    // LayOut only computed the rectangles; Place is what moves the widgets into them.
    Place();
    BuildMnemonics();
}

// Loads the tree for the interface language, then either its saved state, when the state file
// exists, or every node expanded with row 0 selected and focused. An error from exists counts as a
// missing file. The final forced call fills the questions even when the focused row equals
// m_nLastTreeFocus.
void CAhkTree::InitTree() {
    m_pTree->LoadTree(m_share.FilePath(languageEntry(m_share, kTreeFile)), false, true);
    const std::string state = m_share.FilePath(kStateFile);
    std::error_code ec;
    if (!state.empty() && std::filesystem::exists(state, ec)) {
        m_pTree->LoadState(state);
    } else {
        m_pTree->OnExpandAll();
        m_pTree->Rows().ClearSelection();
        if (m_pTree->GetItemCount() > 0) {
            m_pTree->Rows().SetSelected(0, true);
            m_pTree->Rows().SetFocus(0);
        }
    }
    m_pTree->viewport()->update();
    OnTreeItemChanged(true);
}

void CAhkTree::SaveState() {
    const std::string path = m_share.FilePath(kStateFile);
    // Nothing is written when the state path is empty or the tree has no nodes, so an empty tree
    // leaves an earlier saved state as it was.
    if (!path.empty() && m_pTree->Tree().NodeCount() > 0) m_pTree->SaveState(path);
}

// Ignored while g_bFillingList is set. Without force, a rowChanged that leaves the focus on the
// same row does nothing; m_nLastTreeFocus starts at -2, so the first call goes through. A focus
// below 0 is recorded but leaves the old lists in place.
void CAhkTree::OnTreeItemChanged(bool force) {
    if (g_bFillingList) return;
    const int focused = m_pTree->Rows().FocusedRow();
    if (!force && focused == m_nLastTreeFocus) return;
    m_nLastTreeFocus = focused;
    if (focused < 0) return;
    m_nCurrentNode = m_pTree->Tree().NodeOf(focused);
    // Both lists stay hidden while they are refilled. m_nLastQuestionFocus returns to -2 so that
    // the next question focus refills the answers even at a row number seen before.
    m_pQuestions->hide();
    m_pAnswers->hide();
    m_pQuestions->DeleteAllItems();
    m_pAnswers->DeleteAllItems();
    m_nLastQuestionFocus = -2;
    m_pCount->SetText({});
    const auto& nodes = m_pTree->Tree().nodes();
    // A node index outside the node array, or a key with no question range, leaves the questions
    // empty and the count at 0. The range is inclusive: first 10 and last 12 insert questions 10,
    // 11 and 12 in that order.
    if (m_nCurrentNode >= 0 && m_nCurrentNode < static_cast<int>(nodes.size()))
        if (const auto range = questionRangeOfKey(nodes[static_cast<std::size_t>(m_nCurrentNode)].key))
            for (int i = range->first; i <= range->last; ++i) {
                // A range beyond the questions file is reported once and cut there.
                const auto text = m_questions.Text(i);
                if (!text) break;
                m_pQuestions->InsertItem(-1, *text);
            }
    // The count caption is followed by the number of questions inserted, such as "<caption> 3".
    m_pCount->SetText(m_share.UiString(vlm::ui_string::kQuestionCount) + " " +
                      std::to_string(m_pQuestions->GetItemCount()));
    m_pQuestions->show();
    m_pAnswers->show();
    if (m_pQuestions->GetItemCount() > 0) m_pQuestions->FitColumns(1);
    m_pQuestions->viewport()->update();
}

// Uses the same focus guard as the tree handler, with m_nLastQuestionFocus. The answers are built
// from the focused question's text, from the library file, and from the personal file only when it
// opened.
void CAhkTree::OnQuestionChanged(bool force) {
    const int focused = m_pQuestions->Rows().FocusedRow();
    if (!force && focused == m_nLastQuestionFocus) return;
    m_nLastQuestionFocus = focused;
    if (focused < 0 || !m_pBuilder) return;
    FillAnswers(*m_pAnswers, *m_pBuilder, m_pQuestions->GetItemText(focused, 0), m_library, PersonalAnswers());
}

// Only the open command from the answers list is handled here; the tree and questions lists open
// nothing through it.
void CAhkTree::OnListCommand(QWidget* control, int commandId) {
    if (control == m_pAnswers && commandId == vlm::controls::kCmdOwnerOpen) ShowItem(0);
}

// The wait cursor is restored on both return paths. At an end, a step beeps and opens the same row
// again: with 5 answers and row 4 focused, mode 1 beeps and reopens row 4. The chosen row becomes
// the only selection and the focus before it opens at m_openPlace.
void CAhkTree::ShowItem(int mode) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ListRows& rows = m_pAnswers->Rows();
    int r = rows.FocusedRow();
    if (rows.Count() == 0 || r < 0) {
        QApplication::restoreOverrideCursor();
        return;
    }
    if (mode == 1) {
        if (r + 1 < rows.Count()) ++r;
        else QApplication::beep();
    } else if (mode == 2) {
        if (r > 0) --r;
        else QApplication::beep();
    }
    rows.ClearSelection();
    rows.SetSelected(r, true);
    rows.SetFocus(r);
    m_pAnswers->EnsureVisible(r);
    m_pAnswers->viewport()->update();
    OpenAnswerRow(*m_pAnswers, r, m_openPlace);
    QApplication::restoreOverrideCursor();
}

// Turns the selected tree rows into node indices and hands them to CollectScopeNodes with the
// settings' scope and with-children switch and the current node; that call fills m_scopeNodes. A
// false result is reported as an internal error.
void CAhkTree::CollectScope() {
    TreeScope scope{m_settings.rulingsScope, m_settings.rulingsWithChildren};
    std::vector<int> selected;
    for (const int row : m_pTree->Rows().SelectedRows()) selected.push_back(m_pTree->Tree().NodeOf(row));
    if (!CollectScopeNodes(m_pTree->Tree().nodes(), scope, selected, m_nCurrentNode, m_scopeNodes))
        internalError(" ahktree ", " (546) ");
}

// Needs a focused question and at least one selected answer. Otherwise it returns with
// m_nExportResult unchanged, unlike OnPrint, which first resets it to 2. The question text is
// copied into the callback that fills the export list from the answers.
void CAhkTree::OnExport() {
    const int question = m_pQuestions->Rows().FocusedRow();
    if (m_pAnswers->Rows().SelectedCount() == 0 || question < 0) return;
    const std::string text = m_pQuestions->GetItemText(question, 0);
    m_nExportResult = RunPageExport({this, m_pExportList, [this, text] { FillExportRows(*m_pExportList, *m_pAnswers, text); }, true});
}

void CAhkTree::OnPrint() {
    const int question = m_pQuestions->Rows().FocusedRow();
    m_nExportResult = 2;
    if (m_pAnswers->Rows().SelectedCount() == 0 || question < 0) return;
    const std::string text = m_pQuestions->GetItemText(question, 0);
    m_nExportResult = RunPagePrint({this, m_pExportList, [this, text] { FillExportRows(*m_pExportList, *m_pAnswers, text); }, true});
}

// Layout: the tree at the leading edge, the questions above the answers
// beside it, the buttons and the count below the lists.
void CAhkTree::LayOut() {
    // Sizes below 420 by 320 are raised to that, and m_laid records the raised size. Example with
    // w = 420 and h = 320: bottom = 320 - 26 - 8 = 286 and treeWidth = 412 * 2 / 5 = 164. The tree
    // then spans x 4 to 167, the bar 168 to 173, and the lists start at 174 with width 242.
    const int w = std::max(width(), 420), h = std::max(height(), 320);
    const int bottom = h - kButtonHeight - 2 * kMargin;
    const int treeWidth = (w - 2 * kMargin) * 2 / 5;
    m_rTree = QRect(kMargin, kMargin, treeWidth, bottom - kMargin);
    m_rBar1984 = QRect(m_rTree.right() + 1, kMargin, kBarWidth, bottom - kMargin);
    const int listsLeft = m_rBar1984.right() + 1, listsWidth = w - kMargin - listsLeft;
    // The questions and answers split the height evenly: with bottom = 286 the questions get (286
    // - 4 - 6) / 2 = 138, the bar takes y 142 to 147, and the answers get 138 from y 148.
    const int questionsHeight = (bottom - kMargin - kBarWidth) / 2;
    m_rQuestions = QRect(listsLeft, kMargin, listsWidth, questionsHeight);
    m_rBar1983 = QRect(listsLeft, m_rQuestions.bottom() + 1, listsWidth, kBarWidth);
    m_rAnswers = QRect(listsLeft, m_rBar1983.bottom() + 1, listsWidth, bottom - m_rBar1983.bottom() - 1);
    const int y = h - kButtonHeight - kMargin;
    m_rExport = QRect(listsLeft, y, kButtonWidth, kButtonHeight);
    m_rPrint = QRect(m_rExport.right() + 7, y, kButtonWidth, kButtonHeight);
    // The count fills the rest of the row after the Print button, but is never narrower than 60
    // even when that runs past the edge.
    m_rCount = QRect(m_rPrint.right() + 11, y, std::max(60, w - kMargin - m_rPrint.right() - 11), kButtonHeight);
    m_rOk = QRect(kMargin, y, kButtonWidth, kButtonHeight);
    m_laid = QSize(w, h);
}

// Each rectangle is reflected across m_laid's width, not the widget's current width: x becomes w -
// x - width, so with w = 420 the tree at x 4 and width 164 is placed at x 252. The bars' placed
// geometry is then recorded in m_rectSplitter1983 and m_rectSplitter1984.
void CAhkTree::Place() {
    const int w = m_laid.width();
    const auto put = [&](QWidget* widget, const QRect& r) {
        widget->setGeometry(Mirrored() ? QRect(w - r.x() - r.width(), r.y(), r.width(), r.height()) : r);
    };
    put(m_pTreePane, m_rTree);
    put(m_pBar1984, m_rBar1984);
    put(m_pQuestionsPane, m_rQuestions);
    put(m_pBar1983, m_rBar1983);
    put(m_pAnswersPane, m_rAnswers);
    put(m_pExport, m_rExport);
    put(m_pPrint, m_rPrint);
    put(m_pCount, m_rCount);
    put(m_pOk, m_rOk);
    m_rectSplitter1983 = m_pBar1983->geometry();
    m_rectSplitter1984 = m_pBar1984->geometry();
}

void CAhkTree::showEvent(QShowEvent* event) {
    CProppnew::showEvent(event);
    RelayoutControls();
}

void CAhkTree::RelayoutControls() {
    // Does nothing before LayOut has run (m_laid still empty) or when ResizeChange finds no change
    // in either direction.
    if (m_laid.isEmpty()) return;
    const int dx = ResizeChange(width(), m_laid.width()), dy = ResizeChange(height(), m_laid.height());
    if (dx == 0 && dy == 0) return;
    Relayout(dx, dy);
}

void CAhkTree::Relayout(int dx, int dy) {
    // ProportionalShare of the questions' width against the tree's gives the lists' part of dx,
    // and the tree takes the rest, so the two always add up to dx. The height change is split
    // between the questions and the answers in the same way.
    const int listsShare = ProportionalShare(dx, m_rQuestions.width(), m_rTree.width());
    const int treeShare = dx - listsShare;
    const int questionsShare = ProportionalShare(dy, m_rQuestions.height(), m_rAnswers.height());
    m_rTree.adjust(0, 0, treeShare, dy);
    m_rBar1984.translate(treeShare, 0);
    m_rBar1984.adjust(0, 0, 0, dy);
    m_rQuestions.translate(treeShare, 0);
    m_rQuestions.adjust(0, 0, listsShare, questionsShare);
    m_rBar1983.translate(treeShare, questionsShare);
    m_rBar1983.adjust(0, 0, listsShare, 0);
    m_rAnswers.translate(treeShare, questionsShare);
    m_rAnswers.adjust(0, 0, listsShare, dy - questionsShare);
    // The buttons move with the tree's share and down by dy. The count also widens by the lists'
    // share, while OK only moves down.
    for (QRect* r : {&m_rExport, &m_rPrint}) r->translate(treeShare, dy);
    m_rCount.translate(treeShare, dy);
    m_rCount.adjust(0, 0, listsShare, 0);
    m_rOk.translate(0, dy);
    // A dimension below kMinRelayoutSize is not recorded, so the next resize is measured against
    // the last size that was kept.
    if (width() >= kMinRelayoutSize) m_laid.setWidth(width());
    if (height() >= kMinRelayoutSize) m_laid.setHeight(height());
    Place();
}

// m_nSplitterOffset is clamped to the bar's limits before it is applied.
void CAhkTree::MoveSplitter1983() { ApplyHorzSplitter(m_pBar1983->OffsetWithinLimits(m_nSplitterOffset)); }

void CAhkTree::MoveSplitter1984() {
    // The offset is along the reading direction; the bar's limits are on the screen.
    const int onScreen = Mirrored() ? -m_nSplitterOffset : m_nSplitterOffset;
    ApplyVertSplitter(m_pBar1984->OffsetWithinLimits(onScreen));
}

int CAhkTree::CurrentSplitter1984() const { return m_rBar1984.left(); }

// A positive offset lengthens the questions and shortens the answers by the same amount while the
// bar moves between them. In the 420 by 320 layout, offset 20 gives questions 158 high and answers
// 118 high.
void CAhkTree::ApplyHorzSplitter(int offset) {
    m_rQuestions.adjust(0, 0, 0, offset);
    m_rBar1983.translate(0, offset);
    m_rAnswers.adjust(0, offset, 0, 0);
    Place();
}

void CAhkTree::ApplyVertSplitter(int offset) {
    // The offset is on the screen; the rectangles keep the tree at the leading edge.
    const int o = Mirrored() ? -offset : offset;
    m_rTree.adjust(0, 0, o, 0);
    m_rBar1984.translate(o, 0);
    // Only the left edges of the lists and the horizontal bar move, so the lists narrow by the
    // amount the tree widens.
    for (QRect* r : {&m_rQuestions, &m_rBar1983, &m_rAnswers}) r->adjust(o, 0, 0, 0);
    Place();
}
