// The print settings file and the text the printer prepares: the byte layout,
// the defaults when the file is missing or damaged, the value limits of the
// set-up dialog, the line-end normaliser and the page-number breaking.
#include "app/core/ui_string_numbers.h"
#include "controls/core/print_settings.h"
#include "controls/core/print_text.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/psetup.h"
#include "platform/asker.h"
#include "tests/controls/kit_fixture.h"
#include "tests/support/test_kit_host.h"

#include <QApplication>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace vlm::controls;

namespace {

// Builds a byte string from small integers, each cut to its low 8 bits, so test data can hold zero
// bytes that a string literal would end at.
std::string bytesOf(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

}  // namespace

TEST(PrintSettings, WritesTheFieldsInTheirOrderAndReadsThemBack) {
    PrintSettings s;
    s.PageNumberPosition = 1;
    s.PageNumberOn = 0;
    s.PageNumberAlign = 2;
    s.TextBeforeNumber = "ab";
    s.TextAfterNumber = "";
    s.MarginBottom = 11;
    s.MarginLeft = 12;
    s.MarginRight = 13;
    s.MarginTop = 14;
    s.LineSpacing = 100;
    // position, on, align byte, L1 "ab", L2 (empty), bottom, left, right, top, spacing.
    const std::string expected = bytesOf({1, 0, 0, 0, /**/ 0, 0, 0, 0, /**/ 2, /**/ 2, 0, 0, 0, 'a', 'b', /**/ 0, 0, 0, 0,
                                          11, 0, 0, 0, 12, 0, 0, 0, 13, 0, 0, 0, 14, 0, 0, 0, 100, 0, 0, 0});
    // The fixed part is 37 bytes, nine 32-bit little-endian values plus the single align byte;
    // each text adds its own length, here 2 for "ab".
    const std::string written = SerialisePrintSettings(s);
    EXPECT_EQ(written, expected);
    EXPECT_EQ(written.size(), 37u + 2u);
    ASSERT_TRUE(ParsePrintSettings(written));
    EXPECT_EQ(*ParsePrintSettings(written), s) << "the empty text reads back empty";
}

TEST(PrintSettings, ShortOrAbsurdFilesAreRefusedWhole) {
    const std::string good = SerialisePrintSettings(DefaultPrintSettings("p ", " q"));
    std::string absurd = good;
    // Bytes 9 to 12 hold the first text's length, after position (0 to 3), on (4 to 7) and the
    // align byte (8).
    absurd[9] = static_cast<char>(0xFF);  // L1 = 0xFFFFFF.. far beyond the file
    absurd[10] = absurd[11] = absurd[12] = static_cast<char>(0xFF);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut in the first text", good.substr(0, 11)},
        {"cut before the line spacing", good.substr(0, good.size() - 1)},
        {"text length beyond the file", absurd},
    };
    // Each damaged input gives no settings at all, rather than a partly filled record.
    for (const auto& c : cases) EXPECT_FALSE(ParsePrintSettings(c.bytes)) << c.name;
}

TEST(PrintSettings, MissingOrDamagedFileGivesTheDefaults) {
    vlm::test::KitLibrary lib("english");
    const std::string path = lib.share->FilePath(CPsetup::kSettingsEntry);
    const PrintSettings defaults = DefaultPrintSettings(lib.share->UiString(vlm::ui_string::kBeforePageNumber),
                                                        lib.share->UiString(vlm::ui_string::kAfterPageNumber));
    EXPECT_EQ(defaults.PageNumberOn, 1u);
    EXPECT_EQ(defaults.PageNumberAlign, 1u);
    EXPECT_EQ(defaults.MarginTop, 10u);
    EXPECT_EQ(defaults.LineSpacing, 2u);
    // Two cases: no file at all, and a 3-byte file too short to parse.
    for (const std::string& bytes : {std::string(), std::string("\x01\x00\x00", 3)}) {
        std::remove(path.c_str());
        if (!bytes.empty()) vlm::test::writeFile(path, bytes);
        CPsetup setup;
        // A value other than the default is set first, so a ReadSettings that left the field alone
        // would fail the comparison.
        setup.m_settings.MarginTop = 77;
        setup.ReadSettings();
        EXPECT_EQ(setup.m_settings, defaults) << bytes.size();
    }
}

