// The help engine: topic keys, links, the history, found topics and their
// file, and the context-help index.
#include "app/core/context_help_index.h"
#include "app/core/help_topic_key.h"
#include "options/core/found_topics.h"
#include "options/core/help_history.h"

#include <gtest/gtest.h>

using namespace vlm;
using namespace vlm::options;

namespace {

// A topic key: id, HTML start/end, plain start/end.
std::string key(const std::string& id, int hs, int he, int ps, int pe) {
    // The id is left-aligned in 10 columns and each number is right-aligned in 8, which makes 42
    // characters for a 10-character id.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%-10s%8d%8d%8d%8d", id.c_str(), hs, he, ps, pe);
    return buf;
}

}  // namespace

TEST(HelpTopicKey, FieldsAreReadByPositionAndAnEmptyFieldEndsTheKey) {
    const std::string k = key("0000000007", 120, 480, 10, 95);
    EXPECT_EQ(TopicId(k), "0000000007");
    ASSERT_TRUE(HtmlRange(k));
    EXPECT_EQ(HtmlRange(k)->start, 120);
    EXPECT_EQ(HtmlRange(k)->end, 480);
    EXPECT_EQ(PlainRange(k)->start, 10);
    EXPECT_EQ(PlainRange(k)->end, 95);
    // Ten characters plus two fields of 8 make 26, so a 29-character key holds only 3 columns of
    // the plain start field.
    EXPECT_FALSE(PlainRange(k.substr(0, 29))) << "a 29-character key has no plain range";
    // A blank HTML start field means there is no HTML range, even though an end field follows.
    EXPECT_FALSE(HtmlRange(std::string(10, ' ') + "        " + "     480"));
}

TEST(HelpTopicKey, LinkIdsArePaddedToTenCharacters) {
    const struct {
        const char* url;
        const char* id;
    } cases[] = {
        {"file:///tmp/temp.htm#VLM2S_123", "0000000123"},
        {"#VLM2S_2", "0000000002"},
        {"#VLM2S_0000020702", "0000020702"},
        {"#VLM2S_12345678901", "12345678901"},
        {"#other", ""},
        {"http://example.org/", ""},
    };
    // The number after "#VLM2S_" is left-padded with zeros to 10 characters, longer numbers are
    // kept as they are, and any other link gives an empty id.
    for (const auto& c : cases) EXPECT_EQ(LinkedTopicId(c.url), c.id) << c.url;
}

TEST(HelpTopicKey, SlicesAreTrimmedAndCutAtTheText) {
    // [2,12) covers "  topic \r\n", which trims to "topic"; an end past the text is clamped, and a
    // start past the text or after the end gives "".
    EXPECT_EQ(TrimmedSlice("ab  topic \r\nrest", 2, 12), "topic");
    EXPECT_EQ(TrimmedSlice("abc", 1, 99), "bc");
    EXPECT_EQ(TrimmedSlice("abc", 5, 9), "");
    EXPECT_EQ(TrimmedSlice("abc", 2, 1), "");
    // HelpHead returns the text before the first anchor, and nothing when there is no anchor.
    EXPECT_EQ(HelpHead("<html><body><a name=\"VLM2S_1\">x"), "<html><body>");
    EXPECT_FALSE(HelpHead("<html><body>no anchor"));
}

TEST(HelpHistory, BackForwardAndTheDroppedForwardEntries) {
    HelpHistory<int> h;
    h.Reset();
    EXPECT_FALSE(h.CanBack());
    EXPECT_EQ(h.Step(-1), nullptr) << "Back on an empty history";
    for (int t : {1, 2, 3}) h.Record(t);
    // Step returns nullptr when it cannot move, and moving with Step holds recording off until
    // Resume is called.
    EXPECT_EQ(h.Step(1), nullptr) << "Forward at the last entry does nothing";
    ASSERT_NE(h.Step(-1), nullptr);
    h.Record(99);  // shown while stepping: not recorded
    h.Resume();
    ASSERT_NE(h.Step(-1), nullptr);
    h.Resume();
    EXPECT_EQ(h.Position(), 0);
    EXPECT_EQ(h.Step(-1), nullptr) << "Back at the first entry does nothing";
    h.Record(7);  // a new topic after Back drops 2 and 3
    EXPECT_EQ(h.Count(), 2);
    EXPECT_EQ(h.Last(), 7);
    EXPECT_FALSE(h.CanForward());
    // The second argument set to true keeps a key that repeats the last entry from being recorded
    // twice.
    h.Record(7, true);
    EXPECT_EQ(h.Count(), 2) << "the same key twice in a row is kept once";
}

