// Edge cases of the book tables, descriptions, page index and damaged files,
// on a small library written from a corpus made here.
#include "app/core/book_description.h"
#include "platform/le_bytes.h"
#include "app/core/page_index.h"
#include "tests/app/library_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

using vlm::builder::BookCorpus;
using vlm::builder::CorpusBook;

// Builds exactly n characters from repeated runs of the letter twice and a space. For example,
// textOf(5, 'm') grows to "mm mm " and is cut to "mm mm". The loop can overshoot by up to two
// characters, and resize trims it back to n.
std::string textOf(std::size_t n, char letter) {
    std::string t;
    while (t.size() < n) t += std::string(1, letter) + letter + ' ';
    t.resize(n);
    return t;
}

// Main text with pages starting at the given characters.
void setPages(CorpusBook& b, std::vector<std::uint32_t> starts, std::size_t length, int format = 1) {
    b.pageFormat = format;
    // Page i is labelled "L" + i, so each label the tests expect is also the page's index. For
    // example, page 5 is "L5".
    for (std::size_t i = 0; i < starts.size(); ++i) b.pages.push_back({"L" + std::to_string(i), starts[i]});
    b.parts[0] = textOf(length, 'm');
}

// Book one's pages start at 0, 100, 100, 150, 160 and 180 in a 200-character text. Page 1
// therefore ends where it starts and is empty. Its footnotes start at 0, 10 and 30 in a
// 40-character part 2, and a 20-character part 1 holds one commentary entry.
BookCorpus edgeCorpus() {
    BookCorpus c;
    CorpusBook one;  // six pages, page 1 empty; footnotes on pages 3, 3, 5; one commentary entry
    one.fields[1] = "First";
    one.fields[2] = "Author";
    one.fields[3] = "0";
    one.fields[5] = "0";
    one.fields[6] = "0";
    for (int j = 7; j <= 13; ++j) one.fields[static_cast<std::size_t>(j)] = "f" + std::to_string(j);
    setPages(one, {0, 100, 100, 150, 160, 180}, 200);
    one.footnotes = {{3, 0}, {3, 10}, {5, 30}};
    one.parts[2] = textOf(40, 'n');
    one.commentaries = {{0, 0}};
    one.parts[1] = textOf(20, 'c');
    one.contents = {{"Start", 0, 0}, {"Note", 0xC003, 0}};

    CorpusBook two;  // twelve pages in the format-2 table, no entries
    two.fields[1] = "Second";
    // Volume "2" is what gives book two the title "Second VOL 2", and group "1" gives it the
    // "Group one" line.
    two.fields[3] = "2";
    two.fields[5] = "1";
    two.fields[6] = "1";
    std::vector<std::uint32_t> starts;
    for (std::uint32_t i = 0; i < 12; ++i) starts.push_back(10 * i);
    setPages(two, starts, 120, 2);
    two.contents = {{"Chapter", 3, 30}};

    CorpusBook mine;  // the personal book
    mine.fields[1] = "Mine";
    mine.fields[3] = "0";
    mine.fields[5] = "0";
    mine.fields[6] = "0";
    // The personal book's fields as the import writes them.
    mine.fields[14] = "BOOK.TXT";
    mine.fields[17] = "source";
    mine.fields[18] = "/home/u/books/book.txt";
    mine.fields[22] = "lang";
    mine.fields[23] = "pages";
    setPages(mine, {0, 50}, 80);
    mine.footnotes = {{1, 0}};
    mine.parts[2] = textOf(9, 'p');

    c.library = {one, two};
    c.personal = {mine};
    return c;
}

// Stands in for the interface texts: text n is "<n>", so an assertion shows which text number a
// line used. A std::map keeps each node in place, so the returned reference stays valid as more
// texts are added.
const std::string& ui(int n) {
    static std::map<int, std::string> texts;
    return texts.emplace(n, "<" + std::to_string(n) + ">").first->second;
}

