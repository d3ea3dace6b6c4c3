// Installing a prepared personal collection: the files copied block by
// block, a failed copy kept at its source and reported, and the code
// counter of backup names.
#include "app/core/collection_install.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace vlm;

TEST(CollectionInstall, IncrementCode) {
    const struct {
        const char *in, *out;
    } cases[] = {{"0009", "000A"}, {"00AZ", "00B0"}, {"ZZZ", "0000"}, {"0", "1"}, {"Z", "00"}, {"A9", "AA"}};
    for (const auto& c : cases) {
        std::string code = c.in;
        IncrementCode(code);
        EXPECT_EQ(code, c.out) << c.in;
    }
}

TEST(CollectionInstall, CopiesInBlocksOfTenMillionBytes) {
    test::TempFolder folder;
    for (const std::uint64_t size : {kCopyBlock, kCopyBlock + 1, std::uint64_t{0}}) {
        const std::string source = folder.file("source"), target = folder.file("target");
        test::writeFile(source, std::string(static_cast<std::size_t>(size), 'q'));
        CopyProgress progress;
        progress.bytesPerPercent = std::max<std::uint64_t>(1, size / 100);
        int steps = 0;
        progress.step = [&](int, std::uint32_t, std::uint32_t) { ++steps; };
        EXPECT_EQ(CopyLargeFile(source, target, progress), size);
        EXPECT_EQ(steps, static_cast<int>((size + kCopyBlock - 1) / kCopyBlock)) << size;
        EXPECT_EQ(fs::file_size(target), size);
    }
    CopyProgress progress;
    EXPECT_FALSE(CopyLargeFile(folder.file("missing"), folder.file("target"), progress));
}

TEST(CollectionInstall, StoredFolderIsCopied) {
    test::TempFolder stored, attach;
    // 300 bytes: three per percent, so the last block reaches 100.
    for (const char* name : {"add_F1000", "add_F1012", "add_F2000"}) test::writeFile(stored.file(name), std::string(100, name[6]));
    test::writeFile(stored.file("notes.txt"), "not part of a collection");
    CopyProgress progress;
    int lastPercent = -1;
    progress.step = [&](int percent, std::uint32_t, std::uint32_t) { lastPercent = percent; };
    const InstallResult r = InstallCollectionFiles(2, "unused/", stored.path() + "/", attach.path() + "/", progress);
    EXPECT_TRUE(r.ok);
    for (const char* name : {"add_F1000", "add_F1012", "add_F2000"}) {
        EXPECT_EQ(test::readFile(attach.file(name)), std::string(100, name[6]));
        EXPECT_TRUE(fs::exists(stored.file(name)));  // a stored folder keeps its files
    }
    EXPECT_FALSE(fs::exists(attach.file("notes.txt")));
    EXPECT_EQ(lastPercent, 100);
}

TEST(CollectionInstall, FailedCopyKeepsItsSourceAndFailsTheInstallation) {
    test::TempFolder coding, attach;
    fs::create_directories(coding.file("data"));
    for (const char* name : {"add_F1000", "add_F1012", "add_F1041"}) test::writeFile(coding.file(std::string("data/") + name), name);
    // A folder where one file should go: its copy cannot be written.
    fs::create_directories(attach.file("add_F1012"));
    CopyProgress progress;
    const InstallResult r = InstallCollectionFiles(1, coding.path() + "/", {}, attach.path() + "/", progress);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.failed.size(), 1u);
    EXPECT_EQ(fs::path(r.failed[0]).filename(), "add_F1012");
    EXPECT_TRUE(fs::exists(coding.file("data/add_F1012")));
    // The others were moved, and the folder that still holds a file stays.
    EXPECT_FALSE(fs::exists(coding.file("data/add_F1000")));
    EXPECT_EQ(test::readFile(attach.file("add_F1041")), "add_F1041");
    EXPECT_TRUE(fs::exists(coding.file("data")));
}

TEST(CollectionInstall, EmptyFolderClearsTheDataFolder) {
    test::TempFolder coding, attach;
    fs::create_directories(coding.file("data"));
    CopyProgress progress;
    std::vector<std::pair<int, std::uint32_t>> steps;
    progress.step = [&](int percent, std::uint32_t, std::uint32_t total) { steps.push_back({percent, total}); };
    const InstallResult r = InstallCollectionFiles(1, coding.path() + "/", {}, attach.path() + "/", progress);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(progress.bytesPerPercent, 1u);
    EXPECT_EQ(steps, (std::vector<std::pair<int, std::uint32_t>>{{0, 0}}));
    EXPECT_FALSE(fs::exists(coding.file("data")));
}
