/*
 * Builds the frame's command table once and answers lookups over it. Entries come from two
 * helpers, one for a single number and one for a number range. findCommand scans them in menu
 * order. commandKey turns the entry it finds into key text, and frameAccelerators gathers the keys
 * the frame itself translates. A lookup returns the first entry whose range holds the number, so
 * an earlier entry hides any later one that covers the same number.
 */
#include "frame/core/command_table.h"

#include "app/core/command_numbers.h"

namespace vlm::frame {

namespace {
using R = CommandRule;
using namespace vlm::command;

// Gives a single command, with first and last the same number so a lookup matches it exactly.
// viewKey marks a key the picture view sends. Such keys stay in the table, so commandKey still
// returns them for the menus' shortcut text, but frameAccelerators leaves them out.
CommandEntry one(std::uint32_t id, const char* label, const char* key, CommandRule rule, bool viewKey = false) {
    return {id, id, label, key, rule, viewKey};
}
// Gives a block of numbers that share one entry, as the reserved Study numbers and the Window-menu
// slots do. viewKey takes the struct's default, false, so a range's key, if it had one, would
// count as a frame key.
CommandEntry span(std::uint32_t first, std::uint32_t last, const char* label, const char* key, CommandRule rule) {
    return {first, last, label, key, rule};
}
}  // namespace

// The vector is built on the first call and kept for the program's life. A function-local static
// is initialised once even when threads call together. Every later call returns the same vector,
// so the pointers findCommand hands out stay valid.
const std::vector<CommandEntry>& commandTable() {
    // The labels are those of the English menu-string file; the Arabic and
    // Farsi files give the same commands their own texts.
    static const std::vector<CommandEntry> table = {
        // Study
        one(kBookSheet, "&Open Book...", "F6", R::Always),
        span(kStudyReservedFirst, kStudyReservedLast, nullptr, "", R::Never),
        one(kJumpToPage, "&Go to Page...", "Ctrl+W", R::BookOpen),
        one(kBookIdentity, "Book &Identity...", "Ctrl+I", R::BookOpen),
        one(kToggleContents, "&Contents Pane", "Ctrl+1", R::BookOpen),
        one(kToggleCommentary, "Co&mmentary Pane", "Ctrl+2", R::BookOpen),
        one(kToggleFootnotes, "&Footnotes Pane", "Ctrl+3", R::BookOpen),
        // Without a window manager nothing serves the system's close key.
        one(kExit, "E&xit", "Alt+F4", R::Always),
        // Search
        one(kSearch, "&Search...", "F7", R::Always),
        one(kRangeSheet, "Search &Range...", "Ctrl+F7", R::Always),
        one(kShowSearchResults, "Search &Results", "Shift+F7", R::ResultIdle),
        one(kResultBackups, "Sa&ved Results...", "Alt+F7", R::SavedResultIdle),
        one(kStopSearch, "S&top Search", "", R::SearchRunning),
        one(kShowSearchHits, "&Hide Search Hits", "", R::ResultIdle),
        one(kNextHit, "&Next Hit", "Space", R::HitNavigation),
        one(kPreviousHit, "&Previous Hit", "Shift+Space", R::HitNavigation),
        one(kNextHitBook, "Next &Book with Hits", "Ctrl+Space", R::HitNavigation),
        one(kPreviousHitBook, "Previous B&ook with Hits", "Ctrl+Shift+Space", R::HitNavigation),
        // Card
        one(kSubjectSheet, "&Subjects", "F8", R::Always),
        one(kSubjectBackups, "Subject &Backups...", "Alt+F8", R::Always),
        one(kNextCard, "&Next Card", "F9", R::SelectedCards),
        one(kPreviousCard, "Pre&vious Card", "Shift+F9", R::SelectedCards),
        one(kSaveAsCard, "Save Selection as &Card", "Ins", R::TextSelection),
        one(kPrintBlock, "&Print Selection...", "Ctrl+P", R::TextSelection),
        one(kDropSelection, "&Drop Selection", "Esc", R::TextSelection),
        // Scientism Tools
        one(kTafsir, "&Tafsir", "Ctrl+R", R::Always),
        one(kWords, "&Words", "Ctrl+L", R::Always),
        one(kNames, "&Names", "Ctrl+M", R::Always),
        one(kPlaces, "&Places", "Ctrl+G", R::Always),
        one(kToolSubjects, "&Subjects", "Ctrl+K", R::Always),
        one(kVerses, "&Verses", "Ctrl+H", R::Always),
        one(kSayings, "Sa&yings", "Ctrl+E", R::Always),
        one(kTerms, "T&erms", "Ctrl+Y", R::Always),
        one(kBooksCited, "&Books Cited", "", R::Always),
        one(kAllContents, "All &Contents", "Ctrl+T", R::Always),
        one(kFavorites, "&Favourites", "Ctrl+Q", R::Always),
        one(kAddFavorite, "Add to F&avourites...", "", R::TextView),
        one(kComments, "Co&mments", "Ctrl+J", R::Always),
        one(kAddComment, "Add &Comment...", "Ctrl+D", R::TextView),
        one(kCommentBackups, "Comment Bac&kups...", "", R::Always),
        one(kNextToolItem, "Ne&xt Item", "F10", R::ToolsList),
        one(kPreviousToolItem, "Pre&vious Item", "Shift+F10", R::ToolsList),
        one(kAhkamSheet, "R&ulings", "Ctrl+S", R::Always),
        one(kNextAnswer, "Ne&xt Answer", "F11", R::RulingAnswers),
        one(kPreviousAnswer, "Pre&vious Answer", "Shift+F11", R::RulingAnswers),
        one(kAqaedSheet, "Be&liefs", "Ctrl+U", R::Always),
        one(kNextBeliefCard, "Next Belief Car&d", "F5", R::Always),
        one(kPreviousBeliefCard, "Previous Belief Ca&rd", "Shift+F5", R::Always),
        // Window
        one(kNextWindow, "&Next Window", "Ctrl+F6", R::TwoBooks),
        one(kCloseWindow, "&Close Window", "Ctrl+F4", R::BookOpen),
        one(kCloseOthers, "Close &Other Windows", "", R::TwoBooks),
        one(kCloseAll, "C&lose All Windows", "", R::BookOpen),
        one(kCascade, "C&ascade", "", R::TwoBooks),
        one(kTile, "&Tile", "", R::TwoBooks),
        one(kArrange, "Arrange &Icons", "", R::TwoBooks),
        span(kFirstWindowSlot, kLastWindowSlot, nullptr, "", R::Always),
        // Options
        one(kOptions, "&Options...", "F12", R::Always),
        one(kPrintSetup, "&Print Setup...", "Ctrl+Shift+P", R::Always),
        one(kToolBarOptions, "&Tool Bars...", "", R::Always),
        one(kSwitchInputLanguage, "&Keyboard Language", "F2", R::Always),
        // The interface language is chosen on the Options sheet's General page.
        one(kInterfaceLanguage, "&Interface Language...", "", R::Always),
        // Help
        one(kHelpWindow, "&Help Contents", "", R::Always),
        one(kHelpOnHelp, "Using &Context Help", "", R::Always),
        one(kAbout, "&About Velmora...", "", R::Always),
        // The framework's help key: for the main window the help window.
        one(kFrameworkHelp, nullptr, "F1", R::Always),
        // My Library
        one(kAddBook, "&Add Books...", "Ctrl+B", R::Always),
        one(kRemoveCollection, "&Remove Personal Collection", "", R::PersonalCollection),
        one(kCheckTextFiles, "&Check Text Files...", "", R::Always),
        one(kBackupCollection, "&Back Up Collection...", "", R::PersonalCollection),
        // Pictures: the active book window's picture view decides when they run.
        one(kRotateLeft, "Rotate &Left", "", R::Always),
        one(kRotateRight, "Rotate &Right", "", R::Always),
        one(kMirror, "&Mirror", "", R::Always),
        one(kFlip, "&Flip", "", R::Always),
        one(kNegative, "&Negative", "", R::Always),
        one(kGreyScale, "&Grey Scale", "", R::Always),
        one(kBrighter, "&Brighter", "", R::Always),
        one(kDarker, "&Darker", "", R::Always),
        one(kMoreContrast, "More &Contrast", "", R::Always),
        one(kLessContrast, "Less C&ontrast", "", R::Always),
        one(kSoften, "&Soften", "", R::Always),
        one(kSharpen, "S&harpen", "", R::Always),
        one(kErode, "&Erode", "", R::Always),
        one(kDilate, "D&ilate", "", R::Always),
        one(kZoomIn, "Zoom &In", "", R::Always),
        one(kActualSize, "&Actual Size", "", R::Always),
        one(kZoomOut, "Zoom &Out", "", R::Always),
        one(kUndo, "&Undo", "", R::Always),
        one(kRedo, "Re&do", "", R::Always),
        one(kFitWidth, "Fit &Width", "", R::Always),
        one(kFitHeight, "Fit Hei&ght", "", R::Always),
        one(kStretch, "S&tretch", "", R::Always),
        one(kSavePicture, "&Save Picture As...", "", R::Always),
        one(kPrintPicture, "&Print Picture...", "", R::Always),
        one(kPrintPreview, "Print Pre&view...", "", R::Always),
        one(kFirstAttachmentButton, "&First Attachment", "", R::BookAppendices),
        one(kNextAttachmentButton, "&Next Attachment", "", R::BookAppendices),
        one(kPreviousAttachmentButton, "&Previous Attachment", "", R::BookAppendices),
        one(kLastAttachmentButton, "&Last Attachment", "", R::BookAppendices),
        one(kRotateMenu, "R&otate and Flip", "", R::Always),
        one(kFilterMenu, "Fi&lters", "", R::Always),
        // The book views' context menus; 1608-1621 are entries of the list
        // menu too, whose texts that menu keeps.
        one(kCopy, nullptr, "Ctrl+C", R::Always),
        one(kContextHelp, nullptr, "", R::Always),
        span(kSearchSelection, kReportError, nullptr, "", R::Always),
        one(kAppendices, nullptr, "", R::Always),
        one(kExportPersonalBook, nullptr, "", R::PersonalBook),
        one(kFirstAttachment, "&First Attachment", "Ctrl+Home", R::BookAppendices, true),
        one(kNextAttachment, "&Next Attachment", "Ctrl+PgDown", R::BookAppendices, true),
        one(kPreviousAttachment, "&Previous Attachment", "Ctrl+PgUp", R::BookAppendices, true),
        one(kLastAttachment, "&Last Attachment", "Ctrl+End", R::BookAppendices, true),
        one(kCopyWithReference, "Copy with &Reference", "Ctrl+Shift+C", R::Always),
    };
    return table;
}

// A linear scan in menu order. For kNextHit it stops at that command's own entry. For any number
// between kFirstWindowSlot and kLastWindowSlot it stops at the one span entry. For a number no
// entry covers it returns null.
const CommandEntry* findCommand(std::uint32_t id) {
    for (const CommandEntry& e : commandTable())
        if (id >= e.first && id <= e.last) return &e;
    return nullptr;
}

std::string commandKey(std::uint32_t id) {
    // An unknown command and a command without a key both give the empty string, so only
    // findCommand tells the two apart. The entry's literal is copied into the returned string.
    const CommandEntry* e = findCommand(id);
    return e ? e->key : "";
}

// Keeps each entry with a non-empty key that is not a view's, and binds only the entry's first
// number. kFirstAttachment (Ctrl+Home) is left out as a view key. kFirstAttachmentButton is left
// out because its key is empty.
std::vector<Accelerator> frameAccelerators() {
    std::vector<Accelerator> keys;
    // *e.key is false only for the empty string. key is never null here, since every entry is
    // given a literal and the struct defaults to "".
    for (const CommandEntry& e : commandTable())
        if (*e.key && !e.viewKey) keys.push_back({e.first, e.key});
    // Built afresh on each call. The key pointers point into the table's string literals, so they
    // outlive the vector.
    return keys;
}

}  // namespace vlm::frame