// Counts CRLF pairs, which is the number of description lines when each line ends in "\r\n". A
// last line without one is not counted.
int lineCount(const std::string& text) {
    int n = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++n;
    return n;
}

// Each test gets a fresh library written from edgeCorpus(). corpus is declared before lib because
// lib is built from &corpus, and members are initialised in declaration order.
class EdgeLibrary : public ::testing::Test {
protected:
    EdgeLibrary() : corpus(edgeCorpus()), lib(&corpus) {}
    BookCorpus corpus;
    vlm::test::LoadedLibrary lib;
};

TEST_F(EdgeLibrary, DisplayTitlesAndDescriptions) {
    ASSERT_TRUE(lib.Load());
    auto& d = lib.data;
    // The group names are set after Load and before the descriptions. Group "1" is then the first
    // name, "Group one".
    d.g_aGroupNames = {"Group one"};
    EXPECT_EQ(d.g_aBookTable[0][50], "First");
    EXPECT_EQ(d.g_aBookTable[1][50], "Second VOL 2");

    const std::string first = vlm::bookDescription(d, 1, ui, true);
    // Book two has 14 lines against book one's 13 because of its group line.
    EXPECT_EQ(lineCount(first), 13);  // no group line for group "0"
    EXPECT_NE(first.find("<582> : 1\r\n<127> : First\r\n<126> : Author\r\n"), std::string::npos);
    EXPECT_NE(first.find("<599> : <494>\r\n"), std::string::npos);
    EXPECT_NE(first.find("<442> : f13\r\n"), std::string::npos);
    const std::string second = vlm::bookDescription(d, 2, ui, true);
    EXPECT_EQ(lineCount(second), 14);
    EXPECT_NE(second.find("<123> : Group one\r\n"), std::string::npos);
    EXPECT_NE(second.find("<599> : <493>\r\n"), std::string::npos);
    const std::string mine = vlm::bookDescription(d, 3, ui, true);
    EXPECT_EQ(lineCount(mine), 18);
    // Each label beside its own field; the path framed to read left to right.
    EXPECT_NE(mine.find("<588> : BOOK.TXT\r\n<597> : lang\r\n<747> : pages\r\n<600> : source\r\n"
                        "<485> : \xFD/home/u/books/book.txt\xFD\r\n"),
              std::string::npos)
        << mine;
    EXPECT_EQ(lineCount(vlm::bookDescription(d, 3, ui, false)), 13);

    const std::string fields1 = vlm::bookFields(d, 1, ui);
    // bookFields writes fields 1 to 13, each followed by '|', so there are 13 bars. An empty field
    // leaves two bars side by side, and the row ends in CRLF.
    EXPECT_EQ(std::count(fields1.begin(), fields1.end(), '|'), 13);
    EXPECT_EQ(fields1, "First|Author|0||||f7|f8|f9|f10|f11|f12|f13|\r\n");
    EXPECT_EQ(vlm::bookFields(d, 2, ui), "Second||2||Group one|<599>||||||||\r\n");
}

TEST_F(EdgeLibrary, FallingCatalogueOffsetsGiveAnEmptyField) {
    // Field 6 of book 1 is made to start before field 5.
    const std::string path = lib.folder.file(vlm::builder::entryPath(12));
    std::string bytes = vlm::test::readFile(path);
    // In entry 12, bytes 20 to 23 hold book one's field-5 offset and bytes 24 to 27 its field-6
    // offset, both little-endian. off5 - 1 is written into the field-6 slot as two low bytes with
    // the high bytes zeroed.
    const std::uint32_t off5 = vlm::LeReader(bytes, 20).u32();
    bytes[24] = static_cast<char>((off5 - 1) & 0xFF);
    bytes[25] = static_cast<char>((off5 - 1) >> 8);
    bytes[26] = bytes[27] = 0;
    vlm::test::writeFile(path, bytes);
    ASSERT_TRUE(lib.Load());
    EXPECT_EQ(lib.data.g_aBookTable[0][5], "");
    EXPECT_EQ(lib.data.g_aBookTable[0][6], "00");  // fields 5 and 6, read from offset 5
    EXPECT_EQ(lib.data.g_aBooksInf[0].fieldOffsets[6], off5);
}

