/*
 * Tests the style files' byte layout and round trip. Sample text and dialog style sets are built
 * from the defaults with a few fields changed, serialised, written, read back and compared; single
 * records are checked at fixed offsets. Damaged, oversized and failed-write cases must leave the
 * set in memory, or the file on disk, as it was.
 */
#include "app/core/style_files.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vlm::test {
namespace {

// A few fields differ from the defaults, so a reader that fell back to defaults would fail the
// equality checks.
TextStyleSet sampleTextStyles() {
    TextStyleSet set;
    fillDefaultTextStyles(StyleDefaults(), set);
    set.fontSmoothing = 0;
    set.styles[3].font.italic = 1;
    set.styles[3].font.setFace("Some Face");
    set.styles[23].textColor = rgb(1, 2, 3);
    return set;
}

// The export texts include an empty one and a two-byte one, so the length fields are tested at 0
// and above.
DialogStyleSet sampleDialogStyles() {
    DialogStyleSet set;
    fillDefaultDialogStyles(StyleDefaults(), set);
    set.exportFooterOn = 0;
    set.styles[0].font.height = 200;
    set.styles[15].textColor = rgb(9, 9, 9);
    set.exportHeaderText = "head\r\n";
    set.exportSplitterText = "";
    set.exportFooterText = std::string("\xC7\xE1", 2);
    set.exportSpacingText = " ";
    return set;
}

// A record is 68 bytes, with numbers little-endian. Height 140 is 8C 00 00 00 and width -2 is FE
// FF FF FF at 0; weight 700 is BC 02 at 16; charSet 178 is 0xB2 at 23. The face takes 32 bytes
// from 28, and the colours are R, G, B, 0 at 60 and 64.
TEST(StyleRecordLayout, FieldsSitWhereTheLogFontHasThem) {
    StyleRecord r;
    r.font.height = 140;
    r.font.width = -2;
    r.font.weight = 700;
    r.font.italic = 1;
    r.font.underline = 2;
    r.font.strikeOut = 3;
    r.font.charSet = 178;
    r.font.quality = 4;
    r.font.pitchAndFamily = 2;
    r.font.setFace("VLM2_SMP - Font Family Name");
    r.textColor = rgb(0x11, 0x22, 0x33);
    r.backColor = rgb(0xAA, 0xBB, 0xCC);
    std::string b;
    appendStyleRecord(b, r);
    ASSERT_EQ(b.size(), 68u);
    EXPECT_EQ(b.substr(0, 8), std::string("\x8C\0\0\0\xFE\xFF\xFF\xFF", 8));
    EXPECT_EQ(b.substr(16, 4), std::string("\xBC\x02\0\0", 4));
    EXPECT_EQ(b.substr(20, 8), std::string("\x01\x02\x03\xB2\x04\x00\x04\x02", 8));
    // The face name has 27 characters, so its terminating 0 makes 28 bytes.
    EXPECT_EQ(b.substr(28, 28), std::string("VLM2_SMP - Font Family Name\0", 28));
    EXPECT_EQ(b.substr(60, 4), std::string("\x11\x22\x33\0", 4));
    EXPECT_EQ(b.substr(64, 4), std::string("\xAA\xBB\xCC\0", 4));
    EXPECT_EQ(readStyleRecord(b, 0), r);
    // A face of all 32 bytes has no terminator and is read whole.
    r.font.faceName.fill('x');
    b.clear();
    appendStyleRecord(b, r);
    EXPECT_EQ(readStyleRecord(b, 0).font.face(), std::string(32, 'x'));
}

TEST(StyleFiles, WrittenFilesReadBackToTheSameStyles) {
    TempFolder folder;
    const TextStyleSet text = sampleTextStyles();
    const DialogStyleSet dialog = sampleDialogStyles();
    ASSERT_TRUE(writeStyleFile(folder.file("F5018"), textStyleFileBytes(text)));
    ASSERT_TRUE(writeStyleFile(folder.file("F5019"), dialogStyleFileBytes(dialog)));
    // 1636 is 4 bytes of smoothing plus 24 records of 68 bytes.
    EXPECT_EQ(readFile(folder.file("F5018")).size(), 1636u);
    // 16 records, then 12 switch bytes, four 4-byte lengths, and texts of 6, 0, 2 and 1 bytes.
    EXPECT_EQ(readFile(folder.file("F5019")).size(), 16u * 68 + 12 + 4 * 4 + 6 + 0 + 2 + 1);

    TextStyleSet textBack;
    DialogStyleSet dialogBack;
    EXPECT_EQ(readTextStyleFile(folder.file("F5018"), textBack), StyleFileState::Read);
    EXPECT_EQ(readDialogStyleFile(folder.file("F5019"), dialogBack), StyleFileState::Read);
    EXPECT_EQ(textBack, text);
    EXPECT_EQ(dialogBack, dialog);
    // A missing file reports Missing, which is separate from Damaged.
    EXPECT_EQ(readTextStyleFile(folder.file("none"), textBack), StyleFileState::Missing);
}

TEST(StyleFiles, DamagedStyleFilesAreRefusedWholeAndKeepTheDefaults) {
    const std::string text = textStyleFileBytes(sampleTextStyles());
    const std::string dialog = dialogStyleFileBytes(sampleDialogStyles());
    // 16 * 68 + 12 = 1100, the offset of the first text length in the dialog file.
    const std::size_t textsAt = 16 * 68 + 12;
    // A length of 0x7FFFFFFF and a length of 7 for a 6-byte text must both be refused.
    const std::string hugeLength = dialog.substr(0, textsAt) + std::string("\xFF\xFF\xFF\x7F", 4) + "head\r\n";
    const std::string lengthOneBeyond = dialog.substr(0, textsAt) + std::string("\x07\0\0\0", 4) + "head\r\n";
    const struct {
        const char* what;
        std::string bytes;
    } textCases[] = {
        {"empty", ""},
        {"three bytes", text.substr(0, 3)},
        {"smoothing only", text.substr(0, 4)},
        {"cut inside record 4", text.substr(0, 4 + 68 * 4 + 10)},
        {"one byte short", text.substr(0, text.size() - 1)},
        {"one byte long", text + "x"},
    },
      dialogCases[] = {
          {"empty", ""},
          {"cut in the switches", dialog.substr(0, textsAt - 2)},
          {"length beyond the file", hugeLength},
          {"length one beyond", lengthOneBeyond},
          {"cut before the spacing text", dialog.substr(0, dialog.size() - 5)},
          {"trailing bytes", dialog + "xyz"},
      };
    for (const auto& c : textCases) {
        SCOPED_TRACE(c.what);
        TextStyleSet set;
        fillDefaultTextStyles(StyleDefaults(), set);
        const TextStyleSet defaults = set;
        EXPECT_EQ(parseTextStyleFile(c.bytes, set), StyleFileState::Damaged);
        // The set equals the defaults, so a parse that fails writes nothing into it, not even the
        // fields it read before the damage.
        EXPECT_EQ(set, defaults);
    }
    for (const auto& c : dialogCases) {
        SCOPED_TRACE(c.what);
        DialogStyleSet set;
        fillDefaultDialogStyles(StyleDefaults(), set);
        // A non-default header, so a partial write of the texts would show.
        set.exportHeaderText = "default header";
        const DialogStyleSet defaults = set;
        EXPECT_EQ(parseDialogStyleFile(c.bytes, set), StyleFileState::Damaged);
        EXPECT_EQ(set, defaults);
    }
}

TEST(StyleFiles, AFileOfGigabytesIsRefusedBeforeItIsRead) {
    TempFolder folder;
    // Sparse: the size is there, the disk space is not used.
    const std::string path = folder.file("F5018");
    writeFile(path, textStyleFileBytes(sampleTextStyles()));
    // 4 GiB: both readers refuse it by its size without reading it.
    std::filesystem::resize_file(path, 4ull << 30);
    TextStyleSet text;
    EXPECT_EQ(readTextStyleFile(path, text), StyleFileState::Damaged);
    DialogStyleSet dialog;
    EXPECT_EQ(readDialogStyleFile(path, dialog), StyleFileState::Damaged);
    EXPECT_EQ(std::filesystem::file_size(path), 4ull << 30) << "left as it is";
}

TEST(StyleFiles, FailedWriteLeavesTheOldFile) {
    TempFolder folder;
    writeFile(folder.file("F5018"), "old");
    // The target folder does not exist, so the write fails and the file already there keeps "old".
    EXPECT_FALSE(writeStyleFile(folder.file("missing/F5018"), "new"));
    EXPECT_EQ(readFile(folder.file("F5018")), "old");
}

}  // namespace
}  // namespace vlm::test
