// The rows of the books list, the nodes of the book tree and the opening of
// the chosen books, over small catalogues.
#include "app/core/tree_file.h"
#include "navigation/core/book_groups_view.h"
#include "navigation/core/book_list_fill.h"
#include "navigation/core/book_open_plan.h"
#include "navigation/core/book_tree_nodes.h"

#include <gtest/gtest.h>

using namespace vlm::nav;

namespace {

// title, author, volume, group
BookTable book(const std::string& title, const std::string& author, const std::string& volume, const std::string& group,
               const std::string& flag = "0") {
    // Fills the fields that the list, the tree and the open plan read: 1 title, 2 author, 3
    // volume, 4 details, 5 group, 6 flag, 13 note. The details text is built from the title, so a
    // test can check the details column.
    BookTable t;
    t[1] = title;
    t[2] = author;
    t[3] = volume;
    t[4] = "details of " + title;
    t[5] = group;
    t[6] = flag;
    t[13] = "note";
    return t;
}

// The cells of column c, one per row, in row order.
std::vector<std::string> column(const std::vector<BookListRow>& rows, int c) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r[static_cast<std::size_t>(c)]);
    return out;
}

// Group numbers start at 1: a book of group 2 shows "Manners".
const std::vector<std::string> kGroupNames{"Quran", "Manners", "Ethics"};

}  // namespace

TEST(BookListRows, VolumesAndGroups) {
    // Books are numbered from 1 in vector order, as the trailing comments count them.
    const std::vector<BookTable> books{
        book("A", "x", "1", "2"),  // 1
        book("A", "x", "2", "2"),  // 2
        book("H", "y", "0", "3"),  // 3 hidden group between two volumes
        book("A", "x", "3", "2"),  // 4
        book("Q", "z", "0", "1"),  // 5
        book("Z", "z", "", "0"),   // 6 outside every group
        book("Y", "z", "", "1000"),
        book("O", "z", "", "9"),   // beyond the chosen groups
    };
    // Groups 1 and 2 are shown and group 3 is hidden. Book 3 therefore neither shows nor splits
    // books 1, 2 and 4.
    const std::vector<std::uint8_t> shownAB{1, 1, 0};
    struct Case {
        const char* name;
        int eachVolume;
        std::vector<std::uint8_t> groups;
        std::vector<std::string> bookNumbers, volumes;
    } cases[] = {
        // Volumes separated only by a book of a hidden group still make one row.
        {"grouped", 0, shownAB, {"1", "5"}, {"3", ""}},
        {"each volume", 1, shownAB, {"1", "2", "4", "5"}, {"1", "2", "3", ""}},
        // A shown book between the volumes splits the work.
        {"grouped, every group", 0, {1, 1, 1}, {"1", "3", "4", "5"}, {"2", "", "3", ""}},
        {"nothing chosen", 0, {0, 0, 0}, {}, {}},
    };
    // Books 6, 7 and 8 appear in no case: group 0 is no group, and groups 1000 and 9 lie past the
    // three names. Volumes "0" and "" show an empty cell. The merged row of books 1, 2 and 4 shows
    // 3, and book 4 standing alone also shows 3, its own volume.
    for (const auto& c : cases) {
        // The info list is empty, so no book has attachments. "FLAG" and "ATT" are the two texts
        // the flag column can show.
        BookListSource s{books, {}, kGroupNames, c.groups, c.eachVolume, "FLAG", "ATT"};
        const auto rows = FillBookListRows(s);
        EXPECT_EQ(column(rows, kListBookColumn), c.bookNumbers) << c.name;
        EXPECT_EQ(column(rows, kListVolumeColumn), c.volumes) << c.name;
    }
}

TEST(BookListRows, CellsOfARow) {
    // Book 1 has flag "1" and book 2 flag "0"; only book 2 is marked with attachments.
    std::vector<BookTable> books{book("T", "a", "", "2", "1"), book("U", "b", "", "2")};
    books[0][7] = "publisher";
    std::vector<_BooksInf> info(2);
    info[1].hasAttachments = 1;
    BookListSource s{books, info, kGroupNames, {1, 1, 1}, 0, "FLAG", "ATT"};
    int progressCalls = 0;
    // The progress callback runs once per book here: two books, two calls.
    const auto rows = FillBookListRows(s, [&](int) { ++progressCalls; });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(progressCalls, 2);
    const BookListRow& r = rows[0];
    EXPECT_EQ(r[0], "note");              // field 13 first
    EXPECT_EQ(r[6], "publisher");         // field 7 in the last hidden column
    EXPECT_EQ(r[kListGroupColumn], "Manners");
    EXPECT_EQ(r[kListDetailsColumn], "details of T");
    EXPECT_EQ(r[kListAuthorColumn], "a");
    EXPECT_EQ(r[kListTitleColumn], "T");
    EXPECT_EQ(r[kListFlagColumn], "FLAG");  // field 6 wins over attachments
    EXPECT_EQ(rows[1][kListFlagColumn], "ATT");
}

