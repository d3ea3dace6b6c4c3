/*
 * Holds the fixed tables of the main window's nine tool bars, each built once on first call.
 * toolBarButtons gives each bar's title and command ids by bar index. toolBarDropDowns points at
 * buttons by bar index and command id and ties each to a menu number, which dropDownMenuCommands
 * turns into commands. firstStartRows walks the bars in firstStartDockOrder and counts their
 * buttons from toolBarButtons to break them into rows.
 */
#include "frame/core/tool_bar_layout.h"

#include "app/core/command_numbers.h"

namespace vlm::frame {

namespace {
using namespace vlm::command;
}  // namespace

const std::array<ToolBarButtons, kToolBars>& toolBarButtons() {
    // Array positions are the bar numbers that toolBarDropDowns and firstStartDockOrder use, so
    // the entries must not be reordered.
    static const std::array<ToolBarButtons, kToolBars> bars{{
        {"Study", {kBookSheet, kJumpToPage, kBookIdentity, kToggleContents, kToggleCommentary, kToggleFootnotes}},
        {"Search",
         {kSearch, kRangeSheet, kShowSearchResults, kResultBackups, kStopSearch, kShowSearchHits, kNextHit,
          kPreviousHit, kNextHitBook, kPreviousHitBook}},
        {"Card", {kSubjectSheet, kSubjectBackups, kNextCard, kPreviousCard, kSaveAsCard, kPrintBlock, kDropSelection}},
        {"Scientism Tools",
         {kTafsir, kWords, kAllContents, kAqaedSheet, kFavorites, kComments, kAhkamSheet, kNextToolItem,
          kPreviousToolItem}},
        {"Window", {kNextWindow, kCloseWindow, kCloseOthers, kCloseAll, kCascade, kTile, kArrange}},
        {"Options", {kOptions, kPrintSetup, kToolBarOptions}},
        {"Help", {kHelpWindow, kHelpOnHelp, kAbout}},
        {"My Librarry", {kAddBook, kRemoveCollection, kCheckTextFiles, kBackupCollection}},
        {"Pictures", {kRotateMenu, kNegative, kGreyScale, kBrighter, kDarker, kMoreContrast, kLessContrast, kFilterMenu,
                      kZoomIn, kActualSize, kZoomOut, kUndo, kRedo, kFitWidth, kFitHeight, kStretch, kSavePicture,
                      kPrintPicture, kPrintPreview, kFirstAttachmentButton, kNextAttachmentButton,
                      kPreviousAttachmentButton, kLastAttachmentButton}},
    }};
    return bars;
}

const std::vector<DropDownButton>& toolBarDropDowns() {
    // Bar 3 is "Scientism Tools" and bar 8 is "Pictures". Each button listed here sits in that
    // bar, and each menu number has a case in dropDownMenuCommands.
    static const std::vector<DropDownButton> dropDowns{
        {3, kWords, 1334}, {3, kAqaedSheet, 1338}, {3, kFavorites, 1337}, {3, kComments, 1336},
        {3, kAhkamSheet, 1335}, {8, kRotateMenu, 1339}, {8, kFilterMenu, 1340},
    };
    return dropDowns;
}

// Several menus begin with the button's own command, as 1334 begins with kWords.
std::vector<int> dropDownMenuCommands(int menu) {
    switch (menu) {
    case 1334: return {kWords, kNames, kPlaces, kToolSubjects, kVerses, kSayings, kTerms, kBooksCited};
    case 1335: return {kAhkamSheet, kNextAnswer, kPreviousAnswer};
    case 1336: return {kComments, kAddComment, kCommentBackups};
    case 1337: return {kFavorites, kAddFavorite};
    case 1338: return {kAqaedSheet, kNextBeliefCard, kPreviousBeliefCard};
    case 1339: return {kRotateLeft, kRotateRight, kMirror, kFlip};
    case 1340: return {kSoften, kSharpen, kErode, kDilate};
    default: return {};
    }
}

ToolBarPictures toolBarPictures(int iconSize) {
    static constexpr int sizes[] = {16, 24, 32, 48};
    if (iconSize < 0 || iconSize > 3) iconSize = 0;
    // For example, size 2 gives 32-pixel buttons with bases 3200 and 4200.
    return {sizes[iconSize], 3000 + 100 * iconSize, 4000 + 100 * iconSize};
}

std::string barTitleFromMenuTitle(std::string title) {
    // Scanning again from the start catches a "Bar" formed by an erase, so "BBarar" ends empty.
    // The blanks around a removed word stay.
    for (std::size_t at; (at = title.find("Bar")) != std::string::npos;) title.erase(at, 3);
    std::erase(title, '&');
    return title;
}

const std::array<int, kToolBars>& firstStartDockOrder() {
    // Options (5) comes before Window (4).
    static const std::array<int, kToolBars> order{0, 1, 2, 3, 5, 4, 6, 7, 8};
    return order;
}

std::vector<std::vector<int>> firstStartRows(int frameWidth, int buttonSize, const std::function<int(int)>& barWidth) {
    std::vector<std::vector<int>> rows;
    int right = 0;
    for (const int bar : firstStartDockOrder()) {
        const int buttons = static_cast<int>(toolBarButtons()[static_cast<std::size_t>(bar)].buttons.size());
        // An estimate from the button count: 3 buttons of 16 pixels need right + 3 × 25 + 50 =
        // right + 125.
        const int needed = right + buttons * (buttonSize + 9) + 50;
        // The first bar of a row goes in whatever the width.
        if (rows.empty() || frameWidth < needed) {
            rows.push_back({bar});
            // After the first bar, right becomes that bar's real laid-out width. Each later bar
            // adds its width plus a 1-pixel gap.
            right = barWidth(bar);
        } else {
            rows.back().push_back(bar);
            right += barWidth(bar) + 1;
        }
    }
    return rows;
}

}  // namespace vlm::frame