TEST_F(EdgeLibrary, ContentItemLabels) {
    ASSERT_TRUE(lib.Load());
    struct Case {
        int book;
        std::uint16_t value;
        std::string label;
    };
    // In these cases 0x8005 adds "<255>" and 0xC003 adds "<254>", while 0x4005 and the plain
    // values add no suffix. For book two, 0x0040 (64) is past its twelve pages and names the last
    // page, "L11". label starts as "old" so that a label left unwritten would show up.
    const std::vector<Case> cases{
        {1, 0x0000, "L0"},      {1, 0x8005, "L5<255>"}, {1, 0x4005, "L5"}, {1, 0xC003, "L3<254>"},
        // Book 2's pages are in the second table only (lettered pages).
        {2, 0x0003, "L3"},      {2, 0x000B, "L11"},    {2, 0x0040, "L11"}, {2, 0x8001, "L1<255>"},
        {3, 0x0001, "L1"},
    };
    for (const auto& c : cases) {
        std::string label = "old";
        ASSERT_TRUE(vlm::readContentItem(lib.data, c.book, c.value, ui, label));
        EXPECT_EQ(label, c.label) << c.book << " " << c.value;
    }
}

TEST_F(EdgeLibrary, PageLookupsWithEmptyPages) {
    ASSERT_TRUE(lib.Load());
    CPageA index(lib.data);
    ASSERT_EQ(index.ReadBook(1), 1);
    // The part lengths are those of the texts set in edgeCorpus: 200 characters of main text, 40
    // of footnotes and 20 of commentary.
    EXPECT_EQ(index.m_nPart0Length, 200);
    EXPECT_EQ(index.m_nPart2Length, 40);
    EXPECT_EQ(index.m_nPart1Length, 20);
    struct Case {
        int position, page;
    };
    // Position 99 is still page 0. Position 100 is page 2, not the empty page 1 that starts there
    // too. Position 199 falls in the last page, which starts at 180.
    for (const Case c : {Case{0, 0}, {99, 0}, {100, 2}, {149, 2}, {150, 3}, {199, 5}})
        EXPECT_EQ(index.FindPage(c.position), c.page) << c.position;

    std::string label;
    // GetPageLabel returns 1 only where a page starts (100, 180) and 0 inside a page (120). Either
    // way it sets the label of the page holding the position.
    EXPECT_EQ(index.GetPageLabel(label, 100, 0), 1);
    EXPECT_EQ(label, "L2");
    EXPECT_EQ(index.GetPageLabel(label, 120, 0), 0);
    EXPECT_EQ(label, "L2");
    EXPECT_EQ(index.GetPageLabel(label, 200, 0), 0);  // the part's length: the last page
    EXPECT_EQ(label, "L5");
    EXPECT_EQ(index.GetPageLabel(label, 180, 0), 1);
    // Empty pages start where the next page does: the label is the page with the text, as FindPage finds it.
    for (const int position : {100, 180}) {
        index.GetPageLabel(label, position, 0);
        EXPECT_EQ(label, index.m_aLabels[static_cast<std::size_t>(index.FindPage(position))]) << position;
    }
}

