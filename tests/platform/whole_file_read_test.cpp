/*
 * Checks the bounded file reader in its two forms: readFileBounded returns a BoundedRead status
 * and fills an output string, while readWholeFile returns an optional that holds the bytes only
 * when that status would be Read. The cases cover an embedded zero byte, a limit met exactly and
 * missed by one, an empty file, a missing path, a folder, and a /proc file that reports a size of
 * zero.
 */
#include "platform/bounded_read.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <filesystem>

using vlm::BoundedRead;

TEST(WholeFileRead, ReadsWhatIsThereAndRefusesTheRest) {
    vlm::test::TempFolder folder;
    // The explicit length of 7 keeps the embedded zero byte, which a plain C-string constructor
    // would cut at.
    const std::string bytes("ab\0\r\ncd", 7);
    vlm::test::writeFile(folder.file("seven"), bytes);
    vlm::test::writeFile(folder.file("empty"), "");
    std::filesystem::create_directory(folder.file("folder"));
    struct Case {
        const char* name;
        std::string path;
        std::uint64_t maxBytes;
        BoundedRead status;
        std::string bytes;
    };
    const Case cases[] = {
        {"whole file with a zero byte", folder.file("seven"), vlm::kAnyFileSize, BoundedRead::Read, bytes},
        {"exactly at the limit", folder.file("seven"), 7, BoundedRead::Read, bytes},
        {"one byte past the limit", folder.file("seven"), 6, BoundedRead::TooLarge, ""},
        {"empty file", folder.file("empty"), 0, BoundedRead::Read, ""},
        {"missing file", folder.file("none"), vlm::kAnyFileSize, BoundedRead::Missing, ""},
        {"a folder", folder.file("folder"), vlm::kAnyFileSize, BoundedRead::Failed, ""},
    };
    for (const Case& c : cases) {
        // Seeding out shows that every result replaces it, so failed reads leave it empty rather
        // than holding old text.
        std::string out = "left over";
        EXPECT_EQ(vlm::readFileBounded(c.path, c.maxBytes, out), c.status) << c.name;
        EXPECT_EQ(out, c.bytes) << c.name;
        const auto whole = vlm::readWholeFile(c.path, c.maxBytes);
        EXPECT_EQ(whole.has_value(), c.status == BoundedRead::Read) << c.name;
        if (whole) EXPECT_EQ(*whole, c.bytes) << c.name;
    }
}

TEST(WholeFileRead, FilesThatDoNotTellTheirSizeAreReadToTheEnd) {
    // /proc files say 0 bytes; the reader reads them anyway, and still bounds them.
    const auto status = vlm::readWholeFile("/proc/self/status");
    ASSERT_TRUE(status);
    EXPECT_NE(status->find("Name:"), std::string::npos);
    // Because the file reports size 0, this failure with a limit of 4 shows the limit is checked
    // against the bytes read.
    EXPECT_FALSE(vlm::readWholeFile("/proc/self/status", 4)) << "a limit holds while reading";
}
