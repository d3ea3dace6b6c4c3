// The word files of the built sample library, opened with the values the
// start-up reads from the dictionary headers and the unit table: every word
// of the decoded texts is found exactly where a plain scan finds it.
#include "app/core/ccrc.h"
#include "app/core/library_data.h"
#include "search/core/library_header_values.h"
#include "search/core/main_frame_words.h"
#include "tests/search/word_search_fixture.h"
#include "tools/builder/library_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace vlm::test {
namespace {

using search::NewSimulateULL;
using search::SearchRes;

TEST(SampleLibraryScan, EveryWordIsFoundWhereAPlainScanFindsIt) {
    TempFolder folder;
    buildTestLibrary(folder.path());
    Ccrc tables;
    ASSERT_TRUE(tables.GetFilenames(folder.file("Velmora2.ini")));
    tables.GetAddedFilenames();
    LibraryData data;
    const bool personal = std::filesystem::exists(folder.path() + "/" + builder::personalEntryPath(44));
    ASSERT_TRUE(data.LoadAll(tables, personal, "VOL"));
    ASSERT_GT(data.g_nLibraryBooks, 0);

    const auto library = search::libraryHeaderValues(data);
    const auto own = search::personalHeaderValues(data);
    EXPECT_EQ(library.postingsBases.size(), tables.m_F3Paths.size());
    search::MainFrameWords words;
    ASSERT_TRUE(words.Open(search::wordSearchSetup(tables, library, personal ? &own : nullptr)));

    // Words are runs of bytes other than blank and line feed inside a unit;
    // a unit starts where the one before it ends in the unit table.
    std::map<std::string, std::vector<NewSimulateULL>> scan;
    for (int book = 1; book <= data.g_nAllBooks; ++book)
        for (int part = 0; part < 3; ++part) {
            std::string text;
            ASSERT_TRUE(data.ReadPartText(book, part, text)) << book << ' ' << part;
            const int r = data.RecordIndex(book, part);
            const std::uint64_t start = r == 0 ? 0 : data.g_aAllBookInf[static_cast<std::size_t>(r - 1)].running;
            for (std::size_t i = 0; i < text.size();) {
                if (text[i] == ' ' || text[i] == '\n') {
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < text.size() && text[j] != ' ' && text[j] != '\n') ++j;
                scan[text.substr(i, j - i)].push_back({start + i, start + j + 1});
                i = j;
            }
        }
    ASSERT_FALSE(scan.empty());

    words.m_nSearchState = search::kSearchRunning;
    const std::string cache = tables.m_folders.lastsrchw;
    int n = 0;
    for (auto& [word, places] : scan) {
        ASSERT_LT(word.size(), std::min(library.wordWidth, personal ? own.wordWidth : library.wordWidth)) << word;
        std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        SearchRes res{cache + "SCAN" + std::to_string(++n) + ".ARS", word + " ", 0};
        ASSERT_EQ(words.wordSearch().SearchWord(word, {false, false}, res), 1) << word;
        EXPECT_EQ(WordFixture::readResult(res.path), places) << word;
        std::filesystem::remove(res.path);
    }
}

}  // namespace
}  // namespace vlm::test
