#pragma once
// The menu-string files (entries 65 Arabic, 66 English, 67 Farsi) from
// resources/lang/menu_commands.tsv (the records' order and separators),
// the frame's command table (the keys of its commands) and
// resources/lang/<lang>/menu_strings*.txt (the texts).
#include "app/core/menu_strings.h"

#include <string>
#include <vector>

namespace vlm::builder {

struct MenuCommandSource {
    std::uint32_t id = 0;
    std::string shortcut;
    bool pad = false;  // fill with empty records up to record index padTo
    std::size_t padTo = 0;
};

std::vector<MenuCommandSource> readMenuCommands(const std::string& path);

// The records of one language, texts still UTF-8. Throws naming the command
// that lacks a text or whose text is too long.
std::vector<MenuString> menuRecords(const std::string& resourcesDir, const std::string& language);

// The file bytes, texts in the program's code.
std::string menuStringFileBytes(const std::string& resourcesDir, const std::string& language);

void writeMenuStringFiles(const std::string& folder, const std::string& resourcesDir);

}  // namespace vlm::builder