TEST(PrintSettings, TheDialogRefusesAMarginAbove100AndWritesOnOk) {
    vlm::test::KitLibrary lib("english");
    vlm::test::TestKitHost& host = vlm::test::kitHost();
    const std::string path = lib.share->FilePath(CPsetup::kSettingsEntry);
    std::remove(path.c_str());
    // The scripted asker answers the questions the dialog puts while a refused value is reported.
    vlm::ScriptedAsker asker({1, 1});
    vlm::setAsker(&asker);
    const struct {
        int value;
        bool accepted;
    } cases[] = {{101, false}, {100, true}, {0, true}};
    for (const auto& c : cases) {
        CPsetup setup;
        setup.ensureInitialised();
        setup.findChild<QSpinBox*>("value1961")->setValue(c.value);  // top margin
        // The count before OnOK shows whether this value made the dialog ask anything new.
        const std::size_t asked = asker.asked().size();
        setup.OnOK();
        EXPECT_EQ(setup.result() == QDialog::Accepted, c.accepted) << c.value;
        EXPECT_EQ(asker.asked().size() > asked, !c.accepted) << c.value << ": message 0 for a refused value";
        if (!c.accepted) continue;
        // An accepted value is written to the settings file on OK and read back here to check the
        // top margin.
        const auto read = ParsePrintSettings(vlm::test::readFile(path));
        ASSERT_TRUE(read) << c.value;
        EXPECT_EQ(read->MarginTop, static_cast<std::uint32_t>(c.value));
    }
    // The global asker and the host are reset, so later tests see none of this test's answers or
    // files.
    vlm::setAsker(nullptr);
    host.reset();
}

TEST(PrintText, LineEndsBecomeSingleLineFeeds) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"a", "a\n"},
        {"a\n", "a\n"},
        {"a\r\nb", "a\nb\n"},
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\rb", "a\nb\n"},
        {"a\r", "a\n"},
        {"\r\r\n", "\n\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(NormalisePrintLineEnds(c.in), c.out) << c.in;
}

TEST(PrintText, PageNumberTextBreaksAtBlanks) {
    // Every character 10 units wide.
    const auto width = [](const std::string& s) { return static_cast<int>(s.size()) * 10; };
    const struct {
        const char* text;
        int width;
        std::vector<std::string> pieces;
    } cases[] = {
        {"Page 12", 100, {"Page 12"}},
        {"Page 12 of the print", 100, {"Page 12 of", " the print"}},
        {"Page 12 of the print", 90, {"Page 12", " of the", " print"}},
        {"Pagenumber12", 50, {"Pagen", "umber", "12"}},
        {"ab", 5, {"a", "b"}},
        {"", 50, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(BreakPageNumberText(c.text, c.width, width), c.pieces) << c.text;
}

// Default while the dialog is up puts the default texts into the number
// fields where they stand.
TEST(PrintSettings, DefaultKeepsTheNumberTextFieldsInPlace) {
    vlm::test::KitLibrary lib("english");
    vlm::ScriptedAsker asker({vlm::kYes});
    vlm::setAsker(&asker);
    CPsetup setup;
    setup.ensureInitialised();
    setup.show();
    // Processing events lets the dialog finish its layout before the field's place is taken.
    QApplication::processEvents();
    auto* before = setup.findChild<CNewEdit*>("before");
    ASSERT_TRUE(before);
    const QRect place = before->geometry();
    // The asker answers Yes to the dialog's question, so the defaults are applied while the dialog
    // is shown.
    setup.OnDefault();
    EXPECT_EQ(before->geometry(), place);
    vlm::setAsker(nullptr);
    vlm::test::kitHost().reset();
}
