// The export of cards by subject: headings once per subject, item lines,
// book ranges, separators, the book list and the frame around them, in HTML
// (texts escaped) and plain text, against golden files.
#include "notes/core/card_export.h"
#include "notes/core/card_key.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

using namespace vlm::notes;

namespace {

// The export reads book, part and range back out of this key, as the text-only test shows with
// book 3 and part 0. The result is dereferenced without a check, so every call here must use
// values the formatter accepts.
std::string key(int book, int part, int start, int end) {
    return *vlm::notes::formatCardKey({book, start, part, start, end});
}

// Two subjects: the first with two cards in two books, the second with a
// card whose range is empty.
std::vector<SubjectWithCards> subjects() {
    // The first subject's two cards share one heading. The "<dawn> & dusk" text is what the HTML
    // golden file shows escaped.
    return {
        {"Fiqh > Prayer", {{key(1, 0, 10, 20), "Time of <dawn> & dusk"}, {key(2, 1, 5, 9), "Second card"}}},
        {"Beliefs", {{key(1, 0, 7, 7), "Tawhid"}}},
    };
}

CardExportServices services(bool html) {
    CardExportServices s;
    // Any UI string number these cases do not name comes back as "?", so an unexpected request
    // shows up in the exported text.
    s.uiString = [](int n) {
        switch (n) {
        case 412: return std::string("Subject:");
        case 325: return std::string("Books used");
        case 443: return std::string("----");
        default: return std::string("?");
        }
    };
    s.header = html ? "<HTML><BODY>" : "HEADER\r\n";
    s.footer = html ? "</BODY></HTML>" : "FOOTER\r\n";
    s.separator = "* * *\r\n";
    // Writes one bracketed line per range and reports success. Returning false is how the stop
    // test makes a range unreadable.
    s.rangeText = [](std::string& out, int book, int part, int start, int end, const CardExportOptions&) {
        out += "[book " + std::to_string(book) + " part " + std::to_string(part) + " " + std::to_string(start) + "-" +
               std::to_string(end) + "]\r\n";
        return true;
    };
    s.bookFields = [](int book) { return "Book " + std::to_string(book) + "\r\n"; };
    return s;
}

std::string golden(const std::string& name) { return vlm::test::readFile(vlm::test::testDataFolder() + "/notes/" + name); }

}  // namespace

TEST(CardExport, TwoSubjectsMatchTheGoldenFiles) {
    CardExportOptions options;
    options.bookList = true;
    // RowsOfSubjects gives one row per card, each carrying its subject path: two cards plus one
    // make three rows.
    const auto rows = RowsOfSubjects(subjects());
    ASSERT_EQ(rows.size(), 3u);
    const struct {
        bool html;
        const char* file;
    } cases[] = {{false, "card_export.txt"}, {true, "card_export.htm"}};
    for (const auto& c : cases) {
        const CardExportResult result = ExportCards(rows, c.html, options, services(c.html));
        EXPECT_TRUE(result.complete);
        EXPECT_EQ(result.text, golden(c.file)) << c.file << "\n" << result.text;
    }
}

TEST(CardExport, HeadingsRepeatOnlyWhenTheSubjectChanges) {
    const auto headings = [](const std::vector<std::string>& paths) {
        std::vector<ExportRow> rows;
        for (const auto& p : paths) rows.push_back({key(1, 0, 0, 0), "t", p});
        const std::string text = ExportCards(rows, false, {}, services(false)).text;
        int count = 0;
        // A heading is counted only where "- " starts the text or follows a line feed, so the same
        // two characters inside a line do not count.
        for (std::size_t at = text.find("- "); at != std::string::npos; at = text.find("- ", at + 1))
            if (at == 0 || text[at - 1] == '\n') ++count;
        return count;
    };
    EXPECT_EQ(headings({"A", "A"}), 1);
    // Headings follow changes between neighbouring rows, not distinct subjects: A, B, A writes
    // three headings, because going back to A is a change.
    EXPECT_EQ(headings({"A", "B", "A"}), 3);
}

TEST(CardExport, AnUnreadableRangeStopsTheExportWithoutFooter) {
    CardExportServices s = services(false);
    s.rangeText = [](std::string&, int book, int, int, int, const CardExportOptions&) { return book != 2; };
    const CardExportResult result = ExportCards(RowsOfSubjects(subjects()), false, {}, s);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.text.find("FOOTER"), std::string::npos);
    // The failing card's item text is written before its range is asked for. The second subject's
    // card and the footer are never written.
    EXPECT_NE(result.text.find("Second card"), std::string::npos);
    EXPECT_EQ(result.text.find("Tawhid"), std::string::npos);
}

TEST(CardExport, TextOnlyLeavesTheItemOutAndEndsTheRangeEarlier) {
    CardExportOptions options;
    options.textOnly = true;
    options.titledPath = true;
    const std::vector<ExportRow> rows{{key(3, 0, 4, 9), "item", "Tree"}};
    // With textOnly the item text "item" is absent, the titled path line ends in a space, and the
    // key's end 9 reaches the range callback as 8.
    EXPECT_EQ(ExportCards(rows, false, options, services(false)).text,
              "HEADER\r\nSubject: Tree \r\n* * *\r\n[book 3 part 0 4-8]\r\nFOOTER\r\n");
}
