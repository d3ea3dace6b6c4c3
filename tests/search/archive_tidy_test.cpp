// The archive's tidying at the frame's creation: records of vanished result
// files go, and word-result files no record names are deleted — nothing else.
#include "search/core/archive_tidy.h"

#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vlm::test {
namespace {

namespace fs = std::filesystem;

TEST(ArchiveTidy, DropsRecordsOfVanishedFilesAndDeletesOrphanResults) {
    TempFolder folder;
    const std::string cache = folder.path() + "/cache/";
    fs::create_directories(cache + "SRW9.ARS");  // a folder of that name stays
    for (const char* name : {"SRW1.ARS", "SRW2.ARS", "SRW3.ars", "notes.txt", "XSRW4.ARS"}) writeFile(cache + name, "x");
    writeFile(folder.file("SRW5.ARS"), "outside the cache folder");
    {
        search::SearchArchive a(folder.file("F6003"), cache, 12);
        a.m_aArchive = {{cache + "SRW1.ARS", "kept ", 1, 1, 0, 0}, {cache + "SRW7.ARS", "gone ", 3, 1, 0, 0}};
        ASSERT_TRUE(a.WriteArchive(false));
    }
    search::SearchArchive archive(folder.file("F6003"), cache, 12);
    EXPECT_EQ(search::tidyArchiveAtStart(archive, cache), 1);

    ASSERT_EQ(archive.m_aArchive.size(), 1u);
    EXPECT_EQ(archive.m_aArchive[0].path, cache + "SRW1.ARS");
    search::SearchArchive reread(folder.file("F6003"), cache, 12);
    reread.ReadArchive();
    EXPECT_EQ(reread.m_aArchive, archive.m_aArchive) << "the index is written again";
    EXPECT_TRUE(fs::exists(cache + "SRW1.ARS"));
    EXPECT_FALSE(fs::exists(cache + "SRW2.ARS")) << "no record names it";
    for (const char* kept : {"SRW3.ars", "notes.txt", "XSRW4.ARS", "SRW9.ARS"}) EXPECT_TRUE(fs::exists(cache + kept)) << kept;
    EXPECT_TRUE(fs::exists(folder.file("SRW5.ARS")));
}

}  // namespace
}  // namespace vlm::test
