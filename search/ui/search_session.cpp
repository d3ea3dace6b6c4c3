/*
 * Builds the main frame's search windows and runs each search from them. The constructor always
 * makes the results window, but makes the dialog, progress window and worker only when word data
 * is given; without it m_dialog stays null and every command entry returns at once. Run checks the
 * shared search state, shows the dialog modally, then hands the worker a setup from RunSetup that
 * reads the frame's switches and range at that moment. DialogLinks gives the dialog pointers into
 * the frame's switches and settings, plus callbacks that open the helper dialogs. The worker's two
 * signals come back to the frame.
 */
#include "search/ui/search_session.h"

#include "app/core/command_numbers.h"
#include "app/core/data_file_entries.h"
#include "app/core/dictionary_header.h"
#include "app/core/library_data.h"
#include "app/core/library_data_stamp.h"
#include "app/core/message_numbers.h"
#include "app/core/program_settings.h"
#include "app/core/program_status.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/unit_ends.h"
#include "app/core/user_files.h"
#include "app/core/write_state_bytes.h"
#include "controls/core/control_services.h"
#include "controls/ui/prog.h"
#include "platform/bounded_read.h"
#include "search/core/book_spelling.h"
#include "search/core/collection_word_lookup.h"
#include "search/core/library_search.h"
#include "search/core/main_frame_words.h"
#include "search/core/result_backup_series.h"
#include "search/core/result_collection_mark.h"
#include "search/core/search_range.h"
#include "search/core/search_range_file.h"
#include "search/ui/condit.h"
#include "search/ui/extract.h"
#include "search/ui/search_dialog.h"
#include "search/ui/search_worker.h"
#include "search/ui/srch_win.h"
#include "search/ui/word_picker.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <utility>

