#include "app/core/command_numbers.h"
#include "app/core/menu_strings.h"
#include "frame/core/command_table.h"
#include "frame/core/menu_layout.h"
#include "tools/builder/menu_strings_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using namespace vlm::command;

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
        const vlm::MenuStringTable t = vlm::buildMenuStringTable(bytes, kTitles, std::string(language) == "en", true);
        std::vector<std::uint32_t> ids;
        for (const auto& r : t.records) ids.push_back(r.id);
        if (english.empty()) english = ids;
        EXPECT_EQ(ids, english) << language;
        // The list menu's entries are the kit's (checked against its table in the kit's tests).
        EXPECT_EQ(t.records[static_cast<std::size_t>(t.firstListEntry)].id, 1600u) << language;
        // The book views' menus name their commands: each has a text.
        for (const auto* menu : {&selectionMenuCommands(), &noSelectionMenuCommands(), &imageMenuCommands()})
            for (const std::uint32_t id : *menu)
                EXPECT_EQ(buildContextMenu(t, {id}).size(), 1u) << language << " command " << id;
        // The groups count every record before the list menu's.
        std::uint32_t counted = 0;
        for (const auto& g : t.groups) counted += g.count;
        EXPECT_EQ(counted, static_cast<std::uint32_t>(t.firstListEntry)) << language;
        const vlm::frame::MainMenuLayout layout = buildMainMenu(t);
        for (std::size_t g = 0; g < 8; ++g) EXPECT_FALSE(layout.groups[g].empty()) << language << " group " << g;
    }
}

TEST(MenuStringFiles, ShortcutsAndToolTipsAreWritten) {
    const auto records = vlm::builder::menuRecords(resources(), "en");
    const auto open =
        std::find_if(records.begin(), records.end(), [](const MenuString& m) { return m.id == kBookSheet; });
    ASSERT_NE(open, records.end());
    EXPECT_EQ(open->shortcut, "F6");  // the frame's key for the Book sheet
    EXPECT_EQ(open->toolTip, "Open Book");
    EXPECT_FALSE(open->status.empty());
}

// Every item of the main menus and of the Pictures group is a command of the
// frame's table and shows that command's key; in English it shows the
// table's label, so a text that names another command fails here.
TEST(MenuStringFiles, MainMenuItemsAreTheTablesCommandsWithTheirLabelsAndKeys) {
    for (const char* language : {"en", "ar", "fa"}) {
        const bool english = std::string(language) == "en";
        const vlm::MenuStringTable t =
            vlm::buildMenuStringTable(vlm::builder::menuStringFileBytes(resources(), language), kTitles, english, true);
        std::set<std::uint32_t> shown;
        for (int i = 0; i < t.firstListEntry; ++i) {
            const MenuString& r = t.records[static_cast<std::size_t>(i)];
            if (r.id == kSeparatorId || r.text.empty()) continue;
            const vlm::frame::CommandEntry* command = vlm::frame::findCommand(r.id);
            ASSERT_NE(command, nullptr) << language << ": menu item " << r.id << " is no command of the frame";
            EXPECT_EQ(r.shortcut, command->key) << language << " " << r.id;
            if (english && command->label)
                EXPECT_EQ(r.text, std::string(command->label) + (r.shortcut.empty() ? "" : "\t" + r.shortcut)) << r.id;
            EXPECT_TRUE(shown.insert(r.id).second) << language << ": " << r.id << " is in the menus twice";
        }
        // Every command with a label of its own is on a menu or in the Pictures
        // group, but for those of the book views' context menus (1622-1626).
        for (const auto& command : vlm::frame::commandTable()) {
            if (command.label && command.first >= kSwitchInputLanguage) {
                EXPECT_TRUE(shown.count(command.first)) << language << ": " << command.first << " is in no menu";
            }
        }
    }
}

}  // namespace
