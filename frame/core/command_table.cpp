#include "frame/core/command_table.h"

namespace vlm::frame {

namespace {
using R = CommandRule;
}  // namespace

const std::vector<CommandEntry>& commandTable() {
    // The labels are those of the English menu-string file; the Arabic and
    // Farsi files give the same commands their own texts.
    static const std::vector<CommandEntry> table = {
        // Study
        {20101, 20101, "&Open Book...", "F6", R::Always},
        {20103, 20104, nullptr, "", R::Never},
        {20105, 20105, "&Go to Page...", "Ctrl+W", R::BookOpen},
        {20106, 20106, "Book &Identity...", "Ctrl+I", R::BookOpen},
        {20108, 20108, "&Contents Pane", "Ctrl+1", R::BookOpen},
        {20109, 20109, "Co&mmentary Pane", "Ctrl+2", R::BookOpen},
        {20110, 20110, "&Footnotes Pane", "Ctrl+3", R::BookOpen},
        // Without a window manager nothing serves the system's close key.
        {20111, 20111, "E&xit", "Alt+F4", R::Always},
        // Search
        {20201, 20201, "&Search...", "F7", R::Always},
        {20202, 20202, "Search &Range...", "Ctrl+F7", R::Always},
        {20203, 20203, "Search &Results", "Shift+F7", R::ResultIdle},
        {20204, 20204, "Sa&ved Results...", "Alt+F7", R::SavedResultIdle},
        {20205, 20205, "S&top Search", "", R::SearchRunning},
        {20206, 20206, "&Hide Search Hits", "", R::ResultIdle},
        {20207, 20207, "&Next Hit", "Space", R::HitNavigation},
        {20208, 20208, "&Previous Hit", "Shift+Space", R::HitNavigation},
        {20209, 20209, "Next &Book with Hits", "Ctrl+Space", R::HitNavigation},
        {20210, 20210, "Previous B&ook with Hits", "Ctrl+Shift+Space", R::HitNavigation},
        // Card
        {20301, 20301, "&Subjects", "F8", R::Always},
        {20302, 20302, "Subject &Backups...", "Alt+F8", R::Always},
        {20303, 20303, "&Next Card", "F9", R::SelectedCards},
        {20304, 20304, "Pre&vious Card", "Shift+F9", R::SelectedCards},
        {20305, 20305, "Save Selection as &Card", "Ins", R::TextSelection},
        {20306, 20306, "&Print Selection...", "Ctrl+P", R::TextSelection},
        {20307, 20307, "&Drop Selection", "Esc", R::TextSelection},
        // Scientism Tools
        {20401, 20401, "&Tafsir", "Ctrl+R", R::Always},
        {20402, 20402, "&Words", "Ctrl+L", R::Always},
        {20403, 20403, "&Names", "Ctrl+M", R::Always},
        {20404, 20404, "&Places", "Ctrl+G", R::Always},
        {20405, 20405, "&Subjects", "Ctrl+K", R::Always},
        {20406, 20406, "&Verses", "Ctrl+H", R::Always},
        {20421, 20421, "Sa&yings", "Ctrl+E", R::Always},
        {20422, 20422, "T&erms", "Ctrl+Y", R::Always},
        {20423, 20423, "&Books Cited", "", R::Always},
        {20407, 20407, "All &Contents", "Ctrl+T", R::Always},
        {20409, 20409, "&Favourites", "Ctrl+Q", R::Always},
        {20410, 20410, "Add to F&avourites...", "", R::TextView},
        {20412, 20412, "Co&mments", "Ctrl+J", R::Always},
        {20413, 20413, "Add &Comment...", "Ctrl+D", R::TextView},
        {20414, 20414, "Comment Bac&kups...", "", R::Always},
        {20419, 20419, "Ne&xt Item", "F10", R::ToolsList},
        {20420, 20420, "Pre&vious Item", "Shift+F10", R::ToolsList},
        {20416, 20416, "R&ulings", "Ctrl+S", R::Always},
        {20417, 20417, "Ne&xt Answer", "F11", R::RulingAnswers},
        {20418, 20418, "Pre&vious Answer", "Shift+F11", R::RulingAnswers},
        {20425, 20425, "Be&liefs", "Ctrl+U", R::Always},
        {20426, 20426, "Next Belief Car&d", "F5", R::Always},
        {20427, 20427, "Previous Belief Ca&rd", "Shift+F5", R::Always},
        // Window
        {20501, 20501, "&Next Window", "Ctrl+F6", R::TwoBooks},
        {20502, 20502, "&Close Window", "Ctrl+F4", R::BookOpen},
        {20503, 20503, "Close &Other Windows", "", R::TwoBooks},
        {20504, 20504, "C&lose All Windows", "", R::BookOpen},
        {57650, 57650, "C&ascade", "", R::TwoBooks},
        {57651, 57651, "&Tile", "", R::TwoBooks},
        {57652, 57652, "Arrange &Icons", "", R::TwoBooks},
        {30000, 30032, nullptr, "", R::Always},
        // Options
        {20601, 20601, "&Options...", "F12", R::Always},
        {20602, 20602, "&Print Setup...", "Ctrl+Shift+P", R::Always},
        {20603, 20603, "&Tool Bars...", "", R::Always},
        {1629, 1629, "&Keyboard Language", "F2", R::Always},
        // The interface language is chosen on the Options sheet's General page.
        {20605, 20605, "&Interface Language...", "", R::Always},
        // Help
        {20701, 20701, "&Help Contents", "", R::Always},
        {20702, 20702, "Using &Context Help", "", R::Always},
        {20703, 20703, "&About Velmora...", "", R::Always},
        // The framework's help key: for the main window the help window.
        {57670, 57670, nullptr, "F1", R::Always},
        // My Library
        {20801, 20801, "&Add Books...", "Ctrl+B", R::Always},
        {20802, 20802, "&Remove Personal Collection", "", R::PersonalCollection},
        {20803, 20803, "&Check Text Files...", "", R::Always},
        {20804, 20804, "&Back Up Collection...", "", R::PersonalCollection},
        // Pictures: the active book window's picture view decides when they run.
        {20901, 20901, "Rotate &Left", "", R::Always},
        {20902, 20902, "Rotate &Right", "", R::Always},
        {20903, 20903, "&Mirror", "", R::Always},
        {20904, 20904, "&Flip", "", R::Always},
        {20905, 20905, "&Negative", "", R::Always},
        {20906, 20906, "&Grey Scale", "", R::Always},
        {20907, 20907, "&Brighter", "", R::Always},
        {20908, 20908, "&Darker", "", R::Always},
        {20909, 20909, "More &Contrast", "", R::Always},
        {20910, 20910, "Less C&ontrast", "", R::Always},
        {20911, 20911, "&Soften", "", R::Always},
        {20912, 20912, "S&harpen", "", R::Always},
        {20913, 20913, "&Erode", "", R::Always},
        {20914, 20914, "D&ilate", "", R::Always},
        {20915, 20915, "Zoom &In", "", R::Always},
        {20916, 20916, "&Actual Size", "", R::Always},
        {20917, 20917, "Zoom &Out", "", R::Always},
        {20918, 20918, "&Undo", "", R::Always},
        {20919, 20919, "Re&do", "", R::Always},
        {20920, 20920, "Fit &Width", "", R::Always},
        {20921, 20921, "Fit Hei&ght", "", R::Always},
        {20922, 20922, "S&tretch", "", R::Always},
        {20923, 20923, "&Save Picture As...", "", R::Always},
        {20924, 20924, "&Print Picture...", "", R::Always},
        {20925, 20925, "Print Pre&view...", "", R::Always},
        {20926, 20926, "&First Attachment", "", R::BookAppendices},
        {20927, 20927, "&Next Attachment", "", R::BookAppendices},
        {20928, 20928, "&Previous Attachment", "", R::BookAppendices},
        {20929, 20929, "&Last Attachment", "", R::BookAppendices},
        {20930, 20930, "R&otate and Flip", "", R::Always},
        {20931, 20931, "Fi&lters", "", R::Always},
        // The book views' context menus; 1608-1621 are entries of the list
        // menu too, whose texts that menu keeps.
        {1608, 1608, nullptr, "Ctrl+C", R::Always},
        {1616, 1616, nullptr, "", R::Always},
        {1617, 1618, nullptr, "", R::Always},
        {1620, 1620, nullptr, "", R::Always},
        {1621, 1621, nullptr, "", R::PersonalBook},
        {1622, 1622, "&First Attachment", "Ctrl+Home", R::BookAppendices, true},
        {1623, 1623, "&Next Attachment", "Ctrl+PgDown", R::BookAppendices, true},
        {1624, 1624, "&Previous Attachment", "Ctrl+PgUp", R::BookAppendices, true},
        {1625, 1625, "&Last Attachment", "Ctrl+End", R::BookAppendices, true},
        {1626, 1626, "Copy with &Reference", "Ctrl+Shift+C", R::Always},
    };
    return table;
}

const CommandEntry* findCommand(std::uint32_t id) {
    for (const CommandEntry& e : commandTable())
        if (id >= e.first && id <= e.last) return &e;
    return nullptr;
}

std::string commandKey(std::uint32_t id) {
    const CommandEntry* e = findCommand(id);
    return e ? e->key : "";
}

std::vector<Accelerator> frameAccelerators() {
    std::vector<Accelerator> keys;
    for (const CommandEntry& e : commandTable())
        if (*e.key && !e.viewKey) keys.push_back({e.first, e.key});
    return keys;
}

}  // namespace vlm::frame
