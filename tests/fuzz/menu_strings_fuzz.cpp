/*
 * Fuzzes building the menu-string table from arbitrary bytes, then building the main menu and the
 * selection context menu from that table.
 */
#include "app/core/menu_strings.h"
#include "frame/core/menu_layout.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The empty title and the lone ampersand are deliberate odd inputs; the size's divisibility by
    // 2 and 3 sets the two flags.
    const std::array<std::string, 9> titles{"&a", "&b", "c", "", "&", "f", "g", "h", "i"};
    const vlm::MenuStringTable t = vlm::buildMenuStringTable(std::string(reinterpret_cast<const char*>(data), size), titles,
                                                   size % 2 == 0, size % 3 == 0);
    buildMainMenu(t);
    buildContextMenu(t, selectionMenuCommands());
    return 0;
}
