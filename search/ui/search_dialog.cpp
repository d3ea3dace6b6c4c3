/*
 * Runs the search dialog. Statements typed in the edit are added to a list, and starting the
 * search prepares them, checks free space and writes them to the statement list file before the
 * dialog closes. m_aStatements holds the text of each list row at the same index, and every path
 * that adds or removes rows also changes it. m_bTrackDelete decides whether deletions made by the
 * list itself are copied back into m_aStatements. Options, range sizes, word data and the helper
 * dialogs all come through m_links; each link is checked before use. Long passes run inside a
 * LongPass, which shows progress and watches for Esc.
 */
#include "search/ui/search_dialog.h"

#include "app/core/command_numbers.h"
#include "app/core/data_file_entries.h"
#include "app/core/message_numbers.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/new_edit.h"
#include "platform/asker.h"
#include "platform/bounded_read.h"
#include "platform/checked_format.h"
#include "platform/long_operation.h"
#include "platform/system_message.h"
#include "search/core/archive_limit.h"
#include "search/core/main_frame_words.h"
#include "search/core/search_statements.h"
#include "search/core/statement_list_file.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <fstream>

using namespace vlm::search;

namespace {

// Long passes over the list show their count and look for Esc this often.
constexpr std::size_t kStatementsPerStep = 10'000;

// Removes spaces, tabs, CR and LF from both ends: "  ab \n" gives "ab", and an all-blank string
// gives "".
std::string trimmed(std::string s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.back())) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && blank(s[i])) ++i;
    return s.substr(i);
}

// True when kTokenOpen or kTokenClose appears anywhere; AddStatement refuses checked text for
// which this holds.
bool hasToken(const std::string& s) {
    return s.find(kTokenOpen) != std::string::npos ||
           s.find(kTokenClose) != std::string::npos;
}

}  // namespace

CSearch::CSearch(SearchDialogLinks links, QWidget* parent)
    : CDialogNw(kTemplateId, parent, false), m_links(std::move(links)) {
    setObjectName("CSearch");
    m_nCaptionNumber = 9;
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* labelEdit = new CustomStatic(this, IdLabel1741);
    m_controls.push_back({IdLabel1741, labelEdit});
    left->addWidget(labelEdit);
    m_pEdit = new CNewEdit(this);
    m_pEdit->setProperty("controlId", int(IdEdit));
    m_pEdit->setMinimumHeight(vlm::controls::textStyleLineHeight(22) + 8);
    left->addWidget(m_pEdit);
    m_pList = new CListCtrlEx;
    m_pList->setProperty("controlId", int(IdList));
    auto* pane = vlm::controls::ListPane::holding(this, m_pList, this, nullptr);
    pane->setMinimumSize(380, 220);
    left->addWidget(pane, 1);
    m_pCount = new CustomStatic(this, IdCount);
    m_controls.push_back({IdCount, m_pCount});
    left->addWidget(m_pCount);
    auto* rangeRow = new QHBoxLayout;
    auto* labelRange = new CustomStatic(this, IdLabel1743);
    m_controls.push_back({IdLabel1743, labelRange});
    m_pRange = new CustomStatic(this, IdRangeText);
    m_controls.push_back({IdRangeText, m_pRange});
    labelRange->setMinimumWidth(120);
    rangeRow->addWidget(labelRange);
    rangeRow->addWidget(m_pRange, 1);
    left->addLayout(rangeRow);
    // Each option box is created through its member pointer and registered for control().
    for (auto [id, box] : {std::pair{IdBenEbn, &m_pBenEbn}, {IdIgnoreDigits, &m_pIgnoreDigits},
                           {IdDiacritics, &m_pDiacritics}}) {
        *box = new CCustomCheck(this, id);
        m_controls.push_back({id, *box});
        left->addWidget(*box);
    }
    layout->addLayout(left, 1);

    auto* buttons = new QVBoxLayout;
    // Each button id is paired with its handler. The loop also registers each button for control()
    // and gives Search, Cancel and Help images 0, 1 and 2, and the rest none.
    const std::pair<int, void (CSearch::*)()> actions[] = {
        {IdTransfer, &CSearch::OnOK},          {IdSearch, &CSearch::OnSearch},       {IdRange, &CSearch::OnRange},
        {IdDictionary, &CSearch::OnDictionary}, {IdCondition, &CSearch::OnCondition}, {IdRelated, &CSearch::OnRelated},
        {IdClearList, &CSearch::OnClearList},  {IdHelp, &CSearch::OnHelp},           {IdCancel, &CSearch::OnCancel},
    };
    for (const auto& [id, action] : actions) {
        auto* b = new CImageButtonWithStyle(this, id);
        b->setMinimumSize(120, 28);
        b->setImageIndex(id == IdSearch ? 0 : id == IdCancel ? 1 : id == IdHelp ? 2 : -1);
        m_controls.push_back({id, b});
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, action);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(m_pBenEbn, &QCheckBox::clicked, this, &CSearch::OnBenEbn);
    connect(m_pIgnoreDigits, &QCheckBox::clicked, this, &CSearch::OnIgnoreDigits);
    connect(m_pDiacritics, &QCheckBox::clicked, this, &CSearch::OnDiacritics);
    // In the edit, Enter adds the typed statement to the list and Esc cancels the dialog.
    connect(m_pEdit, &CNewEdit::enterPressed, this, &CSearch::OnOK);
    connect(m_pEdit, &CNewEdit::escapePressed, this, &CSearch::OnCancel);
    resize(560, 420);
}

