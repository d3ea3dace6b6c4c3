// Single-word search on synthetic libraries, including opening the word
// files, for a frequent, a middling, a rare and an absent word, beside the
// peers on the same data: ripgrep over the decoded text (UTF-8, one file
// per unit, on every processor) and SQLite FTS5 over the same units returning every hit's position (its
// instance table: unit and token offset). Peers that are not installed are
// left out. Every figure is the median of several turns with warm files, the
// sides in turns (ours, ripgrep, FTS5, ours, ...), wall time beside processor
// time, with the load average of the turns.
//
// Each ratio is the median turn's, with its spread: the lowest and highest
// of the per-turn ratios (a peer's turn over the turn of ours before it).
//
// Libraries: see bench/bench_library.h (VLM_BENCH_LIBRARIES, VLM_BENCH_WORK).
// VLM_BENCH_FREQUENT_LIBRARIES names more library folders on which only the
// frequent word is searched (libraries made with a word at a few per cent of
// the tokens: their other words are the synthetic vocabulary's again).
// The decoded text and the FTS5 database are written once into the work
// folder and reused.
#include "bench/alternating_turns.h"
#include "bench/bench_library.h"
#include "search/core/library_header_values.h"
#include "search/core/main_frame_words.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include <sys/resource.h>

#if __has_include(<sqlite3.h>) && defined(VLM_HAVE_SQLITE)
#include <sqlite3.h>
#define VLM_BENCH_FTS5 1
#endif

namespace fs = std::filesystem;
using namespace vlm;
using namespace vlm::bench;

