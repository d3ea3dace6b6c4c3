// The engine of the rulings and beliefs pages: the answer-location search,
// the questions file, node keys and question numbers, place texts, the tree
// scopes, the beliefs card walk, and the shared resize and export rules.
#include "app/core/library_data.h"
#include "controls/core/list_export.h"
#include "controls/core/split_resize.h"
#include "navigation/core/answer_rows.h"
#include "navigation/core/beliefs_cards.h"
#include "navigation/core/place_text.h"
#include "navigation/core/rulings_files.h"
#include "navigation/core/tree_scope.h"
#include "navigation/ui/ah_card_sl_page.h"
#include "navigation/ui/aq_card_sl_page.h"
#include "platform/asker.h"
#include "platform/le_bytes.h"
#include "tests/navigation/fixture_beliefs.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

using namespace vlm::nav;
using vlm::AnswerLocationRec;
using vlm::answerRecordBytes;
using vlm::parseAnswerRecord;

namespace {

// Builds a file with one record per question, in the given order. Each record has its index as
// book, start 100 * i, end 100 * i + 5 and part 0, so a found record's book tells where it stood
// in the file. The cases keep their questions ascending, as a binary search needs.
std::string answerFile(const std::vector<std::uint16_t>& questions) {
    std::string bytes;
    int i = 0;
    for (const auto q : questions) bytes += answerRecordBytes({q, i, 100 * i, 100 * i + 5, 0}), ++i;
    return bytes;
}

// Lays out a questions file as a 32-bit count, then one 32-bit offset per text, then the texts
// back to back with nothing between them. For {"1-a", "2-b"} base is 4 + 4 * 2 = 12, the offsets
// are 12 and 15, and the file is 18 bytes.
std::string questionsFile(const std::vector<std::string>& texts) {
    std::string bytes, body;
    vlm::appendU32(bytes, static_cast<std::uint32_t>(texts.size()));
    const std::uint32_t base = 4 + 4 * static_cast<std::uint32_t>(texts.size());
    for (const auto& t : texts) {
        vlm::appendU32(bytes, base + static_cast<std::uint32_t>(body.size()));
        body += t;
    }
    return bytes + body;
}

}  // namespace

TEST(AnswerLocations, RecordRoundTripsThroughItsFifteenBytes) {
    // 65000 lies above 32767, so the round trip also shows that the question keeps its full
    // unsigned 16-bit value.
    const AnswerLocationRec r{65000, 7, 123456, 123499, 2};
    const std::string bytes = answerRecordBytes(r);
    ASSERT_EQ(bytes.size(), 15u);
    EXPECT_EQ(parseAnswerRecord(bytes), r);
}

// The search lands on some record of the question; reading starts at the
// first of its duplicates wherever they stand in the file.
TEST(AnswerLocations, BinarySearchStartsAtTheFirstOfDuplicateRecords) {
    // first is the index of the wanted question's first record, or -1 when it has none; count is
    // how many records it has.
    struct Case {
        const char* name;
        std::vector<std::uint16_t> questions;
        std::uint16_t wanted;
        int first, count;
    };
    // In the unsigned case, 32768, 40000 and 65535 would read as negative if compared signed,
    // which would send the search the wrong way from 32767.
    const Case cases[] = {
        {"duplicates at the file's start", {3, 3, 3, 3, 5, 8, 9}, 3, 0, 4},
        {"duplicates in the middle", {1, 2, 4, 4, 4, 4, 4, 6, 7}, 4, 2, 5},
        {"duplicates at the end", {1, 2, 3, 9, 9, 9}, 9, 3, 3},
        {"one record", {1, 2, 3, 4, 5}, 5, 4, 1},
        {"a whole file of one question", {6, 6, 6, 6, 6, 6, 6, 6}, 6, 0, 8},
        {"missing", {1, 2, 4, 5}, 3, -1, 0},
        {"numbers compared unsigned", {10, 32767, 32768, 40000, 40000, 65535}, 40000, 3, 2},
        {"empty file", {}, 1, -1, 0},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh folder, so no file from an earlier case is read.
        vlm::test::TempFolder folder;
        vlm::test::writeFile(folder.file("F1005"), answerFile(c.questions));
        AnswerLocationFile file;
        ASSERT_TRUE(file.Open(folder.file("F1005"))) << c.name;
        EXPECT_EQ(file.Count(), static_cast<int>(c.questions.size())) << c.name;
        // FindAnswer may stop on any one of the duplicates, so only its question is checked here;
        // the first duplicate is checked through RecordsOf.
        const int found = file.FindAnswer(c.wanted);
        if (c.first < 0) {
            EXPECT_EQ(found, -1) << c.name;
        } else {
            EXPECT_EQ(file.Read(found).question, c.wanted) << c.name;
        }
        const auto records = file.RecordsOf(c.wanted);
        ASSERT_EQ(static_cast<int>(records.size()), c.count) << c.name;
        // Each record carries its index as its book: file order from the first one.
        for (int i = 0; i < c.count; ++i) EXPECT_EQ(records[static_cast<std::size_t>(i)].book, c.first + i) << c.name;
    }
}

