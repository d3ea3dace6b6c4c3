// Whole statements run as a search run does (word search, operand and
// combined temporaries, result files) beside a plain scan of the same decoded
// text: a two-word phrase, "x near y within 10" either side, and "x not near
// y within 10" either side. The scans are tight: one pass over each unit,
// words compared in place.
//
// VLM_BENCH_LIBRARY names a library folder written by
// `vlm2-build-library DIR --synthetic N`; without it a synthetic library of
// VLM_BENCH_BOOKS books (300 when unset) is written into a temporary folder.
#include "bench/benchmark_turns.h"
#include "search/core/library_search.h"
#include "search/core/statement_list_file.h"
#include "tools/builder/library_builder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using vlm::search::kTokenClose;
using vlm::search::kTokenOpen;

// A word of a unit: a view into the unit's text, nothing copied.
struct Token {
    std::uint32_t first;
    std::string_view word;
};

// Calls f(token) for each word of text: a tight scan, as a reader without an
// index would write it.
template <typename F>
void forEachToken(const std::string& text, F&& f) {
    const char* data = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        while (i < n && (data[i] == ' ' || data[i] == '\n')) ++i;
        std::size_t j = i;
        while (j < n && data[j] != ' ' && data[j] != '\n') ++j;
        if (j > i) f(Token{static_cast<std::uint32_t>(i), std::string_view(data + i, j - i)});
        i = j;
    }
}

struct Library {
    std::string folder;
    bool ownFolder = false;
    vlm::search::LibrarySearch search;
    std::vector<std::string> texts;  // every unit, in unit order
    std::string x, y;                // the phrase "x y"
    std::size_t textBytes = 0;

    Library() {
        if (const char* dir = std::getenv("VLM_BENCH_LIBRARY")) {
            folder = dir;
        } else {
            folder = (std::filesystem::temp_directory_path() / "vlm-bench-statements").string();
            ownFolder = true;
            vlm::builder::BuildOptions options;
            options.syntheticBooks = std::getenv("VLM_BENCH_BOOKS") ? std::atoi(std::getenv("VLM_BENCH_BOOKS")) : 300;
            std::fprintf(stderr, "writing a synthetic library of %d books to %s\n", options.syntheticBooks, folder.c_str());
            vlm::builder::buildLibrary(folder, options);
        }
        std::string error;
        if (!search.Open(folder, error)) {
            std::fprintf(stderr, "cannot open the library in %s: %s\n", folder.c_str(), error.c_str());
            std::exit(1);
        }
        auto& data = search.data;
        texts.resize(data.g_aAllBookInf.size());
        for (int book = 1; book <= data.g_nAllBooks; ++book)
            for (int part = 0; part < 3; ++part)
                if (!data.ReadPartText(book, part, texts[static_cast<std::size_t>(data.RecordIndex(book, part))])) std::exit(1);
        // The most frequent phrase of two different words.
        std::unordered_map<std::string, int> pairs;  // "x\ny"

        for (const auto& t : texts) {
            textBytes += t.size();
            Token previous{0, {}};
            forEachToken(t, [&](const Token& k) {
                if (!previous.word.empty() && k.first == previous.first + previous.word.size() + 1 && previous.word != k.word)
                    ++pairs[std::string(previous.word) + '\n' + std::string(k.word)];
                previous = k;
            });
        }
        int best = 0;
        std::string phrase;
        for (const auto& [p, n] : pairs)
            if (n > best || (n == best && p < phrase)) best = n, phrase = p;
        x = phrase.substr(0, phrase.find('\n'));
        y = phrase.substr(phrase.find('\n') + 1);
        std::fprintf(stderr, "%d books, %.1f MB of text; phrase of %zu and %zu bytes\n", data.g_nAllBooks,
                     textBytes / 1e6, x.size(), y.size());
    }
    ~Library() {
        if (ownFolder) std::filesystem::remove_all(folder);
    }

    std::string condition(int keywordRow) const {
        const auto tok = [](const std::string& t) { return kTokenOpen + t + kTokenClose; };
        const auto& k = search.setup.keywords;
        return tok(" " + x + " ") + "w" + tok(k.kinds[static_cast<std::size_t>(keywordRow)][2]) + tok(" " + y + " ") + "d" +
               tok("10") + "c" + tok(k.directions[0][2]) + " ";
    }