namespace vlm::search {

// The results window exists even when words is null, so the frame can still show a saved result;
// the splitter position from the settings is applied before anything else can return.
SearchSession::SearchSession(SearchOwners owners, SearchSessionFrame& frame, MainFrameWords* words, QWidget* parent)
    : m_owners(std::move(owners)), m_frame(frame), m_words(words) {
    m_results = new CSrchWin(m_owners, &m_frame, parent);
    m_results->hide();
    // The bar between the lists comes back where the user left it.
    m_results->GiveSavedSplitter1983(m_owners.program.m_settings.searchResultsSplitter);
    if (!m_words) return;

    // The keywords are read before the dialog is built because DialogLinks copies m_keywords into
    // the links and into the normalize callback; a missing or unreadable keyword set gives default
    // keywords.
    m_keywords = readConditionKeywords(m_owners.share).value_or(ConditionKeywords{});
    // DialogLinks dereferences m_words, so it may only run after the null check above.
    m_dialog = new CSearch(DialogLinks(), parent);
    // The progress window is given the address of the shared search state, so it sees state
    // changes made by the worker and by StopAndWait.
    m_progress = new CProg(parent, &m_words->m_nSearchState);
    // The worker is built after the progress window because it keeps the m_progress pointer it is
    // given here.
    m_worker = new CSearchWorker(*m_words, m_progress, parent);
    // The window goes when the worker says so: the state is idle by then.
    QObject::connect(m_worker, &CSearchWorker::closeRequested, m_worker, [this] { m_frame.CloseAfterSearch(); });
    // Both connections use the worker as their context object, so deleting it in EndWorker drops
    // them and no signal reaches a frame that is being torn down.
    QObject::connect(m_worker, &CSearchWorker::searchEnded, m_worker, [this] { m_frame.SearchEnded(); });
}

SearchSession::~SearchSession() { EndWorker(); }

void SearchSession::EndWorker() {
    // A search still running reports to the progress window and to the
    // frame, which the children's teardown would free under it: it ends first.
    delete std::exchange(m_worker, nullptr);
}

// The switches are pointers, so the dialog edits the frame's values in place. The lambdas capture
// this or references, so ranges, status and free space are read each time they are called, not
// when the dialog is built; only m_keywords is copied now.
SearchDialogLinks SearchSession::DialogLinks() {
    MainFrameWords& words = *m_words;
    const SearchSessionFrame::Switches switches = m_frame.SearchSwitches();
    auto& settings = m_owners.program.m_settings;

    SearchDialogLinks links;
    links.share = &m_owners.share;
    links.words = &words;
    links.keywords = m_keywords;
    links.benEbn = switches.benEbn;
    links.ignoreDigits = switches.ignoreDigits;
    links.diacritics = switches.diacritics;
    links.archiveLimitMB = &words.ArchiveLimitMB;
    links.resultShown = [&status = m_owners.programStatus] { return status.g_bSearchResultLoaded; };
    links.checkFreeSpace = [&files = m_owners.files](std::uint64_t bytes, const std::string& folder) {
        return files.CheckFreeSpace(bytes, folder);
    };
    // A negative share setting is clamped before the unsigned cast: -5 gives 0, not a huge
    // percentage.
    links.archiveFreePercent = [&settings] { return static_cast<std::uint32_t>(std::max(settings.archiveShare, 0)); };
    links.showSearchHits = &settings.showSearchHits;
    links.rangeIntervals = [this] { return m_frame.SearchRange().m_aSearchRange.size(); };
    links.rangeSizes = [this] {
        const auto& r = m_frame.SearchRange();
        // The three sizes are, in order, the number of range books, the belief count, and the
        // number of other range entries.
        return std::array<std::uint32_t, 3>{static_cast<std::uint32_t>(r.g_aRangeBooks.size()), r.g_nRangeBeliefs,
                                            static_cast<std::uint32_t>(r.g_aRangeOthers.size())};
    };
    links.frameCommand = [this](int command) { m_frame.FrameCommand(command); };

    // The helper dialogs, each over the frame's word files as they are when it opens.
    CShare& share = m_owners.share;
    // Each text starts as an unused input. After a confirmed run, made takes the statements and
    // used is rebuilt from the inputs' flags, one per text in the same order. A cancelled run
    // returns false and leaves made and used untouched.
    links.conditions = [&share, &settings](QWidget* parent, const std::vector<std::string>& texts,
                                           std::vector<std::string>& made, std::vector<bool>& used) {
        std::vector<ConditionInput> inputs;
        for (const auto& t : texts) inputs.push_back({t, false});
        const auto statements = RunConditions(parent, inputs,
                                              ConditionChoices{&settings.conditionFirstListWords,
                                                               &settings.conditionFirstListSingle,
                                                               &settings.conditionSecondList, &settings.conditionNumber,
                                                               {share.ConditionWords, share.UnitWords}},
                                              share.FilePath(vlm::entry::kAffixTable));
        if (!statements) return false;
        made = *statements;
        used.clear();
        for (const auto& input : inputs) used.push_back(input.used);
        return true;
    };
    // The lookups and sources are built afresh on each call, so the helper sees the word files as
    // they are when it opens.
    links.related = [this, &share, &words, &settings, switches](QWidget* parent, const std::vector<std::string>& inputs,
                                                                std::vector<std::string>& made) {
        WordLookups lookups(words);
        ExtractSources sources;
        sources.library = lookups.library.get();
        sources.personal = lookups.personal.get();
        sources.derivativePaths = {share.FilePath(vlm::entry::kDerivativeIndex),
                                   share.FilePath(vlm::entry::kDerivativeList), share.FilePath(vlm::entry::kRootTable)};
        // A file larger than any header is not read: the widths stay unknown.
        const auto header = readWholeFile(share.FilePath(vlm::entry::kDictionaryHeader), kLargestDictionaryHeader);
        // When the header cannot be read, or is larger than the limit, the widths come from an
        // empty string.
        sources.widths = derivativeWidthsOf(header.value_or(std::string()));
        sources.affixTablePath = share.FilePath(vlm::entry::kAffixTable);
        // The normalizer reads the diacritics and ben/ebn switches through their pointers at each
        // call, but uses the keyword copy taken here.
        sources.normalize = [&words, switches, keywords = m_keywords](std::string& statement) {
            NormalizeStatement(statement, {*switches.diacritics != 0, *switches.benEbn != 0}, keywords,
                               words.substitutes());
        };
        sources.clearList = &settings.emptySimilarityList;
        // Shared ownership lets the std::function copies of bookSpelling all reach the one speller
        // for as long as any of them lives.
        auto spelling = std::make_shared<BookSpelling>(words, m_owners.library);
        sources.bookSpelling = [spelling](const std::string& word) { return (*spelling)(word); };
        auto statements = RunSimilarWords(parent, inputs, sources);
        if (!statements) return false;
        made = std::move(*statements);
        return true;
    };
    links.dictionary = [&words](QWidget* parent, std::vector<std::string>& made) {
        WordLookups lookups(words);
        auto statements = RunWordPicker(parent, *lookups.library, lookups.personal.get());
        if (!statements) return false;
        made = std::move(*statements);
        return true;
    };
    return links;
}

// The archive is reread under the same mutex the worker holds for its whole run, so a rerun cannot
// read it while a search is using it.
SearchWorkerSetup SearchSession::RunSetup() {
    MainFrameWords& words = *m_words;
    {
        std::lock_guard lock(words.archiveMutex());
        words.ReadArchive();
    }
    const SearchSessionFrame::Switches switches = m_frame.SearchSwitches();
    // The engine's options are fixed here from the switches as they are after the dialog closed.
    words.m_options = {*switches.diacritics != 0, *switches.benEbn != 0};

    CShare& share = m_owners.share;
    LibraryData& library = m_owners.library;
    SearchWorkerSetup s;
    StatementSetup& st = s.statements;
    // The unit ends must exist before the range is prepared against them on the next lines.
    st.unitEnds = vlm::unitEnds(library);
    st.books = static_cast<std::uint32_t>(library.g_nAllBooks);
    std::vector<tarray> range;
    // Each frame interval becomes a (unit, first, last) triple in the same order before
    // preparation.
    for (const auto& t : m_frame.SearchRange().m_aSearchRange) range.push_back({t.unit, t.first, t.last});
    st.range = prepareSearchRange(std::move(range), st.unitEnds);
    st.operandBase = share.FilePath(vlm::entry::kSearchOperandBase);
    st.combinedBase = share.FilePath(vlm::entry::kSearchCombinedBase);
    st.wordWidthLimit = words.largestWordWidth();
    st.ignoreDigits = *switches.ignoreDigits != 0;
    st.ignored = words.ignoredCharacters();
    st.internalError = vlm::controls::internalError;
    st.keywords = m_keywords;
    // A book number past the table gives three empty strings; otherwise the row's columns 1 to 3
    // are returned, and column 0 is skipped.
    st.bookFields = [&library](std::uint32_t book) {
        std::array<std::string, 3> f;
        if (book < library.g_aBookTable.size())
            for (std::size_t i = 0; i < 3; ++i) f[i] = library.g_aBookTable[book][i + 1];
        return f;
    };
    // The statement list, results and hit positions, in the same order as the entries backupResult
    // copies.
    s.files = {share.FilePath(vlm::entry::kStatementList), share.FilePath(vlm::entry::kResults),
               share.FilePath(vlm::entry::kHitPositions)};
    // One flush for the three bytes: they are set, and cleared, together.
    // While they are replaced the files are of no known data (a cut run's
    // restore brings back the old ones); once whole they are of this data,
    // and of the collection read at this start or of none.
    s.setWriteStates = [&status = m_owners.programStatus, &share](const std::vector<int>& entries, bool writing) {
        const std::string results = share.FilePath(vlm::entry::kResults);
        if (writing) {
            // Before writing, the results file loses its data stamp and its collection mark. After
            // writing, both are set again, from the current library stamp and from whether a
            // collection is present.
            vlm::forgetDataStamp(results);
            markResultCollection(results, false);
        }
        vlm::setWriteStateBytes(status.g_fileWriteState, entries, writing);
        if (!writing) {
            vlm::recordDataStamp(results, vlm::libraryDataStamp(share));
            markResultCollection(results, share.CollectionPresent != 0);
        }
    };
    // The worker runs it on the GUI thread: the backup may ask questions.
    if (m_owners.program.m_settings.saveSearchesAutomatically)
        s.autoSaveResult = [services = m_owners.fileServices] { AutoResultBackup(services); };
    // The general error message goes through ErrorMess with no text; every other number is shown
    // as a message box.
    s.showMessage = [&share](int message) {
        if (message == vlm::message::kErrorOccurred) share.ErrorMess({});
        else share.MessBox(message);
    };
    s.backupResult = [&share, &files = m_owners.files] {
        for (int entry : {vlm::entry::kStatementList, vlm::entry::kResults, vlm::entry::kHitPositions})
            files.Backup(share.FilePath(entry));
    };
    s.uiString = [&share](int n) { return share.UiString(n); };
    return s;
}

// The state decides what the command does: a running search only brings the progress window
// forward, a search that is stopping or closing only shows the stopped text in pane 1, and any
// other state goes on to open the dialog.
void SearchSession::Run() {
    m_owners.share.TraceLog("Mainfrm line 2506, OnSearching");
    if (!m_dialog || !m_worker) return;
    switch (m_words->m_nSearchState.load()) {
    case kSearchRunning:
        m_progress->show();
        m_progress->raise();
        return;
    case kSearchStop:
    case kSearchClose:
        m_frame.SetStatusPaneText(1, m_owners.share.UiString(vlm::ui_string::kStopped));
        return;
    default:
        break;
    }
    // The worker of the last search may still be returning.
    if (m_worker->Running()) return;
    // The stopped text left by an earlier call is cleared before the dialog opens.
    m_frame.SetStatusPaneText(1, {});
    if (m_dialog->exec() != QDialog::Accepted) return;
    // The setup is built only after the dialog is accepted, so it reads the switches and range the
    // dialog has just set. Start's refusal when the state is not idle is ignored here.
    m_worker->Start(RunSetup());
}

void SearchSession::Prefill(const std::string& initial, bool noSplit) {
    if (!m_dialog) return;
    m_dialog->m_strInitial = initial;
    // The flag is stored as 1 or 0 on the dialog and stays set until changed by a later call.
    m_dialog->m_bNoSplit = noSplit ? 1 : 0;
}

// The skip flag is cleared again as soon as the frame command returns, so it applies only to a
// dialog opened during that command. The initial text is not cleared and stays in the dialog.
void SearchSession::SearchWithText(const std::string& text, bool skipSavedList) {
    if (!m_dialog) return;
    m_dialog->m_strInitial = text;
    m_dialog->m_bSkipSavedList = skipSavedList ? 1 : 0;
    m_frame.FrameCommand(vlm::command::kSearch);
    m_dialog->m_bSkipSavedList = 0;
}

void SearchSession::CancelProgress() {
    // Without word data there is no progress window, and nothing happens.
    if (m_progress) m_progress->OnCancel();
}

}  // namespace vlm::search