TEST(AnswerLocations, TrailingBytesShortOfARecordAreNotCounted) {
    vlm::test::TempFolder folder;
    // Two records take 30 bytes and the three extra bytes make 33, which 15-byte records still
    // count as 2.
    vlm::test::writeFile(folder.file("a"), answerFile({1, 2}) + "xyz");
    AnswerLocationFile file;
    ASSERT_TRUE(file.Open(folder.file("a")));
    EXPECT_EQ(file.Count(), 2);
    EXPECT_EQ(file.RecordsOf(2).size(), 1u);
}

// A record naming a book its collection does not have is skipped; the first
// bad record of each file is reported, the later ones are not.
TEST(AnswerLocations, RecordsOutsideTheirCollectionAreSkippedAndReportedOncePerFile) {
    // There is one library book and a book table of two entries. Every record below names a book,
    // range or part that does not fit, so none of them becomes a row.
    vlm::LibraryData data;
    data.g_nLibraryBooks = 1;
    data.g_aBookTable.resize(2);
    AnswerRowBuilder builder(data, nullptr, {});
    std::vector<std::pair<std::string, bool>> reports;
    // Records the file of each report and whether it came from the personal collection.
    builder.m_damaged = [&](const vlm::DamagedFile& d, bool personal) { reports.emplace_back(d.file, personal); };
    std::vector<AnswerRow> rows;
    EXPECT_FALSE(builder.AddRow({7, 1, 0, 5, 0}, false, "F1005", rows));   // the library has one book
    EXPECT_FALSE(builder.AddRow({7, -1, 0, 5, 0}, false, "F1005", rows));
    EXPECT_FALSE(builder.AddRow({7, 1, 0, 5, 0}, true, "add_F1005", rows));  // so has the collection
    EXPECT_FALSE(builder.AddRow({7, 0, 9, 5, 0}, true, "add_F1005", rows));  // an end before the start
    EXPECT_FALSE(builder.AddRow({7, 0, 0, 5, 3}, false, "F1005", rows));     // no part 3
    EXPECT_TRUE(rows.empty());
    // Three bad records in F1005 and two in add_F1005 give one report per file, in the order the
    // files were first met.
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, bool>>{{"F1005", false}, {"add_F1005", true}}));
}

TEST(RulingsQuestions, TextsRunToTheNextOffsetAndTheLastToTheEnd) {
    vlm::test::TempFolder folder;
    // The texts carry no terminator: each one runs up to the next offset, and the last runs to the
    // end of the file.
    vlm::test::writeFile(folder.file("q"), questionsFile({"1-first", "17-second", "3-last one"}));
    RulingsQuestions q;
    std::vector<vlm::DamagedFile> damaged;
    q.m_damaged = [&](const vlm::DamagedFile& d) { damaged.push_back(d); };
    ASSERT_TRUE(q.Open(folder.file("q")));
    ASSERT_EQ(q.Count(), 3);
    EXPECT_EQ(q.Text(0), "1-first");
    EXPECT_EQ(q.Text(1), "17-second");
    EXPECT_EQ(q.Text(2), "3-last one");
    EXPECT_TRUE(damaged.empty());
}

