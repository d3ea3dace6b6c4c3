/*
 * Expands each chosen search statement into plain statements by giving every query word a set of
 * alternative forms and listing every combination of them. Each command button hands Run a
 * collector that fills one list of alternatives per word from the sources held in ExtractSources
 * (derivative files, word collections, an affix table). Run then generates the combinations into
 * the list, above earlier rows, and checks for Escape along the way. Collectors and Run share the
 * same answers: kStopRun ends the whole run and kSkipStatement moves on to the next statement. OK
 * copies the trimmed rows into m_aResult, while Cancel empties the list and raises the global stop
 * flag.
 */
#include "search/ui/extract.h"

#include "app/core/command_numbers.h"
#include "app/core/message_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/new_edit.h"
#include "platform/asker.h"
#include "platform/long_operation.h"
#include "search/core/affix_table_file.h"
#include "search/core/query_words.h"
#include "search/core/statement_syntax.h"
#include "search/core/word_folding.h"
#include "search/ui/search_dialog_texts.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace vlm::search;

namespace {

// kRowsPerLabel is the number of generated rows between count-label updates and Escape checks in
// Run. kEntriesPerStep is the number of collection entries scanned between Escape checks in the
// affix scan.
constexpr int kRowsPerLabel = 1000;
constexpr std::uint32_t kEntriesPerStep = 10000;

}  // namespace

// The list sits inside a ListPane, which OnInitDialog later reaches as the list's parent widget.
// Button texts are set only in OnInitDialog.
CExtract::CExtract(ExtractSources sources, QWidget* parent)
    : CDialogNw(kTemplateId, parent, false), m_sources(std::move(sources)) {
    m_nCaptionNumber = 3;
    auto* layout = new QVBoxLayout(this);
    const auto addLabel = [&](int id, int text) {
        auto* label = new CustomStatic(this, id);
        if (text >= 0) label->SetText(vlm::controls::uiString(text));
        label->m_nAlignment = vlm::controls::englishInterface() ? 0 : 2;
        label->setMinimumHeight(24);
        m_labels.emplace_back(id, label);
        return label;
    };
    layout->addWidget(addLabel(1743, vlm::ui_string::kChosenStatements));
    m_pStatements = new CNewEdit(this);
    m_pStatements->setProperty("controlId", int(IdStatements));
    m_pStatements->setFixedHeight(28);
    layout->addWidget(m_pStatements);
    layout->addWidget(addLabel(1944, vlm::ui_string::kGeneratedWords));
    auto* middle = new QHBoxLayout;
    m_pList = new CListCtrlEx;
    auto* pane = vlm::controls::ListPane::holding(this, m_pList, this, nullptr);
    pane->setMinimumSize(360, 240);
    middle->addWidget(pane, 1);
    auto* side = new QVBoxLayout;
    const std::pair<int, int> commands[] = {{IdPrefixes, vlm::ui_string::kWithPrefixes},
                                            {IdSimilar, vlm::ui_string::kSimilar},
                                            {IdDerivatives, vlm::ui_string::kDerivatives},
                                            {IdAffixes, vlm::ui_string::kWithAffixes},
                                            {IdSuffixes, vlm::ui_string::kWithSuffixes}};
    for (const auto& [id, text] : commands) {
        auto* b = new CImageButtonWithStyle(this, id);
        b->setMinimumSize(130, 28);
        m_buttons.emplace_back(id, b);
        side->addWidget(b);
    }
    m_pUseTable = new CCustomCheck(this, IdUseTable);
    side->addWidget(m_pUseTable);
    side->addStretch(1);
    middle->addLayout(side);
    layout->addLayout(middle, 1);
    m_pCount = addLabel(IdCount, -1);
    layout->addWidget(m_pCount);
    auto* buttons = new QHBoxLayout;
    for (const auto& [id, text] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{vlm::command::kHelpButton, 2}}) {
        auto* b = new CImageButtonWithStyle(this, id);
        b->setMinimumSize(96, 28);
        m_buttons.emplace_back(id, b);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    // The buttons must already be in m_buttons, because control() finds them there; id 1 is OK and
    // id 2 is Cancel.
    const auto button = [this](int id) { return static_cast<CImageButtonWithStyle*>(control(id)); };
    connect(button(IdPrefixes), &QPushButton::clicked, this, &CExtract::OnPrefixes);
    connect(button(IdSimilar), &QPushButton::clicked, this, &CExtract::OnSimilar);
    connect(button(IdDerivatives), &QPushButton::clicked, this, &CExtract::OnDerivatives);
    connect(button(IdAffixes), &QPushButton::clicked, this, &CExtract::OnAffixes);
    connect(button(IdSuffixes), &QPushButton::clicked, this, &CExtract::OnSuffixes);
    connect(button(1), &QPushButton::clicked, this, [this] { accept(); });
    connect(button(2), &QPushButton::clicked, this, [this] { reject(); });
    connect(button(vlm::command::kHelpButton), &QPushButton::clicked, this, &CExtract::OnHelp);
    connect(m_pUseTable, &QCheckBox::clicked, this, &CExtract::OnUseAffixTable);
    resize(620, 440);
}

