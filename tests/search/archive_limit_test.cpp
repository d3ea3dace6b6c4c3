// The archive quota a search runs with comes from the settings, lowered when
// the disk has less free space than the saved limit assumes.
#include "app/core/settings_file.h"
#include "app/core/data_file_entries.h"
#include "search/core/archive_limit.h"
#include "search/core/library_search.h"
#include "search/core/search_archive.h"
#include "search/core/statement_list_file.h"
#include "tests/app/library_fixture.h"

#include <gtest/gtest.h>

namespace vlm::test {
namespace {

TEST(ArchiveLimit, TheSavedLimitUnlessTheFreeSpaceIsSmaller) {
    const struct {
        std::uint64_t limit, freeBytes;
        std::uint32_t percent;
        std::uint64_t expected;
    } cases[] = {
        {500, 100'000'000'000ull, 20, 500},     // 1000 units free: the saved limit holds
        {500, 3'000'000'000ull, 20, 500},       // 30 units free, below 500: 30 x 20 would raise it
        {5000, 3'000'000'000ull, 20, 600},      // 30 x 20 lowers it
        {5000, 3'000'000'000ull, 100, 3000},
        {0, 3'000'000'000ull, 20, 0},           // a limit of 0 archives nothing
        {10, 50'000'000ull, 20, 0},             // no whole unit free
    };
    for (const auto& c : cases)
        EXPECT_EQ(search::searchArchiveLimit(c.limit, c.percent, c.freeBytes), c.expected) << c.limit << ' ' << c.freeBytes;
}

TEST(ArchiveLimit, ASearchRunTakesTheQuotaSavedInTheLibrarysSettings) {
    builder::BookCorpus corpus;
    builder::CorpusBook b;
    b.fields[3] = b.fields[5] = b.fields[6] = "0";
    b.parts[builder::kMainText] = "ab cd ab";
    b.pages = {{"1", 0}};
    corpus.library = {b};
    LoadedLibrary built{&corpus};
    for (const std::uint64_t quota : {0ull, 1000ull}) {
        SCOPED_TRACE(quota);
        SettingsValues settings;
        settings.archiveQuota = quota;
        search::LibrarySearch library;
        std::string error;
        ASSERT_TRUE(library.Open(built.folder.path(), error)) << error;
        writeFile(library.tables.FilePath(vlm::entry::kSettings), serialiseSettings(settings));
        std::remove(library.tables.FilePath(vlm::entry::kSearchArchiveIndex).c_str());
        writeFile(library.files().statements + ".tmp", search::statementListBytes({"ab", "cd"}));
        library.Prepare(library.WholeLibrary(), {});
        EXPECT_EQ(library.words.ArchiveLimitMB, search::archiveLimitFromSettings(library.tables.FilePath(vlm::entry::kSettings),
                                                                                  library.tables.m_folders.lastsrchw));
        EXPECT_LE(library.words.ArchiveLimitMB, quota) << "never above the saved quota";
        ASSERT_EQ(library.Run().end, search::SearchRunOutcome::End::Completed);
        search::SearchArchive& archive = library.words.archive();
        archive.ReadArchive();
        // Both words are kept when the disk allows the saved quota; none with a quota of 0.
        if (quota == 0 || library.words.ArchiveLimitMB == 0) {
            EXPECT_TRUE(archive.m_aArchive.empty());
        } else {
            EXPECT_EQ(archive.m_aArchive.size(), 2u);
        }
    }
}

}  // namespace
}  // namespace vlm::test
