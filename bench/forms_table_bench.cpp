// The forms table (entry 38) of a synthetic collection with many distinct
// forms: the memory that opening the collection's word files keeps and the
// time the open takes, beside the table loaded whole as the search used to,
// and the time of word searches with and without a pass over the table.
//
// VLM_BENCH_FORMS sets the number of distinct forms (1,000,000 when unset).
#include "bench/benchmark_turns.h"
#include "platform/le_bytes.h"
#include "search/core/collection_word_files.h"
#include "platform/bounded_read.h"
#include "search/core/word_search.h"
#include "tools/builder/search_index_writer.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace fs = std::filesystem;
using namespace vlm;

namespace {

// Resident memory of the process in bytes.
std::uint64_t residentBytes() {
    std::ifstream in("/proc/self/statm");
    std::uint64_t size = 0, resident = 0;
    in >> size >> resident;
    return resident * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

struct ManyForms {
    fs::path folder;
    builder::SearchIndexPaths paths;
    builder::SearchIndexValues values;
    search::SubstitutionTable substitutes;
    std::string word, markedWord;  // a frequent word, and one of its forms with a mark
    std::size_t forms = 0;

    ManyForms() {
        folder = fs::temp_directory_path() / ("vlm-bench-forms-" + std::to_string(::getpid()));
        fs::create_directories(folder / "cache");
        const std::size_t count = std::getenv("VLM_BENCH_FORMS") ? std::strtoul(std::getenv("VLM_BENCH_FORMS"), nullptr, 10) : 1000000;
        // Arabic letters of the code page; form i spells i in base 28, so every form is distinct.
        static const unsigned char letters[] = {0xC7, 0xC8, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1,
                                                0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDD,
                                                0xDE, 0xDF, 0xE1, 0xE3, 0xE4, 0xE5, 0xE6, 0xED};
        const auto spell = [&](std::size_t i) {
            std::string w;
            do {
                w.push_back(static_cast<char>(letters[i % 28]));
                i /= 28;
            } while (i);
            return w;
        };
        builder::CorpusCollection corpus;
        std::string text;
        word = spell(12345);
        markedWord = word + static_cast<char>(0xF3);  // a fatha after the last letter: another form of the key
        for (std::size_t i = 0; i < count; ++i) {
            text += spell(i) + (i % 16 == 15 ? '\n' : ' ');
            if (i % 64 == 0) text += word + ' ' + markedWord + ' ';
            if (text.size() > (1u << 20)) {
                corpus.books.push_back({std::move(text), "", ""});
                text.clear();
            }
        }
        corpus.books.push_back({std::move(text), "", ""});
        const auto at = [&](const char* n) { return (folder / n).string(); };
        paths = {at("list"), at("index"), at("counts"), at("forms"), at("ignored"), at("subst"), {at("p0")}};
        values = builder::writeSearchIndex(corpus, {32, 1, {}}, paths);  // the sample library's width
        forms = fs::file_size(paths.forms) / (2u * values.wordWidth + 2);
        if (!substitutes.open(paths.substitutes, values.wordWidth)) throw std::runtime_error("no substitution table");
    }
    ~ManyForms() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    bool open(search::CollectionWordFiles& files) const {
        return files.open({paths.wordList, paths.wordIndex, paths.postingsCounts, paths.forms, paths.ignoredMap,
                           paths.postings},
                          {values.wordWidth, values.postingsBases, values.blockEnds});
    }
};

ManyForms& collection() {
    static ManyForms c;
    return c;
}

void BM_OpenWordFiles(benchmark::State& state) {
    auto& c = collection();
    std::uint64_t kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ::malloc_trim(0);  // freed memory of the build or of the last open goes back first
        const std::uint64_t before = residentBytes();
        state.ResumeTiming();
        auto files = std::make_unique<search::CollectionWordFiles>();
        if (!c.open(*files)) state.SkipWithError("the word files did not open");
        state.PauseTiming();
        const std::uint64_t after = residentBytes();
        if (after > before) kept = std::max(kept, after - before);
        files.reset();
        state.ResumeTiming();
    }
    state.counters["forms"] = static_cast<double>(c.forms);
    state.counters["forms_file_MB"] = static_cast<double>(fs::file_size(c.paths.forms)) / 1e6;
    state.counters["kept_MB"] = static_cast<double>(kept) / 1e6;
}

// The earlier way, for comparison: the whole table read at the open into
// records with an index by form and a set of class words.
struct WholeFormsTable {
    std::vector<search::WordFormRec> records;
    std::unordered_map<std::string, std::vector<std::uint32_t>> byForm;
    std::unordered_set<std::string> classes;
    void load(const std::string& path, std::uint16_t width) {
        const std::string bytes = vlm::readWholeFile(path).value_or(std::string());
        const std::size_t size = 2u * width + 2;
        const auto field = [&](std::size_t at) {
            const char* p = bytes.data() + at;
            const void* nul = std::memchr(p, '\0', width);
            return std::string(p, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - p) : width);
        };
        for (std::size_t r = 0; r < bytes.size() / size; ++r) {
            const std::size_t at = r * size;
            search::WordFormRec rec{LeReader(bytes, at).u16(), field(at + 2), field(at + 2 + width)};
            byForm[rec.form].push_back(static_cast<std::uint32_t>(r));
            if (!rec.classWord.empty()) classes.insert(rec.classWord);
            records.push_back(std::move(rec));
        }
    }
};

void BM_FormsTableLoadedWhole(benchmark::State& state) {
    auto& c = collection();
    std::uint64_t kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ::malloc_trim(0);
        const std::uint64_t before = residentBytes();
        state.ResumeTiming();
        auto table = std::make_unique<WholeFormsTable>();
        table->load(c.paths.forms, c.values.wordWidth);
        state.PauseTiming();
        const std::uint64_t after = residentBytes();
        if (after > before) kept = std::max(kept, after - before);
        table.reset();
        state.ResumeTiming();
    }
    state.counters["kept_MB"] = static_cast<double>(kept) / 1e6;
}

// Both options off: the filter looks the typed form up in the forms table.
void searchWord(benchmark::State& state, const std::string& word, search::SearchOptions options) {
    auto& c = collection();
    search::CollectionWordFiles files;
    if (!c.open(files)) {
        state.SkipWithError("the word files did not open");
        return;
    }
    search::SearchStateFlag running{search::kSearchRunning};
    search::CombinedLayout layout;
    layout.library = c.values.blockEnds;
    search::WordSearch search(files, nullptr, c.substitutes, layout, running);
    search::SearchRes res;
    std::size_t n = 0;
    for (auto _ : state) {
        res = {(c.folder / "cache" / ("SRW" + std::to_string(++n) + ".ARS")).string(), word + " ", 0};
        search.SearchWord(word, options, res);
        fs::remove(res.path);
    }
    state.counters["hits"] = res.records;
}

void BM_SearchExactForm(benchmark::State& state) { searchWord(state, collection().word, {false, false}); }
void BM_SearchFoldedForms(benchmark::State& state) { searchWord(state, collection().markedWord, {true, false}); }

BENCHMARK(BM_OpenWordFiles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FormsTableLoadedWhole)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SearchExactForm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFoldedForms)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Ours and the peer beside it in alternating turns.
    vlm::bench::runBenchmarksInTurns({"BM_OpenWordFiles", "BM_FormsTableLoadedWhole", "BM_SearchExactForm", "BM_SearchFoldedForms"}, 3);
    benchmark::Shutdown();
    return 0;
}
