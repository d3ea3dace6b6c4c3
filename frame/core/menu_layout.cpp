#include "frame/core/menu_layout.h"

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

MenuItem itemOf(const MenuString& r) {
    MenuItem m;
    m.id = r.id;
    m.text = r.text;
    m.separator = r.id == kSeparatorId;
    return m;
}

}  // namespace

MainMenuLayout buildMainMenu(const MenuStringTable& table) {
    MainMenuLayout layout;
    const auto& records = table.records;
    const std::size_t n = records.size();
    std::size_t k = 0;
    for (std::size_t g = 0; g < 8; ++g) {
        layout.titles[g] = table.groups[g].title;
        auto& items = layout.groups[g];
        // The build stops at the end of the table when the headers count more records.
        for (std::uint32_t step = 0; step < table.groups[g].count && k < n; ++step) {
            const MenuString& r = records[k];
            if (startsWith(r.text, "Popup") && layout.popups < kMaxMenuPopups) {
                MenuItem popup = itemOf(r);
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
                --step;
                ++layout.popups;
                items.push_back(std::move(popup));
            } else if (!r.text.empty() || r.id == kSeparatorId) {
                items.push_back(itemOf(r));
            }
            ++k;
        }
    }
    layout.titles[8] = table.groups[8].title;
    return layout;
}

const std::vector<int>& selectionMenuRecords() {
    static const std::vector<int> r{44, 47, 49, 48, 1, 283, 270, 292, 1, 2, 3, 1, 85, 82, 1, 284, 1, 286, 287, 1, 281};
    return r;
}

const std::vector<int>& noSelectionMenuRecords() {
    static const std::vector<int> r{22, 24, 1, 44, 1, 2, 3, 1, 85, 82, 1, 286, 287, 1, 281};
    return r;
}

const std::vector<int>& imageMenuRecords() {
    static const std::vector<int> r{2, 288, 289, 290, 291, 1, 281};
    return r;
}

std::vector<MenuItem> buildContextMenu(const MenuStringTable& table, const std::vector<int>& records) {
    std::vector<MenuItem> items;
    for (int i : records)
        if (i >= 0 && static_cast<std::size_t>(i) < table.records.size()) items.push_back(itemOf(table.records[static_cast<std::size_t>(i)]));
    return items;
}

std::string displayText(const std::string& text) {
    if (startsWith(text, "Popup")) return text.substr(5);
    if (startsWith(text, "Nested")) return text.substr(6);
    return text;
}
