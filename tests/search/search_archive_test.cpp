// The archive index file: layout, value order, and what a damaged or
// hand-edited index may not make the program do.
#include "search/core/search_archive.h"
#include "app/core/backup_index.h"

#include "platform/le_bytes.h"
#include "app/core/safe_write.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace vlm::test {
namespace {

using search::SearchArchive;
using search::SF6003;

constexpr std::uint16_t kWidth = 12;
constexpr std::size_t kRecord = 276 + kWidth;

TEST(IncrementCode, CarriesFromTheEnd) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "1"}, {"9", "A"}, {"0009", "000A"}, {"00AZ", "00B0"}, {"ZZZ", "0000"}, {"Z", "00"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(vlm::IncrementCode(in), out) << in;
}

class SearchArchiveFile : public ::testing::Test {
protected:
    std::string index() const { return folder.file("F6003"); }
    std::string cache() const { return folder.path() + "/cache/"; }
    SearchArchive archive() const { return SearchArchive(index(), cache(), kWidth); }
    TempFolder folder;
};

TEST_F(SearchArchiveFile, AnEmptyArchiveIsTheHeaderAloneAndReadsBackWithCounterZero) {
    auto a = archive();
    a.m_strCounter = "3B";
    ASSERT_TRUE(a.WriteArchive(false));
    const std::string bytes = readFile(index());
    ASSERT_EQ(bytes.size(), 1024u);
    EXPECT_EQ(LeReader(bytes).u32(), 2u);
    EXPECT_EQ(bytes.substr(4, 2), "3B");
    auto b = archive();
    b.ReadArchive();
    EXPECT_TRUE(b.m_aArchive.empty());
    // Shorter than one record: the counter starts again (new names still skip files on disk).
    EXPECT_EQ(b.m_strCounter, "0");
}

TEST_F(SearchArchiveFile, SortedWriteOrdersByUseTimesHitsWithWrap) {
    auto a = archive();
    a.m_aArchive = {{cache() + "SRW1.ARS", "x ", 2, 3, 1, 0},
                    {cache() + "SRW2.ARS", "y ", 1, 10, 0, 1},
                    {cache() + "SRW3.ARS", "z ", 6, 1, 1, 1},
                    // 65536 x 65537 wraps to 65536
                    {cache() + "SRW4.ARS", "w ", 65536, 65537, 0, 0}};
    ASSERT_TRUE(a.WriteArchive(true));
    auto b = archive();
    b.ReadArchive();
    ASSERT_EQ(b.m_aArchive.size(), 4u);
    EXPECT_EQ(b.m_aArchive[0].word, "w ");
    EXPECT_EQ(b.m_aArchive[1].word, "y ");
    EXPECT_EQ(b.m_aArchive[3].useCount * b.m_aArchive[3].hitRecords, 6u);
    EXPECT_EQ(b.m_aArchive[1], (SF6003{cache() + "SRW2.ARS", "y ", 1, 10, 0, 1}));
    EXPECT_EQ(readFile(index()).size(), 1024 + 4 * kRecord);
}

TEST_F(SearchArchiveFile, TheIndexIsRewrittenOnlyUnderAWholeBackupAndFlushedBeforeItsByteGoes) {
    auto a = archive();
    a.m_aArchive = {{cache() + "SRW1.ARS", "x ", 2, 3, 1, 0}};
    ASSERT_TRUE(a.WriteArchive(false));
    const std::string old = readFile(index());
    a.m_aArchive.push_back({cache() + "SRW2.ARS", "y ", 1, 10, 0, 1});
    std::vector<std::string> calls;
    // No whole backup could be made: the index stays as it is.
    a.m_writeGuard = [&](bool writing) {
        calls.push_back(writing ? "backup and mark" : "unmark");
        return false;
    };
    EXPECT_FALSE(a.WriteArchive(false));
    EXPECT_EQ(readFile(index()), old);
    EXPECT_EQ(calls, std::vector<std::string>{"backup and mark"});
    // With the backup made the index is rewritten, on the disk before its byte is cleared.
    calls.clear();
    a.m_writeGuard = [&](bool writing) {
        calls.push_back(writing ? "backup and mark" : "unmark");
        return true;
    };
    std::vector<std::string> steps;
    static std::vector<std::string>* g_steps = nullptr;
    g_steps = &steps;
    vlm::setRewriteStepHook([](const char* step) { g_steps->push_back(step); });
    EXPECT_TRUE(a.WriteArchive(false));
    vlm::setRewriteStepHook(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"backup and mark", "unmark"}));
    EXPECT_EQ(steps, (std::vector<std::string>{"archive index truncated", "archive index written"}));
    EXPECT_EQ(readFile(index()).size(), 1024 + 2 * kRecord);
}

TEST_F(SearchArchiveFile, AWordOfTheFullWidthHasNoTerminator) {
    auto a = archive();
    const std::string word(kWidth, 'q');
    a.m_aArchive = {{cache() + "SRW1.ARS", word, 1, 1, 1, 1}};
    ASSERT_TRUE(a.WriteArchive(false));
    auto b = archive();
    b.ReadArchive();
    ASSERT_EQ(b.m_aArchive.size(), 1u);
    EXPECT_EQ(b.m_aArchive[0].word, word);
}

