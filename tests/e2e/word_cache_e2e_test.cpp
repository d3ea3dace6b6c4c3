// The word results the program keeps across searches belong to the library
// data they were found in: a user folder carried into another library (a
// new version of it, with other books) does not bring the old library's
// hits along, nor does a library corrected in place with the same sizes keep
// the old text's, while a library moved whole keeps using its cached results.
#include "app/core/command_numbers.h"
#include "search/core/library_header_values.h"
#include "search/core/search_archive.h"
#include "search/core/search_range.h"
#include "search/core/statement_list_file.h"
#include "search/ui/search_dialog.h"
#include "tests/e2e/search_through_the_dialog.h"
#include "tests/e2e/wired_program.h"
#include "tools/builder/book_corpus.h"
#include "tools/builder/book_source.h"
#include "tools/builder/library_builder.h"

#include "platform/le_bytes.h"
#include "search/ui/search_session.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>

using namespace vlm::command;

namespace vlm::test {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBookBytes = 20000;
constexpr int kStatementList = 95, kResult = 96, kArchiveIndex = 114;

void buildSyntheticLibrary(const std::string& folder, int books) {
    vlm::builder::BuildOptions options;
    options.resourcesDir = resourcesFolder();
    options.syntheticBooks = books;
    options.syntheticBytesPerBook = kBookBytes;
    vlm::builder::buildLibrary(folder, options);
}

// The commonest word of the third generated book: library B (three books)
// holds it more often than library A (two).
std::string commonWordOfTheThirdBook() {
    std::istringstream words(vlm::builder::SyntheticBooks(3, kBookBytes).book(2).parts[0]);
    std::map<std::string, int> counts;
    for (std::string w; words >> w;) ++counts[w];
    return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
}

struct SearchOutcome {
    std::uint32_t listedHits = 0;  // the statement's hits in the search dialog's list
    std::uint32_t resultHits = 0;  // the total the results window shows
    std::set<std::string> cachedNames;
    std::string cacheFolder;
};

// One run of the program over folder: the word searched in the whole library
// through the Search command, then the program closed.
SearchOutcome searchOnce(const std::string& folder, const std::string& word) {
    SearchOutcome out;
    ScriptedAsker asker;
    vlm::program::ProgramOptions options;
    options.folder = folder;
    options.asker = &asker;
    auto program = vlm::program::BuildProgram(options);
    if (!program || !program->Start() || !program->frame()) {
        ADD_FAILURE() << startFailureReport(folder, asker);
        return out;
    }
    CMainFrame* frame = program->frame();
    frame->show();
    QApplication::processEvents();

    std::vector<std::uint64_t> ends;
    for (const auto& rec : program->app().g_aAllBookInf) ends.push_back(rec.running);
    vlm::search::SearchRangeState range = frame->m_searchRange;
    range.m_aSearchRange.clear();
    for (std::uint32_t u = 1; u <= ends.size(); ++u) {
        const auto t = vlm::search::wholeUnit(u, ends);
        range.m_aSearchRange.push_back({t.unit, t.first, t.last});
    }
    frame->SetSearchRangeState(range);

    EXPECT_TRUE(vlm::test::searchThroughTheDialog(*frame, word, [](int) { return true; }).posted) << "the result is posted";

    Cvlm1App& app = program->app();
    if (const auto list = vlm::search::parseStatementList(readFile(app.FilePath(kStatementList))); list && !list->records.empty())
        out.listedHits = list->records[0].hits;
    const std::string result = readFile(app.FilePath(kResult));
    if (result.size() >= 16) out.resultHits = vlm::LeReader(result, 8).u32();
    out.cacheFolder = app.m_folders.lastsrchw;
    vlm::search::SearchArchive archive(app.FilePath(kArchiveIndex), out.cacheFolder,
                                         vlm::search::libraryHeaderValues(app).wordWidth);
    archive.ReadArchive();
    for (const auto& r : archive.m_aArchive) out.cachedNames.insert(fs::path(r.path).filename().string());

    frame->close();
    program->End();
    return out;
}

TEST(WordCacheE2e, AnotherLibrarysCachedResultsAreNotItsOwnButAMovedLibraryKeepsItsCache) {
    TempFolder root;
    const std::string a = root.file("a"), b = root.file("b");
    buildSyntheticLibrary(a, 2);
    buildSyntheticLibrary(b, 3);
    const std::string word = commonWordOfTheThirdBook();

    const SearchOutcome inB = searchOnce(b, word);
    const SearchOutcome inA = searchOnce(a, word);
    ASSERT_GT(inA.listedHits, 0u);
    ASSERT_NE(inA.listedHits, inB.listedHits) << "the two libraries' data differ";
    ASSERT_FALSE(inA.cachedNames.empty()) << "the word's result is kept";

    // The reader carries A's user folder, cache and all, into library B.
    fs::copy(a + "/user", b + "/user", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first search after the copy" : "after a restart");
        const SearchOutcome again = searchOnce(b, word);
        EXPECT_EQ(again.listedHits, inB.listedHits) << "B's own hits, not A's";
        EXPECT_EQ(again.resultHits, inB.resultHits);
    }

    // Library A moved whole: its cached result is found at the new place.
    const std::string moved = root.file("moved");
    fs::rename(a, moved);
    const SearchOutcome afterMove = searchOnce(moved, word);
    EXPECT_EQ(afterMove.listedHits, inA.listedHits);
    EXPECT_EQ(afterMove.resultHits, inA.resultHits);
    EXPECT_EQ(afterMove.cachedNames, inA.cachedNames) << "served from the cache, not searched anew";
    for (const std::string& name : afterMove.cachedNames)
        EXPECT_TRUE(fs::exists(afterMove.cacheFolder + name)) << name;
}

// The words of a text, each with its count.
std::map<std::string, int> wordCounts(const std::string& text) {
    std::istringstream words(text);
    std::map<std::string, int> counts;
    for (std::string w; words >> w;) ++counts[w];
    return counts;
}

// Replaces the first whole-word occurrence of from by to (of the same length).
bool replaceOneWord(std::string& text, const std::string& from, const std::string& to) {
    const auto blank = [](char c) { return c == ' ' || c == '\n'; };
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
        const std::size_t end = at + from.size();
        if ((at == 0 || blank(text[at - 1])) && (end == text.size() || blank(text[end]))) {
            text.replace(at, from.size(), to);
            return true;
        }
    }
    return false;
}

