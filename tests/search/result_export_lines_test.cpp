// The address lines of a search-result export: merged statements, counted
// repeats of a place, the item spacer, and the context text of each hit.
#include "search/core/result_export.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

using namespace vlm;
using namespace vlm::search;

namespace {

// These are the words the export writes: "at" before a place shown with its text, "times" after a
// repeat count, "Address" before merged places, and "~" between places.
const ResultExportTexts kTexts{"at", "times", "Address", "~"};

std::vector<ResultExportHit> hits(std::initializer_list<std::pair<const char*, const char*>> list) {
    std::vector<ResultExportHit> out;
    // Each pair lists the statement first, but ResultExportHit takes the place first, so the two
    // are swapped.
    for (auto [statement, place] : list) out.push_back({place, statement});
    return out;
}

}  // namespace

TEST(ResultExportLines, AddressOnlyMergeMatchesTheGoldenFile) {
    // Three hits on one place, two further places, then another statement.
    const auto book = hits({{"mercy", "p. 3"}, {"mercy", "p. 3"}, {"mercy", "p. 3"}, {"mercy", "p. 5"},
                            {"mercy", "p. 9"}, {"light", "p. 9"}, {"light", "p. 9"}});
    // The lines are plain text, merged and address only. No context callback is given, as
    // address-only lines take no text.
    const std::string lines = ExportBookHitLines(book, false, {true, true}, kTexts, nullptr);
    EXPECT_EQ(lines, test::readFile(test::testDataFolder() + "/search/result_export_address_only.txt")) << lines;
}

TEST(ResultExportLines, TableOfModes) {
    const auto three = hits({{"a", "p1"}, {"a", "p1"}, {"a", "p2"}});
    const struct {
        const char* name;
        ResultExportOptions options;
        const char* expected;
    } cases[] = {
        {"merge, address only", {true, true}, "a \r\nAddress : p1(2 times) ~ p2\r\n"},
        {"no merge, address only", {false, true}, "a p1 ~ a p1 ~ a p2\r\n"},
        {"merge, with text", {true, false}, "a \r\nat p1 :\r\n<t0>at p1 :\r\n<t1>at p2 :\r\n<t2>"},
        {"no merge, with text", {false, false}, "a at p1 :\r\n<t0>a at p1 :\r\n<t1>a at p2 :\r\n<t2>"},
    };
    // Context appends a marker with the hit's index and returns true to go on. Merged with text,
    // the statement is written once and each repeat still gets its own "at" line and text;
    // unmerged lines repeat the statement before each hit.
    const auto context = [](std::string& out, std::size_t k) {
        out += "<t" + std::to_string(k) + ">";
        return true;
    };
    // For address only without merging, each hit is its statement and place, joined by " ~ ".
    // Merged, the two hits at p1 become "p1(2 times)".
    for (const auto& c : cases) EXPECT_EQ(ExportBookHitLines(three, false, c.options, kTexts, context), c.expected) << c.name;
}

TEST(ResultExportLines, HtmlEscapesTheTextsAndAContextFailureStops) {
    const auto book = hits({{"a<b", "p&1"}, {"c", "p2"}});
    bool stopped = false;
    // Context succeeds only for hit 0, so the second hit's failure sets stopped.
    const std::string html = ExportBookHitLines(book, true, {true, false}, kTexts,
                                                [](std::string&, std::size_t k) { return k == 0; }, &stopped);
    EXPECT_TRUE(stopped);
    // In HTML, the statement and the place are escaped and wrapped in styled FONT tags.
    EXPECT_NE(html.find("<FONT class=\"style10\">a&lt;b</FONT> <br>"), std::string::npos) << html;
    EXPECT_NE(html.find("<FONT class=\"style11\">p&amp;1</FONT>"), std::string::npos) << html;
    EXPECT_EQ(html.find("\r\n"), std::string::npos) << "line ends are <br> in HTML";
}

