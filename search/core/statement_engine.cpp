/*
 * Runs one search statement at a time against the word index and appends its hits to the result
 * and position files. A statement without a closing token runs as a single word or a phrase. One
 * with a condition runs its first operand, then each clause's operand, into numbered operand
 * files, combines the left and right sides clause by clause into a combined temporary, and finally
 * turns that temporary into hit records. ResultBuilder does the per-hit work, while the engine
 * flushes position bytes in large chunks, writes records, adds hits to g_nStatementHits and drives
 * the progress lines. Most loops poll the shared state and end once it leaves running.
 */
#include "search/core/statement_engine.h"

#include "platform/checked_format.h"
#include "search/core/query_words.h"
#include "search/core/word_folding.h"

#include <algorithm>
#include <filesystem>

namespace vlm::search {
namespace {

// Hits of position data buffered before a write; NewBuilder multiplies this by 4 bytes and by the
// positions per hit.
constexpr std::size_t kPositionBufferHits = 30000;

// The pass a direction does not ask for.
class NoSink : public OccurrenceSink {
public:
    // Discards each occurrence, so CombinePasses can be given a sink for a pass the direction does
    // not want.
    void add(const Occurrence&) override {}
};

// Keeps only the first position of each word of an occurrence, the form ResultBuilder::Add takes.
std::vector<std::uint64_t> firstsOf(const Occurrence& o) {
    std::vector<std::uint64_t> firsts(o.size());
    for (std::size_t w = 0; w < o.size(); ++w) firsts[w] = o[w].first;
    return firsts;
}

// Drops leading blanks only; an all-blank string gives an empty one.
std::string trimLeft(const std::string& s) {
    const auto at = s.find_first_not_of(' ');
    return at == std::string::npos ? std::string() : s.substr(at);
}

// Distances are compared as unsigned numbers of characters.
std::int64_t unsignedDistance(int d) { return static_cast<std::int64_t>(static_cast<std::uint32_t>(d)); }

// Removal errors, a missing file included, go into ec and are ignored.
void removeQuietly(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace

// m_positionBytes starts at the position file's length when it is open, so offsets of later hits
// follow what is already there.
StatementEngine::StatementEngine(const StatementSetup& setup, QueryWordResults& words, SearchStateFlag& state,
                                 const SearchProgress& progress, HitBooks& books, CFileA& results, CFileA& positions)
    : m_setup(setup), m_words(words), m_state(state), m_progress(progress), m_books(books), m_results(results),
      m_positions(positions), m_positionBytes(positions.IsOpen() ? positions.GetLength() : 0) {
    // Progress is redrawn about 60 times over the range: with 1,200 books the step is 20, and with
    // fewer than 60 it is 1, never 0, which ShowBuildProgress divides by.
    m_nBookStep = std::max<std::uint32_t>(static_cast<std::uint32_t>(setup.range.size() / 60), 1);
}

// Empty when digits are kept; otherwise each distance is passed, with the later and earlier
// positions, to DistanceCheck together with the setup's ignored list and error flag.
std::function<std::int64_t(std::int64_t, std::uint64_t, std::uint64_t)> StatementEngine::Discount() const {
    if (!m_setup.ignoreDigits) return {};
    return [this](std::int64_t d, std::uint64_t later, std::uint64_t earlier) {
        return DistanceCheck(d, later, earlier, m_setup.ignored, m_setup.internalError);
    };
}

StatementEngine::StatementEnd StatementEngine::RunWholeStatement(std::uint32_t index, const std::string& text) {
    m_nStatement = index;
    // The engine is reused for the whole list, so every per-statement counter and the global hit
    // count start from zero here.
    m_nWordBase = m_nWordOffset = m_nFirstOperandWords = m_nQueryWords = m_nWordHits = 0;
    g_nStatementHits = 0;
    m_books.StartStatement();
    m_bConditionMode = false;
    m_Condition = {};
    // Completed only while the state is still running; a stop or close during the statement turns
    // it into LoopEnded.
    const auto ended = [&] { return running() ? StatementEnd::Completed : StatementEnd::LoopEnded; };

    const std::size_t p = text.find(kTokenClose);
    if (p == std::string::npos) {
        // Without a closing token the whole text is a word or a phrase with distance 0.
        RunStatement(text, 1, 0);
        return ended();
    }
    // The first operand lies between the opening token and the first closing token; if the closing
    // token stands before the opening token could end, the operand is empty.
    const std::string first = p >= kTokenOpen.size() ? text.substr(kTokenOpen.size(), p - kTokenOpen.size()) : std::string();
    m_Condition = ParseCondition(std::string_view(text).substr(p + kTokenClose.size()), m_setup.keywords);
    if (m_Condition.kind == 3) {
        // Kind 3 after the first operand is not combined: the operand runs at once, its distance
        // read as unsigned and passed to the phrase match.
        RunStatement(first, 1, unsignedDistance(m_Condition.distance));
        return ended();
    }

    m_bConditionMode = true;
    // Removes any combined temporary left from an earlier statement before a clause can read it.
    removeQuietly(CombinedPath(".tmp"));
    const int firstRun = RunStatement(first, 1, 0);
    if (!running()) return StatementEnd::LoopEnded;
    // An operand that failed or has no occurrence ends this statement without hits, but the run
    // goes on.
    if (!firstRun || m_nWordHits == 0) return StatementEnd::Completed;
    m_nFirstOperandWords = m_nQueryWords;
    // The first operand filled operand files 0 .. n-1, so the next operand's words are numbered
    // from n.
    m_nWordBase += m_nQueryWords;

    const auto clauses = ConditionClauses(text, p);
    for (std::size_t j = 0; j < clauses.size(); ++j) {
        const bool last = j + 1 == clauses.size();
        m_Condition = ParseCondition(clauses[j], m_setup.keywords);
        // The last clause's operand loses only its leading blanks; inner operands go through
        // trimBlanks.
        const std::string operand = last ? trimLeft(m_Condition.operand) : trimBlanks(m_Condition.operand);
        m_nWordOffset = 0;
        const int run = RunStatement(operand, 1, 0);
        if (!running()) return StatementEnd::LoopEnded;
        if (!last && !run) return StatementEnd::Completed;
        if (last) {
            // On the last clause, a failed operand of kind 3 or 0 ends the statement; of any other
            // kind it still goes on to combination.
            if (!run && (m_Condition.kind == 3 || m_Condition.kind == 0)) return StatementEnd::Completed;
            // Nothing to combine with: the statement has no hit.
            if (m_nQueryWords == 0) return StatementEnd::Completed;
        }
        if (!CombineResults(last)) {
            if (!running()) return StatementEnd::LoopEnded;
            // A pair clause whose operand never occurs ends only this statement.
            if (m_combineEnd == CombineEnd::EmptyRight) return StatementEnd::Completed;
            // A temporary that could not be made (the user was asked): stop
            // the run rather than report the rest as searched.
            m_state.store(kSearchStop);
            return StatementEnd::LoopEnded;
        }
        // Only kind 0 widens the left side by the right operand's words; for other kinds the next
        // operand's files start at the same base.
        if (m_Condition.kind == 0) m_nWordBase += m_nQueryWords;
    }
    // The combined temporary holds m_nWordBase words per occurrence, which is the count
    // BuildCombined reads it with.
    m_nQueryWords = m_nWordBase;
    const int built = BuildCombined();
    // Only a finished build (2) that is still running completes; a stopped build (1) ends the
    // loop.
    return built == 2 && running() ? StatementEnd::Completed : StatementEnd::LoopEnded;
}

int StatementEngine::RunStatement(const std::string& text, int run, std::int64_t distance) {
    // With run 0 the words are collected without a width limit and nothing is searched.
    m_aQueryWords = CollectQueryWords(text, run ? m_setup.wordWidthLimit : 0);
    m_nQueryWords = static_cast<std::uint32_t>(m_aQueryWords.size());
    if (!run) return 1;
    if (!running()) return 0;
    if (m_bConditionMode) {
        // An operand leaves exactly its own files: none from an earlier clause
        // may stand in for a word that has no occurrence.
        for (std::size_t w = 0; w < m_nQueryWords; ++w) removeQuietly(operandFilePath(m_setup.operandBase, m_nWordBase + w));
        // m_nOperandFiles keeps the highest count ever used, so DeleteOperandFiles reaches every
        // file written.
        m_nOperandFiles = std::max<std::size_t>(m_nOperandFiles, m_nWordBase + m_nQueryWords);
    }
    if (m_nQueryWords == 0) return 1;
    if (m_nQueryWords >= 2) return RunPhrase(distance);

    m_progress.line(SearchProgress::Line1742,
                    formatChecked("%s %d : %s", {m_progress.text(137), 1LL, m_aQueryWords[0]}));
    m_nWordOffset = 0;
    const int found = m_words.RunWord(m_aQueryWords[0]);
    m_nWordHits = m_words.wordHits();
    if (!found || !running()) return 0;
    // RunWord appends its result, so the last entry belongs to this word.
    const SearchRes result = m_words.results().back();
    if (m_bConditionMode) {
        std::error_code ec;
        // In condition mode the word's result file becomes operand file m_nWordBase unchanged,
        // with no hits built; a failed copy returns 0.
        std::filesystem::copy_file(result.path, operandFilePath(m_setup.operandBase, m_nWordBase),
                                   std::filesystem::copy_options::overwrite_existing, ec);
        return ec ? 0 : 1;
    }
    return BuildSingleWord(result) == Build::Done ? 1 : 0;
}

int StatementEngine::RunPhrase(std::int64_t distance) {
    m_nWordHits = 0;
    // Every word appends a result to the shared list, so this phrase's results start at
    // firstResult.
    const std::size_t firstResult = m_words.results().size();
    for (std::size_t i = 0; i < m_nQueryWords; ++i) {
        m_nWordOffset = static_cast<std::uint32_t>(i);
        m_progress.line(SearchProgress::Line1742, formatChecked("%s %d : %s", {m_progress.text(137),
                                                                               static_cast<long long>(i + 1),
                                                                               m_aQueryWords[i]}));
        const int found = m_words.RunWord(m_aQueryWords[i]);
        m_nWordHits = m_words.wordHits();
        if (!running() || !found) return 0;
        // A word that never occurs: no occurrence, and the words after it are not searched.
        if (m_nWordHits == 0) return 1;
    }
    // The words' files share a budget of open files, so a phrase of any
    // length runs; a file that does not open stops the run: a phrase
    // searched without one of its words has no result to report.
    OpenFileBudget budget;
    std::vector<std::unique_ptr<RecordFile>> files;
    std::vector<RecordSource*> sources;
    const auto& results = m_words.results();
    const auto failed = [&] {
        m_state.store(kSearchStop);
        return 0;
    };
    for (std::size_t i = 0; i < m_nQueryWords; ++i) {
        files.push_back(std::make_unique<RecordFile>(m_setup.blockRecords, &budget));
        // A file that does not open sets the stop state, ending the whole run instead of reporting
        // a phrase with a word missing.
        if (!files.back()->open(results[firstResult + i].path)) return failed();
        sources.push_back(files.back().get());
    }
    std::string phrase;
    for (const auto& w : m_aQueryWords) phrase += w;
    m_progress.line(SearchProgress::Line1743, formatChecked("%s ( %s )", {m_progress.text(282), phrase}));
    // In condition mode the matches go to operand files for later combination; otherwise hits are
    // built at once.
    const bool kept = m_bConditionMode ? KeepPhrase(sources, distance) : true;
    if (!m_bConditionMode) BuildPhrase(sources, distance);
    m_progress.line(SearchProgress::Line1742, " ");
    m_progress.line(SearchProgress::Line1743, " ");
    const bool readFailed = std::any_of(files.begin(), files.end(), [](const auto& f) { return f->failed(); });
    // A read failure always stops the run; matches that could not be kept stop it only when nobody
    // had stopped it already.
    if (readFailed || (!kept && running())) return failed();
    return running() ? 1 : 0;
}

ResultBuilder StatementEngine::NewBuilder(std::uint32_t positionsPerHit) {
    m_shownBooks = 0;
    // With 3 positions per hit the threshold is 30,000 × 4 × 3 = 360,000 bytes; zero positions
    // count as one.
    m_flushBytes = kPositionBufferHits * 4 * std::max<std::size_t>(positionsPerHit, 1);
    return ResultBuilder(m_setup.unitEnds, m_setup.range, m_nStatement, positionsPerHit, m_positionBytes, m_books, m_state);
}

void StatementEngine::FlushPositions(ResultBuilder& builder, bool force) {
    // Unforced flushes wait until the buffer reaches m_flushBytes; an empty buffer is never
    // written.
    if (builder.positions.empty() || (!force && builder.positions.size() < m_flushBytes)) return;
    m_positions.Write(builder.positions.data(), static_cast<std::uint32_t>(builder.positions.size()));
    // Keeping the byte count in step with the file lets the next builder's offsets point past what
    // was written.
    m_positionBytes += builder.positions.size();
    builder.positions.clear();
}

void StatementEngine::FinishBuild(ResultBuilder& builder) {
    builder.Finish();
    FlushPositions(builder, true);
    const std::string bytes = hitRecordBytes(builder.records);
    if (!bytes.empty()) m_results.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    g_nStatementHits += builder.statementHits;
}

void StatementEngine::ShowBuildProgress(const ResultBuilder& builder, std::uint32_t hits) {
    // Redraws only when the interval crosses a new step: with step 20, intervals 0 to 19 change
    // nothing, 20 draws once, and the next redraw comes at 40.
    if (!m_progress.shown() || builder.interval() / m_nBookStep <= m_shownBooks) return;
    m_shownBooks = builder.interval() / m_nBookStep;
    m_progress.barPos(SearchProgress::BarBooks, static_cast<int>(builder.interval()));
    if (m_setup.bookFields && m_setup.books > 0 && builder.unit() > 0) {
        // Units cycle through the books: unit 1 is book 0 and, with 66 books, unit 67 is book 0
        // again.
        const auto f = m_setup.bookFields((builder.unit() - 1) % m_setup.books);
        m_progress.line(SearchProgress::Line1741,
                        f[2].empty() ? formatChecked(" %s - %s ", {f[0], f[1]})
                                     : formatChecked(" %s - %s - %s %s", {f[0], f[1], m_progress.text(410), f[2]}));
    }
    m_progress.line(SearchProgress::Line1743, formatChecked("%d %s", {static_cast<long long>(hits), m_progress.text(136)}));
}

StatementEngine::Build StatementEngine::BuildSingleWord(const SearchRes& word) {
    RecordFile file(m_setup.blockRecords);
    if (!file.open(word.path)) return Build::Failed;
    ResultBuilder builder = NewBuilder(1);
    for (std::uint64_t i = 0; i < file.size(); ++i) {
        // Each occurrence gives only its first position; Ended stops reading but still finishes
        // the build, while Stopped returns without writing records.
        const auto step = builder.Add({file.at(i).first});
        if (step == ResultBuilder::Step::Ended) break;
        if (step == ResultBuilder::Step::Stopped) return Build::Stopped;
        if (step == ResultBuilder::Step::Kept) {
            FlushPositions(builder, false);
            ShowBuildProgress(builder, g_nStatementHits + builder.statementHits);
        }
    }
    FinishBuild(builder);
    return Build::Done;
}

StatementEngine::Build StatementEngine::BuildPhrase(std::vector<RecordSource*>& words, std::int64_t distance) {
    ResultBuilder builder = NewBuilder(static_cast<std::uint32_t>(words.size()));
    bool stopped = false;
    const PhraseOptions options = MatchOptions(distance, false);
    // Returning false ends MatchPhrase early, either because the range has ended or because the
    // builder was stopped.
    const auto end = MatchPhrase(words, options, m_state, [&](const std::vector<NewSimulateULL>& o) {
        const auto step = builder.Add(firstsOf(o));
        if (step == ResultBuilder::Step::Ended) return false;
        if (step == ResultBuilder::Step::Stopped) {
            stopped = true;
            return false;
        }
        if (step == ResultBuilder::Step::Kept) {
            FlushPositions(builder, false);
            ShowBuildProgress(builder, g_nStatementHits + builder.statementHits);
        }
        return true;
    });
    // A stopped match, a stopped builder or a state that is no longer running skips FinishBuild,
    // so no records of this build are written.
    if (end == MatchEnd::Stopped || stopped || !running()) return Build::Stopped;
    FinishBuild(builder);
    return Build::Done;
}

PhraseOptions StatementEngine::MatchOptions(std::int64_t distance, bool conditionMode) const {
    PhraseOptions options{distance, Discount(), &m_setup.range, conditionMode, {}};
    if (m_progress.shown())
        options.progress = [this](std::uint64_t consumed, std::uint64_t total) {
            // The combine bar shows percent done, guarded against a total of 0; the line shows the
            // total rounded down to hundreds, so 12,345 shows as 12,300.
            m_progress.barPos(SearchProgress::BarCombine, static_cast<int>(consumed * 100 / std::max<std::uint64_t>(total, 1)));
            m_progress.line(SearchProgress::Line1742,
                            formatChecked("%s %d %s %d ", {m_progress.text(140), static_cast<long long>(consumed),
                                                            m_progress.text(141), static_cast<long long>(total / 100 * 100)}));
        };
    return options;
}

bool StatementEngine::KeepPhrase(std::vector<RecordSource*>& words, std::int64_t distance) {
    OperandFilesWriter out(m_setup.blockRecords);
    // One operand file per phrase word, numbered from m_nWordBase.
    if (!out.create(m_setup.operandBase, m_nWordBase, words.size())) return false;
    const PhraseOptions options = MatchOptions(distance, true);
    const auto end = MatchPhrase(words, options, m_state, [&](const std::vector<NewSimulateULL>& o) {
        out.add(o);
        return true;
    });
    out.finish();
    // Kept only when the match ran to its end and every write succeeded.
    return end == MatchEnd::Done && !out.failed();
}

int StatementEngine::CombineResults(bool final) {
    m_combineEnd = CombineEnd::Done;
    m_nWordHits = 0;
    m_progress.line(SearchProgress::Line1743, m_progress.text(282));
    // The left side is operand files 0 .. L-1 and the right side is files L .. L+R-1.
    const std::size_t L = m_nWordBase, R = m_nQueryWords;
    const int kind = m_Condition.kind, direction = m_Condition.direction;
    // Kind 2 keeps the left occurrences like kind 1, so they keep L words.
    const std::size_t W0 = combinedWords(kind, L, R);
    m_nOperandFiles = std::max(m_nOperandFiles, L + R);
    const std::string tmp = CombinedPath(".tmp"), tm1 = CombinedPath(".tm1"), tm2 = CombinedPath(".tm2");
    const std::size_t block = m_setup.blockRecords;
    {
        OperandFilesReader left(block), right(block);
        if (!running() || !left.open(m_setup.operandBase, 0, L, false)) return 0;
        if (!right.open(m_setup.operandBase, L, R, true)) return 0;
        const CombineClause clause{kind, direction, unsignedDistance(m_Condition.distance), m_nFirstOperandWords};
        CombineContext context{m_setup.unitEnds, Discount(), {}, &m_state};
        if (m_progress.shown())
            context.progress = [this](std::uint64_t done, std::uint64_t total) {
                m_progress.barPos(SearchProgress::BarCombine, static_cast<int>(done * 100 / std::max<std::uint64_t>(total, 1)));
                m_progress.line(SearchProgress::Line1742, formatChecked(m_progress.text(556), {static_cast<long long>(done),
                                                                                             static_cast<long long>(total)}));
            };
        CombinedFileWriter out(block);
        if (!out.create(tmp, W0)) return 0;
        CombineEnd end = CombineEnd::Done;
        // Direction 0 with kinds 0 to 2 writes both passes to .tm1 and .tm2, then merges them by
        // start for kind 0 or intersects them for kinds 1 and 2; both temporaries are removed
        // afterwards.
        if (direction == 0 && kind >= 0 && kind <= 2) {
            CombinedFileWriter before(block), after(block);
            if (!before.create(tm1, W0) || !after.create(tm2, W0)) {
                // All three writers are finished before the temporaries are removed, even on
                // failure.
                before.finish(), after.finish(), out.finish();
                removeQuietly(tm1), removeQuietly(tm2);
                return 0;
            }
            end = CombinePasses(left, right, clause, context, before, after);
            before.finish();
            after.finish();
            if (end == CombineEnd::Done) {
                CombinedFileReader a(block), b(block);
                const bool opened = a.open(tm1, W0) && b.open(tm2, W0);
                if (!opened) end = CombineEnd::Stopped;
                else if (!(kind == 0 ? MergeByStart(a, b, out, &m_state) : IntersectByStart(a, b, out, &m_state)))
                    end = CombineEnd::Stopped;
            }
            removeQuietly(tm1);
            removeQuietly(tm2);
        } else {
            NoSink none;
            // Direction 1 sends the first pass to the output and direction 2 the second, the other
            // pass going to NoSink; direction 0 with a kind outside 0 to 2 sends both passes to
            // NoSink.
            end = CombinePasses(left, right, clause, context, direction == 1 ? static_cast<OccurrenceSink&>(out) : none,
                                direction == 2 ? static_cast<OccurrenceSink&>(out) : none);
        }
        out.finish();
        m_combineEnd = end;
        // m_nWordHits becomes the number of combined occurrences written.
        m_nWordHits = static_cast<std::uint32_t>(out.written());
        m_progress.barPos(SearchProgress::BarCombine, 0);
        // A read failure on either side turns even a Done end into Stopped.
        if (left.failed() || right.failed()) m_combineEnd = CombineEnd::Stopped;
        if (m_combineEnd != CombineEnd::Done || !running()) return 0;
    }
    // After the last clause the temporary stays for BuildCombined to read.
    if (final) return 1;

    // The combination becomes the left side: operand files 0 .. W0 - 1 anew.
    CombinedFileReader in(block);
    OperandFilesWriter out(block);
    // The combination overwrites operand files 0 .. W0-1, so the next clause combines against it
    // as its left side.
    if (!in.open(tmp, W0) || !out.create(m_setup.operandBase, 0, W0)) return 0;
    for (std::uint64_t i = 0; i < in.size(); ++i) {
        if (!running()) return 0;
        out.add(in.occurrence(i));
    }
    out.finish();
    return out.failed() ? 0 : 1;
}

// Returns 2 when built or when there is nothing to build, and 1 when stopped. The temporary is
// removed after the reader's scope closes, but not on the early return.
int StatementEngine::BuildCombined() {
    const std::string tmp = CombinedPath(".tmp");
    int result = 2;
    {
        CombinedFileReader in(m_setup.blockRecords);
        // No words, or a temporary that does not open, count as a finished statement without hits.
        if (m_nQueryWords == 0 || !in.open(tmp, m_nQueryWords, false)) return 2;
        m_nWordHits = static_cast<std::uint32_t>(in.size());
        ResultBuilder builder = NewBuilder(m_nQueryWords);
        for (std::uint64_t i = 0; i < in.size(); ++i) {
            if (!running()) {
                result = 1;
                break;
            }
            const auto step = builder.Add(firstsOf(in.occurrence(i)));
            if (step == ResultBuilder::Step::Ended) break;
            if (step == ResultBuilder::Step::Stopped) {
                result = 1;
                break;
            }
            if (step == ResultBuilder::Step::Kept) {
                FlushPositions(builder, false);
                // Here progress shows the builder's unitHits instead of the statement total used
                // by the other builds.
                ShowBuildProgress(builder, builder.unitHits());
            }
        }
        // Records are written only when the loop was not stopped.
        if (result == 2) FinishBuild(builder);
    }
    removeQuietly(tmp);
    return result;
}

void StatementEngine::DeleteOperandFiles() {
    // Removes operand files 0 .. m_nOperandFiles-1, then resets the count and removes the combined
    // temporary.
    for (std::size_t k = 0; k < m_nOperandFiles; ++k) removeQuietly(operandFilePath(m_setup.operandBase, k));
    m_nOperandFiles = 0;
    removeQuietly(CombinedPath(".tmp"));
}

}  // namespace vlm::search
