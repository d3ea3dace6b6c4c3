/*
 * Checks that a dictionary header written by dictionaryHeaderBytes is read back whole by
 * parseDictionaryHeader. It also checks that fields land at fixed byte offsets with the low byte
 * first, and that the parser refuses input whose counts run past its bytes.
 */
#include "app/core/dictionary_header.h"

#include <gtest/gtest.h>

namespace {

using vlm::DictionaryHeader;

// Every scalar field gets a fixed value, so the cases differ only in the occurrence-file starts
// and the attachment list.
DictionaryHeader header(std::vector<std::uint64_t> starts, std::vector<std::uint16_t> kinds) {
    DictionaryHeader h;
    h.wordLength = 32;
    h.extraValue1 = 0x1234;
    h.extraValue2 = 0xFEDC;
    h.codeLimits = {0, 127, 32768, 34767, 8900608, 0xFFFFFF};
    h.occurrenceFileStarts = std::move(starts);
    h.signatureByteTotal = 0x0102030405060708ull;
    h.attachmentHighest = std::move(kinds);
    return h;
}

TEST(DictionaryHeader, RoundTripsEveryField) {
    const std::vector<DictionaryHeader> cases{
        header({0}, {}),
        header({0, 1000, 0x1'0000'0000ull}, {3, 0, 19}),
    };
    for (const auto& h : cases) {
        const std::string bytes = vlm::dictionaryHeaderBytes(h);
        const auto back = vlm::parseDictionaryHeader(bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->wordLength, h.wordLength);
        EXPECT_EQ(back->extraValue1, h.extraValue1);
        EXPECT_EQ(back->extraValue2, h.extraValue2);
        EXPECT_EQ(back->codeLimits, h.codeLimits);
        EXPECT_EQ(back->occurrenceFileStarts, h.occurrenceFileStarts);
        EXPECT_EQ(back->signatureByteTotal, h.signatureByteTotal);
        EXPECT_EQ(back->attachmentHighest, h.attachmentHighest);
    }
}

TEST(DictionaryHeader, FieldsSitAtTheirOffsets) {
    const std::string b = vlm::dictionaryHeaderBytes(header({0}, {7}));
    EXPECT_EQ(static_cast<unsigned char>(b[110]), 32);
    EXPECT_EQ(static_cast<unsigned char>(b[128]), 127);  // L1
    EXPECT_EQ(static_cast<unsigned char>(b[152]), 1);    // F
    // With one occurrence file no start offset is stored: the total follows at 154.
    EXPECT_EQ(static_cast<unsigned char>(b[154]), 0x08);
    EXPECT_EQ(static_cast<unsigned char>(b[162]), 1);    // K
    EXPECT_EQ(static_cast<unsigned char>(b[164]), 7);
    EXPECT_EQ(b.size(), 166u);
}

TEST(DictionaryHeader, RefusesCountsBeyondTheBytes) {
    // The file count is two bytes at 152 and the kind count two bytes at size minus 6, each low
    // byte first. Each copy raises a count past the data: 0 files, 0x1003 files (3 with 0x10 as
    // high byte), or 0x7F02 kinds. Two truncated copies are refused as well.
    const std::string good = vlm::dictionaryHeaderBytes(header({0, 5, 6}, {1, 2}));
    std::string noFiles = good;
    noFiles[152] = 0;
    std::string manyFiles = good;
    manyFiles[153] = 0x10;
    std::string manyKinds = good;
    manyKinds[good.size() - 5] = 0x7F;
    for (const std::string& bad : {good.substr(0, 100), good.substr(0, good.size() - 1), noFiles, manyFiles, manyKinds})
        EXPECT_FALSE(vlm::parseDictionaryHeader(bad));
}

}  // namespace