// Searches buttons first, then labels, and returns nullptr for an id it does not hold.
QWidget* CExtract::control(int id) const {
    if (id == IdStatements) return m_pStatements;
    if (id == IdList) return m_pList;
    if (id == IdUseTable) return m_pUseTable;
    for (const auto& [bid, b] : m_buttons)
        if (bid == id) return b;
    for (const auto& [lid, l] : m_labels)
        if (lid == id) return l;
    return nullptr;
}

void CExtract::OnInitDialog() {
    CDialogNw::OnInitDialog();
    const std::pair<int, int> texts[] = {{IdPrefixes, vlm::ui_string::kWithPrefixes},
                                         {IdSimilar, vlm::ui_string::kSimilar},
                                         {IdDerivatives, vlm::ui_string::kDerivatives},
                                         {IdAffixes, vlm::ui_string::kWithAffixes},
                                         {IdSuffixes, vlm::ui_string::kWithSuffixes},
                                         {1, vlm::ui_string::kOk},
                                         {2, vlm::ui_string::kCancel},
                                         {vlm::command::kHelpButton, vlm::ui_string::kHelp}};
    for (const auto& [id, text] : texts) {
        auto* b = static_cast<CImageButtonWithStyle*>(control(id));
        b->SetText(vlm::controls::uiString(text));
        if (id == 1 || id == 2 || id == vlm::command::kHelpButton) b->setImageIndex(text);
    }
    m_pUseTable->SetText(vlm::controls::uiString(vlm::ui_string::kUseAffixTable));
    m_pUseTable->SetCheckState(m_bUseAffixTable);

    // The layout is activated first, so the widths read below are the laid-out sizes. The
    // statements are joined to fit the edit's width less 8, assuming at least 200 pixels.
    layout()->activate();
    m_pStatements->SetText(QRect(),
                           joinedToFit(m_aStatements, font(), std::max(m_pStatements->width(), 200) - 8), 0, true);
    auto* pane = static_cast<vlm::controls::ListPane*>(m_pList->parentWidget());
    m_pList->m_nColumnCount = 1;
    m_pList->m_nFirstColumn = 0;
    // Columns are set up only when InitColumns succeeds. Sorting is turned off so rows keep the
    // order Run inserted them in.
    if (m_pList->InitColumns()) {
        m_pList->Column(0).width = std::max(pane->width(), 100) - 4;
        m_pList->Column(0).caption = vlm::controls::uiString(vlm::ui_string::kStatements);
        for (int k = 2; k <= 8; ++k) m_pList->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
        m_pList->m_aMenuFlags[14] = 1;
        pane->setupHeader(1016);
        m_pList->Header()->m_bSortEnable = 0;
    }
    m_pList->DeleteAllItems();
    BuildMnemonics();
}

void CExtract::ShowCount(int n) {
    m_pCount->SetText(vlm::controls::uiString(vlm::ui_string::kStatementCount) + " " + std::to_string(n));
    m_pCount->repaint();
}

void CExtract::OnListCommand(QWidget* control, int commandId) {
    if (control != m_pList) return;
    // The list is hidden while rows are deleted, then shown again with a fresh count.
    if (commandId == vlm::controls::kCmdBeforeDelete) m_pList->hide();
    if (commandId == vlm::controls::kCmdAfterDelete) {
        m_pList->show();
        ShowCount(m_pList->GetItemCount());
    }
}

std::vector<std::string> CExtract::Rows() const {
    std::vector<std::string> rows;
    for (int r = 0; r < m_pList->GetItemCount(); ++r) rows.push_back(m_pList->GetItemText(r, 0));
    return rows;
}

int CExtract::AskStopRun() {
    // When the host does not ask for confirmation, Escape stops the run outright; otherwise the
    // user's answer decides.
    if (!vlm::controls::host().confirmStop()) return kStopRun;
    return vlm::controls::askMessage(vlm::message::kStopSimilarWords);
}

int CExtract::PendingEscape() {
    int answer = 0;
    vlm::longop::peekAndCheckStop([&] {
        answer = AskStopRun();
        return true;
    });
    // Any answer other than stop or skip becomes 0, which means carry on.
    return answer == kStopRun || answer == kSkipStatement ? answer : 0;
}

