// The subject backup index and archive: the archive code, the index read
// back, refused when its stamp is another data version, and made again from
// the archives of the folder when it is damaged or short.
#include "notes/core/subject_backup.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

using namespace vlm;
using namespace vlm::notes;
using vlm::test::TempFolder;

TEST(SubjectBackup, ArchiveCodesCount) {
    // Codes count with the digits 0-9 and then A-Z, and a wrap past Z carries to the left. A carry
    // out of the top digit grows the code by one digit of zeros, so Z becomes 00, ZZ becomes 000,
    // and the empty code becomes 0.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "1"}, {"8", "9"}, {"9", "A"}, {"A", "B"}, {"Y", "Z"}, {"Z", "00"},
        {"19", "1A"}, {"1Z", "20"}, {"ZZ", "000"}, {"", "0"},
    };
    for (const auto& [from, to] : cases) EXPECT_EQ(IncrementCode(from), to) << from;
}

TEST(SubjectBackup, IndexReadsBackAndRefusesWhatDoesNotFit) {
    BackupIndex index;
    index.stamp = "20120404";
    index.counter = "1B";
    index.entries = {{"first", "/b/SUB1.ARS"}, {"second", "/b/SUB1B.ARS"}};
    const std::string bytes = BackupIndexBytes(index);
    // The 1028 header bytes come first. Each entry then adds a 4-byte length before its label and
    // another before its path: 5 for "first", 11 for "/b/SUB1.ARS", and 6 and 12 for the second
    // entry.
    ASSERT_EQ(bytes.size(), 1028u + 4 + 5 + 4 + 11 + 4 + 6 + 4 + 12);

    BackupIndex read;
    ASSERT_EQ(ParseBackupIndex(bytes, "20120404", read), BackupIndexRead::Read);
    EXPECT_EQ(read, index);

    std::string oldStamp = bytes;
    // The older stamp 20120312 is read as the current 20120404, as the comment files are.
    oldStamp.replace(0, 8, "20120312");
    BackupIndex fromOld;
    EXPECT_EQ(ParseBackupIndex(oldStamp, "20120404", fromOld), BackupIndexRead::Read) << "the old stamp counts as the new";

    std::string hugeCount = bytes;
    // Filling three of the bytes from offset 1024 with 0xff makes the entry count far larger than
    // the entries that follow.
    hugeCount[1024] = hugeCount[1025] = hugeCount[1026] = '\xff';
    std::string longCounter = bytes;
    longCounter[9] = '\x10';  // a counter length past offset 1024
    const struct {
        const char* what;
        std::string bytes;
        BackupIndexRead read;
    } damaged[] = {
        {"empty", "", BackupIndexRead::TooShort},
        {"shorter than its header", bytes.substr(0, 1027), BackupIndexRead::TooShort},
        {"cut inside an entry", bytes.substr(0, bytes.size() - 3), BackupIndexRead::Damaged},
        {"a huge count", hugeCount, BackupIndexRead::Damaged},
        {"a counter past the header", longCounter, BackupIndexRead::Damaged},
    };
    // Both TooShort and Damaged leave the output index without entries. 1027 bytes, one short of
    // the header, still count as TooShort.
    for (const auto& [what, b, expected] : damaged) {
        BackupIndex untouched;
        EXPECT_EQ(ParseBackupIndex(b, "20120404", untouched), expected) << what;
        EXPECT_TRUE(untouched.entries.empty()) << what;
    }
    BackupIndex other;
    // A stamp unlike both the expected one and the older one gives OtherVersion, with no entries
    // taken.
    EXPECT_EQ(ParseBackupIndex(bytes, "20990101", other), BackupIndexRead::OtherVersion);
    EXPECT_TRUE(other.entries.empty());
}

TEST(SubjectBackup, ADamagedIndexIsMadeAgainFromTheFolder) {
    TempFolder dir;
    const std::string folder = dir.path() + "/";
    // Only names made of SUB, a code and .ARS are taken. CMN3 has another prefix, SUBx has a
    // lower-case letter outside the code's digits, and notes.txt has no .ARS suffix.
    for (const char* name : {"SUB2.ARS", "SUBA.ARS", "SUB10.ARS", "SUB9.ARS", "CMN3.ARS", "SUBx.ARS", "notes.txt"})
        vlm::test::writeFile(folder + name, "x");
    const BackupIndex index = RebuildSubjectBackupIndex(folder, "20120404");
    std::vector<std::string> labels;
    for (const auto& e : index.entries) labels.push_back(e.label);
    // Archives are ordered as the codes count, with shorter codes first: 2, 9, A, then 10.
    EXPECT_EQ(labels, (std::vector<std::string>{"SUB2", "SUB9", "SUBA", "SUB10"}));
    EXPECT_EQ(index.entries.front().path, folder + "SUB2.ARS");
    // The counter holds the highest code found, just as the index above holds "1B" beside
    // SUB1B.ARS.
    EXPECT_EQ(index.counter, "10") << "the next archive gets a code no archive has";
    EXPECT_EQ(index.stamp, "20120404");
    // A folder that does not exist gives an index with no entries.
    EXPECT_TRUE(RebuildSubjectBackupIndex(folder + "missing/", "20120404").entries.empty());
}

TEST(SubjectBackup, ArchiveHoldsBothFilesAfterTheirLengths) {
    // Each file's length comes first as 4 little-endian bytes, then both contents follow. The
    // explicit length of 14 keeps the embedded zero bytes in the string.
    EXPECT_EQ(SubjectBackupArchiveBytes("tree", "st"), std::string("\x04\0\0\0\x02\0\0\0treest", 14));
}
