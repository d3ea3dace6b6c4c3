// The address lines of a search-result export: merged statements, counted
// repeats of a place, the item spacer, and the context text of each hit.
#include "search/core/result_export_lines.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

using namespace vlm;

namespace {

const ResultExportTexts kTexts{"at", "times", "Address", "~"};

std::vector<ResultExportHit> hits(std::initializer_list<std::pair<const char*, const char*>> list) {
    std::vector<ResultExportHit> out;
    for (auto [statement, place] : list) out.push_back({place, statement});
    return out;
}

}  // namespace

TEST(ResultExportLines, AddressOnlyMergeMatchesTheGoldenFile) {
    // Three hits on one place, two further places, then another statement.
    const auto book = hits({{"mercy", "p. 3"}, {"mercy", "p. 3"}, {"mercy", "p. 3"}, {"mercy", "p. 5"},
                            {"mercy", "p. 9"}, {"light", "p. 9"}, {"light", "p. 9"}});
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
    const auto context = [](std::string& out, std::size_t k) {
        out += "<t" + std::to_string(k) + ">";
        return true;
    };
    for (const auto& c : cases) EXPECT_EQ(ExportBookHitLines(three, false, c.options, kTexts, context), c.expected) << c.name;
}

TEST(ResultExportLines, HtmlEscapesTheTextsAndAContextFailureStops) {
    const auto book = hits({{"a<b", "p&1"}, {"c", "p2"}});
    bool stopped = false;
    const std::string html = ExportBookHitLines(book, true, {true, false}, kTexts,
                                                [](std::string&, std::size_t k) { return k == 0; }, &stopped);
    EXPECT_TRUE(stopped);
    EXPECT_NE(html.find("<FONT class=\"style10\">a&lt;b</FONT> <br>"), std::string::npos) << html;
    EXPECT_NE(html.find("<FONT class=\"style11\">p&amp;1</FONT>"), std::string::npos) << html;
    EXPECT_EQ(html.find("\r\n"), std::string::npos) << "line ends are <br> in HTML";
}