// The normalized statement is used unless normalizing leaves it empty, a single blank, or an
// operand of one or three blanks between the token marks. In those cases the original statement is
// kept.
std::string CExtract::Prepared(const std::string& statement) const {
    std::string s = statement;
    if (m_sources.normalize) m_sources.normalize(s);
    const bool emptyOperand = s.find(kTokenOpen + " " + kTokenClose) != std::string::npos ||
                              s.find(kTokenOpen + "   " + kTokenClose) != std::string::npos;
    return s.empty() || s == " " || emptyOperand ? statement : s;
}

std::string CExtract::Spelled(const std::string& word) const {
    return m_sources.bookSpelling ? m_sources.bookSpelling(word) : word;
}

// Runs the collector once for each statement in m_aStatements, stopping early when m_bStopped is
// set. It restores the cursor and the status pane when it finishes.
void CExtract::Run(bool prepare, const Collector& collect) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    vlm::controls::stopFlag() = 0;
    vlm::longop::clearKeyPresses();
    m_bStopped = false;
    for (std::size_t n = 0; n < m_aStatements.size() && !m_bStopped; ++n) {
        // The list is emptied only before the first statement, and only when clearList points to a
        // nonzero value.
        if (n == 0 && m_sources.clearList && *m_sources.clearList) m_pList->DeleteAllItems();
        const std::string statement = prepare ? Prepared(m_aStatements[n]) : m_aStatements[n];
        const auto words = CollectQueryWords(statement);
        m_pCount->SetText(std::to_string(n + 1) + "/" + std::to_string(m_aStatements.size()) + " - " + statement);
        std::vector<std::vector<std::string>> alternatives(words.size());
        const int answer = collect(statement, words, alternatives);
        if (answer == kStopRun || vlm::controls::stopFlag() != 0) {
            // A stop ends the whole run: no later pass starts either.
            m_bStopped = true;
            break;
        }
        if (answer == kSkipStatement) continue;
        // A word with no alternatives keeps its own spelled form, so every position offers at
        // least one choice. Example: alternatives {A1, A2} and {} give 2 × 1 = 2 rows.
        for (std::size_t i = 0; i < words.size(); ++i)
            if (alternatives[i].empty()) alternatives[i].push_back(Spelled(words[i]));
        const auto total = CombinationCount(alternatives);
        // An empty count means the combinations exceed kMaxCombinations. The statement is reported
        // and skipped, and later statements still run.
        if (!total) {
            showNumberedText(vlm::ui_string::kTooManyStatements, {static_cast<long long>(kMaxCombinations)});
            continue;
        }
        // This statement's rows go above the rows already there, in their own order.
        m_pList->hide();
        int made = 0;
        bool skipped = false;
        GenerateCombinations(alternatives, [&](const std::string& row) {
            m_pList->InsertItem(made++, row);
            // The label is updated at rows 1, 1001, 2001, and so on, and Escape is checked after
            // rows 1000, 2000, and so on. A skip ends only this statement's generation and keeps
            // the rows already inserted.
            if (made % kRowsPerLabel == 1)
                m_pCount->SetText(" " + std::to_string(made) + "/" + std::to_string(*total) + " - " + row + " ");
            if (made % kRowsPerLabel != 0) return true;
            const int a = PendingEscape();
            if (a == kStopRun || vlm::controls::stopFlag() != 0) m_bStopped = true;
            skipped = a == kSkipStatement;
            return !m_bStopped && !skipped;
        });
        m_pList->show();
        m_pList->FitColumns(0);
    }
    ShowCount(m_pList->GetItemCount());
    QApplication::restoreOverrideCursor();
    vlm::controls::setStatusPane1({});
}

// Statements are used as typed, without preparation. A word that is not found keeps its own form
// through Run's fallback.
void CExtract::OnDerivatives() {
    Run(false, [&](const std::string&, const std::vector<std::string>& words, std::vector<std::vector<std::string>>& alts) {
        for (std::size_t i = 0; i < words.size(); ++i) {
            const Derivatives d = FindDerivatives(words[i], m_sources.derivativePaths, m_sources.widths);
            switch (d.result) {
            case DerivativeLookup::Found:
                for (const auto& w : d.words) AddAlternative(alts[i], Spelled(w));
                break;
            case DerivativeLookup::NoFiles: return int(kStopRun);  // the command does nothing
            case DerivativeLookup::NoRootTable: return int(kSkipStatement);
            case DerivativeLookup::Damaged:
                vlm::controls::askMessage(vlm::message::kLibraryFileDamaged);
                return int(kStopRun);
            case DerivativeLookup::NotFound: break;
            }
            if (const int a = PendingEscape()) return a;
        }
        return 0;
    });
}