// The edit and the list are not in m_controls, so they are checked first. An unregistered id gives
// nullptr, which SetCaptions does not test, so every id it names must be registered in the
// constructor.
QWidget* CSearch::control(int id) const {
    if (id == IdEdit) return m_pEdit;
    if (id == IdList) return m_pList;
    for (const auto& [cid, w] : m_controls)
        if (cid == id) return w;
    return nullptr;
}

const std::string& CSearch::Text(int n) const { return vlm::controls::uiString(n); }

void CSearch::OnInitDialog() {
    // Tracking is switched on before the base setup, since OnSearch and OnCancel leave it off.
    m_bTrackDelete = 1;
    CDialogNw::OnInitDialog();
    layout()->activate();
    auto* pane = static_cast<vlm::controls::ListPane*>(m_pList->parentWidget());
    m_pList->m_nColumnCount = 1;
    m_pList->m_bConfirmDelete = 0;
    // Without columns the list keeps its defaults, but the saved statements are still loaded.
    if (m_pList->InitColumns()) {
        m_pList->Column(0).width = std::max(pane->width(), 100) - 4;
        m_pList->Column(0).caption = Text(vlm::ui_string::kStatementsColumn);
        for (int k : {2, 4, 5, 6, 7}) m_pList->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
        pane->setupHeader(1016);
        m_pList->Header()->m_bSortEnable = 0;
    }
    m_pList->DeleteAllItems();
    m_aStatements.clear();
    m_nStatements = 0;
    // The saved list loads before the caller's text is split, so the split pieces follow the
    // loaded statements.
    if (!m_bSkipSavedList) LoadSavedList();
    m_pList->FitColumns(0);
    ShowStatementCount(static_cast<int>(m_aStatements.size()));
    if (m_pList->GetItemCount() > 0) {
        m_pList->Rows().SelectOnly(0);
        m_pList->Rows().SetFocus(0);
        m_pList->EnsureVisible(0);
    }
    // After splitting, m_strInitial holds only the last piece, which the edit then shows; without
    // splitting the edit shows the whole text.
    if (!m_strInitial.empty() && !m_bNoSplit) SplitInitialText();
    // The edit is right to left for any typing language but 9.
    m_pEdit->SetRightToLeft(vlm::controls::typingLanguage() != 9);
    m_pEdit->SetText(QRect(), m_strInitial);
    // The caller's text and flags are for this opening only.
    m_strInitial.clear();
    m_bNoSplit = 0;
    m_bSkipSavedList = 0;
    SetCaptions();
    m_pEdit->setFocus();
    BuildMnemonics();
}

