#include "app/core/menu_strings.h"
#include "frame/core/menu_layout.h"
#include "tools/builder/menu_strings_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

std::string resources() {
    const char* r = std::getenv("VLM_RESOURCES");
    return r ? r : VLM_RESOURCES_DIR;
}

const std::array<std::string, 9> kTitles{"1", "2", "3", "4", "5", "6", "7", "8", "9"};

TEST(MenuStringFiles, EveryLanguageHasTheSameCommandsInTheSameOrder) {
    std::vector<std::uint32_t> english;
    for (const char* language : {"en", "ar", "fa"}) {
        const std::string bytes = vlm::builder::menuStringFileBytes(resources(), language);
        ASSERT_EQ(bytes.size() % MenuString::kSize, 0u) << language;
        const MenuStringTable t = buildMenuStringTable(bytes, kTitles, std::string(language) == "en", true);
        std::vector<std::uint32_t> ids;
        for (const auto& r : t.records) ids.push_back(r.id);
        if (english.empty()) english = ids;
        EXPECT_EQ(ids, english) << language;
        // The frame's context menus name records by index: the list entries start
        // at 260 (copy at 270, help at 281), the book views' commands follow them.
        EXPECT_EQ(t.firstListEntry, 260) << language;
        EXPECT_EQ(t.records[270].id, 1608u) << language;
        EXPECT_EQ(t.records[281].id, 1616u) << language;
        EXPECT_EQ(t.records[283].id, 1617u) << language;
        EXPECT_EQ(t.records[284].id, 1618u) << language;
        EXPECT_EQ(t.records[286].id, 1620u) << language;
        EXPECT_EQ(t.records[287].id, 1621u) << language;
        EXPECT_EQ(t.records[288].id, 1622u) << language;
        EXPECT_EQ(t.records[292].id, 1626u) << language;
        EXPECT_EQ(t.records[1].id, kSeparatorId) << language;
        for (const auto* menu : {&selectionMenuRecords(), &noSelectionMenuRecords(), &imageMenuRecords()})
            for (int i : *menu) {
                ASSERT_LT(static_cast<std::size_t>(i), t.records.size()) << language;
                const auto& r = t.records[static_cast<std::size_t>(i)];
                EXPECT_TRUE(r.id == kSeparatorId || !r.text.empty()) << language << " record " << i;
            }
        std::uint32_t counted = 0;
        for (const auto& g : t.groups) counted += g.count;
        EXPECT_EQ(counted, 260u) << language;
        const MainMenuLayout layout = buildMainMenu(t);
        for (std::size_t g = 0; g < 8; ++g) EXPECT_FALSE(layout.groups[g].empty()) << language << " group " << g;
    }
}

TEST(MenuStringFiles, ShortcutsAndToolTipsAreWritten) {
    const auto records = vlm::builder::menuRecords(resources(), "en");
    const auto open = std::find_if(records.begin(), records.end(), [](const MenuString& m) { return m.id == 20101; });
    ASSERT_NE(open, records.end());
    EXPECT_EQ(open->shortcut, "F6");  // the frame's key for the Book sheet
    EXPECT_EQ(open->toolTip, "Open Book");
    EXPECT_FALSE(open->status.empty());
}

}  // namespace
