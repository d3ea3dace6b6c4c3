/*
 * Tests for the font builder. The first test renames each program font source to a new family. It
 * checks that the result carries the new names, keeps the glyph mapping of the original, is padded
 * to whole 32-bit words and is the same on a second run. The other tests cover the whole-file
 * checksum of one renamed font, the refusal of bytes that are not a font, and the error raised
 * when the source fonts are not installed.
 */
#include "tools/builder/font_writer.h"
#include "tests/support/test_library.h"

#include <QByteArray>
#include <QRawFont>

#include <gtest/gtest.h>

#include <stdexcept>

namespace vlm::builder {
namespace {

TEST(FontWriter, RenamedFontsCarryTheNewFamilyAndKeepTheirGlyphs) {
    for (const ProgramFontSource& s : programFontSources()) {
        SCOPED_TRACE(s.sourcePath);
        // Sources are read from the system font folder; the ASSERT stops here when a file is
        // missing or empty, before the renaming is blamed.
        const std::string original = test::readFile("/usr/share/fonts/" + s.sourcePath);
        ASSERT_FALSE(original.empty());
        const std::string renamed = renamedFont(original, s.family, s.postScript);
        EXPECT_EQ(fontFamilyName(renamed), s.family);
        // Without this, a source that already bore the new family would let the check above pass
        // with no renaming done.
        EXPECT_NE(fontFamilyName(original), s.family);
        // Font tables lie on 4-byte boundaries, so the padded file is a whole number of 32-bit
        // words.
        EXPECT_EQ(renamed.size() % 4, 0u);

        const QRawFont before(QByteArray(original.data(), static_cast<qsizetype>(original.size())), 20);
        const QRawFont after(QByteArray(renamed.data(), static_cast<qsizetype>(renamed.size())), 20);
        ASSERT_TRUE(after.isValid());
        EXPECT_EQ(after.familyName(), QString::fromStdString(s.family));
        EXPECT_EQ(after.styleName(), QString("Regular"));
        // Arabic letters and Latin letters together; equal glyph indexes show the rename touched
        // the names and not the character map.
        const QString text = QString::fromUtf16(u"\u0628\u0633\u0645 abc");
        EXPECT_EQ(after.glyphIndexesForString(text), before.glyphIndexesForString(text));
        // The same source gives the same bytes: the builder is deterministic.
        EXPECT_EQ(renamedFont(original, s.family, s.postScript), renamed);
    }
}

TEST(FontWriter, WholeFileChecksumIsTheFixedValue) {
    const ProgramFontSource s = programFontSources().front();
    const std::string renamed = renamedFont(test::readFile("/usr/share/fonts/" + s.sourcePath), s.family, s.postScript);
    std::uint32_t sum = 0;
    // The loop adds big-endian 32-bit words four bytes at a time, so it relies on the size being a
    // multiple of 4, as the first test checks.
    for (std::size_t i = 0; i < renamed.size(); i += 4)
        sum += static_cast<std::uint32_t>(static_cast<unsigned char>(renamed[i])) << 24 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(renamed[i + 1])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(renamed[i + 2])) << 8 |
               static_cast<unsigned char>(renamed[i + 3]);
    EXPECT_EQ(sum, 0xB1B0AFBAu);
}

TEST(FontWriter, FilesThatAreNotFontsAreRefused) {
    const std::string cases[] = {
        "",
        "not a font",
        std::string("\0\1\0\0\0\1\0\0\0\0\0\0", 12),                                // a table directory cut short
        std::string("\0\1\0\0\0\1\0\0\0\0\0\0name\0\0\0\0\0\0\0\x20\xFF\xFF\0\0", 28),  // a table beyond the file
    };
    for (const std::string& bytes : cases) {
        // The renamer and the family reader both parse the table directory, and both must refuse
        // each case with the same exception type.
        EXPECT_THROW(renamedFont(bytes, "X", "X"), std::runtime_error);
        EXPECT_THROW(fontFamilyName(bytes), std::runtime_error);
    }
}

TEST(FontWriter, MissingSourceFontNamesItsPackage) {
    test::TempFolder folder;
    try {
        // The font folder given here holds nothing, so the first source lookup fails, and the
        // message must name the package that supplies the fonts.
        writeProgramFonts(folder.path(), folder.file("no-fonts"));
        // Reaching this line means nothing was thrown.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("fonts-noto-core"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace vlm::builder
