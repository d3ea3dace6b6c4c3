#pragma once
// The one table of the main frame's commands: each command's number, its
// English label, its key and its enabling rule, on one line. The menus, the
// tool-bar tips, the shortcut texts of the menu-string files and the frame's
// keys are all made from it; the frame binds one handler to each number.
// The labels in the other languages are the menu-string texts of the same
// numbers (resources/lang/<lang>/menu_strings.txt), so any menu, context
// menu or tip can take its text from a command number alone.
#include "frame/core/command_rules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vlm::frame {

struct CommandEntry {
    std::uint32_t first = 0, last = 0;  // one command; a range only for the Window-menu slots
    // The English menu text ('&' before the mnemonic). Null where the text is
    // made at run time (the window slots) or kept by the list menu's own entries.
    const char* label = nullptr;
    // The key in the form QKeySequence reads ("Ctrl+Shift+P"); empty: none.
    const char* key = "";
    CommandRule rule = CommandRule::Always;
    // The key belongs to a view (the picture view sends it), not to the frame.
    bool viewKey = false;
};

// Every command of the main frame, in the order of its menus.
const std::vector<CommandEntry>& commandTable();
// The entry of a command; null when the frame has no such command.
const CommandEntry* findCommand(std::uint32_t id);
// The key of a command as the menus show it; empty when it has none.
std::string commandKey(std::uint32_t id);

struct Accelerator {
    std::uint32_t command = 0;
    const char* keys = "";
};
// The keys the frame translates: the table's keys that are not a view's.
std::vector<Accelerator> frameAccelerators();

}  // namespace vlm::frame
