/*
 * Reads and writes the fixed 205-byte menu-string records and builds the menu table from them.
 * parse takes each field from its fixed offset, append writes the fields back in the same order
 * padded with NULs, and buildMenuStringTable parses every whole record, finishes its text and
 * mnemonic, and counts the main-menu records of each group until the first list command.
 */
#include "app/core/menu_strings.h"

#include "platform/le_bytes.h"

#include <cctype>

namespace {

// substr stops at the end of b, and the text ends at its first NUL.
std::string field(const std::string& b, std::size_t at, std::size_t size) {
    std::string s = b.substr(at, size);
    if (const auto nul = s.find('\0'); nul != std::string::npos) s.resize(nul);
    return s;
}

void appendField(std::string& out, const std::string& s, std::size_t size) {
    // At most size - 1 bytes are kept, so the field always ends in a NUL: with size 50, a 60-byte
    // text keeps 49 bytes and one NUL.
    std::string f = s.substr(0, size - 1);
    f.resize(size, '\0');
    out += f;
}

char mnemonicOf(const std::string& text, bool english) {
    const auto amp = text.find('&');
    // No '&', or '&' as the last byte, gives a space.
    if (amp == std::string::npos || amp + 1 >= text.size()) return ' ';
    const char c = text[amp + 1];
    return english ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
}

}  // namespace

MenuString MenuString::parse(const std::string& b, std::size_t at) {
    MenuString m;
    // Layout: id as 4 bytes at 0, tooltip 50 bytes at 4, status 80 at 54, text 50 at 134, the
    // mnemonic byte at 184 and shortcut 20 at 185, ending at 205.
    m.id = vlm::LeReader(b, at).u32();
    m.toolTip = field(b, at + 4, kToolTip);
    m.status = field(b, at + 54, kStatus);
    m.text = field(b, at + 134, kText);
    m.mnemonic = b[at + 184];
    m.shortcut = field(b, at + 185, kShortcut);
    return m;
}

void MenuString::append(std::string& out) const {
    vlm::appendU32(out, id);
    appendField(out, toolTip, kToolTip);
    appendField(out, status, kStatus);
    appendField(out, text, kText);
    out.push_back(mnemonic);
    appendField(out, shortcut, kShortcut);
}

vlm::MenuStringTable vlm::buildMenuStringTable(const std::string& bytes, const std::array<std::string, 9>& groupTitles,
                                     bool english, bool middleEastSupport) {
    vlm::MenuStringTable t;
    for (std::size_t g = 0; g < t.groups.size(); ++g) {
        t.groups[g].title = groupTitles[g].substr(0, 49);
        t.groups[g].mnemonic = english ? mnemonicOf(t.groups[g].title, true) : ' ';
    }
    const std::size_t n = bytes.size() / MenuString::kSize;
    t.records.reserve(n);
    std::size_t current = 0;
    bool inMainMenu = true;
    for (std::size_t i = 0; i < n; ++i) {
        MenuString m = MenuString::parse(bytes, i * MenuString::kSize);
        if (!middleEastSupport) {
            if (const auto cut = m.text.find('\x85'); cut != std::string::npos) m.text = m.text.substr(0, cut) + "...";
        }
        // The mnemonic below is taken from this joined text; the shortcut follows the tab.
        if (!m.shortcut.empty()) m.text += "\t" + m.shortcut;
        m.mnemonic = mnemonicOf(m.text, english);
        // A group is the id's hundreds less 200: id 20105 gives 1. The separator 20000 gives 0 and
        // never moves to another group.
        const std::int64_t group = static_cast<std::int64_t>(m.id / 100) - 200;
        if (m.id == kFirstListCommand && inMainMenu) {
            t.firstListEntry = static_cast<int>(i);
            inMainMenu = false;
        }
        if (inMainMenu) {
            // Records come ordered by group, numbered from 1; at most nine are counted.
            if (group == static_cast<std::int64_t>(current) + 2 && current + 1 < t.groups.size()) ++current;
            ++t.groups[current].count;
        }
        t.records.push_back(std::move(m));
    }
    return t;
}
