/*
 * Checks the builder's path from corpus books to coded data. Text is cut into dictionary words,
 * the words are coded by how often they occur, and the dictionary is scrambled when asked. The
 * coded blocks are then laid out with their offsets, and the books-information records are written
 * with their page, footnote and contents tables. Each writer takes the same books together with
 * the CodedCollection that codeCollection made from them, so coding always runs first. The bookOf
 * helper keeps the inputs small: one page, and footnotes only when some are given. The last tests
 * check that the synthetic corpus is repeatable and that the sample corpus has every kind of book.
 */
#include "app/core/book_offsets.h"
#include "app/core/books_inf.h"
#include "app/core/dictionary_scrambling.h"
#include "platform/le_bytes.h"
#include "tools/builder/books_inf_writer.h"
#include "tools/builder/coded_text_writer.h"
#include "tools/builder/library_builder.h"
#include "tools/builder/text_coder.h"

#include <gtest/gtest.h>

namespace {

using namespace vlm::builder;

// A word keeps at most one following blank, and further blanks, CR and LF each stand alone. A
// token, blank included, is never longer than wordLength. With 4, "abcdefgh ij" is cut into "abcd"
// and "efgh", and the blank stands alone because "efgh" is already full. In "abcdefg " the blank
// joins "efg", which still has room.
TEST(TextCoder, TokensKeepOneTrailingBlankAndCutLongWords) {
    struct Case {
        std::string text;
        int wordLength;
        std::vector<std::string> tokens;
    };
    const std::vector<Case> cases{
        {"ab cd", 8, {"ab ", "cd"}},
        {"ab  cd\n", 8, {"ab ", " ", "cd", "\n"}},
        {"\r\nx", 8, {"\r", "\n", "x"}},
        {"abcdefgh ij", 4, {"abcd", "efgh", " ", "ij"}},
        {"abcdefg ", 4, {"abcd", "efg "}},
        {"", 4, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        // Each token is turned into a std::string, so the comparison is made between owned
        // strings.
        for (auto t : tokenize(c.text, c.wordLength)) got.emplace_back(t);
        EXPECT_EQ(got, c.tokens) << c.text;
    }
}

// Builds a one-page book titled "T", whose single page "one" starts at character 0, with the main
// text in part 0. The footnote entry and part 2 are set only for non-empty footnotes, so a call
// without them leaves the book with no footnotes at all.
CorpusBook bookOf(const std::string& main, const std::string& footnotes = {}) {
    CorpusBook b;
    b.fields[1] = "T";
    b.pages = {{"one", 0}};
    b.parts[0] = main;
    if (!footnotes.empty()) {
        b.footnotes = {{0, 0}};
        b.parts[2] = footnotes;
    }
    return b;
}

TEST(TextCoder, FrequentWordsGetShortCodes) {
    // "a " is the most frequent word: code 0; L1 = 1 and two two-byte words,
    // so the fourth and later words have three-byte codes.
    const std::vector<CorpusBook> books{bookOf("a a a a b b b c c d e")};
    // A small layout with one one-byte code and two two-byte codes pushes the rarer words into
    // three-byte codes.
    DictionaryLayout layout;
    layout.wordLength = 4;
    layout.lastOneByte = 1;
    layout.twoByteWords = 2;
    // The false argument asks for the plain dictionary; the scrambling test compares this against
    // true.
    const CodedCollection coded = codeCollection(books, layout, false);
    EXPECT_EQ(coded.wordCount, 5u);
    // Dictionary entries are wordLength bytes wide, padded with NULs: "a " becomes "a " followed
    // by two zero bytes.
    EXPECT_EQ(coded.dictionary.substr(0, 4), std::string("a \0\0", 4));
    // a a a a (1 byte each), b b b (1 byte), c c (2 bytes), d (2 bytes), e (3 bytes)
    EXPECT_EQ(coded.books[0].codes[0].size(), 4u + 3u + 4u + 2u + 3u);
    // These limits follow from the layout set above, so a change to lastOneByte or twoByteWords
    // changes them too.
    EXPECT_EQ(coded.header.codeLimits[2], 512);
    EXPECT_EQ(coded.header.codeLimits[3], 513);
    EXPECT_EQ(coded.header.codeLimits[4], 514 * 256);
}

// Scrambling must change the dictionary bytes. Applying vlm::dictionaryScramble once more to the
// scrambled copy must then give back the plain dictionary.
TEST(TextCoder, TheLibraryDictionaryIsScrambled) {
    const std::vector<CorpusBook> books{bookOf("word word other")};
    DictionaryLayout layout;
    const CodedCollection plain = codeCollection(books, layout, false);
    CodedCollection scrambled = codeCollection(books, layout, true);
    EXPECT_NE(plain.dictionary, scrambled.dictionary);
    // The copy is scrambled in place, which is why scrambled is not const.
    vlm::dictionaryScramble(scrambled.dictionary.data(), scrambled.dictionary.size(), 0);
    EXPECT_EQ(plain.dictionary, scrambled.dictionary);
}

// Two books with three parts each give six offset records. Book 1 has main text and footnotes;
// book 2 has main text only. Each empty part gets a record that points where the next block would
// start, so no room is used for it.
TEST(CodedTextWriter, BlocksEndWithTheirByteSumAndEmptyPartsTakeNoRoom) {
    const std::vector<CorpusBook> books{bookOf("x y", "z"), bookOf("q")};
    const CodedCollection coded = codeCollection(books, DictionaryLayout{}, false);
    const CodedTextFiles files = codedTextFiles(books, coded);
    std::vector<_AllBookInf> records;
    ASSERT_TRUE(vlm::parseBookOffsets(files.offsets, records));
    ASSERT_EQ(records.size(), 6u);
    // Order: main texts, footnotes, commentaries.
    EXPECT_EQ(records[0].running, 3u);
    EXPECT_EQ(records[1].running, 4u);
    EXPECT_EQ(records[2].running, 5u);
    EXPECT_EQ(records[3].offset, records[4].offset);  // book 2 has no footnotes
    // The records of the empty parts at the end point exactly at the end of the coded text.
    EXPECT_EQ(records[5].offset, files.codedText.size());
    const std::string& block = coded.books[0].codes[0];
    // The trailer sums the block's bytes as unsigned values into 32 bits. It is read here most
    // significant byte first, even though the rest of the format uses the little-endian helpers.
    std::uint32_t sum = 0;
    for (const char c : block) sum += static_cast<unsigned char>(c);
    const std::string trailer = files.codedText.substr(block.size(), 4);
    EXPECT_EQ(static_cast<std::uint32_t>(static_cast<unsigned char>(trailer[0])) << 24 |
                  static_cast<std::uint32_t>(static_cast<unsigned char>(trailer[1])) << 16 |
                  static_cast<std::uint32_t>(static_cast<unsigned char>(trailer[2])) << 8 |
                  static_cast<unsigned char>(trailer[3]),
              sum);
}

// The byte layout is checked here: the two fixed-size records come first, then the catalogue field
// texts, then the format-1 page table with its labels, then the format-2 table with its labels,
// then the footnote table, and the contents titles at the very end.
TEST(BooksInfWriter, RecordsPointAtTheirTablesAndRegionEnds) {
    CorpusBook one = bookOf("first page second page", "note");
    one.pages.push_back({"two", 11});
    one.contents = {{"Chapter", 1, 11}};
    CorpusBook two = bookOf("other");
    two.pageFormat = 2;
    two.fields[3] = "2";
    const std::vector<CorpusBook> books{one, two};
    const CodedCollection coded = codeCollection(books, DictionaryLayout{}, false);
    const std::string bytes = booksInfBytes(books, coded);
    const _BooksInf r1 = vlm::parseBooksInf(bytes);
    const _BooksInf r2 = vlm::parseBooksInf(std::string_view(bytes).substr(vlm::kBooksInfSize));
    // The first field text starts right after the two records.
    EXPECT_EQ(r1.fieldOffsets[0], 2 * vlm::kBooksInfSize);
    // A field has no length or terminator of its own; it runs up to the next field's offset.
    EXPECT_EQ(bytes.substr(r2.fieldOffsets[3], r2.fieldOffsets[4] - r2.fieldOffsets[3]), "2");
    // The catalogue texts end where the first record's format-1 table starts.
    EXPECT_EQ(r2.fieldOffsets[49], r1.pageTable1);
    // Book two uses page format 2, so its page is counted in pageCount2 and none in pageCount1.
    EXPECT_EQ(r1.pageCount1, 2);
    EXPECT_EQ(r2.pageCount1, 0);
    EXPECT_EQ(r2.pageCount2, 1);
    // The second record of book one's format-1 table is one kPageRecordSize past the table start.
    // Its firstChar is the 11 pushed above, and its codes offset is where unit 1 of the main text
    // starts in the coded block.
    const vlm::PageRecord p1 = vlm::parsePageRecord(std::string_view(bytes).substr(r1.pageTable1 + vlm::kPageRecordSize));
    EXPECT_EQ(p1.firstChar, 11u);
    EXPECT_EQ(p1.codesOffset, coded.books[0].unitCodeOffsets[0][1]);
    EXPECT_EQ(bytes.substr(p1.labelOffset, r1.pageTable2 - p1.labelOffset), "two");  // format-1 labels end at 204
    const vlm::PageRecord q = vlm::parsePageRecord(std::string_view(bytes).substr(r2.pageTable2));
    // The format-2 labels come after the format-1 labels and end where book one's footnote table
    // begins.
    EXPECT_EQ(bytes.substr(q.labelOffset, r1.footnoteTable - q.labelOffset), "one");  // format-2 labels end at 212
    EXPECT_EQ(r1.footnoteCount, 1);
    // The contents entry {"Chapter", 1, 11} comes back as page 1 at position 11.
    const _Content c = vlm::parseContent(std::string_view(bytes).substr(r1.contentsTable));
    EXPECT_EQ(c.page, 1);
    EXPECT_EQ(c.position, 11u);
    EXPECT_EQ(bytes.substr(c.titleOffset), "Chapter");  // the last title runs to the end of the file
}

TEST(SyntheticCorpus, IsTheSameOnEveryRun) {
    // Two calls with the same arguments must give the same parts.
    const BookCorpus a = syntheticCorpus(3, 4000), b = syntheticCorpus(3, 4000);
    ASSERT_EQ(a.library.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(a.library[i].parts, b.library[i].parts);
        // The main text is checked only against a floor of 2800 bytes, not an exact length.
        EXPECT_GE(a.library[i].parts[0].size(), 2800u);
        EXPECT_FALSE(a.library[i].pages.empty());
    }
    EXPECT_TRUE(a.personal.empty());
}

TEST(SampleCorpus, HoldsArabicAndFarsiBooksWithEveryPart) {
    BuildOptions options;
    // The sample corpus is read with the default BuildOptions.
    const BookCorpus c = libraryCorpus(options);
    ASSERT_GE(c.library.size(), 4u);
    ASSERT_GE(c.personal.size(), 1u);
    bool volumes = false, footnotes = false, commentary = false, format2 = false;
    for (const auto& b : c.library) {
        // A book counts as one of several volumes when field 3 is neither empty nor "0".
        volumes |= !b.fields[3].empty() && b.fields[3] != "0";
        footnotes |= !b.footnotes.empty();
        commentary |= !b.commentaries.empty();
        format2 |= b.pageFormat == 2;
        EXPECT_FALSE(b.contents.empty());
    }
    EXPECT_TRUE(volumes && footnotes && commentary && format2);
    // The first library book must hold one page per chapter and one per verse.
    EXPECT_EQ(c.library[0].pages.size(), 114u + 6236u);  // the Quran's chapters and verses
}

}  // namespace
