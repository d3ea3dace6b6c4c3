#include "program/search_wiring.h"

#include "app/core/command_numbers.h"
#include "app/core/data_file_entries.h"
#include "app/core/message_numbers.h"
#include "app/ui/vlm1_app.h"
#include "app/core/write_state_bytes.h"
#include "frame/ui/main_frame.h"
#include "search/core/library_search.h"
#include "search/core/result_backup_series.h"
#include "search/core/search_range.h"
#include "search/ui/search_dialog.h"
#include "search/ui/search_worker.h"
#include "navigation/ui/tools_page.h"
#include "search/core/book_spelling.h"
#include "search/core/collection_word_lookup.h"
#include "search/ui/condit.h"
#include "search/ui/extract.h"
#include "search/ui/word_picker.h"


#include <algorithm>
#include <fstream>
#include <memory>
#include <mutex>

namespace vlm::program {

void SearchWithText(CMainFrame& frame, const std::string& text, bool skipSavedList) {
    if (!frame.g_pSearchDlg) return;
    frame.g_pSearchDlg->m_strInitial = text;
    frame.g_pSearchDlg->m_bSkipSavedList = skipSavedList ? 1 : 0;
    frame.OnCommand(vlm::command::kSearch);
    frame.g_pSearchDlg->m_bSkipSavedList = 0;
}

void wireSearch(Cvlm1App& app, CMainFrame& frame, vlm::search::MainFrameWords& words) {
    using namespace vlm::search;
    // The keywords the statements with conditions are written with.
    const ConditionKeywords keywords = readConditionKeywords(app).value_or(ConditionKeywords{});

    SearchDialogLinks links;
    links.share = &app;
    links.words = &words;
    links.keywords = keywords;
    links.benEbn = &frame.m_barSettings.SearchOptionBenEbn;
    links.ignoreDigits = &frame.m_barSettings.SearchOptionIgnoreDigits;
    links.diacritics = &frame.m_barSettings.SearchOptionDiacritics;
    links.archiveLimitMB = &words.ArchiveLimitMB;
    links.checkFreeSpace = [&app](std::uint64_t bytes, const std::string& folder) {
        return app.CheckFreeSpace(bytes, folder);
    };
    links.archiveFreePercent = [&app] { return static_cast<std::uint32_t>(std::max(app.m_settings.archiveShare, 0)); };
    links.showSearchHits = &app.m_settings.showSearchHits;
    links.rangeIntervals = [&frame] { return frame.m_nSearchRangeCount(); };
    links.rangeSizes = [&frame] {
        const auto& r = frame.m_searchRange;
        return std::array<std::uint32_t, 3>{static_cast<std::uint32_t>(r.g_aRangeBooks.size()), r.g_nRangeBeliefs,
                                            static_cast<std::uint32_t>(r.g_aRangeOthers.size())};
    };
    links.frameCommand = [&frame](int command) { frame.OnCommand(static_cast<std::uint32_t>(command)); };

    // The helper dialogs, each over the frame's word files as they are when it opens.
    auto& settings = app.m_settings;
    links.conditions = [&app, &settings](QWidget* parent, const std::vector<std::string>& texts,
                                         std::vector<std::string>& made, std::vector<bool>& used) {
        std::vector<ConditionInput> inputs;
        for (const auto& t : texts) inputs.push_back({t, false});
        const auto statements = RunConditions(parent, inputs,
                                              ConditionChoices{&settings.conditionFirstListWords,
                                                               &settings.conditionFirstListSingle,
                                                               &settings.conditionSecondList, &settings.conditionNumber,
                                                               {app.ConditionWords, app.UnitWords}},
                                              app.FilePath(vlm::entry::kAffixTable));
        if (!statements) return false;
        made = *statements;
        used.clear();
        for (const auto& input : inputs) used.push_back(input.used);
        return true;
    };
    links.related = [&app, &frame, &words, &settings, keywords](QWidget* parent, const std::vector<std::string>& inputs,
                                                               std::vector<std::string>& made) {
        WordLookups lookups(words);
        ExtractSources sources;
        sources.library = lookups.library.get();
        sources.personal = lookups.personal.get();
        sources.derivativePaths = {app.FilePath(vlm::entry::kDerivativeIndex), app.FilePath(vlm::entry::kDerivativeList), app.FilePath(vlm::entry::kRootTable)};
        // The dictionary header is small; a longer file is read no further.
        std::string header(4096, '\0');
        std::ifstream in(app.FilePath(vlm::entry::kDictionaryHeader), std::ios::binary);
        in.read(header.data(), static_cast<std::streamsize>(header.size()));
        header.resize(static_cast<std::size_t>(in.gcount()));
        sources.widths = derivativeWidthsOf(header);
        sources.affixTablePath = app.FilePath(vlm::entry::kAffixTable);
        sources.normalize = [&frame, &words, keywords](std::string& statement) {
            const auto& o = frame.m_barSettings;
            NormalizeStatement(statement, {o.SearchOptionDiacritics != 0, o.SearchOptionBenEbn != 0}, keywords,
                               words.substitutes());
        };
        sources.clearList = &settings.emptySimilarityList;
        auto spelling = std::make_shared<BookSpelling>(words, app);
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

    auto runSetup = [&app, &frame, &words, keywords] {
        {
            std::lock_guard lock(words.archiveMutex());
            words.ReadArchive();
        }
        const auto& options = frame.m_barSettings;
        words.m_options = {options.SearchOptionDiacritics != 0, options.SearchOptionBenEbn != 0};

        SearchWorkerSetup s;
        StatementSetup& st = s.statements;
        for (const auto& rec : app.g_aAllBookInf) st.unitEnds.push_back(rec.running);
        st.books = static_cast<std::uint32_t>(app.g_nAllBooks);
        std::vector<tarray> range;
        for (const auto& t : frame.m_searchRange.m_aSearchRange) range.push_back({t.unit, t.first, t.last});
        st.range = prepareSearchRange(std::move(range), st.unitEnds);
        st.operandBase = app.FilePath(vlm::entry::kSearchOperandBase);
        st.combinedBase = app.FilePath(vlm::entry::kSearchCombinedBase);
        st.wordWidthLimit = words.largestWordWidth();
        st.ignoreDigits = options.SearchOptionIgnoreDigits != 0;
        st.ignored = words.ignoredCharacters();
        st.keywords = keywords;
        st.bookFields = [&app](std::uint32_t book) {
            std::array<std::string, 3> f;
            if (book < app.g_aBookTable.size())
                for (std::size_t i = 0; i < 3; ++i) f[i] = app.g_aBookTable[book][i + 1];
            return f;
        };
        s.files = {app.FilePath(vlm::entry::kStatementList), app.FilePath(vlm::entry::kResults), app.FilePath(vlm::entry::kHitPositions)};
        // One flush for the three bytes: they are set, and cleared, together.
        s.setWriteStates = [&app](const std::vector<int>& entries, bool writing) {
            vlm::setWriteStateBytes(app.g_fileWriteState, entries, writing);
        };
        // The worker runs it on the GUI thread: the backup may ask questions.
        if (app.m_settings.saveSearchesAutomatically)
            s.autoSaveResult = [&app] { vlm::search::AutoResultBackup(app.FileServices()); };
        s.showMessage = [&app](int message) {
            if (message == vlm::message::kErrorOccurred) app.ErrorMess({});
            else app.MessBox(message);
        };
        s.backupResult = [&app] {
            for (int entry : {95, 96, 97}) app.BackupFile(app.FilePath(entry));
        };
        s.uiString = [&app](int n) { return app.UiString(n); };
        return s;
    };
    frame.InstallSearch(std::move(links), words, std::move(runSetup));

    // A finished search, or a saved result chosen, goes to the results window.
    frame.m_onSearchResult = [&frame](int rebuild) { return frame.LoadSearchResult(rebuild); };
    // Search the selection of a book view: the whole text is one statement.
    frame.m_prefillSearch = [&frame](const std::string& initial, bool noSplit) {
        if (!frame.g_pSearchDlg) return;
        frame.g_pSearchDlg->m_strInitial = initial;
        frame.g_pSearchDlg->m_bNoSplit = noSplit ? 1 : 0;
    };
    // The reference tools page sends its item to the search dialog.
    if (auto* tools = dynamic_cast<CTools*>(frame.m_pToolsPage)) {
        tools->m_sendToSearch = [&frame](const std::string& text, bool skipSavedList) {
            SearchWithText(frame, text, skipSavedList);
        };
    }
}

}  // namespace vlm::program
