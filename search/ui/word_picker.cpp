/*
 * Shows the words of the library lookup, plus the personal one when given, in one virtual list.
 * The user sends selected words to a chosen list, and their trimmed texts come back as search
 * statements. WordListModel cuts each lookup's sorted records into runs sharing a first byte,
 * orders the runs Arabic, Latin, then signs, and finds a row's record by binary search over the
 * runs' start rows. The delegate gives each row its own direction. CWord copies rows in steps that
 * report progress and can be stopped, and RunWordPicker returns the texts only when the dialog is
 * accepted.
 */
#include "search/ui/word_picker.h"

#include "app/core/code_char_classes.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"
#include "platform/long_operation.h"
#include "search/core/word_folding.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListView>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>

namespace vlm::search {

namespace {

enum class Kind { Arabic, Latin, Sign };

// Bytes accepted by kLetterNoJoiner, and 0xC1, count as Arabic. ASCII letters count as Latin, and
// every other byte, digits included, as a sign.
Kind kindOf(unsigned char first) {
    if (vlm::chars::kLetterNoJoiner(static_cast<char>(first)) || first == 0xC1) return Kind::Arabic;
    if ((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z')) return Kind::Latin;
    return Kind::Sign;
}

// The first record at or after from whose first byte is at least b (records sorted by their bytes).
std::uint32_t firstWithByteAtLeast(WordLookup& words, std::uint32_t from, unsigned b) {
    // This is a binary search, so it needs the records sorted by first byte. For first bytes A, A,
    // a searched from 0 for the first at least B, it returns 2.
    std::uint32_t lo = from, hi = words.wordCount();
    while (lo < hi) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        const std::string r = words.record(mid);
        const unsigned first = r.empty() ? 0 : static_cast<unsigned char>(r[0]);
        if (first < b) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

}  // namespace

WordListModel::WordListModel(WordLookup& library, WordLookup* personal, QObject* parent) : QAbstractListModel(parent) {
    // Each collection's records cut into the runs of one first byte; a run
    // whose bounds a disordered list would cross is cut at the last bound,
    // so the runs always cover every record once.
    struct Cut {
        WordLookup* words;
        std::uint32_t first, count;
        unsigned char byte;
    };
    std::vector<Cut> cuts;
    for (WordLookup* words : {&library, personal}) {
        if (!words) continue;
        std::uint32_t start = 0;
        for (unsigned b = 0; b < 256 && start < words->wordCount(); ++b) {
            // For byte b the run ends at the first record whose byte is at least b + 1, never
            // before start. Byte 255 takes everything left. For example, records "a" and "b" give
            // runs {0,1} for 0x61 and {1,1} for 0x62, and the loop stops once start reaches the
            // count.
            const std::uint32_t end = b == 255 ? words->wordCount() : std::max(start, firstWithByteAtLeast(*words, start, b + 1));
            if (end > start) cuts.push_back({words, start, end - start, static_cast<unsigned char>(b)});
            start = end;
        }
    }
    // Runs are grouped by kind, keeping collection then byte order within each kind, so all Arabic
    // words of both collections come before any Latin. m_rows is the running total, and each run
    // stores the row it starts at.
    for (const Kind kind : {Kind::Arabic, Kind::Latin, Kind::Sign})
        for (const Cut& c : cuts)
            if (kindOf(c.byte) == kind) {
                m_runs.push_back({c.words, c.first, c.count, m_rows, kind == Kind::Latin});
                m_rows += c.count;
            }
}

int WordListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // Qt counts rows as int, so any records past INT32_MAX get no row.
    return static_cast<int>(std::min<std::uint64_t>(m_rows, INT32_MAX));
}

const WordListModel::Run* WordListModel::runOf(int row) const {
    if (row < 0 || static_cast<std::uint64_t>(row) >= m_rows) return nullptr;
    // upper_bound finds the first run starting after row, and the run before it holds the row. The
    // first run starts at 0 and row is below m_rows, so after - 1 always exists. For example, with
    // runs starting at 0, 120 and 300, row 150 falls in the run at 120, at record first + 30.
    const auto after = std::upper_bound(m_runs.begin(), m_runs.end(), static_cast<std::uint64_t>(row),
                                        [](std::uint64_t r, const Run& run) { return r < run.row; });
    return &*(after - 1);
}

std::string WordListModel::entry(int row) const {
    const Run* run = runOf(row);
    if (!run) return {};
    return run->words->record(run->first + static_cast<std::uint32_t>(static_cast<std::uint64_t>(row) - run->row));
}

bool WordListModel::leftToRight(int row) const {
    const Run* run = runOf(row);
    return run && run->latin;
}

QVariant WordListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return vlm::controls::toWide(entry(index.row()));
    if (role == Qt::TextAlignmentRole)
        return (Qt::AlignLeading | Qt::AlignVCenter).toInt();  // the right edge in a right-to-left view
    return {};
}

// Draws each word in its own direction: a Latin word keeps its apostrophe
// where it stands, at the list's reading edge.
class WordDirectionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto* model = qobject_cast<const WordListModel*>(index.model());
        if (!model) return;
        const Qt::LayoutDirection list = option->direction;
        // Each row's text runs in its own direction, but the alignment is absolute and taken from
        // the list's direction, so every row lines up on the list's reading edge.
        option->direction = model->leftToRight(index.row()) ? Qt::LeftToRight : Qt::RightToLeft;
        option->displayAlignment = Qt::AlignAbsolute | Qt::AlignVCenter | (list == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    }
};

}  // namespace vlm::search

