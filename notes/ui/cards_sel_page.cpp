/*
 * The Subject sheet's page that lists the selected cards kept by CSubject, looked up in the
 * subject tree's nodes. FillList builds every row at once in a loop that can be stopped, while
 * AddLastCard appends only the newest; both number a row by its place in the selection. A row's
 * key text is parsed back into a book place that BookOpening opens, reached by OK, Enter, the
 * list's open command or the next and previous card. The filter dialog writes its choice into the
 * settings and asks for the cards to be marked again; export and print go through a replaceable
 * function over the list.
 */
#include "notes/ui/cards_sel_page.h"

#include "app/core/book_opening.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/legible_arabic_font.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/page_export.h"
#include "controls/ui/list_ctrl_hd.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/tree_box.h"
#include "notes/core/card_key.h"
#include "notes/core/card_selection.h"
#include "notes/ui/card_list_columns.h"
#include "notes/ui/scope_dialog.h"
#include "notes/ui/subject_page.h"
#include "platform/checked_format.h"
#include "platform/long_operation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The open command the list sends to OnListCommand, set on the list in the constructor.
constexpr int kOpenCommand = 1;

}  // namespace

CCardsSel::CCardsSel(CShare& share, vlm::SettingsValues& settings, vlm::BookOpening& opening, CSubject& subjects)
    : CProppnew(kTemplateId, 0), m_share(share), m_settings(settings), m_opening(opening), m_subjects(subjects) {
    // The default hands this page and its list to the page export or the page printing; it can be
    // replaced.
    m_exportCards = [this](CListCtrlEx& list, bool print) {
        const vlm::controls::PageExportRun run{this, &list, {}};
        return print ? RunPagePrint(run) : RunPageExport(run);
    };
    m_nCaptionNumber = 93;
    auto* layout = new QVBoxLayout(this);
    m_pList = new CListCtrlEx;
    m_pList->setObjectName("SelectedCards");
    m_pList->m_nOpenCommand = kOpenCommand;
    m_pPane = vlm::controls::ListPane::holding(this, m_pList, this, nullptr);
    layout->addWidget(m_pPane, 1);
    auto* buttons = new QHBoxLayout;
    m_pExport = new CImageButtonWithStyle(this, IdExport);
    m_pPrint = new CImageButtonWithStyle(this, IdPrint);
    m_pCount = new CustomStatic(this, IdCount);
    m_pCondition = new CImageButtonWithStyle(this, IdCondition);
    for (auto* b : {m_pExport, m_pPrint, m_pCondition}) b->setMinimumSize(90, 26);
    buttons->addWidget(m_pExport);
    buttons->addWidget(m_pPrint);
    buttons->addWidget(m_pCount, 1);
    buttons->addWidget(m_pCondition);
    layout->addLayout(buttons);
    connect(m_pExport, &QPushButton::clicked, this, &CCardsSel::OnExport);
    connect(m_pPrint, &QPushButton::clicked, this, &CCardsSel::OnPrint);
    connect(m_pCondition, &QPushButton::clicked, this, &CCardsSel::OnCondition);
    m_pList->installEventFilter(this);
    // The default runs the filter dialog modally; it is replaceable so tests can answer it.
    m_runScope = [](CScope& dialog) { return dialog.exec() == QDialog::Accepted; };
}

void CCardsSel::OnInitDialog() {
    CProppnew::OnInitDialog();
    setProperty("helpId", kTemplateId);
    m_pCondition->SetText(m_share.UiString(vlm::ui_string::kScope));
    m_pExport->SetText(m_share.UiString(vlm::ui_string::kExport));
    m_pPrint->SetText(m_share.UiString(vlm::ui_string::kPrint));
    // The layout is activated first so the pane has its laid-out width when the columns are sized
    // from it.
    if (auto* l = layout()) l->activate();
    vlm::notes::SetupCardListColumns(*m_pList, m_pPane->width(), m_share);
    // A card's title ends in its page label.
    vlm::controls::markPageLabelColumns(m_pList, {kTextColumn});
    m_pPane->setupHeader(1016);
    for (int k = 2; k <= 7; ++k) m_pList->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    if (m_pList->Header()) {
        // The saved sort column becomes both the sort and the current column, so FillList sorts by
        // it.
        m_pList->Header()->m_nSortColumn = m_settings.selectedCardsColumn;
        m_pList->Header()->m_nCurrentColumn = m_settings.selectedCardsColumn;
    }
    if (mnemonics().empty()) BuildMnemonics();
    // The first fill hides the list while its rows are built.
    FillList(1);
    m_pCount->SetText({});
}

