/*
 * Checks the parsers that turn table columns into rules. Number lists become byte vectors, and a
 * tag record's columns fill a tag definition. The inner-tag list waits in a pending string until
 * FinishTagRecord knows whether inner tags are allowed. Control columns set a code and its
 * replacement text.
 */
#include "import/core/tag_tables.h"

#include <QString>
#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace vlm::import;

namespace {

// Column names as the table file holds them (code page 1256).
std::string Cp1256(const char* utf8) {
    QStringEncoder encoder("windows-1256");
    EXPECT_TRUE(encoder.isValid());
    const QByteArray bytes = encoder(QString::fromUtf8(utf8));
    return bytes.toStdString();
}

// Column values: a present text, or a present 16-bit flag word that is 0xFFFF when on.
TableValue Text(const std::string& text) { return {true, 0, 0, 0, text}; }
TableValue Flag(bool on) { return {true, static_cast<std::uint16_t>(on ? 0xFFFF : 0), 0, 0, {}}; }

TEST(TagTables, NumberLists) {
    struct Case {
        const char* text;
        std::vector<std::uint8_t> numbers;
    } cases[] = {
        {"3 12 40", {3, 12, 40}}, {"", {}}, {"3  4", {3, 0, 4}}, {"300", {44}}, {"7x 9", {7, 9}}, {"x", {0}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseTagNumbers(c.text), c.numbers) << c.text;
}

TEST(TagTables, RecordColumnsFillTheDefinition) {
    for (const bool innerAllowed : {true, false}) {
        tags_mdb tag;
        std::string pending;
        // The inner-tag list comes before its flag, so it waits in pending. FinishTagRecord keeps
        // it only when the flag was on.
        ApplyTagColumn(tag, Cp1256("تگهاى مجاز در اين تگ"), Text("1 2"), pending);  // before its flag
        ApplyTagColumn(tag, Cp1256("تگ"), Text("aya"), pending);
        ApplyTagColumn(tag, Cp1256("مجاز بودن تگ ديگر  در اين تگ"), Flag(innerAllowed), pending);
        ApplyTagColumn(tag, Cp1256("آيا تگ پارامتر دارد ؟"), Flag(true), pending);
        // A number column takes its value from the fourth field.
        ApplyTagColumn(tag, Cp1256("حداكثر طول پارامتر"), {true, 0, 0, 12, {}}, pending);
        ApplyTagColumn(tag, Cp1256("تگ اجبارى در مدل"), Text("3 12 40"), pending);
        // An unknown column leaves the definition unchanged.
        ApplyTagColumn(tag, Cp1256("an unknown column"), Text("9"), pending);
        FinishTagRecord(tag, pending);
        EXPECT_EQ(tag.name, "aya");
        EXPECT_EQ(tag.innerTagsAllowed, innerAllowed ? 255 : 0);
        EXPECT_EQ(tag.hasParameter, 255);
        EXPECT_EQ(tag.longestParameter, 12);
        EXPECT_EQ(tag.mandatoryInModel, (std::vector<std::uint8_t>{3, 12, 40}));
        EXPECT_EQ(tag.innerTags, (innerAllowed ? std::vector<std::uint8_t>{1, 2} : std::vector<std::uint8_t>{}));
    }
}

TEST(TagTables, ControlCharacters) {
    char code = 'x';
    std::string replacement = "old";
    // The code comes from the third field, so 9 gives a tab.
    ApplyControlColumn("AsciiCode", {true, 0, 9, 0, {}}, code, replacement);
    // A column marked absent empties the replacement.
    ApplyControlColumn("Text", {false, 0, 0, 0, {}}, code, replacement);
    EXPECT_EQ(code, '\t');
    EXPECT_EQ(replacement, "") << "an empty text is an empty replacement";
    ApplyControlColumn("AsciiCode", {}, code, replacement);
    EXPECT_EQ(code, '\0') << "an absent code is 0";
}

}  // namespace
