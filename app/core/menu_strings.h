#pragma once
// The menu-string table (entries 65-67 by interface language): one 205-byte
// record per menu command in menu-group order, then the 22 entries of the
// right-click menu of lists and text controls from kFirstListCommand.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct MenuString {
    static constexpr std::size_t kSize = 205;
    static constexpr std::size_t kToolTip = 50, kStatus = 80, kText = 50, kShortcut = 20;
    std::uint32_t id = 0;
    std::string toolTip;   // program 8-bit code, each up to its field size less the terminator
    std::string status;
    std::string text;      // '&' before the mnemonic; after loading also "\t" and the shortcut
    char mnemonic = 0;
    std::string shortcut;

    static MenuString parse(const std::string& bytes, std::size_t offset);
    void append(std::string& out) const;
};

struct MenuGroupHeader {
    std::uint32_t count = 0;
    std::string title;
    char mnemonic = ' ';
};

constexpr std::uint32_t kSeparatorId = 20000;
constexpr std::uint32_t kFirstListCommand = 1600;
constexpr int kListMenuEntries = 22;

namespace vlm {

struct MenuStringTable {
    std::vector<MenuString> records;
    std::array<MenuGroupHeader, 9> groups;
    int firstListEntry = 0;  // index of the record of kFirstListCommand
};

// Builds the table from the file's bytes (bytes beyond whole records are
// ignored). groupTitles are UI strings 262-270; english lower-cases the
// mnemonics; without right-to-left menu support an ellipsis byte 0x85 is cut
// and replaced by "...".
MenuStringTable buildMenuStringTable(const std::string& bytes, const std::array<std::string, 9>& groupTitles,
                                     bool english, bool middleEastSupport);

}  // namespace vlm