TEST_F(SearchArchiveFile, DamagedOrForeignIndexesReadAsEmptyOrLoseTheirStrangers) {
    auto a = archive();
    a.m_strCounter = "7";
    a.m_aArchive = {{cache() + "SRW1.ARS", "a ", 1, 1, 1, 1}};
    ASSERT_TRUE(a.WriteArchive(false));
    const std::string good = readFile(index());

    struct Case {
        const char* name;
        std::string bytes;
        std::size_t records;
        const char* counter;
    };
    std::string longCounter = good;
    longCounter[0] = static_cast<char>(0xFF);
    longCounter[1] = 0x7F;
    std::string badCounter = good;
    badCounter[4] = 'a';
    std::string foreign = good;
    for (const char* path : {"/etc/passwd", "../SRW1.ARS"}) {
        std::string rec = good.substr(1024);
        std::string p = path;
        p.resize(260, '\0');
        rec.replace(0, 260, p);
        foreign += rec;
    }
    std::string nested = good.substr(0, 1024);
    std::string rec = good.substr(1024);
    std::string p = cache() + "sub/SRW1.ARS";
    p.resize(260, '\0');
    nested += rec.replace(0, 260, p);
    const Case cases[] = {
        {"valid", good, 1, "7"},
        {"one byte short of a record", good.substr(0, good.size() - 1), 0, "0"},
        {"shorter than the header", good.substr(0, 1023), 0, "0"},
        {"counter longer than the header", longCounter, 0, "0"},
        {"counter of lower-case letters", badCounter, 0, "0"},
        {"paths outside the cache folder", foreign, 1, "7"},
        {"a path below the cache folder", nested, 0, "7"},
        {"empty", "", 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(index(), c.bytes);
        auto b = archive();
        b.ReadArchive();
        EXPECT_EQ(b.m_aArchive.size(), c.records);
        EXPECT_EQ(b.m_strCounter, c.counter);
    }
}

TEST_F(SearchArchiveFile, NewCachePathsSkipNamesInUse) {
    auto a = archive();
    std::filesystem::create_directories(cache());
    writeFile(cache() + "SRW1.ARS", "");
    a.m_aArchive = {{cache() + "SRW2.ARS", "a ", 1, 1, 1, 1}};
    EXPECT_EQ(a.NewCachePath(), cache() + "SRW3.ARS");
    EXPECT_EQ(a.m_strCounter, "3");
}

TEST_F(SearchArchiveFile, EvictionNeverDeletesOutsideTheCacheFolder) {
    auto a = archive();
    const std::string outside = folder.file("precious");
    writeFile(outside, "keep");
    a.m_aArchive = {{outside, "a ", 1, 1000000, 1, 1}};
    std::size_t resume = 0;
    a.EnterWordResults({{cache() + "SRW1.ARS", "b ", 1}}, resume, {true, true}, 1);
    EXPECT_EQ(readFile(outside), "keep");
}

TEST_F(SearchArchiveFile, TheSameLibraryByAnotherPathKeepsItsResultsAndStrayFilesGoAtStart) {
    namespace fs = std::filesystem;
    fs::create_directories(cache());
    auto a = archive();
    a.m_aArchive = {{cache() + "SRW1.ARS", "a ", 1, 1, 1, 1}, {cache() + "SRW4.ARS", "d ", 1, 1, 1, 1}};
    ASSERT_TRUE(a.WriteArchive(false));
    writeFile(cache() + "SRW1.ARS", "kept");
    writeFile(cache() + "SRW2.ARS", "left behind by an older index");
    writeFile(cache() + "notes.txt", "not a result");
    fs::create_directories(cache() + "SRW3.ARS");  // a folder of a result's name

    // The folder reached relatively, through "..", and through a link.
    fs::create_symlink(folder.path(), folder.file("link"));
    const std::string relative = fs::relative(cache(), fs::current_path()).string();
    for (const std::string& spelling : {relative, cache() + "../cache", folder.file("link") + "/cache/"}) {
        SCOPED_TRACE(spelling);
        SearchArchive b(index(), spelling, kWidth);
        b.ReadArchive();
        ASSERT_EQ(b.m_aArchive.size(), 2u);
        ASSERT_TRUE(b.FindArchived("a ", {true, true}).has_value());
    }

    SearchArchive b(index(), relative, kWidth);
    b.TidyArchive();
    // SRW4's file is gone: its record goes; the stray result file is deleted, the rest stays.
    ASSERT_EQ(b.m_aArchive.size(), 1u);
    EXPECT_EQ(b.m_aArchive[0].path, fs::canonical(cache()).string() + "/SRW1.ARS");
    EXPECT_TRUE(fs::exists(cache() + "SRW1.ARS"));
    EXPECT_FALSE(fs::exists(cache() + "SRW2.ARS"));
    EXPECT_TRUE(fs::exists(cache() + "notes.txt"));
    EXPECT_TRUE(fs::is_directory(cache() + "SRW3.ARS"));
    auto c = archive();
    c.ReadArchive();
    EXPECT_EQ(c.m_aArchive, b.m_aArchive);
}

TEST_F(SearchArchiveFile, ALibraryMovedOrCopiedKeepsTheResultsOfItsOwnCacheFolder) {
    namespace fs = std::filesystem;
    // A library whose cache folder lies inside it, written at one place.
    const std::string old = folder.file("old") + "/";
    const std::string way = "user/wordcache/";
    fs::create_directories(old + way);
    {
        SearchArchive a(old + "F6003", old + way, kWidth, old);
        a.m_aArchive = {{old + way + "SRW1.ARS", "a ", 1, 1, 1, 1},
                        {old + "user/elsewhere/SRW2.ARS", "b ", 1, 1, 1, 1},
                        {old + way + "deeper/SRW3.ARS", "c ", 1, 1, 1, 1}};
        ASSERT_TRUE(a.WriteArchive(false));
        writeFile(old + way + "SRW1.ARS", "kept");
    }
    fs::copy(old, folder.file("copy"), fs::copy_options::recursive);
    fs::rename(old, folder.file("moved"));

    // A cache folder outside the library's own folder is known by its path alone.
    {
        const std::string moved = folder.file("moved") + "/";
        SearchArchive outside(moved + "F6003", moved + way, kWidth, folder.file("unrelated"));
        outside.ReadArchive();
        EXPECT_TRUE(outside.m_aArchive.empty());
    }
    for (const char* place : {"moved", "copy"}) {
        SCOPED_TRACE(place);
        const std::string library = folder.file(place) + "/";
        SearchArchive b(library + "F6003", library + way, kWidth, library);
        b.TidyArchive();
        // Only the result of the cache folder's own way down is kept, now at the new place.
        ASSERT_EQ(b.m_aArchive.size(), 1u);
        EXPECT_EQ(b.m_aArchive[0].path, fs::canonical(library + way).string() + "/SRW1.ARS");
        EXPECT_EQ(readFile(b.m_aArchive[0].path), "kept");
        EXPECT_TRUE(b.FindArchived("a ", {true, true}).has_value());
        // The index now names the new place: the next start reads it as it is.
        SearchArchive again(library + "F6003", library + way, kWidth);
        again.ReadArchive();
        EXPECT_EQ(again.m_aArchive, b.m_aArchive);
    }
    // The copy's index and results are its own: the moved library still has its file.
    EXPECT_TRUE(fs::exists(folder.file("moved") + "/" + way + "SRW1.ARS"));
}

// The results belong to the data they were computed from: an index read
// under another data stamp, or with none beside it, loses its records and
// their files; the same stamp keeps them, and a write records the stamp.
TEST_F(SearchArchiveFile, ResultsOfOtherDataAreDroppedWithTheirFiles) {
    namespace fs = std::filesystem;
    const std::string stampFile = cache() + SearchArchive::kStampName;
    const struct {
        const char* name;
        std::optional<std::string> storedStamp;  // beside the index; none: no side file
        std::string stamp;                       // of the data read now; empty: not checked
        bool kept;
    } cases[] = {
        {"same data", "data=1 words=20\n", "data=1 words=20\n", true},
        {"other library's data", "data=1 words=20\n", "data=1 words=30\n", false},
        {"results from before stamps", std::nullopt, "data=1 words=20\n", false},
        {"no stamp asked for (the index alone)", "data=1 words=20\n", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(cache());
        fs::create_directories(cache());
        {
            auto a = archive();
            a.m_aArchive = {{cache() + "SRW1.ARS", "a ", 1, 1, 1, 1}, {cache() + "SRW2.ARS", "b ", 2, 1, 1, 1}};
            ASSERT_TRUE(a.WriteArchive(false));
        }
        writeFile(cache() + "SRW1.ARS", "hits");
        writeFile(cache() + "SRW2.ARS", "hits");
        if (c.storedStamp) writeFile(stampFile, *c.storedStamp);

        auto b = archive();
        b.setDataStamp(c.stamp);
        b.TidyArchive();
        EXPECT_EQ(b.m_aArchive.size(), c.kept ? 2u : 0u);
        EXPECT_EQ(b.FindArchived("a ", {true, true}).has_value(), c.kept);
        EXPECT_EQ(fs::exists(cache() + "SRW1.ARS"), c.kept);
        EXPECT_EQ(fs::exists(cache() + "SRW2.ARS"), c.kept);
        // The index now goes with the data it was read under.
        EXPECT_EQ(readFile(stampFile), c.stamp.empty() ? c.storedStamp.value_or("") : c.stamp);
        if (c.stamp.empty()) continue;
        auto again = archive();
        again.setDataStamp(c.stamp);
        again.ReadArchive();
        EXPECT_EQ(again.m_aArchive, b.m_aArchive);
    }
}

}  // namespace
}  // namespace vlm::test
