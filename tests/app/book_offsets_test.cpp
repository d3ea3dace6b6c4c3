/*
 * Checks the book offset table: its file form, and how the library's and the personal collection's
 * tables join into one where every book has three records. Each record holds the offset of a coded
 * block and a running total of decoded lengths. The join derives each block's coded length without
 * its 4-byte trailer, the length of each part, and a record index for each book and part. It
 * refuses tables whose offsets or totals fall, or run past the coded text.
 */
#include "app/core/book_offsets.h"

#include <gtest/gtest.h>

namespace {

using vlm::JoinResult;

// Records of consecutive non-empty parts: each block of `coded` bytes plus its
// trailer, decoded lengths `decoded` each.
std::vector<_AllBookInf> records(int books, std::uint64_t coded, std::uint64_t decoded, std::uint64_t& textLength) {
    std::vector<_AllBookInf> r;
    std::uint64_t offset = 0, running = 0;
    // There are three records per book. With coded 10, each offset moves by 14, so records(2, 10,
    // 100) gives offsets 0 to 70, totals 100 to 600 and a text length of 84.
    for (int i = 0; i < 3 * books; ++i) {
        running += decoded;
        r.push_back({offset, running});
        offset += coded + 4;
    }
    textLength = offset;
    return r;
}

TEST(BookOffsets, FileRoundTrip) {
    std::uint64_t length = 0;
    const auto r = records(2, 10, 100, length);
    std::vector<_AllBookInf> back;
    ASSERT_TRUE(vlm::parseBookOffsets(vlm::bookOffsetBytes(r), back));
    ASSERT_EQ(back.size(), r.size());
    for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(back[i].offset, r[i].offset);
        EXPECT_EQ(back[i].running, r[i].running);
    }
    // A file that is not a whole number of books is refused.
    EXPECT_FALSE(vlm::parseBookOffsets(vlm::bookOffsetBytes(r).substr(16), back));
    EXPECT_FALSE(vlm::parseBookOffsets(std::string(47, '\0'), back));
}

TEST(BookOffsets, WithoutACollectionTheTableIsTheFile) {
    std::uint64_t length = 0;
    const auto lib = records(3, 10, 100, length);
    vlm::JoinedBookOffsets j;
    ASSERT_EQ(vlm::joinBookOffsets(lib, length, {}, 0, j), JoinResult::Ok);
    EXPECT_EQ(j.g_nAllBooks, 3);
    EXPECT_EQ(j.g_nLibraryBooks, 3);
    ASSERT_EQ(j.g_aAllBookInf.size(), lib.size());
    for (std::size_t i = 0; i < lib.size(); ++i) {
        EXPECT_EQ(j.g_aAllBookInf[i].running, lib[i].running);
        // Each coded length is the offset step of 14 less the 4-byte trailer.
        EXPECT_EQ(j.g_aAllBookInf2[i], 10u);
    }
    // g_anPartEnd holds the running total at the end of each block of one record per book: three
    // books of 100 give 300 after block 0 and 900 after block 2.
    EXPECT_EQ(j.g_anPartEnd[0], 300u);
    EXPECT_EQ(j.g_anPartEnd[2], 900u);
}

