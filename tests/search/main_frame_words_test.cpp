// The word data opened from a library folder through the data-file tables:
// the library's and the personal collection's files at their entries.
#include "search/core/main_frame_words.h"
#include "app/core/data_file_entries.h"

#include "app/core/ccrc.h"
#include "platform/asker.h"
#include "tests/search/word_search_fixture.h"

#include <gtest/gtest.h>

namespace vlm::test {
namespace {

using search::MainFrameWords;

// Each test gets its own fixture folder holding the built test library, the small corpus and the
// search files written for both collections, with the data-file tables read from that folder's
// ini.
class MainFrameWordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        buildTestLibrary(f.folder.path());
        fillSmallCorpus(f);
        values = builder::writeLibrarySearchFiles(f.folder.path(), f.library, &f.personal, f.substitutions);
        // The search files are written before the tables are read, so the tables' entries resolve
        // to them; a failed read ends the test before its body runs.
        ASSERT_TRUE(tables.GetFilenames(f.folder.file("Velmora2.ini")));
        tables.GetAddedFilenames();
    }
    // Builds a fresh setup from the tables and both collections' header values on each call, so
    // every MainFrameWords a test opens reads the same files.
    search::WordSearchSetup setup() {
        const auto lib = headerValues(values.library);
        const auto own = headerValues(values.personal);
        return search::wordSearchSetup(tables, lib, &own);
    }
    WordFixture f;
    builder::LibrarySearchValues values;
    Ccrc tables;
};

TEST_F(MainFrameWordsTest, OpensBothCollectionsFromTheTables) {
    MainFrameWords words;
    ASSERT_TRUE(words.Open(setup()));
    EXPECT_EQ(words.WordListCount, 8u);
    EXPECT_EQ(words.UserWordListCount, 3u);
    EXPECT_EQ(words.m_nUserIndexCount, 2u);
    // Keys are looked up with their trailing blank. The marked spelling is in the library's list
    // only, and the bare one is in the personal index.
    EXPECT_GE(words.FindWordInWordList(cp("عَلم ")), 0);
    EXPECT_EQ(words.FindWordInUserWordList(cp("عَلم ")), -1);
    EXPECT_GE(words.FindWordInUserIndex(cp("علم ")), 0);
    EXPECT_EQ(words.FindWordInIndex(cp("علم")), -1);  // no trailing blank
    ASSERT_EQ(words.substitutes().from.size(), 1u);

    // RunWord needs a running state. Its result file lies under the tables' lastsrchw folder, as
    // the prefix test below checks.
    words.m_nSearchState = search::kSearchRunning;
    words.m_options = {true, true};
    words.ArchiveLimitMB = 10;
    ASSERT_EQ(words.RunWord(cp("علم ")), 1);
    const auto path = words.m_aWordResults().back().path;
    EXPECT_EQ(path.rfind(tables.m_folders.lastsrchw, 0), 0u);
    EXPECT_EQ(WordFixture::readResult(path).size(), 6u);
    // The archive written here is what the second instance below loads, with the one word result
    // at the same path.
    words.FinishStatement();
    ASSERT_TRUE(words.WriteArchive(true));

    // No result of a word can hold more records than its key's occurrences.
    EXPECT_GE(words.WordOccurrences(cp("عَلم ")), 6u);
    EXPECT_EQ(words.WordOccurrences(cp("zzz ")), 0u);

    // The frame's state word, when given, is the one the word search tests.
    search::SearchStateFlag frameState{search::kSearchIdle};
    // Given a state word, the instance refers to it rather than holding its own, as the address
    // comparison shows.
    MainFrameWords again(frameState);
    ASSERT_TRUE(again.Open(setup()));
    EXPECT_EQ(&again.m_nSearchState, &frameState);
    ASSERT_EQ(again.archive().m_aArchive.size(), 1u);
    EXPECT_EQ(again.archive().m_aArchive[0].path, path);
}

TEST_F(MainFrameWordsTest, ADamagedIndexIsReportedWhenOpened) {
    // Forty 0xFF bytes over the word index make Open fail and ask one question, naming that file's
    // path.
    writeFile(tables.FilePath(vlm::entry::kWordIndex), std::string(40, '\xFF'));
    ScriptedAsker asker;
    ScopedAsker scope(asker);
    MainFrameWords words;
    EXPECT_FALSE(words.Open(setup()));
    EXPECT_EQ(asker.askedNumbers(), std::vector<int>{5});
    EXPECT_EQ(asker.asked().at(0).shownName, tables.FilePath(vlm::entry::kWordIndex));
}

}  // namespace
}  // namespace vlm::test
