/*
 * Tests IniFile reading from text and its static writeValue on files. Reading keeps the first
 * match of a section and key, compared without case. It trims and unquotes values, ignores keys
 * that come before any section and cuts long values. Writing changes or adds only one line: a new
 * key goes to the end of its matching section, a new section goes to the end of the file, and
 * comments, spacing and line breaks elsewhere stay as they were.
 */
#include "platform/ini_file.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

using vlm::IniFile;

TEST(IniFileRead, FollowsProfileRules) {
    IniFile ini;
    // The text mixes CRLF lines with a final LF line, so both endings are read, and a second
    // [files] header adds keys to the same section.
    ini.loadFromText(
        "; comment\r\n"
        "key=outside any section\r\n"
        "[Files]\r\n"
        "F1000 = data/F1000 \r\n"
        "f1000=second value is ignored\r\n"
        "Quoted=\"a b\"\r\n"
        "Empty=\r\n"
        "[files]\r\n"
        "F1001=in a repeated section\r\n"
        "[Long]\r\n"
        "v=" + std::string(300, 'x') + "\n");
    struct Case {
        const char* section;
        const char* key;
        std::string expected;
    };
    const Case cases[] = {
        {"files", "f1000", "data/F1000"},          // names compare without case; value trimmed
        {"FILES", "F1000", "data/F1000"},          // first match wins
        {"files", "Quoted", "a b"},                // surrounding quotes dropped
        {"files", "Empty", ""},
        {"files", "F1001", "in a repeated section"},
        {"files", "missing", "default"},
        {"nosection", "key", "default"},           // keys before any section belong to none
        {"long", "v", std::string(258, 'x')},      // values cut to 258 characters
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.value(c.section, c.key, "default"), c.expected) << c.section << "/" << c.key;
}

TEST(IniFileWrite, ChangesOneLineAndKeepsTheRest) {
    vlm::test::TempFolder dir;
    const std::string path = dir.file("Velmora2.ini");
    const std::string original =
        "; user notes stay\r\n[LANGUAGE]\r\nLanguage = farsi\r\n\r\n[paths]\r\npathtemp=t/\r\n";
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        std::string expected;
    };
    const Case cases[] = {
        {"language", "LANGUAGE", "english",
         "; user notes stay\r\n[LANGUAGE]\r\nLanguage =english\r\n\r\n[paths]\r\npathtemp=t/\r\n"},
        {"paths", "pathcoding", "c/",
         "; user notes stay\r\n[LANGUAGE]\r\nLanguage = farsi\r\n\r\n[paths]\r\npathtemp=t/\r\npathcoding=c/\r\n"},
        {"info", "user name", "Ali", original + "[info]\r\nuser name=Ali\r\n"},
        {"LANGUAGE", "other", "x",
         "; user notes stay\r\n[LANGUAGE]\r\nLanguage = farsi\r\nother=x\r\n\r\n[paths]\r\npathtemp=t/\r\n"},
    };
    for (const auto& c : cases) {
        // The original text is written again before each case, so each case starts from the same
        // file.
        vlm::test::writeFile(path, original);
        // Replacing a value keeps the key's own spelling and the space before =, but everything
        // after = becomes exactly the new value, as the first case shows with "Language =english".
        ASSERT_TRUE(IniFile::writeValue(path, c.section, c.key, c.value));
        EXPECT_EQ(vlm::test::readFile(path), c.expected) << c.section << "/" << c.key;
        IniFile back;
        ASSERT_TRUE(back.load(path));
        // Loading the file again checks that the written key is found through the case-insensitive
        // lookup.
        EXPECT_EQ(back.value(c.section, c.key), c.value);
    }
}

TEST(IniFileWrite, FileWithoutFinalLineBreak) {
    vlm::test::TempFolder dir;
    const std::string path = dir.file("a.ini");
    // The last line has no line break, yet the new key still goes on its own line and the file
    // then ends in one.
    vlm::test::writeFile(path, "[paths]\npathtemp=t/");
    ASSERT_TRUE(IniFile::writeValue(path, "paths", "pathattach", "p/"));
    EXPECT_EQ(vlm::test::readFile(path), "[paths]\npathtemp=t/\npathattach=p/\n");
}