namespace {

// The count label, progress and stop request are checked each time the chosen list's size reaches
// a multiple of this.
constexpr int kRowsPerStep = 10000;

}  // namespace

CWord::CWord(vlm::search::WordLookup& library, vlm::search::WordLookup* personal, QWidget* parent)
    : CDialogNw(kTemplateId, parent, false) {
    m_nCaptionNumber = 22;
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    m_pModel = new vlm::search::WordListModel(library, personal, this);
    m_pWords = new QListView(this);
    m_pWords->setProperty("controlId", 1844);
    m_pWords->setModel(m_pModel);
    m_pWords->setItemDelegate(new vlm::search::WordDirectionDelegate(m_pWords));
    m_pWords->setUniformItemSizes(true);  // rows are measured once, not read for their sizes
    m_pWords->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pWords->setFont(vlm::controls::textStyleFont(22));
    m_pWords->setMinimumSize(200, 260);
    m_pSend = new CImageButtonWithStyle(this, 1924);
    m_pSend->setMinimumSize(80, 28);
    auto* chosenSide = new QVBoxLayout;
    m_pChosen = new CListCtrlEx;
    auto* pane = vlm::controls::ListPane::holding(this, m_pChosen, this, nullptr);
    pane->setMinimumSize(200, 230);
    m_pCount = new CustomStatic(this, 1928);
    m_pCount->m_nAlignment = vlm::controls::englishInterface() ? 0 : 2;
    m_pCount->setMinimumHeight(24);
    chosenSide->addWidget(pane, 1);
    chosenSide->addWidget(m_pCount);
    // Right to left: the word list on the right, the chosen list on the left.
    lists->addWidget(m_pWords, 1);
    lists->addWidget(m_pSend, 0, Qt::AlignVCenter);
    lists->addLayout(chosenSide, 1);
    layout->addLayout(lists, 1);
    const DialogButtons buttons =
        AddDialogButtons(layout, HelpButton::Last, {}, {.text = vlm::ui_string::kAddToSearch, .image = 25});
    m_pOk = buttons.ok;
    m_pCancel = buttons.cancel;
    m_pHelp = buttons.help;
    connect(m_pSend, &QPushButton::clicked, this, &CWord::OnSend);
    connect(m_pWords, &QListView::doubleClicked, this, &CWord::OnSend);
    resize(560, 420);
}