// A missing share, an unreadable file, or a file of 4 bytes or fewer gives an empty list with no
// message.
void CSearch::LoadSavedList() {
    if (!m_links.share) return;
    const std::string path = m_links.share->FilePath(vlm::entry::kStatementList);
    const std::string bytes = vlm::readWholeFile(path).value_or(std::string());
    if (bytes.size() <= 4) return;
    // A damaged list is shown as no list, named once a run and kept as it
    // is until the next search replaces it. A result shown without it (its
    // records name statements the list still holds) is not the damage the
    // user is told of: only the statements are missing.
    const auto parsed = parseStatementList(bytes);
    if (!parsed) {
        m_links.share->TraceLog("Damaged statement list not loaded: " + path);
        // Which of the two messages is shown depends on whether a search result is currently
        // shown.
        const bool resultShown = m_links.resultShown && m_links.resultShown();
        if (!m_bDamagedListTold)
            m_links.share->MessBoxNaming(
                resultShown ? vlm::message::kStatementListDamagedKept : vlm::message::kSearchResultDamagedKept, path);
        m_bDamagedListTold = true;
        return;
    }
    // m_nStatements counts every parsed statement, also when Esc ends the loading early.
    m_nStatements = static_cast<std::uint32_t>(parsed->texts.size());
    LongPass pass(*this);
    // As typed where the file keeps that, also after a restart or a restore.
    const std::vector<std::string>& texts = parsed->shown();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Esc ends the loading with the statements loaded so far.
        if (i % kStatementsPerStep == 0 && i > 0) ShowStatementCount(static_cast<int>(i));
        if (pass.stops(i, texts.size())) break;
        // Each shown text is trimmed before it is kept, and the list row is made from the kept
        // copy.
        m_aStatements.push_back(trimmed(texts[i]));
        InsertStatement(static_cast<int>(m_aStatements.size()) - 1);
    }
}