    std::uint32_t run(const std::string& statement) {
        std::ofstream(search.files().statements + ".tmp", std::ios::binary | std::ios::trunc)
            << vlm::search::statementListBytes({statement});
        vlm::search::LibrarySearchOptions options;
        options.words = {false, false};
        options.ignoreDigits = false;
        options.archiveLimitMB = 0;  // every word searched, nothing cached
        search.Prepare(search.WholeLibrary(), options);
        return search.Run().header.hits;
    }
};

Library& library() {
    static Library lib;
    return lib;
}

void report(benchmark::State& state, std::size_t hits) {
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["text_MB"] = static_cast<double>(library().textBytes) / 1e6;
}

void BM_PhraseStatement(benchmark::State& state) {
    std::uint32_t hits = 0;
    for (auto _ : state) hits = library().run(library().x + " " + library().y + " ");
    report(state, hits);
}

void BM_PhraseScan(benchmark::State& state) {
    auto& lib = library();
    std::size_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        const std::string_view x = lib.x, y = lib.y;
        for (const auto& t : lib.texts) {
            Token previous{0, {}};
            forEachToken(t, [&](const Token& k) {
                hits += previous.word == x && k.word == y && k.first == previous.first + previous.word.size() + 1;
                previous = k;
            });
        }
        benchmark::DoNotOptimize(hits);
    }
    report(state, hits);
}

// Pairs of x and y within 10 characters on either side (kind 0), or the x
// with no y that near (exclusion), counted by a plain scan of every unit.
std::size_t nearScan(bool exclusion) {
    auto& lib = library();
    std::size_t hits = 0;
    const std::string_view x = lib.x, y = lib.y;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ys;  // start, end after the blank
    std::vector<Token> xs;
    for (const auto& t : lib.texts) {
        ys.clear();
        xs.clear();
        forEachToken(t, [&](const Token& k) {
            if (k.word == y) ys.push_back({k.first, static_cast<std::uint32_t>(k.first + k.word.size() + 1)});
            else if (k.word == x) xs.push_back(k);
        });
        for (const auto& k : xs) {
            const std::int64_t s = k.first, e = k.first + static_cast<std::int64_t>(k.word.size()) + 1;
            std::size_t near = 0;
            // Only the y words that end from 10 before x to those that start 10 after it.
            auto it = std::lower_bound(ys.begin(), ys.end(), s - 10, [](const auto& yw, std::int64_t v) {
                return static_cast<std::int64_t>(yw.second) < v;
            });
            for (; it != ys.end() && static_cast<std::int64_t>(it->first) <= e + 10; ++it) {
                const std::int64_t ys0 = it->first, ye = it->second;
                near += (s - ye >= 0 && s - ye <= 10) + (ys0 - e >= 0 && ys0 - e <= 10);
            }
            hits += exclusion ? near == 0 : near;
        }
    }
    return hits;
}

void BM_NearStatement(benchmark::State& state) {
    std::uint32_t hits = 0;
    for (auto _ : state) hits = library().run(library().condition(0));
    report(state, hits);
}

void BM_NearScan(benchmark::State& state) {
    std::size_t hits = 0;
    for (auto _ : state) benchmark::DoNotOptimize(hits = nearScan(false));
    report(state, hits);
}

void BM_ExclusionStatement(benchmark::State& state) {
    std::uint32_t hits = 0;
    for (auto _ : state) hits = library().run(library().condition(1));
    report(state, hits);
}

void BM_ExclusionScan(benchmark::State& state) {
    std::size_t hits = 0;
    for (auto _ : state) benchmark::DoNotOptimize(hits = nearScan(true));
    report(state, hits);
}

BENCHMARK(BM_PhraseStatement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhraseScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NearStatement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NearScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExclusionStatement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExclusionScan)->Unit(benchmark::kMillisecond);

}  // namespace

// The library is written and scanned before any timing starts.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    library();
    // Each statement and its scan in alternating turns.
    vlm::bench::runBenchmarksInTurns({"BM_PhraseStatement", "BM_PhraseScan", "BM_NearStatement", "BM_NearScan",
                                      "BM_ExclusionStatement", "BM_ExclusionScan"},
                                     5);
    benchmark::Shutdown();
    return 0;
}