namespace {

using Clock = std::chrono::steady_clock;

using vlm::bench::childrenCpuSeconds;
using vlm::bench::processCpuSeconds;

std::string loadAverage() { return vlm::bench::oneMinuteLoad(); }

// Wall and processor seconds of the turns of one side.
struct Turns {
    std::vector<double> wall, cpu;
    double medianWall() const;
    std::string text() const;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

double Turns::medianWall() const { return median(wall); }
// "38× (turns 31-44×)": the ratio of the medians, and the lowest and highest
// ratio of a peer's turn to our turn of the same round.
std::string ratioText(const Turns& peer, const Turns& ours) {
    if (peer.wall.empty() || ours.wall.empty()) return "-";
    const TurnRatioRange turns = turnRatioRange(peer.wall, ours.wall);
    const auto number = [](double r) {
        char text[32];
        std::snprintf(text, sizeof text, r >= 10 ? "%.0f" : "%.2f", r);
        return std::string(text);
    };
    return number(peer.medianWall() / ours.medianWall()) + "× (turns " + number(turns.low) + "-" + number(turns.high) + "×)";
}

std::string Turns::text() const {
    if (wall.empty()) return "-";
    return msText(median(wall) * 1e3) + " (CPU " + msText(median(cpu) * 1e3) + ")";
}

struct WordCase {
    const char* name;
    std::string word;  // program code, no blank
    std::uint64_t postings = 0;
    std::uint64_t allPostings = 0;  // of every key: the word's share of the tokens
};

// Frequent: the key with most postings; middling: the median key; rare: a
// key with the fewest; absent: a word of no key.
std::vector<WordCase> pickWords(search::CollectionWordFiles& files) {
    std::vector<std::pair<std::uint64_t, std::uint32_t>> counts;
    for (std::uint32_t r = 0; r < files.wordIndex.keyCount(); ++r) {
        std::uint64_t n = 0;
        for (const auto& s : files.postingsCounts.spans(r)) n += s.byteLength / 6;
        counts.push_back({n, r});
    }
    std::sort(counts.begin(), counts.end());
    const auto word = [&](std::uint32_t r) {
        std::string k = files.wordIndex.key(r);
        while (!k.empty() && (k.back() == ' ' || k.back() == '\0')) k.pop_back();
        return k;
    };
    const auto& top = counts.back();
    const auto& mid = counts[counts.size() / 2];
    const auto& rare = counts.front();
    std::uint64_t all = 0;
    for (const auto& c : counts) all += c.first;
    return {{"frequent", word(top.second), top.first, all},
            {"mid", word(mid.second), mid.first, all},
            {"rare", word(rare.second), rare.first, all},
            {"absent", std::string(7, '\xD9'), 0, all}};
}

// The library's word files as a search opens them.
struct OpenWords {
    search::CollectionWordFiles files;
    search::SubstitutionTable substitutes;
    search::CombinedLayout layout;
    search::SearchStateFlag state{search::kSearchRunning};
    std::unique_ptr<search::WordSearch> search;
    explicit OpenWords(const search::WordSearchSetup& setup) {
        if (!files.open(setup.library, setup.libraryHeader) ||
            !substitutes.open(setup.substitutes, setup.libraryHeader.wordWidth))
            throw std::runtime_error("the word files did not open");
        layout.library = setup.libraryHeader.blockEnds;
        search = std::make_unique<search::WordSearch>(files, nullptr, substitutes, layout, state);
    }
};

// Opens the word files and searches once, as a process that starts on its files would.
std::uint32_t openAndSearch(const search::WordSearchSetup& setup, const std::string& word, const std::string& out) {
    OpenWords w(setup);
    search::SearchRes res{out, word + " ", 0};
    w.search->SearchWord(word, {false, false}, res);
    fs::remove(out);
    return res.records;
}

struct Fts5 {
#ifdef VLM_BENCH_FTS5
    static bool build(BenchLibrary& l, const std::string& path) {
        if (fs::exists(path)) return true;
        std::fprintf(stderr, "building the FTS5 database %s\n", path.c_str());
        const std::string building = path + ".part";
        fs::remove(building);
        sqlite3* db = nullptr;
        if (sqlite3_open(building.c_str(), &db) != SQLITE_OK) return false;
        bool ok = sqlite3_exec(db,
                               "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-262144;"
                               "CREATE VIRTUAL TABLE units USING fts5(text, tokenize = 'unicode61 remove_diacritics 0');"
                               "BEGIN;",
                               nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_stmt* insert = nullptr;
        ok = ok && sqlite3_prepare_v2(db, "INSERT INTO units(rowid, text) VALUES(?, ?)", -1, &insert, nullptr) == SQLITE_OK;
        std::int64_t row = 0;
        if (ok)
            forEachDecodedPart(l, [&](int, int, const std::string& text) {
                const std::string utf8 = toUtf8(l, text);
                sqlite3_bind_int64(insert, 1, ++row);
                sqlite3_bind_text(insert, 2, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
                ok = ok && sqlite3_step(insert) == SQLITE_DONE;
                sqlite3_reset(insert);
            });
        sqlite3_finalize(insert);
        ok = ok && sqlite3_exec(db, "COMMIT; INSERT INTO units(units) VALUES('optimize');", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        if (ok) fs::rename(building, path);
        return ok;
    }
    // Opens the database and reads every instance of the word: unit and token offset.
    static std::uint64_t positions(const std::string& path, const std::string& utf8Word) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return 0;
        sqlite3_exec(db, "CREATE VIRTUAL TABLE temp.hits USING fts5vocab(main, units, instance);", nullptr, nullptr, nullptr);
        sqlite3_stmt* q = nullptr;
        std::uint64_t n = 0, sum = 0;
        if (sqlite3_prepare_v2(db, "SELECT doc, offset FROM temp.hits WHERE term = ?", -1, &q, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(q, 1, utf8Word.data(), static_cast<int>(utf8Word.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(q) == SQLITE_ROW) {
                sum += static_cast<std::uint64_t>(sqlite3_column_int64(q, 0) + sqlite3_column_int64(q, 1));
                ++n;
            }
        }
        sqlite3_finalize(q);
        sqlite3_close(db);
        benchmark_sink = sum;
        return n;
    }
    static inline std::uint64_t benchmark_sink = 0;
#endif
};

void runLibrary(const std::string& folder, bool frequentOnly) {
    BenchLibrary l;
    if (!loadBenchLibrary(folder, l)) {
        std::fprintf(stderr, "cannot load the library in %s\n", folder.c_str());
        std::exit(1);
    }
    const std::string work = benchWorkFolder();
    const std::string cache = work + "/word-search-cache";
    fs::create_directories(cache);
    const search::WordSearchSetup setup =
        search::wordSearchSetup(l.tables, search::libraryHeaderValues(l.data), nullptr);

    std::vector<WordCase> words;
    {
        OpenWords w(setup);
        words = pickWords(w.files);
    }
    if (frequentOnly) words.resize(1);
    // For profiling our side alone: VLM_BENCH_OURS_ONLY=N opens and searches
    // each word N times and runs no peer.
    if (const char* only = std::getenv("VLM_BENCH_OURS_ONLY")) {
        const int rounds = std::max(1, std::atoi(only));
        for (const auto& c : words) {
            const auto t0 = Clock::now();
            std::uint32_t hits = 0;
            for (int i = 0; i < rounds; ++i) hits = openAndSearch(setup, c.word, cache + "/only");
            const double each = std::chrono::duration<double>(Clock::now() - t0).count() / rounds;
            std::printf("%-9s %9u hits: open + search %.3f ms (mean of %d)\n", c.name, hits, each * 1e3, rounds);
        }
        return;
    }
    // The decoded text, once: one file per unit, so ripgrep spreads the
    // units over its threads as it would over a folder of books.
    const std::string textPath = work + "/" + l.name + ".units";
    std::uint64_t textBytes = 0;
    if (!fs::exists(textPath)) {
        std::fprintf(stderr, "writing the decoded text %s\n", textPath.c_str());
        fs::remove_all(textPath + ".part");
        fs::create_directories(textPath + ".part");
        int unit = 0;
        forEachDecodedPart(l, [&](int, int, const std::string& text) {
            const std::string utf8 = toUtf8(l, text);
            std::ofstream(textPath + ".part/" + std::to_string(++unit) + ".txt", std::ios::binary)
                .write(utf8.data(), static_cast<std::streamsize>(utf8.size()));
        });
        fs::rename(textPath + ".part", textPath);
    }
    for (const auto& e : fs::directory_iterator(textPath)) textBytes += e.file_size();
    const std::string rgThreads = std::to_string(std::max(1u, std::thread::hardware_concurrency()));

    const bool haveRg = runProgram({"rg", "--version"}) >= 0;
#ifdef VLM_BENCH_FTS5
    const std::string dbPath = work + "/" + l.name + ".fts5.db";
    // VLM_BENCH_NO_FTS5=1 leaves FTS5 out (its database of a large library takes long to write).
    const bool haveFts5 = !std::getenv("VLM_BENCH_NO_FTS5") && Fts5::build(l, dbPath);
#else
    const bool haveFts5 = false;
#endif

    std::printf("\nlibrary %s: %d books, %.0f MB of decoded text (%.0f MB as UTF-8)\n", folder.c_str(),
                l.data.g_nAllBooks, static_cast<double>(l.data.g_anPartEnd[2]) / 1e6, textBytes / 1e6);
    std::printf("ripgrep: %s threads over one file per unit\n", rgThreads.c_str());
    std::printf("%-9s %9s %7s | %22s %10s | %24s %8s | %24s %8s | %s\n", "word", "hits", "share", "open+search",
                "search", "ripgrep", "rg/ours", "FTS5 pos.", "FTS5/ours", "load");
    // VLM_BENCH_TURNS turns (9 by default), each ours, then ripgrep, then FTS5.
    const int turns = std::getenv("VLM_BENCH_TURNS") ? std::max(1, std::atoi(std::getenv("VLM_BENCH_TURNS"))) : 9;
    for (const auto& c : words) {
        std::uint32_t hits = 0;
        std::uint64_t rgHits = 0, ftsHits = 0;
        Turns ours, rg, fts;
        std::vector<std::string> loads;
        std::vector<double> warm;
        int n = 0;
        const std::string utf8Word = toUtf8(l, c.word);
        for (int i = 0; i < turns; ++i) {
            loads.push_back(loadAverage());
            {
                const double cpu0 = processCpuSeconds();
                const auto t0 = Clock::now();
                hits = openAndSearch(setup, c.word, cache + "/w" + std::to_string(++n));
                ours.wall.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
                ours.cpu.push_back(processCpuSeconds() - cpu0);
            }
            if (haveRg) {
                std::string out;
                const double cpu0 = childrenCpuSeconds();
                rg.wall.push_back(runProgram({"rg", "--count-matches", "--no-filename", "--no-messages", "--no-ignore", "-j",
                                              rgThreads, "-w", "-F", utf8Word, textPath},
                                             &out));
                rg.cpu.push_back(childrenCpuSeconds() - cpu0);
                // One count per unit that holds the word.
                rgHits = 0;
                std::istringstream counts(out);
                for (std::uint64_t k; counts >> k;) rgHits += k;
            }
#ifdef VLM_BENCH_FTS5
            if (haveFts5) {
                const double cpu0 = processCpuSeconds();
                const auto t0 = Clock::now();
                ftsHits = Fts5::positions(dbPath, utf8Word);
                fts.wall.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
                fts.cpu.push_back(processCpuSeconds() - cpu0);
            }
#endif
        }
        {
            OpenWords w(setup);
            auto& ws = *w.search;
            for (int i = 0; i < 15; ++i) {
                search::SearchRes res{cache + "/s" + std::to_string(++n), c.word + " ", 0};
                const auto t0 = Clock::now();
                ws.SearchWord(c.word, {false, false}, res);
                warm.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
                fs::remove(res.path);
            }
        }
        std::sort(loads.begin(), loads.end());
        const std::string load = loads.front() == loads.back() ? loads.front() : loads.front() + "-" + loads.back();
        const double oursWall = ours.medianWall();
        char share[32];
        std::snprintf(share, sizeof share, "%.2f %%", c.allPostings ? 100.0 * static_cast<double>(c.postings) / static_cast<double>(c.allPostings) : 0.0);
        std::printf("%-9s %9u %7s | %22s %10s | %24s %8s | %24s %8s | %s\n", c.name, hits, share, ours.text().c_str(),
                    msText(median(warm) * 1e3).c_str(), rg.text().c_str(), ratioText(rg, ours).c_str(), fts.text().c_str(),
                    ratioText(fts, ours).c_str(), load.c_str());
        char workload[200];
        std::snprintf(workload, sizeof workload,
                      "Word search, %s word (%u hits, %s of the tokens), %d books, open + search (median of %d turns, load %s)",
                      c.name, hits, share, l.data.g_nAllBooks, turns, load.c_str());
        if (haveRg)
            tableRow(workload, ours.text(), "ripgrep " + rgThreads + " threads " + rg.text(), ratioText(rg, ours) + " faster",
                     "≥ 100× ripgrep", rg.medianWall() >= 100 * oursWall ? "yes" : "no");
        if (haveFts5)
            tableRow(workload, ours.text(), "FTS5 with positions " + fts.text(),
                     ratioText(fts, ours) + " faster", "≤ FTS5",
                     oursWall <= fts.medianWall() ? "yes" : "no");
        if (haveRg && rgHits != hits) std::printf("  (ripgrep counted %llu hits)\n", static_cast<unsigned long long>(rgHits));
        if (haveFts5 && ftsHits != hits) std::printf("  (FTS5 returned %llu positions)\n", static_cast<unsigned long long>(ftsHits));
    }
    if (!haveRg) std::printf("ripgrep (rg) is not installed: its column is left out\n");
    if (!haveFts5) std::printf("SQLite FTS5 is not available: its column is left out\n");
}

}  // namespace

int main() {
    for (const auto& folder : bench::benchLibraryFolders()) runLibrary(folder, false);
    if (const char* list = std::getenv("VLM_BENCH_FREQUENT_LIBRARIES")) {
        std::istringstream in(list);
        for (std::string folder; in >> folder;) runLibrary(folder, true);
    }
    return 0;
}