TEST_F(EdgeLibrary, EntryLookups) {
    ASSERT_TRUE(lib.Load());
    CPageA index(lib.data);
    ASSERT_EQ(index.ReadBook(1), 1);
    // Footnote entries span 0 to 9, 10 to 29 and 30 to 39, so 29 falls in entry 1. The commentary
    // part has one entry from 0, so FindEntryB(20) is 0.
    EXPECT_EQ(index.FindEntryA(0), 0);
    EXPECT_EQ(index.FindEntryA(29), 1);
    EXPECT_EQ(index.FindEntryA(40), 2);  // the part's length belongs to the last entry
    EXPECT_EQ(index.FindEntryB(20), 0);
    EXPECT_EQ(index.IsEntryStartA(10), 1);
    EXPECT_EQ(index.IsEntryStartA(11), 0);
    // LookupKeyA takes a page and gives the first character of that page's first footnote. Page 3
    // gives 0, page 5 gives 30, and page 4, which has none, gives -1.
    EXPECT_EQ(index.LookupKeyA(3), 0);
    EXPECT_EQ(index.LookupKeyA(4), -1);
    EXPECT_EQ(index.LookupKeyA(5), 30);
    EXPECT_EQ(index.LookupKeyB(0), 0);

    int last = -1, start = -1;
    EXPECT_EQ(index.EntryAtA(3, last, start), 1);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(lib.data.g_nEntrySpan, 30);  // from the first entry's start to the third's
    EXPECT_EQ(last, static_cast<int>(index.m_aFootnotes[0].codesOffset));
    EXPECT_EQ(index.EntryAtA(3, last, start), 0);
    EXPECT_EQ(index.EntryAtA(5, last, start), 1);
    EXPECT_EQ(lib.data.g_nEntrySpan, 10);  // the last entry runs to the part's length
    EXPECT_EQ(index.EntryAtA(4, last, start), 1);
    EXPECT_EQ(last, -2);
    EXPECT_EQ(index.EntryAtA(4, last, start), 0);
}

TEST_F(EdgeLibrary, AReusedIndexForgetsThePreviousBook) {
    ASSERT_TRUE(lib.Load());
    CPageA index(lib.data);
    ASSERT_EQ(index.ReadBook(1), 1);
    ASSERT_EQ(index.m_aFootnotes.size(), 3u);
    ASSERT_EQ(index.ReadBook(2), 1);
    // Reading book two must clear book one's footnotes, commentaries and count rather than leave
    // them beside the new book.
    EXPECT_TRUE(index.m_aFootnotes.empty());
    EXPECT_TRUE(index.m_aCommentaries.empty());
    EXPECT_EQ(index.m_nFootnotes, 0);
    // Format 1 has no pages: the twelve pages come from the format-2 table.
    ASSERT_EQ(index.m_aPages.size(), 12u);
    EXPECT_EQ(index.m_aLabels[11], "L11");
    EXPECT_EQ(index.FindPage(115), 11);

    // ReadBookPart reads only part 2 of book one. The pages are left empty and the main text's
    // length stays 0, while the three footnotes come back.
    ASSERT_EQ(index.ReadBookPart(1, 2), 1);
    EXPECT_TRUE(index.m_aPages.empty());
    EXPECT_EQ(index.m_nFootnotes, 3);
    EXPECT_EQ(index.m_nPart2Length, 40);
    EXPECT_EQ(index.m_nPart0Length, 0);
}

TEST_F(EdgeLibrary, TheFirstPersonalBookUsesThePersonalFiles) {
    ASSERT_TRUE(lib.Load());
    auto& d = lib.data;
    EXPECT_EQ(d.g_nLibraryBooks, 2);
    EXPECT_EQ(d.g_nAllBooks, 3);
    // Two library books and one personal book: book 3, the first book past the library count, is
    // the personal one.
    EXPECT_EQ(d.RecordIndex(3, 2), 5);
    EXPECT_FALSE(d.IsPersonalBook(2));
    EXPECT_TRUE(d.IsPersonalBook(3));
    for (int book = 1; book <= 3; ++book) {
        std::string text;
        ASSERT_TRUE(d.ReadPartText(book, 0, text));
        // Books up to the library's size come from corpus.library in order, and book 3 comes from
        // corpus.personal[0]. Both are read through the same ReadPartText call.
        EXPECT_EQ(text, corpus.library.size() >= static_cast<std::size_t>(book)
                            ? corpus.library[static_cast<std::size_t>(book) - 1].parts[0]
                            : corpus.personal[0].parts[0]);
    }
    CPageA index(d);
    ASSERT_EQ(index.ReadBook(3), 1);
    EXPECT_EQ(index.m_aLabels, (std::vector<std::string>{"L0", "L1"}));
    EXPECT_EQ(index.m_nPart2Length, 9);
}

