/*
 * Tests the list search routines from several sides. TypeAhead picks a row from typed text,
 * through a binary-style path on sorted rows and a wrapping scan otherwise. FindNextInList walks
 * rows and cells and must agree with TypeAhead on sorted rows. FindInItem matches one cell,
 * folding hamza, kashida, diacritics, case and keheh only when the matching flag is off, and
 * reports extra characters it skipped. The list-level find raises its wrap and not-found questions
 * through a scripted asker, so the exact question numbers can be checked.
 */
#include "controls/core/list_search.h"
#include "controls/core/row_compare.h"
#include "platform/asker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace vlm::controls;

namespace {

// Sorted searches assume rows in CompareRows order, so cells are sorted with it before insertion;
// stable_sort keeps equal cells in their given order.
ListRows numericRows(std::vector<std::string> cells) {
    std::stable_sort(cells.begin(), cells.end(), [](const std::string& a, const std::string& b) { return CompareRows(a, b) < 0; });
    ListRows rows(1);
    for (const std::string& c : cells) rows.Insert(-1, c);
    return rows;
}

std::vector<Acol> oneTextColumn() {
    std::vector<Acol> cols(1);
    cols[0].width = 100;
    return cols;
}

// The context stores pointers to rows and cols, not copies, so both must outlive every call given
// this context.
ListFindContext contextOf(const ListRows& rows, const std::vector<Acol>& cols, bool sorted) {
    ListFindContext cx;
    cx.rows = &rows;
    cx.columns = &cols;
    cx.sortEnable = sorted;
    return cx;
}

// PrepareFindText must run after the phrase is set, since it fills the prepared fields (such as
// preparedWide) that the matchers read.
FindOptions exactAtStart(const std::string& phrase) {
    FindOptions o;
    o.matchKashida = o.matchDiacritics = o.matchAlefHamza = o.matchCase = o.matchControl = true;
    o.matchPosition = 1;
    o.chosenColumn = 1;
    o.command = kFindNext;
    o.phrase = phrase;
    PrepareFindText(o);
    return o;
}

}  // namespace

// The cells are the 120 multiples of 7, from 7 to 840. Each phrase begins some cell, for example
// "80" begins 805 = 7 × 115. An empty asker log at the end means neither search ever wrapped or
// reported a miss.
TEST(SortedSearch, TypeAheadAndSortedFindAgreeOnNumericColumn) {
    std::vector<std::string> cells;
    for (int i = 1; i <= 120; ++i) cells.push_back(std::to_string(i * 7));
    const ListRows rows = numericRows(cells);
    const std::vector<Acol> cols = oneTextColumn();
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scope(asker);
    // The focus is on row 0 ("7"); F3 starts the find at the focused row.
    for (const char* phrase : {"14", "98", "105", "700", "840", "63", "8", "35", "77", "80"}) {
        // This searches column 0 with the focus on row 0, after a pause, over sorted rows.
        const int typed = TypeAhead(rows, 0, phrase, 0, true, true);
        FindOptions o = exactAtStart(phrase);
        ListHighlight hl;
        hl.row = 0;
        const ListFindResult found = FindNextInList(contextOf(rows, cols, true), o, hl);
        ASSERT_GE(typed, 0) << phrase;
        EXPECT_EQ(found.row, typed) << phrase;
        EXPECT_TRUE(beginsWith(rows.Text(typed, 0), phrase)) << phrase;
    }
    EXPECT_TRUE(asker.asked().empty());
}

// The rows are inserted already in order. "b" from row 0 lands on the first b block at 2; "be"
// typed without a pause from row 2 moves on to 3. The unsorted scan still finds "ch" at 4, and
// "zz" gives -1.
TEST(SortedSearch, TextOrderFindsPrefixBlocks) {
    ListRows rows(1);
    for (const char* c : {"apple", "apricot", "banana", "berry", "cherry"}) rows.Insert(-1, c);
    EXPECT_EQ(TypeAhead(rows, 0, "b", 0, true, true), 2);
    EXPECT_EQ(TypeAhead(rows, 0, "be", 2, false, true), 3);
    EXPECT_EQ(TypeAhead(rows, 0, "ch", 0, true, false), 4);
    EXPECT_EQ(TypeAhead(rows, 0, "zz", 0, true, true), -1);
}

// Matches are rows 0 and 2. From focus 0 after a pause the scan starts at row 1 and hits 2; from
// focus 2 it wraps past the end to 0.
TEST(SortedSearch, UnsortedScanWrapsFromTheFocusedRow) {
    ListRows rows(1);
    for (const char* c : {"ab", "x", "ab", "y"}) rows.Insert(-1, c);
    // After a pause the search starts after the focused row.
    EXPECT_EQ(TypeAhead(rows, 0, "ab", 0, true, false), 2);
    EXPECT_EQ(TypeAhead(rows, 0, "ab", 2, true, false), 0);
    // Within 1.5 s the focused row itself is tried first.
    EXPECT_EQ(TypeAhead(rows, 0, "ab", 2, false, false), 2);
}