TEST(BookListRows, SelectionAfterAFill) {
    // A saved row is kept when it lies inside the filled rows. Row 5 of five rows (0 to 4) is out
    // and gives -1.
    EXPECT_EQ(RowToSelectAfterFill(2, 5), 2);
    EXPECT_EQ(RowToSelectAfterFill(5, 5), -1);
    // OK with nothing selected saved -1: the next fill selects no row (not every row).
    EXPECT_EQ(RowToSelectAfterFill(-1, 5), -1);
    // The book at index i counts as done: index 0 of 3 gives 33 and index 2 gives 100.
    EXPECT_EQ(FillPercent(0, 3), 33);
    EXPECT_EQ(FillPercent(2, 3), 100);
}

TEST(BookOpen, PlanAndOrderWithVolumesCancelAndEsc) {
    const std::vector<BookTable> books{
        book("A", "x", "1", "1"), book("A", "x", "2", "1"), book("A", "x", "3", "1"),
        book("B", "y", "1", "1"),  // a work of one volume: opens directly
        book("C", "z", "", "1"),
    };
    // Each selected row carries volume, author, title and the number of its first book. The first
    // row starts the three-volume work A at book 1.
    const std::vector<SelectedBookRow> rows{{"3", "x", "A", 1}, {"1", "y", "B", 4}, {"", "z", "C", 5}};
    // With each volume 0, work A needs a choice among its 3 volumes, B's lone volume opens
    // directly, and C has no volume.
    const auto steps = PlanBookListOpen(rows, 0, books);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].volumes, 3);
    EXPECT_EQ(steps[1].volumes, 0);
    EXPECT_EQ(PlanBookListOpen(rows, 1, books)[0].volumes, 0) << "each volume a book: no volume dialog";

    struct Case {
        const char* name;
        std::optional<std::vector<int>> volumesChosen;
        int escBeforeStep;  // -1 never
        std::vector<int> opened;
    } cases[] = {
        {"volumes 1 and 3", std::vector<int>{0, 2}, -1, {1, 3, 4, 5}},
        {"volume dialog cancelled", std::nullopt, -1, {4, 5}},
        {"Esc after the first work", std::vector<int>{1}, 1, {2}},
        {"Esc at once", std::vector<int>{0}, 0, {}},
    };
    for (const auto& c : cases) {
        std::vector<int> opened;
        int hides = 0, step = 0;
        BookOpenHooks h;
        // Called before each step, with step counting the calls. escBeforeStep 1 lets the first
        // work open and stops before the second.
        h.escapePressed = [&] { return step++ == c.escBeforeStep; };
        // Only work A asks, with first book 1 and 3 volumes. A chosen index i opens book 1 + i.
        h.chooseVolumes = [&](int first, int volumes) {
            EXPECT_EQ(first, 1);
            EXPECT_EQ(volumes, 3);
            return c.volumesChosen;
        };
        h.hidePage = [&] { ++hides; };
        h.open = [&](int b) { opened.push_back(b); };
        // Volumes {0, 2} of A give books 1 and 3, then B (4) and C (5). A cancelled dialog skips
        // only A. The page is hidden once when anything opens, and not at all when nothing does.
        EXPECT_EQ(RunBookListOpen(steps, h), static_cast<int>(c.opened.size())) << c.name;
        EXPECT_EQ(opened, c.opened) << c.name;
        EXPECT_EQ(hides, c.opened.empty() ? 0 : 1) << c.name;
    }
}

