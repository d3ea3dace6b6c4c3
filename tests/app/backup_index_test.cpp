// The backup index shared by the four series: its byte layout, the stamp
// rule, the archive-name counter, and the part archives whose lengths must
// add up.
#include "app/core/backup_index.h"

#include "platform/le_bytes.h"

#include <gtest/gtest.h>

namespace {

using vlm::BackupIndex;
using vlm::BackupIndexRead;

// Codes count through 0-9 and then A-Z. The last character steps up, and Z turns to 0 and carries
// left. When every character was Z, a new 0 digit is added, so ZZ becomes 000, and an empty code
// becomes 0.
TEST(BackupIndex, IncrementCodeCarriesFromTheEnd) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "1"}, {"8", "9"}, {"9", "A"}, {"Y", "Z"}, {"Z", "00"}, {"1Z", "20"}, {"19", "1A"}, {"ZZ", "000"}, {"", "0"},
    };
    for (const auto& [from, to] : cases) EXPECT_EQ(vlm::IncrementCode(from), to) << from;
}

TEST(BackupIndex, LayoutOfAnIndexWithOneEntry) {
    // The header is the 8-character stamp, a 32-bit value at 8 (1 here, for the one-character
    // code), the code at 12, and zeros up to byte 1024. Then come the entry count and each entry's
    // label and path, each led by its 32-bit length.
    const BackupIndex index{"20120404", "1", {{"lbl", "/f/CMN1.ARS"}}};
    const std::string b = vlm::BackupIndexBytes(index);
    // The size is 1024 header bytes, a 4-byte count, the label as 4 + 3 bytes and the path as 4 +
    // 11.
    ASSERT_EQ(b.size(), 1024u + 4 + 4 + 3 + 4 + 11);
    EXPECT_EQ(b.substr(0, 8), "20120404");
    EXPECT_EQ(vlm::LeReader(b, 8).u32(), 1u);
    EXPECT_EQ(b[12], '1');
    EXPECT_EQ(b.substr(13, 1024 - 13), std::string(1024 - 13, '\0')) << "zero fill up to the count";
    EXPECT_EQ(vlm::LeReader(b, 1024).u32(), 1u);
    EXPECT_EQ(vlm::LeReader(b, 1028).u32(), 3u);
    EXPECT_EQ(b.substr(1032, 3), "lbl");
    EXPECT_EQ(vlm::LeReader(b, 1035).u32(), 11u);
    EXPECT_EQ(b.substr(1039), "/f/CMN1.ARS");
}

// An index stamped 20120312 is read as 20120404, so it matches merge version 20120404 but not
// 20120312. Only the merge version's first eight characters are compared.
TEST(BackupIndex, StampRule) {
    const struct {
        const char* stamp;
        const char* mergeVersion;
        BackupIndexRead read;
    } cases[] = {
        {"20120404", "20120404", BackupIndexRead::Read},
        {"20120312", "20120404", BackupIndexRead::Read},  // the old stamp counts as the new
        {"20110101", "20120404", BackupIndexRead::OtherVersion},
        {"20120312", "20120312", BackupIndexRead::OtherVersion},  // read as 20120404
        {"20120404", "20120404extra", BackupIndexRead::Read},     // eight characters compared
    };
    for (const auto& c : cases) {
        const std::string bytes = vlm::BackupIndexBytes({c.stamp, "3", {{"a", "b"}}});
        BackupIndex read;
        EXPECT_EQ(vlm::ParseBackupIndex(bytes, c.mergeVersion, read), c.read) << c.stamp << " " << c.mergeVersion;
    }
}

TEST(BackupIndex, AnIndexWithoutItsCountIsTooShortAndAFreshOneIsNot) {
    const std::string fresh = vlm::BackupIndexBytes({"20120404", "0", {}});
    // A fresh index is the 1024-byte header plus the 4-byte count, which is the minimum; cutting
    // it to 1027 bytes breaks the count and reads as TooShort.
    EXPECT_EQ(fresh.size(), vlm::kBackupIndexMinimum);
    BackupIndex read;
    EXPECT_EQ(vlm::ParseBackupIndex(fresh, "20120404", read), BackupIndexRead::Read);
    EXPECT_TRUE(read.entries.empty());
    EXPECT_EQ(vlm::ParseBackupIndex(fresh.substr(0, 1027), "20120404", read), BackupIndexRead::TooShort);
}

TEST(BackupIndex, PartArchivesMustAddUp) {
    // Each part's length is written first as 32 bits, in order, then the parts' bytes follow: 4
    // and 2, then "treest".
    const std::string archive = vlm::PartsArchiveBytes({"tree", "st"});
    EXPECT_EQ(archive, std::string("\x04\0\0\0\x02\0\0\0treest", 14));
    std::vector<std::string> parts;
    ASSERT_TRUE(vlm::ParsePartsArchive(archive, 2, parts));
    EXPECT_EQ(parts, (std::vector<std::string>{"tree", "st"}));
    // The lengths and the bytes must match the size exactly, so a byte short, a byte over, a cut
    // length table or no bytes at all are each refused.
    for (const std::string& bad : {archive.substr(0, archive.size() - 1), archive + "x", archive.substr(0, 6), std::string()})
        EXPECT_FALSE(vlm::ParsePartsArchive(bad, 2, parts)) << bad.size();
    std::string huge = archive;
    // Byte 3 is the top byte of the first length, which becomes 0x7F000004, far beyond the file.
    huge[3] = '\x7f';
    EXPECT_FALSE(vlm::ParsePartsArchive(huge, 2, parts));
}

// An index keeps whole paths: after the library was copied or moved they name
// the old folder, and only the archive's name may count, inside the series'
// own folder.
TEST(BackupIndex, AnEntryNamesItsArchiveByNameInTheSeriesFolder) {
    // Only the last name after '/' or '\\' is kept. It must be the series' prefix in either case,
    // then a code, then .ARS, and it is then joined to the folder.
    const std::string folder = "/new/lib/user/search/";
    const struct {
        const char* stored;
        const char* found;
    } cases[] = {
        {"/new/lib/user/search/SRC1.ARS", "/new/lib/user/search/SRC1.ARS"},
        {"/old/lib/user/search/SRC1.ARS", "/new/lib/user/search/SRC1.ARS"},
        {"C:\\Velmora\\user\\search\\SRCZ0.ARS", "/new/lib/user/search/SRCZ0.ARS"},
        {"SRC7.ARS", "/new/lib/user/search/SRC7.ARS"},
        {"/old/src3.ars", "/new/lib/user/search/src3.ars"},
        {"/etc/passwd", ""},
        {"/old/CMN1.ARS", ""},         // another series' archive
        {"/old/SRC.ARS", ""},          // no code
        {"/old/SRC1a.ARS", ""},        // not a code
        {"/old/SRC1.ARS/..", ""},
        {"/old/", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(vlm::ArchiveInFolder(folder, "SRC", c.stored), c.found) << c.stored;
    // A folder without a trailing slash gets one, and an empty folder gives no path.
    EXPECT_EQ(vlm::ArchiveInFolder("/no/slash", "RNG", "/x/RNG2.ARS"), "/no/slash/RNG2.ARS");
    EXPECT_EQ(vlm::ArchiveInFolder("", "RNG", "/x/RNG2.ARS"), "");
}

}  // namespace