void CCardsSel::FillList(int hide) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Clears any earlier stop so a previous Esc does not end this fill at once.
    m_share.StopFlag = 0;
    if (hide) m_pList->hide();
    m_pList->DeleteAllItems();
    vlm::longop::clearKeyPresses();
    const auto& nodes = m_subjects.tree()->Tree().nodes();
    const std::vector<int>& cards = m_subjects.cards().m_selectedCards;
    const int count = static_cast<int>(cards.size());
    int shown = -1;
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < count; ++i) {
        const int node = cards[static_cast<std::size_t>(i)];
        // Card numbers outside the tree's nodes are skipped, but the number column still uses each
        // card's place in the selection, so skipped cards leave gaps.
        if (node < 0 || node >= static_cast<int>(nodes.size())) continue;
        const _Memhold& n = nodes[static_cast<std::size_t>(node)];
        rows.push_back({std::to_string(i + 1), n.key, n.text, vlm::notes::CardPath(nodes, node)});
        // g_bFillingList is raised only around the stop question and its old value is put back
        // afterwards.
        const bool stop = vlm::longop::peekAndCheckStop([this] {
            const int busy = vlm::controls::g_bFillingList;
            vlm::controls::g_bFillingList = 1;
            const bool stops = m_share.AskStop();
            vlm::controls::g_bFillingList = busy;
            return stops;
        });
        if (stop) break;
        // The status changes only when the whole percent grows: with 3 cards it shows 33%, 66% and
        // 100%.
        const int percent = (i + 1) * 100 / count;
        if (percent > shown) {
            shown = percent;
            vlm::controls::setStatusPane1(
                " " + vlm::formatChecked(m_share.UiString(vlm::ui_string::kListingCard), {i + 1LL, count * 1LL}) + " " +
                std::to_string(percent) + "%");
        }
    }
    // The rows are appended in one call after the loop, so a stop still lists the cards read so
    // far.
    m_pList->AppendItems(std::move(rows));
    const int sortColumn = SortColumn();
    // Rows arrive in selection order, which column 0 already gives, so only another column needs a
    // sort.
    if (sortColumn != 0) m_pList->SortByColumn(sortColumn);
    vlm::controls::setStatusPane1({});
    ShowCount();
    if (hide) {
        m_pList->show();
        // Only a hidden fill selects and focuses the first row; a visible refill leaves the focus
        // alone.
        if (m_pList->GetItemCount() > 0) {
            m_pList->Rows().SelectOnly(0);
            m_pList->Rows().SetFocus(0);
        }
    }
    m_pList->viewport()->update();
    QApplication::restoreOverrideCursor();
}

void CCardsSel::ShowCount() {
    m_pCount->SetText(m_share.UiString(vlm::ui_string::kCardCount) + " " +
                      std::to_string(m_subjects.cards().m_selectedCards.size()));
}

void CCardsSel::AddLastCard() {
    const auto& nodes = m_subjects.tree()->Tree().nodes();
    const std::vector<int>& cards = m_subjects.cards().m_selectedCards;
    if (cards.empty()) return;
    const int node = cards.back();
    if (node < 0 || node >= static_cast<int>(nodes.size())) return;
    const _Memhold& n = nodes[static_cast<std::size_t>(node)];
    // The number is the selection's size, the same i + 1 that FillList gives the last card.
    m_pList->AppendItems({{std::to_string(cards.size()), n.key, n.text, vlm::notes::CardPath(nodes, node)}});
    m_pList->FitColumns(1);
    // The list is re-sorted every time, so the new row takes its place under the current sort
    // column.
    m_pList->SortByColumn(SortColumn());
    ShowCount();
    m_pList->viewport()->update();
}

// Without a header, the list counts as sorted by the number column.
int CCardsSel::SortColumn() const { return m_pList->Header() ? m_pList->Header()->m_nSortColumn : 0; }