void CWord::OnInitDialog() {
    CDialogNw::OnInitDialog();
    m_pSend->SetText(vlm::controls::uiString(vlm::ui_string::kSend));
    m_pCount->SetText({});
    m_pWords->setLayoutDirection(vlm::controls::englishInterface() ? Qt::LeftToRight : Qt::RightToLeft);

    layout()->activate();
    auto* pane = static_cast<vlm::controls::ListPane*>(m_pChosen->parentWidget());
    m_pChosen->m_nColumnCount = 1;
    m_pChosen->m_nFirstColumn = 0;
    if (m_pChosen->InitColumns()) {
        m_pChosen->Column(0).width = std::max(pane->width(), 100) - 4;
        m_pChosen->Column(0).caption = vlm::controls::uiString(vlm::ui_string::kChosenWords);
        for (int k = 2; k <= 8; ++k) m_pChosen->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
        m_pChosen->m_aMenuFlags[14] = 1;
        pane->setupHeader(1017);
    }
    if (m_pModel->rowCount() > 0) {
        const QModelIndex first = m_pModel->index(0);
        m_pWords->setCurrentIndex(first);
        m_pWords->scrollTo(first);
    }
    BuildMnemonics();
}

void CWord::ShowCount(int n) { m_pCount->SetText(vlm::controls::uiString(vlm::ui_string::kWordCount) + " " + std::to_string(n)); }

void CWord::OnListCommand(QWidget* control, int commandId) {
    if (control != m_pChosen) return;
    // The chosen list is hidden while rows are deleted, then shown again and recounted.
    if (commandId == vlm::controls::kCmdBeforeDelete) m_pChosen->hide();
    if (commandId == vlm::controls::kCmdAfterDelete) {
        m_pChosen->show();
        ShowCount(m_pChosen->GetItemCount());
    }
}

void CWord::OnSend() {
    // The selection comes in the order it was made. Sorting by row sends the words in list order.
    QModelIndexList selected = m_pWords->selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    std::sort(selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    m_pChosen->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The stop flag and pending key presses are cleared first, so an earlier stop request does not
    // end this send.
    vlm::controls::stopFlag() = 0;
    vlm::longop::clearKeyPresses();
    int lastPercent = -1;
    for (int i = 0; i < selected.size(); ++i) {
        m_pChosen->InsertItem(-1, m_pModel->entry(selected[i].row()));
        // The test uses the chosen list's total, not this batch. With 9,995 rows already there,
        // the check falls on the fifth word sent.
        if (m_pChosen->GetItemCount() % kRowsPerStep != 0) continue;
        ShowCount(m_pChosen->GetItemCount());
        const bool stop = vlm::controls::stopRequested();
        // The percent is of this batch; for example, i = 9,999 of 40,000 gives 25.
        const int percent = static_cast<int>((i + 1) * 100LL / selected.size());
        if (percent > lastPercent) vlm::controls::setStatusPane1(std::to_string(percent) + "%");
        lastPercent = percent;
        // The stop request is acted on after its row is added, and the rows already sent stay.
        if (stop) break;
    }
    QApplication::restoreOverrideCursor();
    m_pChosen->show();
    m_pChosen->FitColumns(0);
    ShowCount(m_pChosen->GetItemCount());
    vlm::controls::setStatusPane1({});
}

bool CWord::OnOK() {
    // OK with nothing chosen first sends the current selection. If the list is still empty, it
    // returns false and the dialog stays open.
    if (m_pChosen->GetItemCount() == 0) OnSend();
    if (m_pChosen->GetItemCount() == 0) return false;
    m_aStatements.clear();
    for (int i = 0; i < m_pChosen->GetItemCount(); ++i)
        m_aStatements.push_back(vlm::search::trimBlanks(m_pChosen->GetItemText(i, 0)));
    return true;
}

void CWord::accept() {
    if (OnOK()) CDialogNw::accept();
}

namespace vlm::search {

// Returns nullopt unless accepted. An accept that passes through OnOK always carries at least one
// statement.
std::optional<std::vector<std::string>> RunWordPicker(QWidget* parent, WordLookup& library, WordLookup* personal) {
    CWord dialog(library, personal, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.m_aStatements;
}

}  // namespace vlm::search