// Indices from node keys and offsets from the file are checked: a bad one
// gives no text and the file is reported once.
TEST(RulingsQuestions, IndicesAndOffsetsOutsideTheFileAreRefusedAndReportedOnce) {
    vlm::test::TempFolder folder;
    std::string bytes = questionsFile({"1-a", "2-b"});
    vlm::test::writeFile(folder.file("q"), bytes);
    RulingsQuestions q;
    int reports = 0;
    q.m_damaged = [&](const vlm::DamagedFile&) { ++reports; };
    ASSERT_TRUE(q.Open(folder.file("q")));
    // Index 2 is one past the two texts and -1 is below them. Both give no text, and the second
    // refusal adds no further report.
    EXPECT_FALSE(q.Text(2));
    EXPECT_FALSE(q.Text(-1));
    EXPECT_EQ(reports, 1);

    // The second offset points past the end of the file.
    bytes[8] = '\x7f';
    // Byte 8 is the first byte of the second offset, after the 4-byte count and the 4-byte first
    // offset. Setting it to 0x7f moves that offset past the 18-byte file, so even text 0, which
    // runs up to it, is refused.
    vlm::test::writeFile(folder.file("bad"), bytes);
    RulingsQuestions broken;
    broken.m_damaged = [&](const vlm::DamagedFile& d) { EXPECT_EQ(d.file, folder.file("bad")); ++reports; };
    ASSERT_TRUE(broken.Open(folder.file("bad")));
    EXPECT_EQ(broken.Text(0), std::nullopt);
    EXPECT_EQ(reports, 2);

    // A count the file cannot hold counts no question.
    std::string counted = questionsFile({"1-a"});
    // The one-text file is 11 bytes. A larger count asks for an offset table the file cannot hold,
    // so Open still succeeds but counts nothing and reports the file.
    counted[0] = '\x40';
    vlm::test::writeFile(folder.file("count"), counted);
    RulingsQuestions none;
    none.m_damaged = [&](const vlm::DamagedFile&) { ++reports; };
    ASSERT_TRUE(none.Open(folder.file("count")));
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(reports, 3);
}

// As the cases show, the five characters after the b give the first question and the next five
// give the last. "b00003" has no last part and gives 0, and in "b12x4500007" the first part reads
// as 12 because its digits stop at the x.
TEST(RulingsKeys, NodeKeysAndQuestionNumbers) {
    struct KeyCase {
        const char* key;
        std::optional<std::pair<int, int>> range;
    };
    const KeyCase keys[] = {{"b0000000002", std::pair{0, 2}}, {"b0001200019", std::pair{12, 19}},
                            {"b00003", std::pair{3, 0}},      {"b12x4500007", std::pair{12, 7}},
                            {"", std::nullopt},               {"a0000000002", std::nullopt}};
    for (const auto& k : keys) {
        const auto r = questionRangeOfKey(k.key);
        ASSERT_EQ(r.has_value(), k.range.has_value()) << k.key;
        if (r) {
            EXPECT_EQ(std::pair(r->first, r->last), *k.range) << k.key;
        }
    }
    // The number is the digits before the first dash. No digits give 0, no dash gives no number,
    // and 40000 shows the number is not cut to a signed 16-bit range.
    EXPECT_EQ(questionNumberOfText("17-wording - with a dash"), 17);
    EXPECT_EQ(questionNumberOfText("-no number"), 0);
    EXPECT_EQ(questionNumberOfText("no dash"), std::nullopt);
    EXPECT_EQ(questionNumberOfText("40000-above 32767"), 40000);
}

