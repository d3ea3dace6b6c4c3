// Whole statements run as a search run does (word search, operand and
// combined temporaries, result files) beside a plain scan of the same decoded
// text: a two-word phrase, "x near y within 10" either side, and "x not near
// y within 10" either side.
//
// VLM_BENCH_LIBRARY names a library folder written by
// `vlm2-build-library DIR --synthetic N`; without it a synthetic library of
// VLM_BENCH_BOOKS books (300 when unset) is written into a temporary folder.
#include "search/core/library_search.h"
#include "search/core/statement_list_file.h"
#include "tools/builder/library_builder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unordered_map>

namespace {

using vlm::search::kTokenClose;
using vlm::search::kTokenOpen;

struct Token {
    std::uint32_t first;
    std::string word;
};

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
            const auto tokens = tokenize(t);
            for (std::size_t k = 0; k + 1 < tokens.size(); ++k)
                if (tokens[k + 1].first == tokens[k].first + tokens[k].word.size() + 1 && tokens[k].word != tokens[k + 1].word)
                    ++pairs[tokens[k].word + '\n' + tokens[k + 1].word];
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

    static std::vector<Token> tokenize(const std::string& text) {
        std::vector<Token> out;
        for (std::size_t i = 0; i < text.size();) {
            if (text[i] == ' ' || text[i] == '\n') {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < text.size() && text[j] != ' ' && text[j] != '\n') ++j;
            out.push_back({static_cast<std::uint32_t>(i), text.substr(i, j - i)});
            i = j;
        }
        return out;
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
        for (const auto& t : lib.texts) {
            const auto tokens = Library::tokenize(t);
            for (std::size_t k = 0; k + 1 < tokens.size(); ++k)
                hits += tokens[k].word == lib.x && tokens[k + 1].word == lib.y &&
                        tokens[k + 1].first == tokens[k].first + tokens[k].word.size() + 1;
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
    for (const auto& t : lib.texts) {
        const auto tokens = Library::tokenize(t);
        std::vector<std::pair<std::uint32_t, std::uint32_t>> ys;  // start, end after the blank
        for (const auto& k : tokens)
            if (k.word == lib.y) ys.push_back({k.first, static_cast<std::uint32_t>(k.first + k.word.size() + 1)});
        for (const auto& k : tokens) {
            if (k.word != lib.x) continue;
            const std::int64_t s = k.first, e = k.first + static_cast<std::int64_t>(k.word.size()) + 1;
            std::size_t near = 0;
            for (const auto& [ys0, ye] : ys)
                near += (s - ye >= 0 && s - ye <= 10) + (ys0 - e >= 0 && ys0 - e <= 10);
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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