TEST(BookTree, NodesOfGroupsWorksAndVolumes) {
    // Texts that start with digits must stay whole in node texts and not be read as book numbers.
    const std::vector<BookTable> books{
        book("1001 Nights", "x", "", "1"),  // a title that starts with digits
        book("W", "a", "1", "1"), book("W", "a", "2", "1"), book("W", "a", "3", "1"),
        book("P", "p", "", "1"),
        book("W", "a", "4", "1"),  // after a plain book: a title node of its own
        book("S", "s", "0", "2"),  // "0" is no volume
    };
    const std::vector<std::string> names{"12 Imams", "Second"};  // a group name that starts with digits
    struct Case {
        int eachVolume;
        std::vector<std::string> texts;
        std::vector<int> levels, nodeBooks;
    } cases[] = {
        {0,
         {"ROOT", "12 Imams", "1 - 1001 Nights - x ", "W - a ", "2 - W - a - \xCC 1", "3 - W - a - \xCC 2",
          "4 - W - a - \xCC 3", "5 - P - p ", "W - a ", "6 - W - a - \xCC 4", "Second", "7 - S - s "},
         {1, 2, 3, 3, 4, 4, 4, 3, 3, 4, 2, 3},
         {0, 0, 1, 0, 2, 3, 4, 5, 0, 6, 0, 7}},
        {1,
         {"ROOT", "12 Imams", "1 - 1001 Nights - x ", "2 - W - a - \xCC 1", "3 - W - a - \xCC 2", "4 - W - a - \xCC 3",
          "5 - P - p ", "6 - W - a - \xCC 4", "Second", "7 - S - s "},
         {1, 2, 3, 3, 3, 3, 3, 3, 2, 3},
         {0, 0, 1, 2, 3, 4, 5, 6, 0, 7}},
    };
    // Grouped (0): a run of volumes of one work gets a title node at level 3 with its volumes at
    // level 4, and book 6 after the plain book 5 starts a new title node. Each volume (1): every
    // book sits at level 3 with no title nodes. A volume of "0" adds no volume suffix.
    for (const auto& c : cases) {
        const BookTreeNodes t = BuildBookTreeNodes(books, names, {1, 1}, c.eachVolume, "ROOT");
        std::vector<std::string> texts;
        std::vector<int> levels;
        for (const auto& n : t.nodes) {
            texts.push_back(n.text);
            levels.push_back(n.level);
        }
        EXPECT_EQ(texts, c.texts) << c.eachVolume;
        EXPECT_EQ(levels, c.levels) << c.eachVolume;
        // 0 marks the root, group and title nodes; a book node holds its book number.
        EXPECT_EQ(t.books, c.nodeBooks) << c.eachVolume << ": group and title rows open no book";
        EXPECT_TRUE(vlm::TreeNodesConsistent(t.nodes)) << c.eachVolume;
        // The first group node's key is "1", and the last node, book 7 of group 2, has key "2".
        EXPECT_EQ(t.nodes[1].key, "1");
        EXPECT_EQ(t.nodes.back().key, "2");
    }
}

TEST(BookTree, HiddenGroupsAndAnEmptyChoice) {
    const std::vector<BookTable> books{book("A", "a", "", "1"), book("B", "b", "", "2"), book("C", "c", "", "0")};
    // With group 1 hidden, the tree holds the root, "Manners" and book 2. Book 3 is in group 0,
    // which is no group.
    const auto t = BuildBookTreeNodes(books, kGroupNames, {0, 1, 1}, 0, "ROOT");
    ASSERT_EQ(t.nodes.size(), 3u);
    EXPECT_EQ(t.nodes[1].text, "Manners");
    EXPECT_EQ(t.books[2], 2);
    // An empty choice shows no group, leaving only the root.
    EXPECT_EQ(BuildBookTreeNodes(books, kGroupNames, {}, 0, "ROOT").nodes.size(), 1u);
}

TEST(BookGroupsView, LeadingNumbersAndVolumeCounts) {
    // Only spaces and tabs may come before the digits. Signs, other whitespace, blank text and a
    // number too large for an int give 0, while 1000000000 still fits.
    const std::pair<const char*, int> numbers[] = {
        {"12 - x", 12}, {"x12", 0}, {" 7", 7}, {" \t 7", 7},
        {"\r\n7", 0}, {"\n 7", 0}, {"\v7", 0},  // only spaces and tabs come before the digits
        {"-3", 0}, {"+3", 0}, {"", 0}, {"  ", 0}, {"99999999999999", 0}, {"1000000000", 1000000000},
    };
    for (const auto& [text, number] : numbers) EXPECT_EQ(BookOrGroupNumber(text), number) << '"' << text << '"';
    const std::vector<BookTable> books{book("A", "x", "1", "1"), book("A", "x", "2", "1"), book("A", "y", "3", "1")};
    // Counts the volumes of one author and title from the given book on. Book 3's author is y, so
    // from book 1 the count is 2, from book 3 it is 1, and book 4, past the three books, gives 0.
    EXPECT_EQ(CountVolumes(books, 1, "x", "A"), 2);
    EXPECT_EQ(CountVolumes(books, 3, "y", "A"), 1);
    EXPECT_EQ(CountVolumes(books, 4, "y", "A"), 0);
}