// Each case flips one flag off to fold a form, or on to require it. The expected value is the
// index where the match starts, or -1. In "whole word refused", "worldly" at 0 is skipped and the
// hit is the second word at 8.
TEST(CellFind, NormalisationTable) {
    struct Case {
        const char* name;
        QString cell;
        QString phrase;
        bool matchAlefHamza, matchKashida, matchDiacritics, matchCase, wholeWords;
        int expected;
    };
    const QString akbar = QString::fromUtf8("الله أكبر");
    const Case cases[] = {
        {"hamza folded", akbar, QString::fromUtf8("اكبر"), false, true, true, true, false, 5},
        {"hamza matched", akbar, QString::fromUtf8("اكبر"), true, true, true, true, false, -1},
        {"kashida ignored", QString::fromUtf8("كـتاب"), QString::fromUtf8("كتاب"), true, false, true, true, false, 0},
        {"diacritics ignored", QString::fromUtf8("كِتَاب"), QString::fromUtf8("كتاب"), true, true, false, true, false, 0},
        {"case ignored", "Hello World", "world", true, true, true, false, false, 6},
        {"case matched", "Hello World", "world", true, true, true, true, false, -1},
        {"whole word refused", "worldly world", "world", true, true, true, true, true, 8},
        {"whole word at start", "world x", "world", true, true, true, true, true, 0},
        // The keyboards type kaf where Farsi text holds the keheh.
        {"keheh found by kaf", QString::fromUtf8("این کتاب"), QString::fromUtf8("كتاب"), false, true, true, true, false, 4},
        {"keheh found by kaf, forms matched", QString::fromUtf8("کاربر"), QString::fromUtf8("كاربر"), true, true, true, true, true, 0},
    };
    for (const Case& c : cases) {
        FindOptions o;
        o.matchAlefHamza = c.matchAlefHamza;
        o.matchKashida = c.matchKashida;
        o.matchDiacritics = c.matchDiacritics;
        o.matchCase = c.matchCase;
        o.matchControl = true;
        o.wholeWords = c.wholeWords;
        o.command = kFindNext;
        // The phrase is put straight into preparedWide, skipping PrepareFindText, so each case's
        // phrase is matched as written.
        o.preparedWide = c.phrase;
        int extra = -1;
        // This searches forward over the whole cell, from index 0 to its length.
        EXPECT_EQ(FindInItem(c.cell, o, true, 0, static_cast<int>(c.cell.size()), &extra), c.expected) << c.name;
    }
}

// With order set, a cell holding both words of the phrase matches at 0. A cell holding only one of
// them gives -1.
TEST(CellFind, AllWordsFindTheKehehWordTypedWithKaf) {
    FindOptions o;
    o.order = true;
    o.phrase = "\xDF\xC7\xD1\xC8\xD1 \xE4\xE3\xE6\xE4\xE5";  // "كاربر نمونه" with the kaf
    PrepareFindText(o);
    EXPECT_EQ(FindWordsInItem("\xE4\xE3\xE6\xE4\xE5 \x98\xC7\xD1\xC8\xD1", o), 0);
    EXPECT_EQ(FindWordsInItem("\xE4\xE3\xE6\xE4\xE5", o), -1);
}

TEST(CellFind, HighlightCoversRemovedCharacters) {
    FindOptions o;
    o.matchAlefHamza = o.matchCase = o.matchControl = o.matchDiacritics = true;
    o.matchKashida = false;
    o.preparedWide = QString::fromUtf8("كتاب");
    int extra = 0;
    const QString cell = QString::fromUtf8("ال كـتاب");
    // The match starts at 3. extra is 1 for the kashida skipped inside it, so the highlight spans
    // the four phrase letters plus one, five characters.
    EXPECT_EQ(FindInItem(cell, o, true, 0, static_cast<int>(cell.size()), &extra), 3);
    EXPECT_EQ(extra, 1);
}

// The hit returned is the last one beginning before the start: from 7 it is 6, from 5 it is 3, and
// from 0 there is none, although a hit begins at 0.
TEST(CellFind, BackwardFindsTheLastHitBeforeTheStart) {
    FindOptions o;
    o.matchAlefHamza = o.matchCase = o.matchControl = o.matchDiacritics = o.matchKashida = true;
    o.command = kFindPrevious;
    o.phrase = "ab";
    PrepareFindText(o);
    EXPECT_EQ(o.preparedWide, QString("ba"));  // kept reversed, as the dialog holds it
    const QString cell = "ab ab ab";
    EXPECT_EQ(FindInItem(cell, o, false, 7, 0, nullptr), 6);
    EXPECT_EQ(FindInItem(cell, o, false, 5, 0, nullptr), 3);
    EXPECT_EQ(FindInItem(cell, o, false, 0, 0, nullptr), -1);
}

// "one" lies only in row 0 and the highlight sits past it in row 1, so the search must wrap.
// Answering yes gives row 0 highlighted from 0 to 3, the length of "one". A phrase found nowhere
// asks the wrap question and then a second one.
TEST(ListFind, WrapQuestionAndNotFoundMessages) {
    ListRows rows(2);
    for (const char* c : {"one", "two", "three"}) rows.Insert(-1, c);
    std::vector<Acol> cols(2);
    FindOptions o;
    o.matchCase = o.matchControl = o.matchAlefHamza = o.matchKashida = o.matchDiacritics = true;
    o.command = kFindNext;
    o.phrase = "one";
    PrepareFindText(o);
    ListHighlight hl;
    hl.row = 1;
    hl.column = 2;
    vlm::ScriptedAsker asker({vlm::kYes});
    vlm::ScopedAsker scope(asker);
    const ListFindResult r = FindNextInList(contextOf(rows, cols, false), o, hl);
    EXPECT_EQ(r.row, 0);
    EXPECT_EQ(asker.askedNumbers(), std::vector<int>{101});
    EXPECT_EQ(hl.start, 0);
    EXPECT_EQ(hl.end, 3);

    o.phrase = "none";
    PrepareFindText(o);
    hl.row = -1;
    vlm::ScriptedAsker no({vlm::kNo});
    vlm::ScopedAsker scope2(no);
    EXPECT_EQ(FindNextInList(contextOf(rows, cols, false), o, hl).row, -1);
    EXPECT_EQ(no.askedNumbers(), (std::vector<int>{101, 6}));
}
