// The comment file (entry 94) and the favourites file (entry 93): the bytes
// written after adding, the empty and short files, and damaged files refused.
#include "notes/core/comment_file.h"
#include "notes/core/favorites_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vlm::notes::Comment;
using vlm::notes::Favorite;

// Each value is narrowed to one char, so values above 127, such as 0xd2, land as that single byte.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

struct CommentFileCase {
    const char* name;
    std::vector<Comment> comments;
    std::string expected;
};

TEST(CommentFile, WritesTheFieldBlocksInFileOrder) {
    const std::string stamp = "20120404";
    // Worked example: 1234 is 0x04d2, written as d2 04 00 00. After the 8-byte stamp and a 4-byte
    // little-endian count, each field has its own block holding every comment's value. The blocks
    // are 4-byte books, 1-byte parts, 4-byte part positions, 4-byte main positions, then each text
    // after its 4-byte length.
    const CommentFileCase cases[] = {
        // xxd: 3230 3132 3034 3034 0100 0000 0500 0000 00d2 0400 00d2 0400 0001 0000 0078
        {"one comment on the main text",
         {{5, 0, 1234, 1234, "x"}},
         stamp + bytes({1, 0, 0, 0, 5, 0, 0, 0, 0, 0xd2, 4, 0, 0, 0xd2, 4, 0, 0, 1, 0, 0, 0, 'x'})},
        {"two comments: every field block holds both before the next block",
         {{3, 1, 7, 200, "ab"}, {0x10203, 2, 0x7fffffff, 0, ""}},
         stamp + bytes({2, 0, 0, 0,
                        3, 0, 0, 0, 3, 2, 1, 0,               // books
                        1, 2,                                 // parts
                        7, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f,   // part positions
                        200, 0, 0, 0, 0, 0, 0, 0,             // main positions
                        2, 0, 0, 0, 'a', 'b', 0, 0, 0, 0})},  // texts
        {"no comments: an empty file", {}, ""},
    };
    // An empty list writes no bytes at all, not even the stamp, yet it parses back as an empty
    // list.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string written = vlm::notes::serializeCommentFile(c.comments, stamp);
        EXPECT_EQ(written, c.expected);
        // Each written file must parse back into exactly the comments it came from.
        const auto back = vlm::notes::parseCommentFile(written);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c.comments);
    }
}

TEST(CommentFile, ShortFilesReadAsEmpty) {
    const std::string stampAndZero = "20120404" + bytes({0, 0, 0, 0});
    // Up to 11 bytes nothing is read, whatever they hold; the stamp with N = 0 is empty too.
    for (const std::string& b : {std::string(), std::string("2012"), std::string(11, '\xff'), stampAndZero}) {
        SCOPED_TRACE(b.size());
        const auto read = vlm::notes::parseCommentFile(b);
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(read->empty());
    }
}

TEST(CommentFile, RefusesCountsAndLengthsThatDoNotFit) {
    const std::string good = vlm::notes::serializeCommentFile({{5, 0, 1, 1, "text"}}, "20120404");
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string hugeCount = good;
    // Bytes 8 and 11 are the low and high bytes of the count, so it becomes 0x7f0000ff: over two
    // billion comments in a file of a few dozen bytes.
    hugeCount[8] = '\xff';
    hugeCount[11] = '\x7f';
    std::string longText = good;
    // The last 8 bytes are the text's 4-byte length and the 4 bytes of "text". Raising the
    // length's low byte from 4 to 5 makes the text run one byte past the end.
    longText[good.size() - 8] = 5;  // the length says 5, 4 bytes follow
    // Twenty bytes end inside the first part position, since the stamp, count, book and part take
    // 17.
    const Case cases[] = {
        {"a count far beyond the file", hugeCount},
        {"a text running past the end", longText},
        {"cut inside the texts", good.substr(0, good.size() - 1)},
        {"cut inside the field blocks", good.substr(0, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(vlm::notes::parseCommentFile(c.bytes, &why).has_value());
        // A refusal also fills why with a reason.
        EXPECT_FALSE(why.empty());
    }
}

TEST(CommentFile, KeyIsTheShortCardKey) {
    // The key is "b", then the book in six digits, the main position in seven, the part in one and
    // the part position in seven. Here 12, 345, 1 and 77 give 22 characters.
    EXPECT_EQ(vlm::notes::CommentKey({12, 1, 77, 345, ""}), "b000012000034510000077");
    EXPECT_EQ(vlm::notes::CommentKey({5, 0, 1234, 1234, ""}).size(), 22u);
}

TEST(FavoritesFile, WritesCountBooksPositionsAndTitles) {
    struct Case {
        const char* name;
        std::vector<Favorite> favorites;
        std::string expected;
    };
    // 300 is 0x012c, written as 2c 01 00 00, and 65536 is written as 00 00 01 00. The file keeps
    // the count, then all books, then all positions, then each title after its 4-byte length.
    const Case cases[] = {
        {"one favourite", {{7, 300, "Page"}},
         bytes({1, 0, 0, 0, 7, 0, 0, 0, 0x2c, 1, 0, 0, 4, 0, 0, 0, 'P', 'a', 'g', 'e'})},
        {"two favourites",
         {{1, 0, "a"}, {2, 65536, ""}},
         bytes({2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 'a', 0, 0, 0, 0})},
        {"no favourites: an empty file", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string written = vlm::notes::serializeFavoritesFile(c.favorites);
        EXPECT_EQ(written, c.expected);
        const auto back = vlm::notes::parseFavoritesFile(written);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c.favorites);
    }
}

TEST(FavoritesFile, ShortFilesReadAsEmptyAndDamagedOnesAreRefused) {
    // An empty file, three stray bytes and a zero count all read as no favourites.
    for (const std::string& b : {std::string(), std::string(3, '\x05'), bytes({0, 0, 0, 0})}) {
        const auto read = vlm::notes::parseFavoritesFile(b);
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(read->empty());
    }
    const std::string good = vlm::notes::serializeFavoritesFile({{1, 2, "abc"}});
    std::string longTitle = good;
    // Byte 12 is the low byte of the only title's length, raised from 3 to 100 while only 3 bytes
    // follow.
    longTitle[12] = 100;
    // The first case claims 9 favourites but holds the bytes of a single book only.
    for (const std::string& b : {bytes({9, 0, 0, 0, 1, 0, 0, 0}), longTitle, good.substr(0, good.size() - 1)})
        EXPECT_FALSE(vlm::notes::parseFavoritesFile(b).has_value());
}

}  // namespace
