#include "app/core/style_files.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

namespace vlm::test {
namespace {

TextStyleSet sampleTextStyles() {
    TextStyleSet set;
    fillDefaultTextStyles(StyleDefaults(), set);
    set.fontSmoothing = 0;
    set.styles[3].font.italic = 1;
    set.styles[3].font.setFace("Some Face");
    set.styles[23].textColor = rgb(1, 2, 3);
    return set;
}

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
    EXPECT_EQ(readFile(folder.file("F5018")).size(), 1636u);
    EXPECT_EQ(readFile(folder.file("F5019")).size(), 16u * 68 + 12 + 4 * 4 + 6 + 0 + 2 + 1);

    TextStyleSet textBack;
    DialogStyleSet dialogBack;
    EXPECT_EQ(readTextStyleFile(folder.file("F5018"), textBack), StyleFileState::Read);
    EXPECT_EQ(readDialogStyleFile(folder.file("F5019"), dialogBack), StyleFileState::Read);
    EXPECT_EQ(textBack, text);
    EXPECT_EQ(dialogBack, dialog);
    EXPECT_EQ(readTextStyleFile(folder.file("none"), textBack), StyleFileState::Missing);
}

TEST(StyleFiles, DamagedTextStyleFilesKeepTheDefaultsOfWhatCannotBeRead) {
    const TextStyleSet written = sampleTextStyles();
    const std::string good = textStyleFileBytes(written);
    struct Case {
        const char* what;
        std::string bytes;
        int recordsRead;  // -1: not even FontSmoothing
    };
    const Case cases[] = {
        {"empty", "", -1},
        {"three bytes", good.substr(0, 3), -1},
        {"smoothing only", good.substr(0, 4), 0},
        {"cut inside record 4", good.substr(0, 4 + 68 * 4 + 10), 4},
        {"one byte short", good.substr(0, good.size() - 1), 23},
        {"one byte long", good + "x", 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextStyleSet set;
        fillDefaultTextStyles(StyleDefaults(), set);
        const TextStyleSet defaults = set;
        EXPECT_EQ(parseTextStyleFile(c.bytes, set), StyleFileState::Damaged);
        EXPECT_EQ(set.fontSmoothing, c.recordsRead >= 0 ? written.fontSmoothing : defaults.fontSmoothing);
        for (int i = 0; i < kTextStyleCount; ++i)
            EXPECT_EQ(set.styles[i], i < c.recordsRead ? written.styles[i] : defaults.styles[i]) << i;
    }
}

TEST(StyleFiles, DamagedDialogStyleFilesNeverReadBeyondTheirEnd) {
    const DialogStyleSet written = sampleDialogStyles();
    const std::string good = dialogStyleFileBytes(written);
    const std::size_t textsAt = 16 * 68 + 12;
    std::string hugeLength = good.substr(0, textsAt) + std::string("\xFF\xFF\xFF\x7F", 4) + "head\r\n";
    std::string lengthOneBeyond = good.substr(0, textsAt) + std::string("\x07\0\0\0", 4) + "head\r\n";
    const struct {
        const char* what;
        std::string bytes;
        bool recordsRead, headerRead;
    } cases[] = {
        {"empty", "", false, false},
        {"cut in the switches", good.substr(0, textsAt - 2), true, false},
        {"length beyond the file", hugeLength, true, false},
        {"length one beyond", lengthOneBeyond, true, false},
        {"cut before the spacing text", good.substr(0, good.size() - 5), true, true},
        {"trailing bytes", good + "xyz", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DialogStyleSet set;
        fillDefaultDialogStyles(StyleDefaults(), set);
        set.exportHeaderText = "default header";
        const DialogStyleSet defaults = set;
        EXPECT_EQ(parseDialogStyleFile(c.bytes, set), StyleFileState::Damaged);
        EXPECT_EQ(set.styles, c.recordsRead ? written.styles : defaults.styles);
        EXPECT_EQ(set.exportHeaderText, c.headerRead ? written.exportHeaderText : "default header");
    }
}

TEST(StyleFiles, FailedWriteLeavesTheOldFile) {
    TempFolder folder;
    writeFile(folder.file("F5018"), "old");
    EXPECT_FALSE(writeStyleFile(folder.file("missing/F5018"), "new"));
    EXPECT_EQ(readFile(folder.file("F5018")), "old");
}

}  // namespace
}  // namespace vlm::test