// Every file of the library outside its user folder, by its path inside it.
std::map<std::string, std::uintmax_t> librarySizes(const std::string& folder) {
    std::map<std::string, std::uintmax_t> sizes;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string inside = fs::relative(e.path(), folder).string();
        if (e.is_regular_file() && inside.rfind("user/", 0) != 0) sizes[inside] = e.file_size();
    }
    return sizes;
}

// A library corrected in place: one word of a book changed for another of
// the same length, so that every file keeps its size. The two words' results
// kept from the old text are not served: the search counts the new one.
TEST(WordCacheE2e, ALibraryCorrectedInPlaceWithTheSameSizesDoesNotServeTheOldResults) {
    TempFolder root;
    const std::string library = root.file("library"), corrected = root.file("corrected");
    auto corpus = std::make_shared<vlm::builder::BookCorpus>(vlm::builder::syntheticCorpus(3, kBookBytes));
    std::string& text = corpus->library[0].parts[0];
    const std::map<std::string, int> counts = wordCounts(text);
    const std::string changed = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                    return a.second < b.second;
                                })->first;
    // The commonest other word of that length: common words take codes of
    // one width, so the coded text keeps its size too.
    std::string kept;
    for (const auto& [word, n] : counts)
        if (word != changed && word.size() == changed.size() && (kept.empty() || n > counts.at(kept))) kept = word;
    ASSERT_FALSE(kept.empty()) << "a second word of the same length";

    // The sample tables beside the generated books, without the rulings that name sample books.
    const std::string samples = root.file("samples");
    fs::create_directories(samples);
    for (const char* table : {"groups.txt", "roots.txt", "substitutions.txt"})
        fs::copy_file(std::string(VLM_SAMPLES_DIR) + "/" + table, samples + "/" + table);
    const auto build = [&](const std::string& folder) {
        vlm::builder::BuildOptions options;
        options.resourcesDir = resourcesFolder();
        options.samplesDir = samples;
        options.syntheticBooks = 3;  // the generated books' dictionary layout
        options.corpus = corpus;
        vlm::builder::buildLibrary(folder, options);
    };
    build(library);
    const SearchOutcome changedBefore = searchOnce(library, changed), keptBefore = searchOnce(library, kept);
    ASSERT_FALSE(changedBefore.cachedNames.empty()) << "the word's result is kept";
    ASSERT_GT(changedBefore.listedHits, 1u);

    ASSERT_TRUE(replaceOneWord(text, changed, kept));
    build(corrected);
    const auto sizes = librarySizes(library);
    ASSERT_EQ(librarySizes(corrected), sizes) << "the corrected library has the old one's sizes";
    for (const auto& [inside, size] : sizes)
        fs::copy_file(corrected + "/" + inside, library + "/" + inside, fs::copy_options::overwrite_existing);

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first search over the corrected text" : "again, from its own cache");
        const SearchOutcome changedAfter = searchOnce(library, changed), keptAfter = searchOnce(library, kept);
        EXPECT_EQ(changedAfter.listedHits, changedBefore.listedHits - 1);
        EXPECT_EQ(changedAfter.resultHits, changedBefore.resultHits - 1);
        EXPECT_EQ(keptAfter.listedHits, keptBefore.listedHits + 1);
    }
}

}  // namespace
}  // namespace vlm::test