// A collection that is absent is skipped, and a stop during the library pass keeps the personal
// pass from starting.
void CExtract::OnSimilar() {
    // The library's forms first; the personal collection's pass puts its rows above them.
    m_bStopped = false;
    for (WordLookup* words : {m_sources.library, m_sources.personal}) {
        if (!words || m_bStopped) continue;
        const bool personalPass = words == m_sources.personal;
        std::int32_t keep = 0;
        std::int32_t* clear = m_sources.clearList;
        if (personalPass) m_sources.clearList = &keep;  // the second pass never empties the list
        Run(true, [&](const std::string&, const std::vector<std::string>& queryWords, std::vector<std::vector<std::string>>& alts) {
            for (std::size_t i = 0; i < queryWords.size(); ++i) {
                std::string w = queryWords[i];
                // Lookup keys end in one blank; for example, "key" is looked up as "key ".
                if (w.empty() || w.back() != ' ') w += ' ';
                for (const auto& f : words->FormsOfKey(w)) AddAlternative(alts[i], Spelled(f));
                if (const int a = PendingEscape()) return a;
            }
            return 0;
        });
        // The caller's clearList is restored after the personal pass swapped in a zero value.
        m_sources.clearList = clear;
    }
}

// Does nothing without at least one collection, or when the affix table cannot be read.
void CExtract::RunAffixes(AffixMode mode) {
    m_nMode = static_cast<int>(mode);
    std::vector<WordLookup*> collections;
    for (WordLookup* w : {m_sources.library, m_sources.personal})
        if (w) collections.push_back(w);
    if (collections.empty()) return;
    if (m_bUseAffixTable) {
        const auto table = readAffixTable(m_sources.affixTablePath);
        if (!table) return;
        Run(true, [&](const std::string&, const std::vector<std::string>& words, std::vector<std::vector<std::string>>& alts) {
            for (std::size_t i = 0; i < words.size(); ++i) {
                // With the table, each word's alternatives are replaced outright by what
                // AffixAlternatives gives.
                alts[i] = AffixAlternatives(words[i], mode, *table, collections);
                if (const int a = PendingEscape()) return a;
            }
            return 0;
        });
        return;
    }
    Run(true, [&](const std::string&, const std::vector<std::string>& words, std::vector<std::vector<std::string>>& alts) {
        for (WordLookup* c : collections) {
            // Every record of each collection is scanned, checking Escape after entries 10000,
            // 20000, and so on. Only trimmed words shorter than the collection's word width are
            // matched.
            for (std::uint32_t r = 0; r < c->wordCount(); ++r) {
                if ((r + 1) % kEntriesPerStep == 0)
                    if (const int a = PendingEscape()) return a;
                const std::string entry = c->record(r);
                for (std::size_t i = 0; i < words.size(); ++i)
                    if (words[i].size() < c->wordWidth() && ScanMatches(entry, trimBlanks(words[i]), mode))
                        AddAlternative(alts[i], entry);
            }
        }
        // Once the scan is done, each list of matches is widened with further forms from the
        // collections.
        for (auto& a : alts) AppendForms(a, collections);
        return 0;
    });
}

void CExtract::OnUseAffixTable() {
    m_bUseAffixTable = m_bUseAffixTable ? 0 : 1;
    m_pUseTable->SetCheckState(m_bUseAffixTable);
}

// An empty list returns false, so accept() keeps the dialog open.
bool CExtract::OnOK() {
    if (m_pList->GetItemCount() == 0) return false;
    m_aResult.clear();
    for (const auto& row : Rows()) m_aResult.push_back(trimBlanks(row));
    return true;
}

void CExtract::accept() {
    if (OnOK()) CDialogNw::accept();
}

void CExtract::reject() {
    // Raising the stop flag makes a Run still in progress end at its next check.
    m_pList->DeleteAllItems();
    vlm::controls::stopFlag() = 1;
    vlm::controls::setStatusPane1({});
    CDialogNw::reject();
}

namespace vlm::search {

// The sources are copied into the dialog. Returns nothing on Cancel; on OK it returns the trimmed
// rows.
std::optional<std::vector<std::string>> RunSimilarWords(QWidget* parent, const std::vector<std::string>& statements,
                                                        const ExtractSources& sources) {
    CExtract dialog(sources, parent);
    dialog.m_aStatements = statements;
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.m_aResult;
}

}  // namespace vlm::search
