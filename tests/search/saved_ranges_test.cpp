// Saved search ranges: the index (entry 115) and the RNG archives, their
// layouts, the first save, and what a damaged or foreign file may not do.
#include "search/core/saved_range_store.h"

#include "platform/le_bytes.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vlm::test {
namespace {

using search::RangeArchive;
using search::SavedRangeIndex;
using search::SavedRangeStore;

// Compares every field the tests set, one EXPECT per field, so a failing round trip names the
// field that differs rather than the archive as a whole.
void expectSame(const RangeArchive& a, const RangeArchive& b) {
    EXPECT_EQ(a.booksSortColumn, b.booksSortColumn);
    EXPECT_EQ(a.cardsSortColumn, b.cardsSortColumn);
    EXPECT_EQ(a.books, b.books);
    EXPECT_EQ(a.others, b.others);
    EXPECT_EQ(a.beliefs.focusedRow, b.beliefs.focusedRow);
    EXPECT_EQ(a.beliefs.selectedRows, b.beliefs.selectedRows);
    EXPECT_EQ(a.beliefs.expandedRows, b.beliefs.expandedRows);
}

// The known-good archive for every round trip and the base the damage cases are cut from; its
// second other row has an empty name and zero values, so the reader must accept a name of length
// zero.
RangeArchive sampleArchive() {
    RangeArchive a;
    a.booksSortColumn = 4;
    a.cardsSortColumn = 1;
    a.books = {{3, '1', '0'}, {0, '2', '2'}};
    a.others = {{"named", 2, 5, 20}, {"", 7, 0, 0}};
    a.beliefs.focusedRow = 2;
    a.beliefs.selectedRows = {1, 2};
    a.beliefs.expandedRows = {0, 3};
    return a;
}

TEST(RangeArchive, RoundTripsInTheFieldOrder) {
    const RangeArchive a = sampleArchive();
    const std::string bytes = search::rangeArchiveBytes(a);
    // Fields 1-3, then the two rows, their part characters, m and its arrays.
    EXPECT_EQ(LeReader(bytes).u32(), 4u);
    // Offset 8 holds the count of book rows, 2 here, after the two sort columns at 0 and 4.
    EXPECT_EQ(LeReader(bytes, 8).u32(), 2u);
    // The part characters are stored column by column after the rows' eight bytes from offset 12:
    // first the first characters of both rows ('1', '2'), then the second ones ('0', '2').
    EXPECT_EQ(bytes.substr(20, 4), std::string("12") + "02");
    // Offset 24 holds m, the count of other rows, 2 here.
    EXPECT_EQ(LeReader(bytes, 24).u32(), 2u);
    RangeArchive read;
    ASSERT_TRUE(search::parseRangeArchive(bytes, read));
    expectSame(read, a);
}

TEST(RangeArchive, RefusesWhatDoesNotFit) {
    const std::string good = search::rangeArchiveBytes(sampleArchive());
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Byte 8 is the low byte of the little-endian book count, so 0x7f claims 127 rows that the
    // file cannot hold.
    std::string hugeCount = good;
    hugeCount[8] = '\x7f';
    std::string badPart = good;
    // Offset 20 is the first part character; 'x' is not one of the characters the reader accepts.
    badPart[20] = 'x';
    std::string hugeName = good;
    // The first name's length follows the three value arrays of m = 2.
    hugeName[28 + 24] = '\x7f';
    const Case cases[] = {
        {"a count beyond the file", hugeCount},
        {"a part character that is no choice", badPart},
        {"a name longer than the file", hugeName},
        {"a tail shorter than a row", good + "ab"},
        {"a file cut in the books block", good.substr(0, 14)},
    };
    // Each damaged file is parsed into an archive that already holds values, with one field set to
    // 99, so the test can see that a refused file leaves the output exactly as it was, not half
    // filled.
    for (const auto& c : cases) {
        RangeArchive read = sampleArchive();
        read.booksSortColumn = 99;
        EXPECT_FALSE(search::parseRangeArchive(c.bytes, read)) << c.name;
        EXPECT_EQ(read.booksSortColumn, 99u) << c.name << ": left as it was";
    }
}

TEST(SavedRangeIndex, ANewIndexIsLongEnoughForItsOwnReader) {
    // The counter "0" and no entries give the smallest index, whose length must equal
    // kSavedRangeIndexMinimum; only the first eight bytes of the stamp string appear at the head
    // of the file.
    const SavedRangeIndex fresh{search::savedRangeStamp("20120404x"), "0", {}};
    const std::string bytes = search::savedRangeIndexBytes(fresh);
    ASSERT_EQ(bytes.size(), search::kSavedRangeIndexMinimum);
    EXPECT_EQ(bytes.substr(0, 8), "20120404");
    // Offset 1024 holds the entry count, zero for a fresh index.
    EXPECT_EQ(LeReader(bytes, 1024).u32(), 0u);
    SavedRangeIndex read;
    EXPECT_EQ(search::parseSavedRangeIndex(bytes, read), search::SavedRangeIndexParse::Read);
    EXPECT_EQ(read, fresh);
}

TEST(SavedRangeIndex, ReadsTheOldStampAsTheNewAndRefusesDamage) {
    SavedRangeIndex index{"20120312", "1Z", {{"first", "/x/RNG1Z.ARS"}}};
    std::string bytes = search::savedRangeIndexBytes(index);
    SavedRangeIndex read;
    ASSERT_EQ(search::parseSavedRangeIndex(bytes, read), search::SavedRangeIndexParse::Read);
    // An index written under the older stamp is read back carrying the current stamp, while its
    // counter and entries are kept unchanged.
    EXPECT_EQ(read.stamp, "20120404");
    EXPECT_EQ(read.counter, "1Z");
    EXPECT_EQ(read.entries, index.entries);

    // 1027 bytes is one short of the 1024-byte header plus the four-byte entry count, which is
    // reported as TooShort rather than Damaged.
    EXPECT_EQ(search::parseSavedRangeIndex(bytes.substr(0, 1027), read), search::SavedRangeIndexParse::TooShort);
    std::string hugeCounter = bytes;
    // Byte 9 is the second byte of the counter length at offset 8; 0x10 there adds 4096 to the
    // length, far past the end of the file.
    hugeCounter[9] = '\x10';
    std::string hugeCount = bytes;
    // Offset 1024 now claims five entries while the file holds one.
    hugeCount[1024] = '\x05';
    for (const auto& damaged : {hugeCounter, hugeCount, bytes.substr(0, bytes.size() - 1)}) {
        // A fresh index per case shows that a Damaged result never leaves partly read entries
        // behind.
        SavedRangeIndex untouched;
        EXPECT_EQ(search::parseSavedRangeIndex(damaged, untouched), search::SavedRangeIndexParse::Damaged);
        EXPECT_TRUE(untouched.entries.empty());
    }
}

class SavedRangeStoreTest : public ::testing::Test {
protected:
    std::string indexPath() const { return folder.file("F6115"); }
    TempFolder folder;
    // Counts the index writes, so tests can assert that reading a foreign or moved index never
    // rewrites it.
    int writes = 0;
    // In these tests the index bytes reach the disk only through this callback, which writes them
    // to F6115 and counts the write; archives go into the folder given as the second argument,
    // which keeps its trailing slash.
    SavedRangeStore store{folder.path() + "/F6115", folder.path() + "/", "20120404", [this](const std::string& bytes) {
                              writeFile(folder.path() + "/F6115", bytes);
                              ++writes;
                              return true;
                          }};
};

TEST_F(SavedRangeStoreTest, TheFirstSaveMakesTheIndexAndArchiveOne) {
    SavedRangeIndex index;
    // With no index file yet, reading reports Missing, and Save starts from this empty index.
    ASSERT_EQ(store.ReadIndex(index), SavedRangeStore::Status::Missing);
    ASSERT_EQ(store.Save(index, "mine", sampleArchive()), SavedRangeStore::Status::Ok);
    // The counter starts at "1", so the first archive is named RNG1.ARS.
    const std::string archive = folder.file("RNG1.ARS");
    ASSERT_TRUE(std::filesystem::exists(archive));
    const std::string bytes = readFile(indexPath());
    // 1028 bytes, then the entry: name and path with their lengths.
    EXPECT_EQ(bytes.size(), 1028u + 4 + 4 + 4 + archive.size());
    // Offset 8 is the counter's length, 1, and the counter text "1" follows at offset 12.
    EXPECT_EQ(LeReader(bytes, 8).u32(), 1u);
    EXPECT_EQ(bytes.substr(12, 1), "1");

    SavedRangeIndex again;
    ASSERT_EQ(store.ReadIndex(again), SavedRangeStore::Status::Ok);
    ASSERT_EQ(again.entries.size(), 1u);
    RangeArchive read;
    // An archive is chosen by the entry's position in the index, 0 here.
    ASSERT_EQ(store.ReadArchive(again, 0, read), SavedRangeStore::Status::Ok);
    expectSame(read, sampleArchive());
}

TEST_F(SavedRangeStoreTest, AnIndexOfAnotherDataVersionIsLeftAlone) {
    // A well-formed index under another stamp is reported as OtherVersion.
    writeFile(indexPath(), search::savedRangeIndexBytes({"20990101", "5", {}}));
    SavedRangeIndex index;
    EXPECT_EQ(store.ReadIndex(index), SavedRangeStore::Status::OtherVersion);
    writeFile(indexPath(), std::string(1027, '\0'));
    EXPECT_EQ(store.ReadIndex(index), SavedRangeStore::Status::TooShort);
    // Neither the foreign index nor the short one is overwritten.
    EXPECT_EQ(writes, 0);
}

TEST_F(SavedRangeStoreTest, RemovingDeletesOnlyItsOwnArchives) {
    const std::string foreign = folder.file("notes.txt");
    writeFile(foreign, "keep");
    SavedRangeIndex index;
    store.ReadIndex(index);
    ASSERT_EQ(store.Save(index, "mine", sampleArchive()), SavedRangeStore::Status::Ok);
    // The foreign entry exists only in memory; Remove must still refuse to delete its file.
    index.entries.push_back({"foreign", foreign});
    ASSERT_EQ(store.Remove(index, 1), SavedRangeStore::Status::Ok);
    EXPECT_TRUE(std::filesystem::exists(foreign)) << "a path the index names is not ours to delete";
    ASSERT_EQ(store.Remove(index, 0), SavedRangeStore::Status::Ok);
    EXPECT_FALSE(std::filesystem::exists(folder.file("RNG1.ARS")));
    SavedRangeIndex read;
    ASSERT_EQ(store.ReadIndex(read), SavedRangeStore::Status::Ok);
    EXPECT_TRUE(read.entries.empty());
    // Removing the last entry leaves the counter at "1" rather than resetting it.
    EXPECT_EQ(read.counter, "1") << "the counter keeps counting";
}

TEST_F(SavedRangeStoreTest, ArchivesGoneOrNotOursAreNeitherListedNorRead) {
    const std::string foreign = folder.file("notes.txt");
    writeFile(foreign, "keep");
    SavedRangeIndex index;
    store.ReadIndex(index);
    ASSERT_EQ(store.Save(index, "mine", sampleArchive()), SavedRangeStore::Status::Ok);
    ASSERT_EQ(store.Save(index, "gone", sampleArchive()), SavedRangeStore::Status::Ok);
    // The second archive's file is deleted behind the store's back.
    std::filesystem::remove(folder.file("RNG2.ARS"));
    index.entries.push_back({"foreign", foreign});
    RangeArchive read;
    // Entry 2 names a file that exists but is not in the RNG series, so it reads as Missing.
    EXPECT_EQ(store.ReadArchive(index, 2, read), SavedRangeStore::Status::Missing) << "a path outside the series";
    // Drops both the entry whose file is gone and the foreign one, and rewrites the index through
    // the callback.
    ASSERT_EQ(store.DropMissing(index), SavedRangeStore::Status::Ok);
    ASSERT_EQ(index.entries.size(), 1u);
    EXPECT_EQ(index.entries[0].name, "mine");
    SavedRangeIndex stored;
    ASSERT_EQ(store.ReadIndex(stored), SavedRangeStore::Status::Ok);
    EXPECT_EQ(stored.entries, index.entries) << "the index is rewritten without them";
    EXPECT_TRUE(std::filesystem::exists(foreign));
}

// A library copied or moved elsewhere: its index still names the old folder.
TEST_F(SavedRangeStoreTest, EntriesOfAMovedLibraryAreFoundByNameAndTheIndexIsLeftAsItIs) {
    SavedRangeIndex index;
    store.ReadIndex(index);
    ASSERT_EQ(store.Save(index, "first", sampleArchive()), SavedRangeStore::Status::Ok);
    ASSERT_EQ(store.Save(index, "second", sampleArchive()), SavedRangeStore::Status::Ok);
    // Points every entry at a folder that does not exist, keeping only the file names RNG1.ARS and
    // RNG2.ARS.
    for (auto& e : index.entries) e.path = "/the/old/library/user/ranges/" + std::filesystem::path(e.path).filename().string();
    const std::string moved = search::savedRangeIndexBytes(index);
    writeFile(indexPath(), moved);
    // Resets the count, so only writes made by the store from here on are counted.
    writes = 0;

    SavedRangeIndex read;
    ASSERT_EQ(store.ReadIndex(read), SavedRangeStore::Status::Ok);
    // Both entries are kept because files of their names lie in the store's own folder, and
    // nothing is written.
    ASSERT_EQ(store.DropMissing(read), SavedRangeStore::Status::Ok);
    ASSERT_EQ(read.entries.size(), 2u) << "both archives lie in the folder under their names";
    EXPECT_EQ(writes, 0) << "paths that moved are no reason to rewrite the index";
    EXPECT_EQ(readFile(indexPath()), moved);
    RangeArchive archive;
    ASSERT_EQ(store.ReadArchive(read, 1, archive), SavedRangeStore::Status::Ok);
    expectSame(archive, sampleArchive());

    // Removing by the moved entry deletes the file of that name in this folder, not the stale
    // path.
    ASSERT_EQ(store.Remove(read, 0), SavedRangeStore::Status::Ok);
    EXPECT_FALSE(std::filesystem::exists(folder.file("RNG1.ARS"))) << "the archive in this folder goes with its entry";
    EXPECT_TRUE(std::filesystem::exists(folder.file("RNG2.ARS")));
}

}  // namespace
}  // namespace vlm::test
