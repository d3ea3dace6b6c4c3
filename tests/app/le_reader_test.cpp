// Every record of the program's files is read through LeReader: fields come
// out little-endian and in order, and a field that runs past the end reads as
// 0 and leaves the reader failed, so one ok() after the record refuses it.
#include "platform/le_bytes.h"

#include <gtest/gtest.h>

#include <functional>

namespace vlm::test {
namespace {

// u8 1, u16 0x0302, u32 0x07060504, u64 0x0F0E0D0C0B0A0908: 15 bytes.
std::string record() {
    std::string b;
    appendU8(b, 0x01);
    appendU16(b, 0x0302);
    appendU32(b, 0x07060504u);
    appendU64(b, 0x0F0E0D0C0B0A0908ull);
    return b;
}

struct Case {
    const char* what;
    std::size_t keep;  // bytes of the record the reader sees
    std::size_t start;
    std::uint64_t u8, u16, u32, u64;
    bool ok;
    std::size_t position;
};

TEST(LeReaderTest, ReadsFieldsInOrderAndRefusesARecordThatDoesNotFit) {
    const Case cases[] = {
        {"the whole record", 15, 0, 0x01, 0x0302, 0x07060504u, 0x0F0E0D0C0B0A0908ull, true, 15},
        {"one byte short: the last field reads 0", 14, 0, 0x01, 0x0302, 0x07060504u, 0, false, 7},
        {"cut inside the u16: it and what follows read 0", 2, 0, 0x01, 0, 0, 0, false, 1},
        {"empty", 0, 0, 0, 0, 0, 0, false, 0},
        {"a start past the end", 15, 16, 0, 0, 0, 0, false, 16},
    };
    const std::string full = record();
    for (const Case& c : cases) {
        LeReader r(std::string_view(full).substr(0, c.keep), c.start);
        EXPECT_EQ(r.u8(), c.u8) << c.what;
        EXPECT_EQ(r.u16(), c.u16) << c.what;
        EXPECT_EQ(r.u32(), c.u32) << c.what;
        EXPECT_EQ(r.u64(), c.u64) << c.what;
        EXPECT_EQ(r.ok(), c.ok) << c.what;
        EXPECT_EQ(r.position(), c.position) << c.what;
        if (!c.ok) EXPECT_EQ(r.remaining(), 0u) << c.what;
    }
}

TEST(LeReaderTest, AFailureStaysAndLaterCallsReadNothing) {
    const std::string b = record();
    const std::function<void(LeReader&)> failures[] = {
        [](LeReader& r) { r.seek(16); },
        [](LeReader& r) { r.skip(16); },
        [](LeReader& r) { EXPECT_TRUE(r.bytes(16).empty()); },
        [](LeReader& r) {
            r.seek(12);
            r.u32();
        },
    };
    for (const auto& fail : failures) {
        LeReader r(b);
        fail(r);
        EXPECT_FALSE(r.ok());
        r.seek(0);  // a seek back does not mend the failure
        EXPECT_EQ(r.u8(), 0u);
        EXPECT_TRUE(r.bytes(1).empty());
        EXPECT_FALSE(r.ok());
    }
}

TEST(LeReaderTest, ScatteredFieldsAndBytesAsTheyStand) {
    const std::string b = record();
    EXPECT_EQ(LeReader(b, 3).u32(), 0x07060504u);
    EXPECT_EQ(LeReader(b, 7).u64(), 0x0F0E0D0C0B0A0908ull);
    LeReader r(b, 1);
    EXPECT_EQ(r.bytes(2), std::string_view("\x02\x03", 2));
    r.skip(4);
    r.seek(1);
    EXPECT_EQ(r.u16(), 0x0302);
    EXPECT_EQ(r.remaining(), 12u);
    EXPECT_TRUE(r.ok());
}

// The check sum after a coded text block is the files' one big-endian field.
TEST(LeReaderTest, TheBlockCheckSumReadsBigEndianAndFailsLikeTheOthers) {
    const std::string block("\x41\x42\x12\x34\x56\xF8", 6);  // two codes, then the sum
    LeReader sum(block, 2);
    EXPECT_EQ(sum.u32BigEndian(), 0x123456F8u) << "a high last byte is not sign-extended";
    EXPECT_TRUE(sum.ok());
    EXPECT_EQ(sum.remaining(), 0u);
    EXPECT_EQ(LeReader(block, 2).u32(), 0xF8563412u) << "the same bytes little-endian";

    LeReader cut(block, 3);  // a block cut inside its sum
    EXPECT_EQ(cut.u32BigEndian(), 0u);
    EXPECT_FALSE(cut.ok());
}

}  // namespace
}  // namespace vlm::test
