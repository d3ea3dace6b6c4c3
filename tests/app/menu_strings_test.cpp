/*
 * Checks how menu-string records are written, read back and gathered into a menu table by
 * buildMenuStringTable. recordsOf joins records into the bytes a menu-string file would hold, and
 * rec builds one record from an id, a text and an optional shortcut. The tests cover the record's
 * size and field offsets, how records are counted into nine titled groups, and mnemonics and
 * ellipses under the language flags. They also cover input that is empty or numbers groups past
 * nine.
 */
#include "app/core/menu_strings.h"

#include <gtest/gtest.h>

namespace {

// Each record appends its whole fixed-size form in vector order, so record i starts at byte 205 *
// i.
std::string recordsOf(const std::vector<MenuString>& records) {
    std::string b;
    for (const auto& r : records) r.append(b);
    return b;
}

MenuString rec(std::uint32_t id, std::string text, std::string shortcut = {}) {
    MenuString m;
    m.id = id;
    m.text = std::move(text);
    m.shortcut = std::move(shortcut);
    return m;
}

// Group i takes title i; its mnemonic is the character after '&', lower-cased when the language is
// English ("&Study" gives 's').
const std::array<std::string, 9> kTitles{"&Study", "&Search", "&Card", "&Tools", "&Window",
                                         "&Options", "&Help", "&My Library", "&Pictures"};

TEST(MenuStrings, RecordIs205BytesAndRoundTrips) {
    MenuString m = rec(20105, "&Go to Page...", "Ctrl+G");
    m.toolTip = "Go to Page";
    m.status = "Goes to a page";
    std::string b;
    m.append(b);
    // 205 bytes per record: the text starts at byte 134 and the shortcut at byte 185.
    ASSERT_EQ(b.size(), 205u);
    EXPECT_EQ(b.substr(134, 14), "&Go to Page...");
    EXPECT_EQ(b.substr(185, 6), "Ctrl+G");
    const MenuString back = MenuString::parse(b, 0);
    EXPECT_EQ(back.id, 20105u);
    EXPECT_EQ(back.toolTip, "Go to Page");
    EXPECT_EQ(back.status, "Goes to a page");
    EXPECT_EQ(back.shortcut, "Ctrl+G");
}

TEST(MenuStrings, TableCountsGroupsUpToTheListEntries) {
    // Ids 20101, 20000 and 20102 fall in group 0; 20201 opens group 1, and 20401 stays there
    // because group 3 never began; 1600 at index 5 is the first list entry.
    const std::string bytes = recordsOf({rec(20101, "&Open", "Ctrl+O"), rec(20000, ""), rec(20102, "&Print"),
                                         rec(20201, "&Search"), rec(20401, "T&ools"), rec(1600, "&Open"),
                                         rec(1601, "Select &All")}) +
                              "partial record";
    const vlm::MenuStringTable t = vlm::buildMenuStringTable(bytes, kTitles, true, true);
    ASSERT_EQ(t.records.size(), 7u) << "bytes beyond whole records are ignored";
    EXPECT_EQ(t.firstListEntry, 5);
    EXPECT_EQ(t.groups[0].count, 3u);
    EXPECT_EQ(t.groups[1].count, 2u) << "a skipped group number keeps counting into the current group";
    EXPECT_EQ(t.groups[2].count, 0u);
    // A shortcut is joined to the shown text by a tab.
    EXPECT_EQ(t.records[0].text, "&Open\tCtrl+O");
    EXPECT_EQ(t.records[0].mnemonic, 'o');
    // A record with empty text, such as the separator 20000, has a blank mnemonic.
    EXPECT_EQ(t.records[1].mnemonic, ' ');
    EXPECT_EQ(t.groups[0].title, "&Study");
    EXPECT_EQ(t.groups[0].mnemonic, 's');
}

TEST(MenuStrings, MnemonicsAndEllipsisByLanguageAndSupport) {
    struct Case {
        const char* name;
        bool english, middleEast;
        std::string text, shown;
        char mnemonic;
    } cases[] = {
        {"english lower-cases", true, true, "&Find\x85", "&Find\x85", 'f'},
        {"other languages keep the character", false, true, "&Find", "&Find", 'F'},
        {"no right-to-left support cuts the ellipsis byte", true, false, "&Find\x85 more", "&Find...", 'f'},
    };
    for (const auto& c : cases) {
        // Each case builds a one-record table under its own pair of language flags.
        const vlm::MenuStringTable t = vlm::buildMenuStringTable(recordsOf({rec(20101, c.text)}), kTitles, c.english, c.middleEast);
        ASSERT_EQ(t.records.size(), 1u);
        EXPECT_EQ(t.records[0].text, c.shown) << c.name;
        EXPECT_EQ(t.records[0].mnemonic, c.mnemonic) << c.name;
    }
}

TEST(MenuStrings, EmptyOrOutOfOrderFilesDoNotOverrun) {
    EXPECT_TRUE(vlm::buildMenuStringTable({}, kTitles, true, true).records.empty());
    // Groups numbered far beyond nine stay in the last counted group.
    std::vector<MenuString> many;
    // Ids 20101, 20201 … 21201 name groups 1 to 12; the total of 12 shows that no record is
    // dropped past the ninth group.
    for (std::uint32_t g = 1; g <= 12; ++g) many.push_back(rec(20000 + g * 100 + 1, "x"));
    const vlm::MenuStringTable t = vlm::buildMenuStringTable(recordsOf(many), kTitles, true, true);
    std::uint32_t total = 0;
    for (const auto& g : t.groups) total += g.count;
    EXPECT_EQ(total, 12u);
}

}  // namespace
