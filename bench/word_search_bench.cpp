// Single-word search through the word index beside a plain scan of the same
// decoded text, on a synthetic library (word frequencies roughly Zipfian) and
// a word of average frequency.
#include "search/core/collection_word_files.h"
#include "search/core/word_search.h"
#include "tools/builder/search_index_writer.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace vlm;

namespace {

struct SyntheticLibrary {
    fs::path folder;
    builder::CorpusCollection corpus;
    std::string text;  // every unit, in own-space order
    std::string word;  // a word of average frequency
    std::size_t wordCount = 0;
    search::CollectionWordFiles files;
    search::SubstitutionTable substitutes;
    search::SearchStateFlag state{search::kSearchRunning};
    std::unique_ptr<search::WordSearch> search;

    SyntheticLibrary() {
        folder = fs::temp_directory_path() / ("vlm-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder / "cache");
        // Arabic letters of code page 1256, a fatha now and then.
        const unsigned char letters[] = {0xC7, 0xC8, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2,
                                         0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDD, 0xDE, 0xDF,
                                         0xE1, 0xE3, 0xE4, 0xE5, 0xE6, 0xED};
        std::uint32_t seed = 2024;
        const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
        std::vector<std::string> vocabulary(30000);
        for (auto& w : vocabulary) {
            const int len = 2 + static_cast<int>(next() % 6);
            for (int i = 0; i < len; ++i) {
                w.push_back(static_cast<char>(letters[next() % sizeof letters]));
                if (next() % 9 == 0) w.push_back(static_cast<char>(0xF3));
            }
        }
        // Zipf-like: rank r drawn with probability ~ 1 / r.
        const double hmax = std::log(static_cast<double>(vocabulary.size()));
        const auto pick = [&] {
            const double u = (next() % 1000000) / 1000000.0;
            return std::min(vocabulary.size() - 1, static_cast<std::size_t>(std::exp(u * hmax)) - 1);
        };
        const auto unit = [&](std::size_t bytes) {
            std::string t;
            while (t.size() < bytes) {
                t += vocabulary[pick()];
                t += next() % 12 == 0 ? '\n' : ' ';
            }
            return t;
        };
        for (int b = 0; b < 200; ++b) corpus.books.push_back({unit(80000), unit(8000), unit(8000)});
        for (auto u : corpus.unitTexts()) text += u;

        builder::SearchIndexPaths paths;
        const auto at = [&](const char* n) { return (folder / n).string(); };
        paths = {at("list"), at("index"), at("counts"), at("forms"), at("ignored"), at("subst"), {at("p0"), at("p1")}};
        const auto values = builder::writeSearchIndex(corpus, {0, 2, {}}, paths);
        if (!files.open({paths.wordList, paths.wordIndex, paths.postingsCounts, paths.forms, paths.ignoredMap,
                         paths.postings},
                        {values.wordWidth, values.postingsBases, values.blockEnds}) ||
            !substitutes.open(paths.substitutes, values.wordWidth))
            throw std::runtime_error("the synthetic word files did not open");
        search::CombinedLayout layout;
        layout.library = values.blockEnds;
        search = std::make_unique<search::WordSearch>(files, nullptr, substitutes, layout, state);

        std::map<std::string, std::size_t> counts;
        std::size_t tokens = 0;
        for (const auto& t : builder::tokenize(corpus)) ++counts[t.form], ++tokens;
        const double mean = static_cast<double>(tokens) / static_cast<double>(counts.size());
        double best = 1e18;
        for (const auto& [w, n] : counts)
            if (std::abs(static_cast<double>(n) - mean) < best) best = std::abs(static_cast<double>(n) - mean), word = w, wordCount = n;
    }
    ~SyntheticLibrary() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

SyntheticLibrary& library() {
    static SyntheticLibrary lib;
    return lib;
}

// Occurrences of word as a whole token, as a reader without an index finds them.
std::size_t plainScan(const std::string& text, const std::string& word) {
    std::size_t hits = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool startsToken = at == 0 || text[at - 1] == ' ' || text[at - 1] == '\n';
        const std::size_t end = at + word.size();
        const bool endsToken = end == text.size() || text[end] == ' ' || text[end] == '\n';
        hits += startsToken && endsToken;
    }
    return hits;
}

void BM_IndexedWordSearch(benchmark::State& state) {
    auto& lib = library();
    search::SearchRes res;
    // Every search writes a new cache file, as in a run.
    std::size_t n = 0;
    for (auto _ : state) {
        res = {(lib.folder / "cache" / ("SRW" + std::to_string(++n) + ".ARS")).string(), lib.word + " ", 0};
        lib.search->SearchWord(lib.word, {false, false}, res);
        benchmark::DoNotOptimize(res.records);
    }
    for (const auto& f : fs::directory_iterator(lib.folder / "cache")) fs::remove(f.path());
    state.counters["hits"] = res.records;
    state.counters["text_MB"] = static_cast<double>(lib.text.size()) / 1e6;
}

void BM_PlainScan(benchmark::State& state) {
    auto& lib = library();
    std::size_t hits = 0;
    for (auto _ : state) {
        hits = plainScan(lib.text, lib.word);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["text_MB"] = static_cast<double>(lib.text.size()) / 1e6;
}

BENCHMARK(BM_IndexedWordSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainScan)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
