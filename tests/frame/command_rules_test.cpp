// When each command of the main frame is enabled: a table of frame states
// against the rules the commands' lines name.
#include "app/core/command_numbers.h"
#include "frame/core/command_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace vlm::command;

namespace {

using vlm::frame::FrameState;

// Pairs each frame state with the label that failure messages print, so a wrong mark names its
// state rather than only its index.
struct NamedState {
    const char* name;
    FrameState state;
};

// Returns a default state with only the text-view count set; below, 3 views is used as "one book"
// and 6 as "two books".
FrameState withViews(int views) {
    FrameState s;
    s.textViews = views;
    return s;
}

// Each mark string holds one character per entry of states, in the same order, and 'x' means
// ruleEnabled must be true; for example kNextWindow's "..x........" is enabled only at index 2,
// "two books".
TEST(CommandRules, EveryCommandAgainstTheFrameStates) {
    // Every later state copies oneBook, result or a default state, so each differs from its base
    // only in the flags set just after it.
    FrameState oneBook = withViews(3), twoBooks = withViews(6);
    FrameState selection = oneBook;
    selection.textViewActive = selection.selection = true;
    FrameState caretOnly = oneBook;
    caretOnly.textViewActive = true;
    FrameState result = oneBook;
    result.resultLoaded = true;
    // resultNoBook has a result but no text views; the book commands marked ".xxxxx.xx.x" are
    // therefore off at index 6, while kShowSearchResults and kShowSearchHits stay on there.
    FrameState resultNoBook;
    resultNoBook.resultLoaded = true;
    // searching and stopping differ only in searchState (2 against 1); kStopSearch must be on at
    // index 7 ("searching") and off at index 8 ("stopping").
    FrameState searching = result;
    searching.searchState = 2;
    FrameState stopping = result;
    stopping.searchState = 1;
    FrameState saved;
    saved.savedResultExists = true;
    FrameState personal = oneBook;
    personal.personalBook = personal.personalCollection = true;
    // The order here is the column order of every string in expected, so adding a state means
    // adding one character to every string there.
    const NamedState states[] = {{"no book", {}},          {"one book", oneBook},      {"two books", twoBooks},
                                 {"selection", selection}, {"caret only", caretOnly}, {"result", result},
                                 {"result, no book", resultNoBook}, {"searching", searching},
                                 {"stopping", stopping},   {"saved result", saved},   {"personal book", personal}};
    // Per command, the states in which it is enabled ('x'), in the order above.
    const std::map<std::uint32_t, std::string> expected = {
        {kBookSheet, "xxxxxxxxxxx"}, {kStudyReservedFirst, "..........."}, {kStudyReservedLast, "..........."},
        {kJumpToPage, ".xxxxx.xx.x"}, {kBookIdentity, ".xxxxx.xx.x"}, {kToggleContents, ".xxxxx.xx.x"},
        {kToggleFootnotes, ".xxxxx.xx.x"}, {kExit, "xxxxxxxxxxx"}, {kSearch, "xxxxxxxxxxx"},
        {kShowSearchResults, ".....xx...."}, {kResultBackups, ".........x."}, {kStopSearch, ".......x..."},
        {kShowSearchHits, ".....xx...."}, {kNextHit, ".....x....."}, {kPreviousHitBook, ".....x....."},
        {kNextCard, "..........."}, {kSaveAsCard, "...x......."}, {kPrintBlock, "...x......."},
        {kDropSelection, "...x......."}, {kAddFavorite, "...xx......"}, {kAddComment, "...xx......"},
        {kNextAnswer, "..........."}, {kNextToolItem, "..........."}, {kNextWindow, "..x........"},
        {kCloseWindow, ".xxxxx.xx.x"}, {kCloseOthers, "..x........"}, {kCloseAll, ".xxxxx.xx.x"},
        {kCascade, "..x........"}, {kArrange, "..x........"}, {kFirstWindowSlot, "xxxxxxxxxxx"},
        {kLastWindowSlot, "xxxxxxxxxxx"}, {kOptions, "xxxxxxxxxxx"}, {kRemoveCollection, "..........x"},
        {kBackupCollection, "..........x"}, {kCopy, "xxxxxxxxxxx"}, {kExportPersonalBook, "..........x"},
        {kFirstAttachment, "..........."}, {kLastAttachmentButton, "..........."},
        {kSwitchInputLanguage, "xxxxxxxxxxx"},
    };
    // ASSERT_NE returns from the whole test at the first command id that findCommand cannot find,
    // so later ids go unchecked until the table holds it.
    for (const auto& [id, marks] : expected) {
        const auto* entry = vlm::frame::findCommand(id);
        ASSERT_NE(entry, nullptr) << id;
        // Every command is checked against every state; the message carries both the command id
        // and the state's name.
        for (std::size_t i = 0; i < std::size(states); ++i)
            EXPECT_EQ(vlm::frame::ruleEnabled(entry->rule, states[i].state), marks[i] == 'x')
                << id << " in state '" << states[i].name << "'";
    }
}

// kNextToolItem must be enabled on every page while the tools list is filled; with an empty list
// it must be enabled only on toolsPage 1.
TEST(CommandRules, ToolsNavigationIsAlwaysOnThePageOfTools) {
    const auto* next = vlm::frame::findCommand(kNextToolItem);
    ASSERT_NE(next, nullptr);
    FrameState s;
    for (int page = 0; page < 5; ++page) {
        s.toolsPage = page;
        // The flag is reset on each pass because the pass before left it true.
        s.toolsListFilled = false;
        EXPECT_EQ(vlm::frame::ruleEnabled(next->rule, s), page == 1) << "page " << page << ", empty list";
        s.toolsListFilled = true;
        EXPECT_TRUE(vlm::frame::ruleEnabled(next->rule, s)) << "page " << page;
    }
}

// Each table entry covers the ids from first to last inclusive; seen counts how many entries cover
// each id, and every count must be exactly 1.
TEST(CommandRules, TheTableCoversEveryCommandOnce) {
    // The command numbers of the frame; none is given two lines.
    std::map<std::uint32_t, int> seen;
    for (const auto& e : vlm::frame::commandTable()) {
        // If an entry's first were above its last, the loop below would count no ids for it, so
        // the order is asserted first.
        ASSERT_LE(e.first, e.last);
        for (std::uint32_t id = e.first; id <= e.last; ++id) ++seen[id];
    }
    for (const auto& [id, n] : seen) EXPECT_EQ(n, 1) << id;
    // These ids must each be covered by some entry.
    for (std::uint32_t id : {20101u, 20202u, 20209u, 20307u, 20423u, 20427u, 20504u, 20603u, 20703u, 20804u, 1616u,
                             1626u, 1629u, 1625u, 20926u, 57670u})
        EXPECT_TRUE(seen.count(id)) << id;
    // These ids must be covered by no entry.
    for (std::uint32_t id : {20102u, 20107u, 20408u, 20411u, 20415u, 20424u, 20505u, 20604u, 64000u, 2008u, 9u})
        EXPECT_FALSE(seen.count(id)) << id << " is no command of the frame";
}

}  // namespace
