// The import of all backups of a series from one ZIP file: checked whole
// before anything is added (the archives' total bounded), then read and
// handed over one archive at a time, stoppable between archives.
#include "notes/core/backup_exchange.h"

#include "notes/core/comment_file.h"
#include "platform/zip/zip_writer.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

namespace {

using namespace vlm;
using namespace vlm::notes;
using vlm::test::TempFolder;

constexpr const char* kStamp = "20120404";

// An exchange file with n comment archives of one comment each; the index
// lists the first archive once more when twice is set.
std::string writeExchange(const TempFolder& dir, int n, bool twice = false) {
    BackupIndex index{kStamp, "9", {}};
    auto zip = CreateZip(dir.file("F6001.ZIP"));
    EXPECT_TRUE(zip);
    for (int i = 1; i <= n; ++i) {
        const std::string name = "CMN" + std::to_string(i) + ".ARS";
        index.entries.push_back({"backup " + std::to_string(i), "C:\\old\\" + name});
        EXPECT_TRUE(zip->ZipAdd(name, serializeCommentFile({{2, 0, 1, static_cast<std::uint32_t>(i), std::string(400, 'x')}}, kStamp)));
    }
    if (twice) index.entries.push_back({"again", index.entries.front().path});
    EXPECT_TRUE(zip->ZipAdd("F6001", BackupIndexBytes(index)));
    EXPECT_TRUE(zip->CloseZipZ());
    return dir.file("F6001.ZIP");
}

TEST(BackupExchangeImport, HandsOverOneArchiveAtATimeAndStopsBetweenThem) {
    TempFolder dir;
    const std::string zip = writeExchange(dir, 3);
    const struct {
        const char* name;
        std::size_t stopBefore;  // the archive before which progress says stop; 3: never
        BackupExchangeImport status;
        std::vector<std::string> events;
    } cases[] = {
        {"whole", 3, BackupExchangeImport::Read, {"0/3", "add backup 1", "1/3", "add backup 2", "2/3", "add backup 3"}},
        {"stopped", 1, BackupExchangeImport::Stopped, {"0/3", "add backup 1", "1/3"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> events;
        BackupExchangeSteps steps;
        steps.add = [&events](const ImportedBackup& b) {
            events.push_back("add " + b.label);
            return true;
        };
        steps.progress = [&events, &c](std::size_t done, std::size_t total) {
            events.push_back(std::to_string(done) + "/" + std::to_string(total));
            return done != c.stopBefore;
        };
        const auto result = ImportBackupExchange(zip, BackupExchangeSeries::Comments, kStamp, 10, steps);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(events, c.events) << c.name;
    }
}

TEST(BackupExchangeImport, ArchivesTooLargeTogetherAreRefusedBeforeAnythingIsAdded) {
    TempFolder dir;
    int added = 0;
    BackupExchangeSteps steps;
    steps.add = [&added](const ImportedBackup&) { return ++added > 0; };
    const std::string zip = writeExchange(dir, 2);
    const std::uint64_t one = serializeCommentFile({{2, 0, 1, 1, std::string(400, 'x')}}, kStamp).size();
    steps.largestTotal = 2 * one;
    EXPECT_EQ(ImportBackupExchange(zip, BackupExchangeSeries::Comments, kStamp, 10, steps).status,
              BackupExchangeImport::Read) << "two archives fit the bound exactly";
    EXPECT_EQ(added, 2);

    // An archive the index lists twice counts twice.
    added = 0;
    const std::string repeated = writeExchange(dir, 2, true);
    const auto result = ImportBackupExchange(repeated, BackupExchangeSeries::Comments, kStamp, 10, steps);
    EXPECT_EQ(result.status, BackupExchangeImport::TooLarge);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(result.added, 0u);
}

}  // namespace