void CCardsSel::OpenRow(int row) {
    // A key text that does not parse opens nothing.
    const auto key = vlm::notes::parseCardKey(m_pList->GetItemText(row, kKeyColumn));
    if (!key) return;
    m_opening.OpenBookAt(key->book, key->positionValue, key->start, key->part, 1);
}

void CCardsSel::OnOK() {
    const int row = m_pList->Rows().FocusedRow();
    if (row >= 0) OpenRow(row);
}

void CCardsSel::NextCard() {
    // With no focused row (-1), the next card is row 0.
    const int next = m_pList->Rows().FocusedRow() + 1;
    if (next >= m_pList->GetItemCount()) {
        QApplication::beep();
        return;
    }
    m_pList->Rows().SelectOnly(next);
    m_pList->Rows().SetFocus(next);
    m_pList->EnsureVisible(next);
    m_pList->viewport()->update();
    OpenRow(next);
}

void CCardsSel::PreviousCard() {
    const int focused = m_pList->Rows().FocusedRow();
    // Beeps both on the first row and when no row is focused.
    if (focused <= 0) {
        QApplication::beep();
        return;
    }
    m_pList->Rows().SelectOnly(focused - 1);
    m_pList->Rows().SetFocus(focused - 1);
    m_pList->EnsureVisible(focused - 1);
    m_pList->viewport()->update();
    OpenRow(focused - 1);
}

void CCardsSel::OnSetActive() {
    ensureInitialised();
    // The sheet shows the page before it tells of the activation: what counts
    // is whether the page was out of sight since its last activation.
    if (m_bActivatedInSight) return;
    // remarkCards(true) runs once per stretch in sight; hideEvent clears the flag so the next
    // showing marks the cards again.
    m_bActivatedInSight = true;
    vlm::controls::remarkCards(true);
}

void CCardsSel::hideEvent(QHideEvent* event) {
    CProppnew::hideEvent(event);
    // Lets the next OnSetActive choose and list the cards again.
    m_bActivatedInSight = false;
}

void CCardsSel::OnCondition() {
    auto& mode = m_settings.subjectCardScope;
    auto& withChild = m_settings.subjectCardsWithChildren;
    CScope dialog(this);
    dialog.m_nMode = mode;
    dialog.m_bWithChild = withChild;
    const int busy = vlm::controls::g_bFillingList;
    // The busy flag is raised while the dialog runs and put back afterwards, as in FillList's stop
    // question.
    vlm::controls::g_bFillingList = 1;
    const bool ok = m_runScope && m_runScope(dialog);
    vlm::controls::g_bFillingList = busy;
    // Cancel or an unchanged choice keeps the settings and skips marking the cards again.
    if (!ok || (dialog.m_nMode == mode && dialog.m_bWithChild == withChild)) return;
    mode = dialog.m_nMode;
    withChild = dialog.m_bWithChild;
    vlm::controls::remarkCards(true);
}

void CCardsSel::OnExport() {
    // Nothing is exported without a selected row, and m_nExportResult then keeps its last value.
    if (!m_exportCards || m_pList->Rows().SelectedCount() == 0) return;
    m_nExportResult = m_exportCards(*m_pList, false);
}

void CCardsSel::OnPrint() {
    if (!m_exportCards || m_pList->Rows().SelectedCount() == 0) return;
    m_nExportResult = 2;
    m_nExportResult = m_exportCards(*m_pList, true);
}

bool CCardsSel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pList && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            // Enter is the sheet's OK, which the frame turns into this page's OK.
            for (QWidget* w = parentWidget(); w; w = w->parentWidget())
                if (auto* sheet = qobject_cast<CAllControlsSheet*>(w)) {
                    sheet->OnButtonOk();
                    return true;
                }
            // With no sheet above the page, Enter opens the focused card directly; both paths
            // consume the key.
            OnOK();
            return true;
        }
    }
    // Other keys, and events of other objects, go to the base filter.
    return CProppnew::eventFilter(watched, event);
}

void CCardsSel::OnListCommand(QWidget* control, int commandId) {
    // Commands from other controls and other command numbers are ignored.
    if (control == m_pList && commandId == kOpenCommand) OnOK();
}
