#pragma once
// Runs one statement of a search: a plain statement as a single word or a
// phrase, a statement with conditions as operands kept in operand files and
// combined clause by clause through the combined temporary; the statement's
// hits go to the result and hit-position temporaries of the run. The frame's
// members of the same names forward here.
#include "app/core/filea.h"
#include "search/core/combine_results.h"
#include "search/core/distance_check.h"
#include "search/core/main_frame_words.h"
#include "search/core/occurrence_files.h"
#include "search/core/phrase_match.h"
#include "search/core/result_builder.h"
#include "search/core/search_progress.h"
#include "search/core/statement_syntax.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vlm::search {

struct StatementSetup {
    std::vector<std::uint64_t> unitEnds;  // joined unit table: exclusive end of unit u at u - 1
    std::uint32_t books = 0;              // library and personal books together
    std::vector<tarray> range;            // prepared search range
    std::string operandBase;              // entry 109: operand files "<base>.<p>"
    std::string combinedBase;             // entry 108: "<base>.tmp", ".tm1", ".tm2"
    std::size_t wordWidthLimit = 0;       // the larger word width; longer words are left out
    bool ignoreDigits = false;            // distances discount ignored characters
    IgnoredCharacters ignored;
    InternalErrorReport internalError;  // positions handed over in the wrong order
    ConditionKeywords keywords;
    std::size_t blockRecords = kBlockRecords;  // records per block read and per group written
    // Fields 1, 2 and 3 of a book's table record (0-based book), for the status line.
    std::function<std::array<std::string, 3>(std::uint32_t book)> bookFields;
};

class StatementEngine {
public:
    // results and positions: the run's result and hit-position temporaries,
    // positioned at their ends.
    StatementEngine(const StatementSetup& setup, QueryWordResults& words, SearchStateFlag& state,
                    const SearchProgress& progress, HitBooks& books, CFileA& results, CFileA& positions);

    enum class StatementEnd { Completed, LoopEnded };
    // Runs statement index with text; on Completed its hits and books are
    // g_nStatementHits and books.statementBooks. LoopEnded: the search left
    // the running state or a temporary could not be made.
    StatementEnd RunWholeStatement(std::uint32_t index, const std::string& text);

    // An operand: run 0 only fills the query-word list. 1 on success (also
    // with no hits), 0 on failure or stop.
    int RunStatement(const std::string& text, int run, std::int64_t distance);
    // The clause m_Condition over the operand files; 1 on success.
    int CombineResults(bool final);
    // Builds the statement's hits from the combined temporary: 2 done, 1 stopped.
    int BuildCombined();

    // Deletes the operand files of the statement.
    void DeleteOperandFiles();

    std::vector<std::string> m_aQueryWords;
    std::uint32_t m_nQueryWords = 0;
    std::uint32_t m_nWordBase = 0, m_nWordOffset = 0, m_nFirstOperandWords = 0, m_nWordHits = 0;
    bool m_bConditionMode = false;
    SearchCondition m_Condition;
    std::uint32_t m_nStatement = 0;
    std::uint32_t g_nStatementHits = 0;
    CombineEnd m_combineEnd = CombineEnd::Done;
    std::size_t m_nOperandFiles = 0;  // operand files made in this statement
    std::uint32_t m_nBookStep = 1;

private:
    enum class Build { Done, Stopped, Failed };
    int RunPhrase(std::int64_t distance);
    Build BuildSingleWord(const SearchRes& word);
    Build BuildPhrase(std::vector<RecordSource*>& words, std::int64_t distance);
    bool KeepPhrase(std::vector<RecordSource*>& words, std::int64_t distance);
    PhraseOptions MatchOptions(std::int64_t distance, bool conditionMode) const;
    bool running() const { return m_state.load() == kSearchRunning; }
    ResultBuilder NewBuilder(std::uint32_t positionsPerHit);
    // Writes the positions gathered so far (all of them when force).
    void FlushPositions(ResultBuilder& builder, bool force);
    void FinishBuild(ResultBuilder& builder);
    void ShowBuildProgress(const ResultBuilder& builder, std::uint32_t hits);
    std::function<std::int64_t(std::int64_t, std::uint64_t, std::uint64_t)> Discount() const;
    std::string CombinedPath(const char* extension) const { return m_setup.combinedBase + extension; }

    const StatementSetup& m_setup;
    QueryWordResults& m_words;
    SearchStateFlag& m_state;
    const SearchProgress& m_progress;
    HitBooks& m_books;
    CFileA& m_results;
    CFileA& m_positions;
    std::uint64_t m_positionBytes = 0;
    std::size_t m_shownBooks = 0;
    std::size_t m_flushBytes = 0;
};

}  // namespace vlm::search
