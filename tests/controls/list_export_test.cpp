/*
 * Checks the list export and clipboard helpers against one five-column fixture. The expectations
 * show cells written from the last column to the first, each followed by "|", with every line
 * ending in CRLF. Whole exports are wrapped by the test host's header and footer hooks. Paste
 * turns such text back into rows, one string per column. Other checks cover blank and partial rows
 * and HTML escaping.
 */
#include "controls/core/control_services.h"
#include "tests/support/test_kit_host.h"
#include "controls/core/list_export.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace vlm::controls;

namespace {

std::string dataFile(const std::string& name) {
    // The test data lies beside the resources when the run sets no folder.
    const std::string folder = vlm::test::testDataFolder();
    // Data files are read from the "controls" subfolder of the test data folder.
    return vlm::test::readFile(folder + "/controls/" + name);
}

// Three shown columns after a hidden data column (kind 6), one kind-5 column
// (exported, never drawn) and a text with the characters HTML reserves.
struct Fixture {
    std::vector<Acol> columns;
    ListRows rows{5};
    Fixture() {
        const char* captions[] = {"id", "Title", "Author", "Pages", "Note"};
        const int kinds[] = {6, 0, 0, 0, 5};
        for (int c = 0; c < 5; ++c) {
            Acol col;
            col.caption = captions[c];
            col.kind = kinds[c];
            // A width of 0 keeps the id column hidden.
            col.width = c == 0 ? 0 : 80;
            columns.push_back(col);
        }
        const char* cells[][5] = {
            {"17", "Book A", "Author A", "120", "first"},
            {"18", "Fish & <Chips>", "Cook", "9", ""},
            {"19", "Book C", "", "1000", "last"},
        };
        for (auto& row : cells) {
            // Insert with -1 appends a row holding the column 0 text and returns its index. The
            // other four cells are set afterwards.
            const int r = rows.Insert(-1, row[0]);
            for (int c = 1; c < 5; ++c) rows.SetText(r, c, row[c]);
        }
    }
};

}  // namespace

TEST(ListExport, SaveAsTextAndHtmlMatchFixtures) {
    Fixture f;
    vlm::test::TestKitHost& host = vlm::test::kitHost();
    // The hooks supply the text around the body. reset restores the shared host, and it still runs
    // after a failed EXPECT, since EXPECT does not return.
    host.header = [](bool html) { return std::string(html ? "<html><body>" : "HEADER\r\n"); };
    host.footer = [](bool html) { return std::string(html ? "</body></html>" : "FOOTER\r\n"); };
    // Passing true exports every row. The same body is then wrapped once as plain text and once as
    // HTML.
    EXPECT_EQ(ExportFile(ExportBody(f.rows, f.columns, true), false), dataFile("list_export.txt"));
    EXPECT_EQ(ExportFile(ExportBody(f.rows, f.columns, true), true), dataFile("list_export.htm"));
    host.reset();
}

TEST(ListExport, SelectedRowsOnlyAndExportFlags) {
    Fixture f;
    f.rows.SetSelected(2, true);
    f.columns[3].exportFlag = 0;  // the filter dialog unchecked "Pages"
    // With false, only the selected third row is written, under a caption line. Pages is dropped,
    // id never appears, and the empty Author still gets its bar.
    EXPECT_EQ(ExportBody(f.rows, f.columns, false), "Note|Author|Title|\r\nlast||Book C|\r\n");
}

TEST(ListExport, FindAllLineEndsEveryCellWithBar) {
    Fixture f;
    // A find-all line is one row with no caption line, and it includes Pages.
    EXPECT_EQ(FindAllRowLine(f.rows, f.columns, 0), "first|120|Author A|Book A|\r\n");
}

TEST(ListClipboard, CopyThenPasteIntoEmptyListReproducesShownColumns) {
    Fixture f;
    for (int r = 0; r < f.rows.Count(); ++r) f.rows.SetSelected(r, true);
    const std::string text = CopyText(f.rows, 1);
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "first|120|Author A|Book A|\r\n");
    // Fields fill the columns from the last one downward, and in this call column 0 stays empty.
    const auto pasted = PasteRowsFromText(text, 5, 1);
    ASSERT_EQ(pasted.size(), 3u);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(pasted[static_cast<std::size_t>(r)][0], "") << "hidden column stays empty";
        for (int c = 1; c < 5; ++c) EXPECT_EQ(pasted[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)], f.rows.Text(r, c));
    }
}

TEST(ListClipboard, PasteShapes) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::vector<std::string>> rows;
    };
    const Case cases[] = {
        {"blank lines between rows skipped", "a|b|\r\n\r\n\r\nc|d|\r\n", {{"b", "a"}, {"d", "c"}}},
        {"text ends inside a row", "a|", {{"", "a"}}},
        {"line ends inside a cell dropped", "a\r\nx|b|", {{"b", "ax"}}},
        {"nothing", "\r\n", {}},
    };
    // Blank lines add no rows, a short row leaves its missing cells empty, a line break inside a
    // cell is removed so its pieces join, and a lone CRLF gives no rows.
    for (const Case& c : cases) EXPECT_EQ(PasteRowsFromText(c.text, 2, 0), c.rows) << c.name;
}

TEST(ListExport, HtmlEscapesReservedCharacters) {
    // The characters &, < and > become entities, CRLF becomes <br>, and the result is wrapped in a
    // style13 FONT element.
    EXPECT_EQ(WrapHtmlBody("a<b>&c\r\nd"), "<FONT class=\"style13\">a&lt;b&gt;&amp;c<br>d</FONT>");
}
