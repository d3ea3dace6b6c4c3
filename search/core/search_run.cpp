/*
 * Runs a whole search over the statement list. Statements are read from the list's temporary copy,
 * each is run through StatementEngine, which writes into new result and position temporaries, and
 * each completed statement's counts are written back into the list. After the loop the final
 * result header is written, or both result temporaries are emptied. The three temporaries are then
 * flushed, closed and renamed over their files, between the caller's hooks that close and reopen
 * the entries and set and clear their write states. The write states are cleared only when every
 * rename and folder flush succeeded.
 */
#include "search/core/search_run.h"

#include "app/core/message_numbers.h"
#include "app/core/safe_write.h"
#include "platform/checked_format.h"
#include "platform/file_system.h"
#include "search/core/statement_list_file.h"

#include <chrono>
#include <filesystem>

namespace vlm::search {
namespace {

// Create, read-write, others denied writing.
constexpr unsigned kCreate = CFileA::modeCreate | CFileA::modeReadWrite | CFileA::shareDenyWrite;

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool moveOver(const std::string& from, const std::string& to) {
    std::error_code ec;
    // Replaces an existing target file.
    std::filesystem::rename(from, to, ec);
    return !ec;
}

std::string readAll(CFileA& file) {
    std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
    // Reads the whole file from offset 0; a short read shrinks the string to what was read.
    if (!bytes.empty()) bytes.resize(file.ReadAt(0, bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    return bytes;
}

}  // namespace

SearchRunOutcome RunSearch(const StatementSetup& setup, QueryWordResults& words, SearchStateFlag& state,
                           const SearchProgress& progress, const SearchRunFiles& files, const SearchRunHooks& hooks) {
    // A supplied clock replaces the steady clock for the elapsed time.
    const auto clock = hooks.clock ? hooks.clock : steadySeconds;
    const double started = clock();
    SearchRunOutcome outcome;
    SearchResultHeader& header = outcome.header;

    const std::string listTmp = files.statements + ".tmp", resultsTmp = files.results + ".tmp",
                      positionsTmp = files.positions + ".tmp";
    CFileA list, results, positions;
    // The list temporary must already exist; failures here return the default outcome.
    if (!list.Open(listTmp, CFileA::modeReadWrite | CFileA::shareDenyWrite)) return outcome;
    const auto parsed = parseStatementList(readAll(list));
    if (!parsed) {
        outcome.end = SearchRunOutcome::End::DamagedStatements;
        return outcome;
    }
    if (!results.Open(resultsTmp, kCreate)) return outcome;
    if (!positions.Open(positionsTmp, kCreate)) return outcome;
    // Empties anything left in the temporaries.
    results.SetLength(0);
    positions.SetLength(0);
    results.SeekToBegin();
    positions.SeekToBegin();

    state.store(kSearchRunning);
    const std::uint32_t n = static_cast<std::uint32_t>(parsed->texts.size());
    outcome.statements = n;
    progress.barRange(SearchProgress::BarStatements, 0, static_cast<int>(n));
    progress.barRange(SearchProgress::BarBooks, 0, static_cast<int>(setup.range.size()));
    progress.barRange(SearchProgress::BarCombine, 0, 100);

    // A placeholder until the run completes.
    const std::string placeholder = resultHeaderBytes(header);
    results.Write(placeholder.data(), static_cast<std::uint32_t>(placeholder.size()));

    HitBooks books(setup.books);
    StatementEngine engine(setup, words, state, progress, books, results, positions);
    // A statement that ended the loop while the search still runs failed
    // (a temporary could not be made): the run is not complete then.
    bool failed = false;
    for (std::uint32_t i = 0; i < n; ++i) {
        progress.barPos(SearchProgress::BarStatements, static_cast<int>(i));
        progress.barPos(SearchProgress::BarBooks, 0);
        for (int line = 0; line < 4; ++line) progress.line(line, "");
        progress.line(SearchProgress::Line1744,
                      formatChecked("%s %d %s %d : %s", {progress.text(140), static_cast<long long>(i + 1), progress.text(141),
                                                         static_cast<long long>(n), parsed->texts[i]}));
        const auto end = engine.RunWholeStatement(i, parsed->texts[i]);
        // Hits and counts are kept only for a statement that completed while the search still
        // runs.
        if (end == StatementEngine::StatementEnd::Completed && state.load() == kSearchRunning) {
            header.hits += engine.g_nStatementHits;
            const std::string counts = statementCountsBytes(engine.g_nStatementHits, books.statementBooks);
            // The counts go to the statement's own slot in the list temporary.
            list.Seek(static_cast<std::int64_t>(statementCountsOffset(i)), CFileA::begin);
            list.Write(counts.data(), static_cast<std::uint32_t>(counts.size()));
            ++outcome.completed;
        }
        // The archive step runs whether or not the statement completed.
        words.FinishStatement();
        engine.DeleteOperandFiles();
        if (end != StatementEngine::StatementEnd::Completed) {
            // An end other than Completed while the state is still running is a failure; once the
            // state has left running, it is a stop.
            failed = state.load() == kSearchRunning;
            break;
        }
    }
    for (int line = 0; line < 4; ++line) progress.line(line, progress.text(971));
    // The archive is written sorted once after the loop, whether or not the run completed.
    words.WriteArchive(true);

    // Replacing the three entries; a stop is not acted on from here on.
    const bool completed = !failed && state.load() == kSearchRunning;
    if (completed) {
        progress.barPos(SearchProgress::BarStatements, static_cast<int>(n));
        progress.barPos(SearchProgress::BarBooks, static_cast<int>(setup.range.size()));
        header.books = books.runBooks;
        header.elapsedSeconds = static_cast<float>(clock() - started);
        const std::string bytes = resultHeaderBytes(header);
        results.Seek(0, CFileA::begin);
        results.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        outcome.end = SearchRunOutcome::End::Completed;
        outcome.message = outcome.header.hits == 0 ? vlm::message::kNoHitFound : 0;
    } else {
        // A run that did not complete leaves an empty result beside its counts.
        results.SetLength(0);
        positions.SetLength(0);
        outcome.end = failed ? SearchRunOutcome::End::Failed : SearchRunOutcome::End::Stopped;
        outcome.message = failed ? vlm::message::kErrorOccurred : vlm::message::kSearchStopped;
    }
    // The new files are whole on the disk before any old one is replaced,
    // and the renames are on the disk before the write-state bytes go.
    for (CFileA* file : {&list, &results, &positions}) {
        file->Flush();
        file->Close();
    }
    vlm::rewriteStep("search temporaries flushed");
    // Entries are closed before their files are replaced and reopened after.
    if (hooks.closeEntries) hooks.closeEntries();
    const std::vector<int> entries{95, 96, 97};
    if (hooks.setWriteStates) hooks.setWriteStates(entries, true);
    bool replaced = true;
    for (const auto& [from, to] : {std::pair{&listTmp, &files.statements}, std::pair{&resultsTmp, &files.results},
                                   std::pair{&positionsTmp, &files.positions}}) {
        // moveOver comes first in the expression, so every rename is tried even after one fails.
        replaced = moveOver(*from, *to) && replaced;
        vlm::rewriteStep("search file renamed");
    }
    for (const auto* path : {&files.statements, &files.results, &files.positions})
        replaced = vlm::flushFolder(folderOf(*path)) && replaced;
    vlm::rewriteStep("search folders flushed");
    if (hooks.reopenEntries) hooks.reopenEntries();
    // A file that was not replaced keeps the group marked: the next start
    // offers the restore of the last whole result.
    if (hooks.setWriteStates && replaced) hooks.setWriteStates(entries, false);
    return outcome;
}

}  // namespace vlm::search
