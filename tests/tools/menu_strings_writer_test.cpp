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
        // at 266 and the picture view's attachment commands follow them.
        EXPECT_EQ(t.firstListEntry, 266) << language;
        for (int k = 0; k < kListMenuEntries; ++k) EXPECT_EQ(t.records[266 + k].id, 1600u + k) << language;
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
        EXPECT_EQ(counted, 266u) << language;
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
