// The heading of a printed block and a line of the text-error report.
#include "frame/core/print_block_heading.h"
#include "frame/core/text_error_report.h"

#include <gtest/gtest.h>

namespace {

// Gives the texts for the four numbers the heading uses, and "?" for any other.
std::string ui(int n) {
    switch (n) {
    case 410: return "Vol.";
    case 413: return "Page";
    case 414: return "Commentary";
    case 415: return "Footnotes";
    }
    return "?";
}

TEST(PrintBlockHeading, BookLineAndPlace) {
    // Book tables start empty; noVolume has volume "0", book has none and volume has "2".
    BookTable book{}, volume{}, noVolume{};
    noVolume[1] = "Title";
    noVolume[2] = "Author";
    noVolume[3] = "0";
    book[1] = volume[1] = "Title";
    book[2] = volume[2] = "Author";
    volume[3] = "2";
    struct Case {
        const BookTable* table;
        int part;
        const char* first;
        const char* last;
        const char* expected;
    } cases[] = {
        {&book, 0, "12", "12", "Title - Author  - Page 12\r\n"},
        {&noVolume, 0, "12", "12", "Title - Author  - Page 12\r\n"},
        {&book, 0, "12", "13", "Title - Author  - Page 12 - 13\r\n"},
        {&volume, 0, "12", "12", "Title - Author - Vol. 2 - Page 12\r\n"},
        {&book, 1, "4", "4", "Title - Author  - Commentary Page 4"},
        {&volume, 2, "4", "6", "Title - Author - Vol. 2 - Footnotes Page 4 - 6"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vlm::frame::printBlockHeading(*c.table, c.part, c.first, c.last, ui), c.expected) << c.expected;
    // '&' is escaped, CRLF becomes <br>, and the text is wrapped in a style5 FONT element.
    EXPECT_EQ(vlm::frame::printBlockHeadingHtml("A & B\r\n"), "<FONT class=\"style5\">A &amp; B<br></FONT>");
}

TEST(TextErrorReport, OneLinePerReport) {
    // The nine fields are joined by " | " with one space at each end and CRLF after; an empty
    // field leaves two spaces.
    EXPECT_EQ(vlm::frame::textErrorReportLine({"user", "org", "2.0", "7", "Title", "Author", "", "Page 3", "typo"}),
              " user | org | 2.0 | 7 | Title | Author |  | Page 3 | typo \r\n");
}

}  // namespace