TEST(BookOffsets, PersonalBooksFollowTheLibraryInEachBlock) {
    std::uint64_t libLength = 0, userLength = 0;
    const auto lib = records(2, 10, 100, libLength);     // L = 2
    const auto user = records(1, 20, 7, userLength);     // u = 1
    vlm::JoinedBookOffsets j;
    ASSERT_EQ(vlm::joinBookOffsets(lib, libLength, user, userLength, j), JoinResult::Ok);
    EXPECT_EQ(j.g_nAllBooks, 3);
    EXPECT_EQ(j.g_nAllRecords, 9);
    // Book L + 1 = 3 in block 1 (footnotes, part 2) is at 1 * 3 + 2.
    EXPECT_EQ(j.RecordIndex(3, 2), 5);
    EXPECT_EQ(j.g_aAllBookInf[5].offset, user[1].offset);
    EXPECT_EQ(j.g_aAllBookInf2[5], 20u);
    // RecordIndex puts part 0 in block 0, part 2 in block 1 and part 1 in block 2, and each block
    // holds books 1 to 3 in order: book 3, part 1 is 2 * 3 + 2.
    EXPECT_EQ(j.RecordIndex(3, 1), 8);
    EXPECT_EQ(j.RecordIndex(2, 0), 1);
    // Books are numbered from 1 to g_nAllBooks, so both 0 and 4 give -1.
    EXPECT_EQ(j.RecordIndex(4, 0), -1);
    EXPECT_EQ(j.RecordIndex(0, 0), -1);
    // Running values rise through the joined order, and each part keeps its length.
    for (std::size_t i = 1; i < j.g_aAllBookInf.size(); ++i)
        EXPECT_LT(j.g_aAllBookInf[i - 1].running, j.g_aAllBookInf[i].running) << i;
    // The personal book keeps its decoded length of 7 per part, although its totals now rise after
    // the library's.
    for (int book = 1; book <= 3; ++book)
        for (int part = 0; part < 3; ++part) EXPECT_EQ(j.PartLength(book, part), book == 3 ? 7u : 100u);
    EXPECT_EQ(j.g_anPartBase[1], 7u);
    EXPECT_EQ(j.g_anPartEnd[1], 400u);
}

TEST(BookOffsets, EmptyPartsHaveLengthZero) {
    // Book 1's footnotes are empty (same offset as the next record), and the last
    // commentary is empty at the end of the file.
    const std::vector<_AllBookInf> lib{{0, 5}, {14, 10}, {28, 10}, {28, 12}, {38, 20}, {52, 20}};
    vlm::JoinedBookOffsets j;
    ASSERT_EQ(vlm::joinBookOffsets(lib, 52, {}, 0, j), JoinResult::Ok);
    // From offsets 0, 14, 28, 28, 38 and 52 and a length of 52: 14 - 4 = 10, then 10; 28 to 28 is
    // empty and has no trailer, so 0; 38 - 28 - 4 = 6; then 10; and 52 to the end gives 0.
    EXPECT_EQ(j.g_aAllBookInf2, (std::vector<std::uint32_t>{10, 10, 0, 6, 10, 0}));
    // Book 1, part 2 and book 2, part 1 are records 2 and 5, whose totals do not rise (10 to 10,
    // and 20 to 20).
    EXPECT_EQ(j.PartLength(1, 2), 0u);
    EXPECT_EQ(j.PartLength(2, 1), 0u);
}

TEST(BookOffsets, DamagedTablesAreRefused) {
    struct Case {
        const char* name;
        std::vector<_AllBookInf> lib;
        std::uint64_t length;
        JoinResult result;
    };
    // In turn: offset 10 comes after 20; a 2-byte block cannot hold the 4-byte trailer; 50 lies
    // past the 30 coded bytes; the totals fall from 5 to 2; and two records are not a whole book.
    const std::vector<Case> cases{
        {"offsets fall", {{0, 1}, {20, 2}, {10, 3}}, 30, JoinResult::LibraryDamaged},
        {"a block too short for its trailer", {{0, 1}, {2, 2}, {10, 3}}, 30, JoinResult::LibraryDamaged},
        {"an offset past the coded text", {{0, 1}, {10, 2}, {50, 3}}, 30, JoinResult::LibraryDamaged},
        {"decoded lengths fall", {{0, 5}, {10, 2}, {20, 3}}, 30, JoinResult::LibraryDamaged},
        {"not three records per book", {{0, 1}, {10, 2}}, 30, JoinResult::LibraryDamaged},
    };
    for (const auto& c : cases) {
        vlm::JoinedBookOffsets j;
        EXPECT_EQ(vlm::joinBookOffsets(c.lib, c.length, {}, 0, j), c.result) << c.name;
    }
    std::uint64_t length = 0;
    const auto lib = records(1, 10, 100, length);
    vlm::JoinedBookOffsets j;
    // A damaged personal table is reported apart from the library's.
    EXPECT_EQ(vlm::joinBookOffsets(lib, length, {{0, 1}, {10, 2}, {5, 3}}, 100, j), JoinResult::PersonalDamaged);
}

}  // namespace
