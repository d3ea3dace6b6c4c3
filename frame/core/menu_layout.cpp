/*
 * Turns the menu-string table into menus. buildMainMenu walks the records in table order, gives
 * each of the first eight groups as many records as its header counts, and folds a "Popup" record
 * and the "Nested" records after it into one item with a submenu. The ninth group only gets its
 * title. The context menus are fixed lists of command numbers, and buildContextMenu looks up each
 * command's text.
 */
#include "frame/core/menu_layout.h"

#include "app/core/command_numbers.h"

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

vlm::frame::MenuItem itemOf(const MenuString& r) {
    vlm::frame::MenuItem m;
    m.id = r.id;
    m.text = r.text;
    m.separator = r.id == kSeparatorId;
    return m;
}

}  // namespace

vlm::frame::MainMenuLayout buildMainMenu(const vlm::MenuStringTable& table) {
    vlm::frame::MainMenuLayout layout;
    const auto& records = table.records;
    const std::size_t n = records.size();
    std::size_t k = 0;
    for (std::size_t g = 0; g < 8; ++g) {
        layout.titles[g] = table.groups[g].title;
        auto& items = layout.groups[g];
        // The build stops at the end of the table when the headers count more records.
        for (std::uint32_t step = 0; step < table.groups[g].count && k < n; ++step) {
            const MenuString& r = records[k];
            // Past kMaxMenuPopups, a Popup record becomes a plain item with its prefix, and its
            // Nested records follow as plain items.
            if (startsWith(r.text, "Popup") && layout.popups < kMaxMenuPopups) {
                vlm::frame::MenuItem popup = itemOf(r);
                popup.popup = true;
                ++k;
                ++step;
                while (k < n && startsWith(records[k].text, "Nested")) {
                    popup.submenu.push_back(itemOf(records[k]));
                    ++k;
                    ++step;
                }
                // The record that ended the run is not consumed.
                --k;
                // For example, with a count of 4 and Popup, Nested, Nested, Item, the run leaves k
                // and step three past their start. After the decrements and the loop's increments,
                // step is 3 and k points at Item, which is taken as the fourth record.
                --step;
                ++layout.popups;
                items.push_back(std::move(popup));
            } else if (!r.text.empty() || r.id == kSeparatorId) {
                items.push_back(itemOf(r));
            }
            ++k;
        }
    }
    // The ninth group gets its title but no items.
    layout.titles[8] = table.groups[8].title;
    return layout;
}

namespace {
using namespace vlm::command;
constexpr std::uint32_t kSep = kSeparatorId;
}  // namespace

const std::vector<std::uint32_t>& selectionMenuCommands() {
    // Copy, copy with reference, save as card, print selection; search the
    // selection and the hits; go to page, identity; favourite and comment;
    // text error; appendices and export; help.
    static const std::vector<std::uint32_t> c{
        kCopy,        kCopyWithReference, kSaveAsCard, kPrintBlock, kSep,         kSearchSelection, kNextHit,
        kPreviousHit, kSep,               kJumpToPage, kBookIdentity, kSep,       kAddFavorite,     kAddComment,
        kSep,         kReportError,       kSep,        kAppendices, kExportPersonalBook, kSep,      kContextHelp};
    return c;
}

// Without a selection, the copy, card, print, search-selection and error-report commands are
// absent and next card is offered.
const std::vector<std::uint32_t>& noSelectionMenuCommands() {
    static const std::vector<std::uint32_t> c{kNextHit,     kPreviousHit, kSep,        kNextCard, kSep,
                                              kJumpToPage,  kBookIdentity, kSep,       kAddFavorite, kAddComment,
                                              kSep,         kAppendices,  kExportPersonalBook, kSep, kContextHelp};
    return c;
}

const std::vector<std::uint32_t>& imageMenuCommands() {
    // Go to page, the four attachment steps, help.
    static const std::vector<std::uint32_t> c{
        kJumpToPage, kFirstAttachment, kNextAttachment, kPreviousAttachment, kLastAttachment, kSep, kContextHelp};
    return c;
}

std::vector<vlm::frame::MenuItem> buildContextMenu(const vlm::MenuStringTable& table, const std::vector<std::uint32_t>& commands) {
    std::vector<vlm::frame::MenuItem> items;
    for (const std::uint32_t id : commands) {
        // A separator needs no record, so it is added even when the table has no record for it.
        if (id == kSeparatorId) {
            vlm::frame::MenuItem separator;
            separator.id = id;
            separator.separator = true;
            items.push_back(separator);
            continue;
        }
        // The first record with this id and a non-empty text is used.
        for (const MenuString& r : table.records)
            if (r.id == id && !r.text.empty()) {
                items.push_back(itemOf(r));
                break;
            }
    }
    return items;
}

std::string displayText(const std::string& text) {
    // The lengths cut are those of "Popup" (5) and "Nested" (6).
    if (startsWith(text, "Popup")) return text.substr(5);
    if (startsWith(text, "Nested")) return text.substr(6);
    return text;
}