TEST_F(EdgeLibrary, DamagedFilesAreNamed) {
    struct Case {
        const char* name;
        int entry;
        std::function<void(std::string&)> damage;
        bool loads;
        int named;
    };
    // Each case damages one file of a freshly written library and gives the entry whose file must
    // be reported. The two can differ: cutting entry 10's coded text is reported against entry 4.
    const std::vector<Case> cases{
        {"trailer sum", 10, [](std::string& b) { b[0] = static_cast<char>(b[0] ^ 1); }, true, 10},
        {"coded text cut", 10, [](std::string& b) { b.resize(b.size() - 10); }, false, 4},
        {"offsets not whole books", 4, [](std::string& b) { b.resize(b.size() - 16); }, false, 4},
        {"occurrence files beyond the listed paths", 44, [](std::string& b) { b[152] = 3; }, false, 44},
        {"impossible code limits", 44, [](std::string& b) { b[128] = 0; b[129] = 1; }, false, 44},
        {"dictionary shorter than its words in memory", 14, [](std::string& b) { b.resize(40); }, false, 14},
        {"records cut", 12, [](std::string& b) { b.resize(300); }, false, 12},
        {"catalogue end beyond the file", 12, [](std::string& b) { b[200] = b[201] = b[202] = static_cast<char>(0x7F); }, false, 12},
        {"footnote table beyond the file", 12, [](std::string& b) { b[212] = b[213] = b[214] = static_cast<char>(0x7F); }, true, 12},
    };
    for (const auto& c : cases) {
        BookCorpus corpus = edgeCorpus();
        vlm::test::LoadedLibrary damaged(&corpus);
        const std::string path = damaged.folder.file(vlm::builder::entryPath(c.entry));
        std::string bytes = vlm::test::readFile(path);
        c.damage(bytes);
        vlm::test::writeFile(path, bytes);
        std::string named;
        // The report callback is set before Load so that it sees every report. named keeps the
        // file of the last one.
        damaged.data.m_damagedReport = [&](const vlm::DamagedFile& d, bool personal) {
            named = d.file;
            EXPECT_FALSE(d.reason.empty()) << c.name;
            EXPECT_FALSE(personal) << c.name;
        };
        const bool loaded = damaged.Load();
        EXPECT_EQ(loaded, c.loads) << c.name;
        // Two damaged cases still load, the trailer sum and the footnote table. For those, the
        // damage must surface when book one's text or index is read.
        if (loaded) {
            std::string text;
            CPageA index(damaged.data);
            const bool ok = damaged.data.ReadPartText(1, 0, text) && index.ReadBook(1) == 1;
            EXPECT_FALSE(ok) << c.name;
        }
        EXPECT_EQ(named, damaged.Path(c.named)) << c.name;
    }
}

}  // namespace

namespace {

TEST_F(EdgeLibrary, DictionaryLongerThanItsCodesCanNameIsDamaged) {
    // Padded with zeros to 4 GiB (sparse): no code reaches past the last
    // three-byte value, so the file is refused before anything is allocated.
    BookCorpus corpus = edgeCorpus();
    vlm::test::LoadedLibrary damaged(&corpus);
    const std::string path = damaged.folder.file(vlm::builder::entryPath(14));
    // resize_file pads the dictionary with zero bytes up to 4 GiB.
    std::filesystem::resize_file(path, 4ull << 30);
    std::string named;
    damaged.data.m_damagedReport = [&](const vlm::DamagedFile& d, bool) { named = d.file; };
    EXPECT_FALSE(damaged.Load());
    // The report names the dictionary's own entry, 14.
    EXPECT_EQ(named, damaged.Path(14));
}

}  // namespace
