// Word results reused from the statement, from the archive, or made anew;
// the archive step with its quota.
#include "tests/search/word_search_fixture.h"

#include "search/core/word_search_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace vlm::test {
namespace {

using search::SearchArchive;
using search::SearchOptions;
using search::WordSearchEngine;

// Collects bare file names, not full paths, into a set, so two listings compare equal whatever
// order the directory yields them in; std::filesystem::directory_iterator throws if the folder
// does not exist.
std::set<std::string> filesIn(const std::string& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
}

class WordResultCacheTest : public ::testing::Test {
protected:
    // The archive reads its index before the engine is made over it, so the engine starts from
    // whatever archive.idx holds; in the fixture's fresh folder the tests expect that to be no
    // entries.
    void SetUp() override {
        fillSmallCorpus(f);
        f.build();
        archive = std::make_unique<SearchArchive>(f.folder.file("archive.idx"), f.cacheFolder(), 12);
        archive->ReadArchive();
        engine = std::make_unique<WordSearchEngine>(*f.search, *archive, f.state);
    }
    // One statement of one word; the word's result path.
    std::string runStatement(const std::string& word, SearchOptions options, std::uint64_t limitMB = 100) {
        // The word goes in code page 1256 with a trailing space, the same shape as the archive's
        // word keys ("a ", "b "); 1 means the engine produced a result.
        EXPECT_EQ(engine->RunWord(cp(word) + " ", options), 1);
        const std::string path = engine->wordResults().back().path;
        // The path is taken first; FinishStatement then settles the archive against the limitMB
        // quota.
        engine->FinishStatement(options, limitMB);
        return path;
    }
    WordFixture f;
    std::unique_ptr<SearchArchive> archive;
    std::unique_ptr<WordSearchEngine> engine;
};

TEST_F(WordResultCacheTest, AWordSearchedTwiceReusesItsFile) {
    const std::string first = runStatement("علم", {true, true});
    const auto filesAfterFirst = filesIn(f.cacheFolder());
    const std::string second = runStatement("علم", {true, true});
    EXPECT_EQ(first, second);
    EXPECT_EQ(filesIn(f.cacheFolder()), filesAfterFirst);
    ASSERT_EQ(archive->m_aArchive.size(), 1u);
    EXPECT_EQ(archive->m_aArchive[0].useCount, 2u);
    // Six is the hit count of علم with both options on, the same six places the single-word cases
    // expect.
    EXPECT_EQ(archive->m_aArchive[0].hitRecords, 6u);

    // The index on disk carries it to the next run.
    archive->WriteArchive(true);
    // A second archive over the same index file and cache folder must read back the same entries
    // and counter.
    SearchArchive reread(f.folder.file("archive.idx"), f.cacheFolder(), 12);
    reread.ReadArchive();
    EXPECT_EQ(reread.m_aArchive, archive->m_aArchive);
    EXPECT_EQ(reread.m_strCounter, archive->m_strCounter);
}

TEST_F(WordResultCacheTest, TheOtherOptionsMakeASecondResult) {
    const std::string a = runStatement("علم", {true, true});
    const std::string b = runStatement("علم", {false, true});
    EXPECT_NE(a, b);
    EXPECT_EQ(archive->m_aArchive.size(), 2u);
    // Five records: علم with the diacritics option off finds five places, one fewer than with it
    // on.
    EXPECT_EQ(WordFixture::readResult(b).size(), 5u);
}

TEST_F(WordResultCacheTest, TheSameWordTwiceInAStatementSharesOneFile) {
    ASSERT_EQ(engine->RunWord(cp("بن") + " ", {true, true}), 1);
    ASSERT_EQ(engine->RunWord(cp("بن") + " ", {true, true}), 1);
    EXPECT_EQ(engine->wordResults()[0].path, engine->wordResults()[1].path);
    // Seven is the hit count of بن with both options on; the second run takes its records along
    // with the shared path.
    EXPECT_EQ(engine->wordResults()[1].records, 7u);
    engine->FinishStatement({true, true}, 100);
    ASSERT_EQ(archive->m_aArchive.size(), 1u);
    EXPECT_EQ(archive->m_aArchive[0].useCount, 2u);
}

// With a zero quota, FinishStatement keeps no entry and removes the result files as well.
TEST_F(WordResultCacheTest, QuotaZeroKeepsNothing) {
    runStatement("علم", {true, true}, 0);
    runStatement("بن", {false, false}, 0);
    EXPECT_TRUE(archive->m_aArchive.empty());
    EXPECT_TRUE(filesIn(f.cacheFolder()).empty());
}

// Ten words under four option pairs give 40 distinct paths and 40 files, even where two option
// pairs find the same hits or, as with غير, none at all; the default 100 MB quota keeps them all.
TEST_F(WordResultCacheTest, DifferentWordsNeverShareAFile) {
    std::set<std::string> paths;
    const char* words[] = {"علم", "بن", "ابن", "احمد", "أحمد", "غير", "عَلم", "بَن", "إبن", "بِن"};
    for (const char* w : words)
        for (bool dia : {false, true})
            for (bool ben : {false, true}) paths.insert(runStatement(w, {dia, ben}));
    EXPECT_EQ(paths.size(), std::size(words) * 4);
    EXPECT_EQ(filesIn(f.cacheFolder()).size(), paths.size());
}

TEST_F(WordResultCacheTest, AStoppedSearchLeavesNeitherFileNorResult) {
    f.state = search::kSearchStop;
    EXPECT_EQ(engine->RunWord(cp("علم") + " ", {true, true}), 0);
    EXPECT_TRUE(engine->wordResults().empty());
    EXPECT_TRUE(filesIn(f.cacheFolder()).empty());
}

TEST_F(WordResultCacheTest, AWordFoundNowhereStillGetsAnEmptyFile) {
    ASSERT_EQ(engine->RunWord(cp("غير") + " ", {true, true}), 1);
    const auto& res = engine->wordResults().back();
    EXPECT_EQ(res.records, 0u);
    EXPECT_TRUE(fs::exists(res.path));
    EXPECT_EQ(fs::file_size(res.path), 0u);
}

// The entry whose file was removed is replaced rather than added to, so the count stays one and
// useCount starts again at 1.
TEST_F(WordResultCacheTest, AResultWhoseFileIsGoneIsSearchedAgain) {
    const std::string first = runStatement("علم", {true, true});
    fs::remove(first);
    const std::string second = runStatement("علم", {true, true});
    EXPECT_NE(first, second);
    ASSERT_EQ(archive->m_aArchive.size(), 1u);
    EXPECT_EQ(archive->m_aArchive[0].path, second);
    EXPECT_EQ(archive->m_aArchive[0].useCount, 1u);
}

TEST_F(WordResultCacheTest, ANewLargeResultPushesOutTheLeastValuable) {
    // Two entries made by hand; their files are written below as one 16-byte record each, so the
    // test can see on disk which one survives.
    archive->m_aArchive.push_back({f.cacheFolder() + "SRWX1.ARS", "a ", 5, 10000, 1, 1});
    archive->m_aArchive.push_back({f.cacheFolder() + "SRWX2.ARS", "b ", 1, 40000, 1, 1});
    writeFile(f.cacheFolder() + "SRWX1.ARS", std::string(16, '\0'));
    writeFile(f.cacheFolder() + "SRWX2.ARS", std::string(16, '\0'));
    // Raising a's hitRecords from 10000 to 30000 is what lifts its value to the 150000 of the
    // comment below, above b.
    archive->m_aArchive[0].hitRecords = 30000;
    // A quota of 1 is the 1,000,000-byte budget the comment below reckons with.
    runStatement("علم", {true, true}, 1);
    // Value order a (150000), b (40000), the new result (6): 1024 + 3 x 288 +
    // 16 x 30000 fits the 1,000,000 bytes, adding b does not, so b and the new one go.
    ASSERT_EQ(archive->m_aArchive.size(), 1u);
    EXPECT_EQ(archive->m_aArchive[0].word, "a ");
    EXPECT_TRUE(fs::exists(f.cacheFolder() + "SRWX1.ARS"));
    EXPECT_FALSE(fs::exists(f.cacheFolder() + "SRWX2.ARS"));
    // Only a's file is left: b's file and the new result's file are both deleted.
    EXPECT_EQ(filesIn(f.cacheFolder()), std::set<std::string>{"SRWX1.ARS"});
}

}  // namespace
}  // namespace vlm::test