// Ties the wait state to a scope. The start clears the stop flag and pending key presses and sets
// the wait cursor; the destructor restores the cursor and empties status pane 1.
CSearch::LongPass::LongPass(CSearch& dialog) : m_dialog(dialog) {
    if (m_dialog.m_links.share) m_dialog.m_links.share->StopFlag = 0;
    vlm::longop::clearKeyPresses();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CSearch::LongPass::~LongPass() {
    QApplication::restoreOverrideCursor();
    vlm::controls::host().statusPane1({});
}

// Between steps only the stop flag is read. On every 10,000th item past 0, the progress "done of
// total" is shown and Esc is polled, with AskStop as the question. With 35,000 statements that
// happens at 10,000, 20,000 and 30,000. Without a share it never stops.
bool CSearch::LongPass::stops(std::size_t done, std::size_t total) {
    CShare* share = m_dialog.m_links.share;
    if (!share) return false;
    if (done % kStatementsPerStep != 0 || done == 0) return share->StopFlag != 0;
    vlm::controls::host().statusPane1(vlm::formatChecked(
        m_dialog.Text(vlm::ui_string::kCountOfTotal), {static_cast<long long>(done), static_cast<long long>(total)}));
    // Once stopped, a further Esc is not asked about again.
    if (share->StopFlag != 0) {
        vlm::longop::peekAndCheckStop();
        return true;
    }
    return vlm::longop::peekAndCheckStop([share] { return share->AskStop(); });
}

void CSearch::SplitInitialText() {
    std::string& text = m_strInitial;
    // A leading '*' removes every '*' in the text, so "*a*b" becomes "ab"; when the text does not
    // start with '*', any '*' in it stays.
    if (!text.empty() && text.front() == '*') std::erase(text, '*');
    // Each piece before a separator byte becomes a statement and is cut off with its separator, so
    // "a-b-c" adds "a" and "b" and leaves "c". Empty pieces, as between two separators, are
    // dropped by AddStatement.
    for (std::size_t cut = text.find_first_of("\xA1-"); cut != std::string::npos; cut = text.find_first_of("\xA1-")) {
        AddStatement(text.substr(0, cut), 1);
        text.erase(0, cut + 1);
    }
    // The last piece is a statement too, and stays in the edit.
    AddStatement(text, 1);
}

void CSearch::SetCaptions() {
    const std::pair<int, int> captions[] = {
        {IdTransfer, vlm::ui_string::kAddToList},
        {IdSearch, vlm::ui_string::kRunSearch},
        {IdRange, vlm::ui_string::kRange},
        {IdDictionary, vlm::ui_string::kDictionary},
        {IdCondition, vlm::ui_string::kConditionsDialog},
        {IdRelated, vlm::ui_string::kSimilarWords},
        {IdClearList, vlm::ui_string::kClearList},
        {IdHelp, vlm::ui_string::kHelp},
        {IdCancel, vlm::ui_string::kCancel},
    };
    for (const auto& [id, n] : captions) static_cast<CImageButtonWithStyle*>(control(id))->SetText(Text(n));
    static_cast<CustomStatic*>(control(IdLabel1741))->SetText(Text(vlm::ui_string::kFindWhat));
    static_cast<CustomStatic*>(control(IdLabel1743))->SetText(Text(vlm::ui_string::kSearchRange));
    m_pBenEbn->SetText(Text(vlm::ui_string::kBenEqualsEbn));
    m_pIgnoreDigits->SetText(Text(vlm::ui_string::kIgnoreDigitsAndSigns));
    m_pDiacritics->SetText(Text(vlm::ui_string::kIgnoreDiacritics));
    ShowOptions();
    // m_strRange keeps the text last shown, refreshed here and in OnRange.
    m_strRange = RangeText();
    m_pRange->SetText(m_strRange);
    // The labels take alignment 0 in the English interface and 2 otherwise.
    const int alignment = vlm::controls::englishInterface() ? 0 : 2;
    for (int id : {IdLabel1741, IdLabel1743, IdRangeText, IdCount})
        static_cast<CustomStatic*>(control(id))->m_nAlignment = alignment;
}

void CSearch::ShowOptions() {
    m_pBenEbn->SetCheckState(m_links.benEbn && *m_links.benEbn ? 1 : 0);
    m_pIgnoreDigits->SetCheckState(m_links.ignoreDigits && *m_links.ignoreDigits ? 1 : 0);
    m_pDiacritics->SetCheckState(m_links.diacritics && *m_links.diacritics ? 1 : 0);
}

std::string CSearch::RangeText() const {
    // Without the sizes link all three counts are 0. Only a count of exactly 1 takes the singular
    // word: sizes {1, 3, 0} read as 1 book, 3 beliefs and 0 others, with the zero taking the
    // plural word.
    const auto sizes = m_links.rangeSizes ? m_links.rangeSizes() : std::array<std::uint32_t, 3>{};
    // One of a kind takes the word for one.
    const auto word = [&](std::uint32_t n, int one, int more) { return Text(n == 1 ? one : more); };
    return vlm::formatChecked(
        "%s : %d %s %d %s %d %s",
        {Text(vlm::ui_string::kRangeWord), static_cast<long long>(sizes[0]),
         word(sizes[0], vlm::ui_string::kRangeBook, vlm::ui_string::kRangeBooks), static_cast<long long>(sizes[1]),
         word(sizes[1], vlm::ui_string::kRangeBelief, vlm::ui_string::kRangeBeliefs), static_cast<long long>(sizes[2]),
         word(sizes[2], vlm::ui_string::kRangeOther, vlm::ui_string::kRangeOthers)});
}

void CSearch::ShowStatementCount(int n) {
    m_pCount->SetText(vlm::formatChecked("%s %d", {Text(vlm::ui_string::kStatementCount), static_cast<long long>(n)}));
    m_pCount->update();
}

// Returns 1 after adding. Returns 0 when the trimmed text is empty, or when check is set and the
// text holds a token mark; a message then says why.
int CSearch::AddStatement(std::string text, int check) {
    text = trimmed(std::move(text));
    if (text.empty()) return 0;
    // Runs of spaces shrink to one, since the search starts over after each removal: "a   b"
    // becomes "a b".
    for (std::size_t at = text.find("  "); at != std::string::npos; at = text.find("  ")) text.erase(at, 1);
    if (check && hasToken(text)) {
        if (m_links.share) m_links.share->MessBox(vlm::message::kStatementHasConditionMarks);
        return 0;
    }
    m_aStatements.push_back(text);
    InsertStatement(static_cast<int>(m_aStatements.size()) - 1);
    m_pList->FitColumns(0);
    const int row = m_pList->GetItemCount() - 1;
    // The new last row is selected, focused and scrolled into view, and the count is updated.
    m_pList->Rows().SelectOnly(row);
    m_pList->Rows().SetFocus(row);
    m_pList->EnsureVisible(row);
    ShowStatementCount(static_cast<int>(m_aStatements.size()));
    return 1;
}

// Row i is inserted from m_aStatements[i]; each caller appends first, so i is always the new last
// index.
void CSearch::InsertStatement(int i) { m_pList->InsertItem(i, m_aStatements[static_cast<std::size_t>(i)]); }

std::string CSearch::TypedText() const {
    std::string text;
    m_pEdit->GetText(text);
    return text;
}

void CSearch::OnOK() {
    // An added statement leaves the edit empty for the next one.
    if (AddStatement(TypedText(), 1)) m_pEdit->SetText(QRect(), std::string());
}

void CSearch::OnSearch() {
    // An empty list takes the typed text as its only statement; if that is empty or refused,
    // nothing happens.
    if (m_aStatements.empty() && !AddStatement(TypedText(), 1)) return;
    if (m_aStatements.empty()) return;
    // A range with no intervals cannot be searched; without the link this check is skipped.
    if (m_links.rangeIntervals && m_links.rangeIntervals() == 0) {
        if (m_links.share) m_links.share->MessBox(vlm::message::kNoBookInRange);
        return;
    }
    // Esc during a pass ends the whole attempt; the dialog stays with its list.
    std::optional<std::vector<std::string>> prepared;
    std::vector<std::size_t> sources;
    std::optional<std::uint64_t> needed;
    {
        // The pass lives in its own block, so the wait cursor is restored and the status pane
        // cleared before anything after the preparation runs.
        LongPass pass(*this);
        const auto stops = [&pass](std::size_t done, std::size_t total) { return pass.stops(done, total); };
        StatementPreparation prep;
        prep.benEbn = m_links.benEbn && *m_links.benEbn;
        prep.ignoreDigits = m_links.ignoreDigits && *m_links.ignoreDigits;
        prep.diacritics = m_links.diacritics && *m_links.diacritics;
        prep.keywords = &m_links.keywords;
        if (m_links.words) prep.substitutes = &m_links.words->substitutes();
        prep.stopAt = stops;
        // sources receives, for each prepared statement, the index in m_aStatements it maps to,
        // used below to write the typed text beside it.
        prepared = PrepareSearchStatements(m_aStatements, prep, &sources);
        auto* words = m_links.words;
        // The space estimate is given each word's occurrence count, or 0 for every word when there
        // is no word data.
        if (prepared)
            needed = SearchSpaceNeeded(
                *prepared, [words](const std::string& w) { return words ? words->WordOccurrences(w) : 0; }, stops);
    }
    // A stop during either step, or a failed preparation, ends the attempt with the list
    // untouched.
    if (!prepared || !needed) return;

    // Room for what this run can write beside the word-result folder.
    if (m_links.share) {
        const std::string folder = m_links.share->m_folders.lastsrchw;
        if (m_links.checkFreeSpace && !m_links.checkFreeSpace(*needed, folder)) return;
        // The archive limit is recomputed from the folder's free space, with 20 as the percentage
        // when no link gives one.
        if (m_links.archiveLimitMB)
            *m_links.archiveLimitMB = searchArchiveLimit(
                *m_links.archiveLimitMB, m_links.archiveFreePercent ? m_links.archiveFreePercent() : 20,
                CShare::GetFreeSpace(folder));
    }
    m_nStatements = static_cast<std::uint32_t>(prepared->size());
    // The command toggles the switch: set, it takes the old hits off the
    // book windows; the user's choice comes back for the new result.
    if (m_links.frameCommand) {
        const std::int32_t shown = m_links.showSearchHits ? *m_links.showSearchHits : 1;
        if (m_links.showSearchHits) *m_links.showSearchHits = 1;
        m_links.frameCommand(vlm::command::kShowSearchHits);
        if (m_links.showSearchHits) *m_links.showSearchHits = shown;
    }
    // Each written statement keeps what was typed for it.
    std::vector<std::string> typed;
    for (const std::size_t source : sources) typed.push_back(m_aStatements[source]);
    // If the file cannot be written, the dialog stays open with its list.
    if (!WriteStatementList(*prepared, typed)) return;
    // With tracking off, an after-delete command does not copy list rows back into m_aStatements;
    // it stays off until the next OnInitDialog.
    m_bTrackDelete = 0;
    m_pList->DeleteAllItems();
    m_aStatements.clear();
    accept();
}

bool CSearch::WriteStatementList(const std::vector<std::string>& statements, const std::vector<std::string>& typed) {
    if (!m_links.share) return false;
    // The list is written, truncated first, to a ".tmp" file beside the statement list path.
    // Failure is read from the stream state after close, which covers open, write and close
    // errors.
    const std::string path = m_links.share->FilePath(vlm::entry::kStatementList) + ".tmp";
    const std::string bytes = statementListBytes(statements, typed);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (out) {
        // The search replaces a damaged list with this one: a later damage is news.
        m_bDamagedListTold = false;
        return true;
    }
    m_links.share->MessBox(vlm::message::kFileNotCreated);
    return false;
}

// Inputs are the selected statements; with withoutConditions set, those holding kTokenClose are
// skipped, and rows gets the row of each kept one. The typed text is used only when no row is
// selected at all, so selected rows that were all skipped give an empty result.
std::vector<std::string> CSearch::SelectedOrTyped(bool withoutConditions, std::vector<int>* rows) const {
    std::vector<std::string> inputs;
    for (const int r : m_pList->Rows().SelectedRows()) {
        const std::string& text = m_aStatements[static_cast<std::size_t>(r)];
        if (withoutConditions && text.find(kTokenClose) != std::string::npos) continue;
        inputs.push_back(text);
        if (rows) rows->push_back(r);
    }
    if (inputs.empty() && m_pList->Rows().SelectedCount() == 0) {
        const std::string typed = trimmed(TypedText());
        if (!typed.empty()) inputs.push_back(typed);
    }
    return inputs;
}

void CSearch::NotAvailable() {
    vlm::showSystemMessage(windowTitle().toStdString(), "This dialog is not available in this version.");
}

void CSearch::OnCondition() {
    std::vector<int> rows;
    const auto inputs = SelectedOrTyped(true, &rows);
    if (inputs.empty()) return;
    // Without input the method ends before a missing conditions link is reported.
    if (!m_links.conditions) return NotAvailable();
    std::vector<std::string> made;
    std::vector<bool> used;
    if (!m_links.conditions(this, inputs, made, used)) return;
    // rows and inputs share positions, and only rows whose used entry is true are erased, and only
    // when the user agrees. Rows past the end of used are left.
    if (!rows.empty() && m_links.share &&
        m_links.share->MessBox(vlm::message::kDeleteConditionStatements) == vlm::kYes) {
        // Rows from the last, so the earlier indexes stay.
        for (std::size_t k = rows.size(); k-- > 0;) {
            if (k >= used.size() || !used[k]) continue;
            m_aStatements.erase(m_aStatements.begin() + rows[k]);
            m_pList->Rows().Erase(rows[k]);
        }
    }
    // The made statements are appended even when no row is erased.
    AddStatements(made);
}

// Unlike AddStatement, these are appended as given, with no trimming, token check or selection
// change.
void CSearch::AddStatements(const std::vector<std::string>& made) {
    for (const auto& s : made) {
        m_aStatements.push_back(s);
        InsertStatement(static_cast<int>(m_aStatements.size()) - 1);
    }
    m_pList->FitColumns(0);
    m_pList->viewport()->update();
    ShowStatementCount(static_cast<int>(m_aStatements.size()));
}

void CSearch::OnRelated() {
    const auto inputs = SelectedOrTyped(false, nullptr);
    if (inputs.empty()) return;
    if (!m_links.related) return NotAvailable();
    std::vector<std::string> made;
    if (m_links.related(this, inputs, made)) AddStatements(made);
}

void CSearch::OnDictionary() {
    if (!m_links.dictionary) return NotAvailable();
    std::vector<std::string> made;
    if (m_links.dictionary(this, made)) AddStatements(made);
}

void CSearch::OnRange() {
    // The range text is read again after the frame command, so it shows the range as the sheet
    // left it.
    if (m_links.frameCommand) m_links.frameCommand(vlm::command::kRangeSheet);
    m_strRange = RangeText();
    m_pRange->SetText(m_strRange);
    m_pRange->update();
}

void CSearch::OnClearList() {
    if (m_pList->GetItemCount() == 0) return;
    // Tracking is off during the clear, since m_aStatements is cleared directly, and back on
    // afterwards.
    m_bTrackDelete = 0;
    m_pList->DeleteAllItems();
    m_aStatements.clear();
    m_bTrackDelete = 1;
    ShowStatementCount(0);
}

void CSearch::OnCancel() {
    // Tracking stays off after closing; OnInitDialog turns it on for the next opening.
    m_bTrackDelete = 0;
    m_pList->DeleteAllItems();
    m_aStatements.clear();
    CDialogNw::reject();
}

void CSearch::OnBenEbn() {
    // Each box flips its linked flag between 0 and 1, then all three boxes are redrawn from the
    // flags, so a box with no link shows unchecked.
    if (m_links.benEbn) *m_links.benEbn = *m_links.benEbn ? 0 : 1;
    ShowOptions();
}

void CSearch::OnIgnoreDigits() {
    if (m_links.ignoreDigits) *m_links.ignoreDigits = *m_links.ignoreDigits ? 0 : 1;
    ShowOptions();
}

void CSearch::OnDiacritics() {
    if (m_links.diacritics) *m_links.diacritics = *m_links.diacritics ? 0 : 1;
    ShowOptions();
}

void CSearch::OnListCommand(QWidget*, int commandId) {
    switch (commandId) {
    // The list is hidden while it deletes rows and shown again afterwards.
    case vlm::controls::kCmdBeforeDelete:
        m_pList->hide();
        break;
    case vlm::controls::kCmdAfterDelete:
        // The list deleted rows itself: the statements follow its rows.
        if (m_bTrackDelete) {
            // The statements are rebuilt from column 0 of the remaining rows, so m_aStatements
            // matches the list again.
            m_aStatements.clear();
            for (int r = 0; r < m_pList->GetItemCount(); ++r) m_aStatements.push_back(m_pList->GetItemText(r, 0));
        }
        m_pList->show();
        ShowStatementCount(static_cast<int>(m_aStatements.size()));
        if (m_links.share) vlm::controls::host().statusPane1({});
        break;
    default:
        break;
    }
}