// Hits are matched against the plain ranges, with start < hit <= end. Topic 0 covers 0..40 and
// topic 1 covers 40..80, so hit 40 picks topic 0, hit 0 picks nothing, and 81 falls past topic 1
// onto the third key, which has no ranges.
TEST(FoundTopics, AHitAtTheStartDoesNotSelectATopicAndOneAtTheEndDoes) {
    const std::vector<std::string> index = {key("0000000001", 0, 50, 0, 40), key("0000000002", 50, 90, 40, 80),
                                            std::string("0000000003")};
    const struct {
        std::vector<int> hits;
        std::vector<std::uint32_t> found;
    } cases[] = {
        {{40}, {0}},           // the end of topic 0, the start of topic 1
        {{0}, {}},             // the start of topic 0 selects nothing
        {{41, 60, 80}, {1}},   // topic 1 found three times, listed once
        {{80, 10}, {1, 0}},    // in the order found
        {{81}, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint32_t> found;
        for (int h : c.hits) AddFoundTopicAt(index, h, found);
        EXPECT_EQ(found, c.found);
    }
}

TEST(FoundTopics, TheFileRoundTripsAndADamagedOneIsRefused) {
    const std::vector<std::uint32_t> rows = {3, 0, 7};
    // The 16 bytes are a 4-byte count followed by three 4-byte rows, and the count 3 is stored low
    // byte first.
    const std::string bytes = FoundTopicsBytes(rows);
    EXPECT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x03\0\0\0", 4));
    EXPECT_EQ(ReadFoundTopics(bytes), rows);
    // One byte short of the rows the count announces is refused, and so is a count with no rows
    // after it.
    EXPECT_FALSE(ReadFoundTopics(bytes.substr(0, 15)));
    EXPECT_FALSE(ReadFoundTopics(std::string("\xff\xff\xff\xff", 4)));
    EXPECT_EQ(ReadFoundTopics(FoundTopicsBytes({})), std::vector<std::uint32_t>{});
}

TEST(ContextHelpIndex, RecordsOfTheInterfaceLanguageInFileOrder) {
    // The first and third records share a key, so a lookup gathers both of them, in file order.
    const std::string index = ContextRecordBytes({"0118000000", TopicRange{1, 2}, TopicRange{3, 4}, TopicRange{5, 6}}) +
                              ContextRecordBytes({"0115800000", TopicRange{7, 8}, TopicRange{9, 10}, TopicRange{11, 12}}) +
                              ContextRecordBytes({"0118000000", TopicRange{13, 14}, TopicRange{15, 16}, TopicRange{17, 18}});
    ASSERT_EQ(index.size(), 3 * kContextRecordSize);
    const auto starts = [&](int language) {
        std::vector<int> s;
        // The trailing "partial" bytes are shorter than a record and add no range.
        for (const auto& r : ContextRanges(index + "partial", "0118000000", language)) s.push_back(r.start);
        return s;
    };
    // Languages 1, 41 and 9 select the first, second and third range of each record.
    EXPECT_EQ(starts(1), (std::vector<int>{1, 13})) << "both texts of a duplicated key";
    EXPECT_EQ(starts(41), (std::vector<int>{3, 15}));
    EXPECT_EQ(starts(9), (std::vector<int>{5, 17})) << "bytes 42-57 for English";
    EXPECT_TRUE(ContextRanges(index, "0999900000", 1).empty());
    // A language without a passage ends the scan.
    const std::string partly = ContextRecordBytes({"0118000000", TopicRange{1, 2}, std::nullopt, std::nullopt});
    // With the third range missing, language 9 finds nothing in this record.
    EXPECT_TRUE(ContextRanges(partly, "0118000000", 9).empty());
}

TEST(ContextHelpIndex, ThePageTakesTheTreeFirstThenTheIndex) {
    const std::string html = "HEAD<a name=\"VLM2S_1\">ONE</a> <p>TWO</p> <p>THREE</p>";
    const std::vector<std::string> nodes = {std::string(), key("0000020702", 4, 30, 0, 3)};
    const std::string index = ContextRecordBytes({"0118000000", TopicRange{29, 41}, std::nullopt, TopicRange{41, 53}});
    // The tree node's id wins first. Its range [4,30) ends on the space after "</a>", which
    // trimming removes before the closing "</body>\r\n</html>" is appended.
    EXPECT_EQ(HelpKeyPage("HEAD", html, nodes, index, "0000020702", 1), "HEAD<a name=\"VLM2S_1\">ONE</a></body>\r\n</html>");
    // Ids that are not in the tree fall back to the index: range [29,41) is " <p>TWO</p> ", which
    // trims to the paragraph.
    EXPECT_EQ(HelpKeyPage("HEAD", html, nodes, index, "0118000000", 1), "HEAD<p>TWO</p></body>\r\n</html>");
    EXPECT_EQ(HelpKeyPage("HEAD", html, nodes, index, "0118000000", 9), "HEAD<p>THREE</p></body>\r\n</html>");
    // An id found nowhere gives the head and the closing tags alone.
    EXPECT_EQ(HelpKeyPage("HEAD", html, nodes, index, "0000000404", 1), "HEAD</body>\r\n</html>");
}
