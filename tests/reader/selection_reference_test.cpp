// The reference text of a selection and its position value in each pane.
#include "app/core/library_data.h"
#include "app/core/page_index.h"
#include "reader/core/copy_with_reference.h"
#include "reader/core/selection_reference.h"
#include "reader/core/view_labels.h"

#include <gtest/gtest.h>

namespace {

// Three pages at 0, 100 and 200 of a 300-character main text; commentary
// entries at 0 (page 0) and 50 (page 2); a footnote at 0 (page 1).
struct Pages {
    // Declared before pages, because pages binds to data in its member initialiser and members are
    // built in declaration order.
    vlm::LibraryData data;
    CPageA pages{data};
    Pages() {
        pages.m_aPages = {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}};
        pages.m_aLabels = {"1", "2", "3"};
        pages.m_nPages = 3;
        pages.m_nPart0Length = 300;
        pages.m_aCommentaries = {{0, 0, 0}, {2, 50, 0}};
        // The part lengths close the last entry's range: a commentary selection at 60-70 falls in
        // the entry starting at 50, which runs to 90.
        pages.m_nPart1Length = 90;
        pages.m_aFootnotes = {{1, 0, 0}};
        pages.m_nPart2Length = 40;
    }
};

// Maps the UI string numbers selectionReference asks for to labels; any other number gives "?",
// which would then show up in a reference text.
std::string ui(int n) {
    switch (n) {
    case 410: return "Vol.";
    case 413: return "Page";
    case 414: return "Commentary";
    case 415: return "Footnotes";
    default: return "?";
    }
}

}  // namespace

TEST(SelectionReference, TextAndPositionValueByPart) {
    Pages p;
    BookTable book{};
    book[1] = "Title";
    book[2] = "Author";
    // volume and noVolume differ from book only in field 3: "2" adds "Vol. 2" before the page,
    // while "0" leaves the volume out.
    BookTable volume = book;
    volume[3] = "2";
    BookTable noVolume = book;
    noVolume[3] = "0";
    struct Case {
        const BookTable* table;
        int part, start, end;
        const char* text;
        int positionValue;
    };
    // For main-text cases the position value is the start, and a selection spanning pages reads
    // "Page 1 - 2" (90-150 crosses 100). For commentary and footnotes it is the start of the
    // entry's page in the main text: commentary 60-70 is in the page-2 entry, so 200; the footnote
    // is on page 1, so 100.
    const Case cases[] = {
        {&book, 0, 10, 40, "Title - Author - Page 1", 10},
        {&book, 0, 90, 150, "Title - Author - Page 1 - 2", 90},
        {&volume, 0, 210, 220, "Title - Author - Vol. 2 - Page 3", 210},
        {&noVolume, 0, 210, 220, "Title - Author - Page 3", 210},
        {&book, 1, 10, 20, "Title - Author - Commentary Page 1", 0},
        {&book, 1, 20, 60, "Title - Author - Commentary Page 1 - 3", 0},
        {&book, 1, 60, 70, "Title - Author - Commentary Page 3", 200},
        {&book, 2, 5, 9, "Title - Author - Footnotes Page 2", 100},
    };
    for (const Case& c : cases) {
        const vlm::reader::SelectionReference r = vlm::reader::selectionReference(*c.table, p.pages, c.part, c.start, c.end, ui);
        EXPECT_EQ(r.text, c.text);
        // Streams the expected text so a failing case can be told apart.
        EXPECT_EQ(r.positionValue, c.positionValue) << c.text;
    }
}

TEST(SelectionReference, PaneWithoutEntriesGivesNoLabel) {
    Pages p;
    // With no footnote entries the label after "Page " is empty and the position value falls back
    // to 0.
    p.pages.m_aFootnotes.clear();
    BookTable book{};
    book[1] = "T";
    book[2] = "A";
    const vlm::reader::SelectionReference r = vlm::reader::selectionReference(book, p.pages, 2, 0, 3, ui);
    EXPECT_EQ(r.text, "T - A - Footnotes Page ");
    EXPECT_EQ(r.positionValue, 0);
}

// Every block is followed by the splitter except the last. A bare "\n" in the selection becomes
// "\r\n" while an existing "\r\n" stays single, and nothing is appended after the description.
TEST(CopyWithReference, BlocksAfterTheSplitterWithCrLfLineEnds) {
    vlm::reader::CopyWithReference parts;
    parts.header = "HEAD\r\n";
    parts.splitter = "----\r\n";
    parts.reference = "T - A - Page 1";
    parts.selectedText = "one\ntwo\r\nthree";
    parts.bookLabel = "Book";
    parts.description = "Title : T";
    EXPECT_EQ(vlm::reader::copyWithReferenceText(parts),
              "HEAD\r\n----\r\nT - A - Page 1\r\n----\r\none\r\ntwo\r\nthree\r\n----\r\nBook\r\nTitle : T");
}

TEST(ViewLabels, PageLabelsOrEntryPagesAfterThePrefix) {
    Pages p;
    // Pane 0 gives the page labels and ignores the prefix. Panes 1 and 2 give one label per entry,
    // and the entry for page 7 has no label, so it shows the prefix alone.
    p.pages.m_aFootnotes.push_back({7, 30, 0});  // a page the table does not have
    EXPECT_EQ(vlm::reader::viewLabelTexts(p.pages, 0, "x"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(vlm::reader::viewLabelTexts(p.pages, 1, "C "), (std::vector<std::string>{"C 1", "C 3"}));
    EXPECT_EQ(vlm::reader::viewLabelTexts(p.pages, 2, "F "), (std::vector<std::string>{"F 2", "F "}));
}
