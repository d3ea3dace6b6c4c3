#pragma once
// A whole library opened for statement searches outside the program: its
// tables, book data and word files, and the engine's setup taken from them.
// The command-line driver, the benchmarks and the tests run searches through
// it exactly as the search worker does.
#include "app/core/ccrc.h"
#include "app/core/data_file_entries.h"
#include "app/core/library_data.h"
#include "search/core/main_frame_words.h"
#include "search/core/search_run.h"

#include <optional>
#include <string>
#include <string_view>

namespace vlm::search {

// The condition keywords of all three languages from the UI-string files
// (entries 71 Arabic, 73 Farsi, 72 English); nullopt when one is missing or damaged.
std::optional<ConditionKeywords> readConditionKeywords(const Ccrc& tables);

// The intervals of a search range file (entry 92); nullopt when the file is damaged.
std::optional<std::vector<tarray>> rangeOfSearchRangeFile(const std::string& bytes);

struct LibrarySearchOptions {
    SearchOptions words{true, true};
    bool ignoreDigits = true;
    // The archive quota; unset: the one saved in the library's settings file.
    std::optional<std::uint64_t> archiveLimitMB;
};

class LibrarySearch {
public:
    // Loads the library of folder/Velmora2.ini (with its personal collection
    // when there is one); false with error set when something is missing or damaged.
    bool Open(const std::string& folder, std::string& error);

    // Every unit whole.
    std::vector<tarray> WholeLibrary() const;
    // Prepares the range and the options for the next run.
    void Prepare(const std::vector<tarray>& range, const LibrarySearchOptions& options);
    // Runs the statement list already written to entry 95's ".tmp" file.
    SearchRunOutcome Run(const SearchProgress& progress = {}, const SearchRunHooks& hooks = {});

    SearchRunFiles files() const { return {tables.FilePath(vlm::entry::kStatementList), tables.FilePath(vlm::entry::kResults), tables.FilePath(vlm::entry::kHitPositions)}; }

    Ccrc tables;
    LibraryData data;
    MainFrameWords words;
    StatementSetup setup;
    bool hasPersonal = false;
};

}  // namespace vlm::search