TEST(QuestionText, AQuestionIsShownUpToFiveHundredElevenBytes) {
    // With room for 1024, the 600 bytes are cut to 511; with room for 100, the buffer's smaller
    // limit of 99 wins.
    const std::string long600(600, 'q');
    EXPECT_EQ(QuestionDisplayText(long600, 1024).size(), 511u);
    EXPECT_EQ(QuestionDisplayText(long600, 100).size(), 99u);  // the buffer's room less its zero
    EXPECT_EQ(QuestionDisplayText("12-short", 1024), "12-short");
}

TEST(PlaceText, FormatsOfTheThreePartsWithOneOrTwoPages) {
    const PlaceWords w{"Page", "Commentary", "Footnotes", "Volume"};
    struct Case {
        int part;
        const char* start;
        const char* end;
        const char* text;
    };
    // Part 0 names no part, part 1 puts Commentary and part 2 puts Footnotes before the page word.
    // A second page follows as " - end" only when it differs from the first.
    const Case cases[] = {
        {0, "4", "4", " Title - Author - Page 4"},
        {0, "4", "5", " Title - Author - Page 4 - 5"},
        {1, "4", "4", " Title - Author - Commentary Page 4"},
        {1, "4", "6", " Title - Author - Commentary Page 4 - 6"},
        {2, "b", "b", " Title - Author - Footnotes Page b"},
        {2, "b", "c", " Title - Author - Footnotes Page b - c"},
    };
    // Entries 1 and 2 hold the title and the author. Entry 3, the volume, is added to the label
    // only when it is set and is not "0".
    BookTable book;
    book[1] = "Title";
    book[2] = "Author";
    const std::string label = BookLabel(book, w.volume);
    EXPECT_EQ(label, " Title - Author -");
    for (const Case& c : cases) EXPECT_EQ(PlaceText(label, c.part, c.start, c.end, w), c.text) << c.text;
    book[3] = "0";
    EXPECT_EQ(BookLabel(book, w.volume), " Title - Author -");
    book[3] = "2";
    EXPECT_EQ(BookLabel(book, w.volume), " Title - Author - Volume 2");
}

namespace {

std::vector<_Memhold> scopeTree() {
    // 0 root; 1 A (2 A1, 3 A2 (4 A2a)); 5 B (6 B1); 7 C
    const int levels[] = {1, 2, 3, 3, 4, 2, 3, 2};
    std::vector<_Memhold> nodes;
    for (int i = 0; i < 8; ++i) nodes.push_back({std::to_string(i), levels[i], 1, "n" + std::to_string(i)});
    return nodes;
}

}  // namespace

TEST(TreeScope, ModesCollectTheirNodes) {
    struct Case {
        const char* name;
        TreeScope scope;
        std::vector<int> selected;
        int current;
        std::vector<int> nodes;
    };
    // A scope is a mode and a with-subtrees flag: mode 0 takes every node, mode 1 the selected
    // rows and mode 2 the current node. With {1, 3, 7}, node 3 lies in node 1's run of 1 to 4, so
    // it is not added again, and node 7 has no deeper nodes after it.
    const Case cases[] = {
        {"all", {0, 0}, {}, 3, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"selected rows alone", {1, 0}, {1, 5}, 3, {1, 5}},
        {"selected rows with their subtrees", {1, 1}, {1, 5}, 3, {1, 2, 3, 4, 5, 6}},
        {"a row inside an earlier row's run is taken once", {1, 1}, {1, 3, 7}, 3, {1, 2, 3, 4, 7}},
        {"current node alone", {2, 0}, {}, 3, {3}},
        {"current node with its subtree", {2, 1}, {}, 3, {3, 4}},
    };
    const auto nodes = scopeTree();
    for (const Case& c : cases) {
        // out starts with a stray 99 to show that the call replaces the list instead of appending
        // to it.
        std::vector<int> out{99};
        EXPECT_TRUE(CollectScopeNodes(nodes, c.scope, c.selected, c.current, out)) << c.name;
        EXPECT_EQ(out, c.nodes) << c.name;
    }
    std::vector<int> kept{42};
    // With no current node, the current-node mode fails and leaves the list as it was.
    EXPECT_FALSE(CollectScopeNodes(nodes, {2, 1}, {}, -1, kept));
    EXPECT_EQ(kept, std::vector<int>{42});
}


