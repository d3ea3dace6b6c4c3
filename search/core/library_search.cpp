/*
 * Opens a library folder for statement searches and runs them. Open reads the tables from the
 * folder's ini file and loads the book data, with the personal collection only when its dictionary
 * header file exists. It then opens the word files from both collections' header values, reads the
 * condition keywords and fills the engine setup from all of these. Prepare must follow Open to set
 * the range and options of the next run. Run hands the setup and word files to RunSearch and puts
 * the search state back to idle.
 */
#include "search/core/library_search.h"

#include "app/core/data_file_entries.h"
#include "app/core/indexed_strings.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/unit_ends.h"
#include "search/core/archive_limit.h"
#include "search/core/search_range_file.h"
#include "search/core/library_header_values.h"

#include <filesystem>

namespace vlm::search {

std::optional<ConditionKeywords> readConditionKeywords(const Ccrc& tables) {
    // Rows 3 to 5 all take the same UI string, so those three kinds share one keyword in every
    // language.
    static constexpr int kKindStrings[6] = {
        vlm::ui_string::kNear,           vlm::ui_string::kNotNear,        vlm::ui_string::kWithPrefixForms,
        vlm::ui_string::kInPhraseWithin, vlm::ui_string::kInPhraseWithin, vlm::ui_string::kInPhraseWithin};
    static constexpr int kDirectionStrings[3] = {vlm::ui_string::kEitherSide, vlm::ui_string::kBefore,
                                                 vlm::ui_string::kAfter};
    // Each pair is a UI-string file entry and the column it fills: entry 73 fills column 1 and
    // entry 72 fills column 2, so the columns do not follow entry order.
    static constexpr std::pair<int, int> kFileColumns[3] = {{71, 0}, {73, 1}, {72, 2}};
    ConditionKeywords k;
    for (const auto& [entry, column] : kFileColumns) {
        IndexedStrings strings;
        // One unreadable file discards everything, including columns already filled from earlier
        // files.
        if (loadIndexedStrings(tables.FilePath(entry), strings) != LoadResult::Ok) return std::nullopt;
        // An index past the file's string count gives an empty keyword rather than a failure, so a
        // short file leaves blanks.
        const auto at = [&](int n) {
            return n < static_cast<int>(strings.strings.size()) ? strings.strings[static_cast<std::size_t>(n)] : std::string();
        };
        for (std::size_t r = 0; r < 6; ++r) k.kinds[r][static_cast<std::size_t>(column)] = at(kKindStrings[r]);
        for (std::size_t r = 0; r < 3; ++r) k.directions[r][static_cast<std::size_t>(column)] = at(kDirectionStrings[r]);
    }
    return k;
}

std::optional<std::vector<tarray>> rangeOfSearchRangeFile(const std::string& bytes) {
    SearchRangeState state;
    // Any parse outcome other than Read counts as damage.
    if (parseSearchRangeFile(bytes, state) != SearchRangeParse::Read) return std::nullopt;
    std::vector<tarray> range;
    for (const auto& t : state.m_aSearchRange) range.push_back({t.unit, t.first, t.last});
    return range;
}

bool LibrarySearch::Open(const std::string& folder, std::string& error) {
    if (!tables.GetFilenames(folder + "/Velmora2.ini")) {
        error = "cannot read " + folder + "/Velmora2.ini";
        return false;
    }
    tables.GetAddedFilenames();
    std::error_code ec;
    // The error-code form of exists makes a filesystem error count as no personal collection
    // instead of throwing.
    hasPersonal = !tables.AddFilePath(vlm::entry::kDictionaryHeader).empty() && std::filesystem::exists(tables.AddFilePath(vlm::entry::kDictionaryHeader), ec);
    // Damage found while loading puts the file's text into error; the bool argument is ignored.
    data.m_damagedReport = [&](const vlm::DamagedFile& damaged, bool) { error = "damaged file " + damaged.text(); };
    if (!data.LoadAll(tables, hasPersonal, "")) {
        // A message already set by the damage report is kept; the generic one is used only when
        // none was set.
        if (error.empty()) error = "cannot load the book data of " + folder;
        return false;
    }
    const auto library = libraryHeaderValues(data);
    const auto own = personalHeaderValues(data);
    // The personal header values are always computed but passed only when the collection was
    // loaded.
    if (!words.Open(wordSearchSetup(tables, library, hasPersonal ? &own : nullptr))) {
        error = "cannot open the word files of " + folder;
        return false;
    }
    const auto keywords = readConditionKeywords(tables);
    if (!keywords) {
        error = "cannot read the condition keywords (entries 71-73)";
        return false;
    }
    setup.keywords = *keywords;
    setup.unitEnds = vlm::unitEnds(data);
    setup.books = static_cast<std::uint32_t>(data.g_nAllBooks);
    setup.operandBase = tables.FilePath(vlm::entry::kSearchOperandBase);
    setup.combinedBase = tables.FilePath(vlm::entry::kSearchCombinedBase);
    setup.wordWidthLimit = words.largestWordWidth();
    setup.ignored = words.ignoredCharacters();
    // A book index past the book table gives three empty fields; otherwise columns 1 to 3 of the
    // book's row, skipping column 0.
    setup.bookFields = [this](std::uint32_t book) {
        std::array<std::string, 3> f;
        if (book < data.g_aBookTable.size())
            for (std::size_t i = 0; i < 3; ++i) f[i] = data.g_aBookTable[book][i + 1];
        return f;
    };
    return true;
}

std::vector<tarray> LibrarySearch::WholeLibrary() const {
    std::vector<tarray> range;
    // Units are numbered from 1, one per unit end, so an empty unitEnds gives an empty range.
    for (std::uint32_t u = 1; u <= setup.unitEnds.size(); ++u) range.push_back(wholeUnit(u, setup.unitEnds));
    return range;
}

void LibrarySearch::Prepare(const std::vector<tarray>& range, const LibrarySearchOptions& options) {
    setup.range = prepareSearchRange(range, setup.unitEnds);
    setup.ignoreDigits = options.ignoreDigits;
    words.m_options = options.words;
    // An explicit quota in the options wins over the one saved in the settings file.
    words.ArchiveLimitMB = options.archiveLimitMB ? *options.archiveLimitMB
                                                  : archiveLimitFromSettings(tables.FilePath(vlm::entry::kSettings), tables.m_folders.lastsrchw);
}

SearchRunOutcome LibrarySearch::Run(const SearchProgress& progress, const SearchRunHooks& hooks) {
    const auto outcome = RunSearch(setup, words, words.m_nSearchState, progress, files(), hooks);
    // The state is reset after every run, whatever its outcome, so the next run starts idle.
    words.m_nSearchState = kSearchIdle;
    return outcome;
}

}  // namespace vlm::search