namespace {

std::vector<ResultExportBook> twoBooks() {
    // Each book has a number, a title, an author and a volume, its hits, and one part and place
    // per hit. Book 1's hits are at 10 in part 0 and at 500 in part 2.
    ResultExportBook first{1, {"Title", "Author", ""}, hits({{"a", "p1"}, {"a", "p2"}}), {{0, 10}, {2, 500}}};
    ResultExportBook second{4, {"Other", "Writer", "2"}, hits({{"b", "p7"}}), {{1, 3}}};
    return {first, second};
}

ResultExportServices services(std::vector<std::string>* ranges = nullptr) {
    ResultExportServices s;
    // Only two string numbers get words the tests look for. Every other number gives "--", which
    // the book list shows after its heading.
    s.uiString = [](int n) { return n == 410 ? std::string("Volume") : n == 325 ? std::string("Books") : std::string("--"); };
    s.header = "<head>";
    s.footer = "<foot>";
    s.separator = "==\r\n";
    s.texts = kTexts;
    // Writes each range as book/part:start-end in brackets and, when a list is given, records it
    // there.
    s.rangeText = [ranges](std::string& out, int book, int part, int start, int end) {
        const std::string range = std::to_string(book) + "/" + std::to_string(part) + ":" + std::to_string(start) + "-" +
                                  std::to_string(end);
        if (ranges) ranges->push_back(range);
        out += "[" + range + "]";
        return true;
    };
    s.bookFields = [](int book) { return "fields of " + std::to_string(book) + "\r\n"; };
    return s;
}

}  // namespace

TEST(ResultExport, BooksHaveTitlesSeparatorsBetweenThemAndTheBookListAtTheEnd) {
    ResultExportChoices choices;
    // The default choices give address-only lines and a book list. The separator goes between
    // books and again before the list, and a volume appears only where the book has one.
    const ResultExportWritten written = ExportSearchResult(twoBooks(), false, choices, services());
    EXPECT_TRUE(written.complete);
    EXPECT_EQ(written.text,
              "<head>Title - Author \r\na \r\nAddress : p1 ~ p2\r\n==\r\n"
              "Other - Writer - Volume 2 \r\nb \r\nAddress : p7\r\n"
              "==\r\nBooks\r\n--\r\nfields of 1\r\nfields of 4\r\n<foot>");
}

TEST(ResultExport, WithTextEachHitTakesItsRangeAroundItsPlaceNeverBelowZero) {
    ResultExportChoices choices;
    choices.addressOnly = false;
    choices.bookList = false;
    choices.before = 20;
    choices.after = 400;
    std::vector<std::string> ranges;
    const ResultExportWritten written = ExportSearchResult({twoBooks()[0]}, false, choices, services(&ranges));
    // Each place gets 20 before and 400 after. Place 10 gives 0-410, since the start cannot go
    // below 0, and place 500 gives 480-900.
    EXPECT_EQ(ranges, (std::vector<std::string>{"1/0:0-410", "1/2:480-900"}));
    EXPECT_EQ(written.text.find("=="), std::string::npos) << "one book: no separator";
}

TEST(ResultExport, AStopKeepsWhatWasWrittenWithoutFooter) {
    ResultExportChoices choices;
    ResultExportServices s = services();
    // Progress returning false stops the export: the first book's title is written, but the second
    // book's hits and the footer are not, and complete is false.
    s.progress = [](int book, int, int, int) { return book < 2; };
    const ResultExportWritten written = ExportSearchResult(twoBooks(), true, choices, s);
    EXPECT_FALSE(written.complete);
    EXPECT_NE(written.text.find("<FONT class=\"style5\">Title - Author <br></FONT>"), std::string::npos) << written.text;
    EXPECT_EQ(written.text.find("p7"), std::string::npos) << "the second book's hits are not written";
    EXPECT_EQ(written.text.find("<foot>"), std::string::npos);
}