TEST(BeliefsCards, SubjectPathsReadFromTheRootDown) {
    vlm::test::FixtureBeliefs tree;
    // The path walks back from a node to each nearer, shallower node. Node 5 at level 3 takes
    // Justice at level 2, passes Unity because it is not shallower than 2, then takes Beliefs at
    // level 1.
    EXPECT_EQ(SubjectPath(tree.nodes, 2), "Beliefs - Unity - Book four");
    EXPECT_EQ(SubjectPath(tree.nodes, 5), "Beliefs - Justice - Book four again");
    EXPECT_EQ(SubjectPath(tree.nodes, 0), "Beliefs");
}

TEST(BeliefsCards, TheScopeWalkListsEverySourceOfEveryBookNode) {
    vlm::test::FixtureBeliefs tree;
    // The default scope {0, 0} takes all six nodes, so the cards are the 3 + 1 + 3 sources of
    // nodes 2, 3 and 5, numbered from 1 in walk order.
    tree.CollectScope();
    const auto cards = CollectBeliefCards(tree, {}, {});
    // A direct count from the fixture: every book node's sources.
    std::size_t expected = 0;
    for (const int n : tree.scopeNodes)
        if (!tree.nodes[static_cast<std::size_t>(n)].key.empty())
            expected += tree.sources[BookOfBeliefNode(tree.nodes[static_cast<std::size_t>(n)])].size();
    ASSERT_EQ(cards.size(), expected);
    EXPECT_EQ(cards.front().number, "1");
    EXPECT_EQ(cards.front().key, "b0000040000000000000100000050");
    EXPECT_EQ(cards.back().number, std::to_string(expected));
    EXPECT_EQ(cards.back().path, "Beliefs - Justice - Book four again");

    // The current node alone; a stop after two sources keeps those two.
    tree.scope = {2, 0};
    tree.CollectScope();
    EXPECT_EQ(CollectBeliefCards(tree, {}, {}).size(), 3u);
    int asked = 0;
    // Node 2 alone lists book 4's three sources. A stop callback that answers false twice and then
    // true ends the list at two cards.
    EXPECT_EQ(CollectBeliefCards(tree, [&] { return ++asked > 2; }, {}).size(), 2u);
}

TEST(SharedConventions, ResizeChangesAndExportTypes) {
    using namespace vlm::controls;
    // Sizes under 150 give no change. From 150 up, the change is the first value less the second:
    // 150 - 400 = -250 and 600 - 400 = 200.
    EXPECT_EQ(ResizeChange(149, 400), 0);
    EXPECT_EQ(ResizeChange(150, 400), -250);
    EXPECT_EQ(ResizeChange(600, 400), 200);
    // 75 equals 100 * 300 / (300 + 100). With both sizes zero the share is 0.
    EXPECT_EQ(ProportionalShare(100, 300, 100), 75);
    EXPECT_EQ(ProportionalShare(100, 0, 0), 0);
    EXPECT_EQ(VertSplitterLimits(10, 400).low, 60);
    EXPECT_EQ(HorzSplitterLimits(0, 300, 20).high, 240);
    struct Case {
        const char* path;
        bool html;
    };
    // Only the file name's last extension counts, in any case. .htm and .html give HTML,
    // a.html.txt does not, and a folder named x.htm does not make its file HTML.
    const Case cases[] = {{"/t/a.htm", true},  {"/t/a.HTML", true},   {"/t/a.Html", true}, {"/t/a.txt", false},
                          {"/t/a.html.txt", false}, {"/t/x.htm/a", false}, {"a", false}};
    for (const Case& c : cases) EXPECT_EQ(IsHtmlExportPath(c.path), c.html) << c.path;
    // Only the two %d are filled; the %s stays as written.
    EXPECT_EQ(FillNumbers("%d of %d %s", 3, 7), "3 of 7 %s");
}
