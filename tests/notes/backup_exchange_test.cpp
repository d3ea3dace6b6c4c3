// All backups of a series imported from one ZIP file: what the file may
// expand to is bounded, so a small file whose index names one large archive
// many times is refused before anything is read.
#include "notes/core/backup_exchange.h"

#include "notes/core/comment_file.h"
#include "platform/zip/zip_writer.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kVersion = "20120404";

std::string exchangeFile(const vlm::test::TempFolder& dir, const std::string& archive, int timesListed) {
    vlm::BackupIndex index;
    index.stamp = vlm::BackupStamp(kVersion);
    index.counter = "1";
    for (int k = 0; k < timesListed; ++k) index.entries.push_back({"label " + std::to_string(k), "/elsewhere/CMN1.ARS"});
    const std::string path = dir.path() + "/exchange.zip";
    auto writer = vlm::CreateZip(path);
    EXPECT_TRUE(writer && writer->ZipAdd("F6001", vlm::BackupIndexBytes(index)) && writer->ZipAdd("CMN1.ARS", archive) &&
                writer->CloseZipZ());
    return path;
}

TEST(BackupExchange, AnArchiveListedOnceIsImported) {
    vlm::test::TempFolder dir;
    const std::string comments = vlm::serializeCommentFile({{1, 0, 1, 1, "kept"}}, kVersion);
    const auto result = vlm::ImportBackupExchange(exchangeFile(dir, comments, 2), vlm::BackupExchangeSeries::Comments,
                                                  kVersion, 10);
    ASSERT_EQ(result.status, vlm::BackupExchangeImport::Read) << result.detail;
    ASSERT_EQ(result.backups.size(), 2u);
    EXPECT_EQ(result.backups[1].archiveBytes, comments);
}

TEST(BackupExchange, WhatTheFileExpandsToIsBoundedWithAnArchiveCountedEachTimeItIsListed) {
    vlm::test::TempFolder dir;
    // A comment file whose one text fills an eighth of the bound and a little more.
    const std::string comments =
        vlm::serializeCommentFile({{1, 0, 1, 1, std::string(vlm::kMaxBackupExchangeBytes / 8 + 1024, 'a')}}, kVersion);
    const std::string path = exchangeFile(dir, comments, 8);
    const auto result = vlm::ImportBackupExchange(path, vlm::BackupExchangeSeries::Comments, kVersion, 10);
    EXPECT_EQ(result.status, vlm::BackupExchangeImport::Damaged);
    EXPECT_NE(result.detail.find("expand to more than"), std::string::npos) << result.detail;
    EXPECT_TRUE(result.backups.empty());
}

}  // namespace
