// Decoding the parts of open books: every sample part decodes to its source,
// in whatever order its units are asked for; a damaged block is message 5.
#include "app/core/ui_string_numbers.h"
#include "app/core/data_file_entries.h"
#include "text/core/book_part_text.h"

#include "app/core/page_index.h"
#include "app/ui/vlm1_app.h"
#include "platform/asker.h"
#include "tests/support/test_library.h"
#include "tools/builder/library_builder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using vlm::text::BookPartText;
using vlm::builder::CorpusBook;

// Builds one sample library per suite in a temporary folder, together with the corpus whose source
// parts give the expected text, and opens a fresh app over that library before each test. Tests
// that damage a file copy the folder and call Open on the copy, so the shared library stays intact
// for the tests after them.
class BookPartTextTest : public ::testing::Test {
protected:
    // The library and corpus are built once and shared by every test of the suite; they are held
    // through raw pointers because they live in static members and are freed in TearDownTestSuite.
    static void SetUpTestSuite() {
        s_folder = new vlm::test::TempFolder();
        vlm::test::buildTestLibrary(s_folder->path());
        s_corpus = new vlm::builder::BookCorpus(vlm::builder::libraryCorpus({}));
    }
    // Frees in the reverse order of creation: the corpus first, then the folder that holds the
    // built library.
    static void TearDownTestSuite() {
        delete s_corpus;
        delete s_folder;
    }
    void SetUp() override { Open(s_folder->path()); }
    // Replaces any earlier app, so a test can reopen the app over a copied folder; construction
    // must leave nothing pending, and the added file names are gathered before LoadAll, which gets
    // the reference volume's UI string.
    void Open(const std::string& folder) {
        app = std::make_unique<Cvlm1App>(folder);
        ASSERT_EQ(app->ConstructionPending, 0);
        app->GetAddedFilenames();
        ASSERT_TRUE(app->LoadAll(*app, true, app->UiString(vlm::ui_string::kReferenceVolume)));
    }
    // Maps a 1-based book number onto the library books first and the personal books after them;
    // with 3 library books, book 2 is library[1] and book 4 is personal[0].
    static const CorpusBook& Book(int book) {
        const std::size_t l = s_corpus->library.size();
        return book <= static_cast<int>(l) ? s_corpus->library[static_cast<std::size_t>(book) - 1]
                                           : s_corpus->personal[static_cast<std::size_t>(book) - 1 - l];
    }
    // The source bytes of the part, passed through the app's own code-to-Unicode conversion, so
    // the expected text uses the same mapping the decoder is meant to produce.
    std::u16string Expected(int book, int part) const {
        return app->CodeToUnicode(Book(book).parts[static_cast<std::size_t>(part)]).toStdU16String();
    }
    // Takes only the first length characters of the buffer, which leaves out the terminating 0
    // that follows the text.
    static std::u16string Decoded(const vlm::text::TextBuffer& text, int length) {
        return std::u16string(text.data(), static_cast<std::size_t>(length));
    }

    static inline vlm::test::TempFolder* s_folder = nullptr;
    static inline vlm::builder::BookCorpus* s_corpus = nullptr;
    // Declared before scoped, so the asker outlives the ScopedAsker that installs it for each
    // test, and the app, declared last, is destroyed first.
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scoped{asker};
    std::unique_ptr<Cvlm1App> app;
};

TEST_F(BookPartTextTest, EveryPartDecodesToItsSourceInStepsAndOnDemand) {
    // Each book is checked in parts 0 to 2, and each part is decoded twice: once by background
    // steps and once on demand in reverse order.
    for (int book = 1; book <= app->g_nAllBooks; ++book) {
        CPageA index(*app);
        // The page index is read once, for part 0, and is then passed to the loads of all three
        // parts.
        ASSERT_EQ(index.ReadBookPart(book, 0), 1);
        for (int part = 0; part < 3; ++part) {
            SCOPED_TRACE("book " + std::to_string(book) + " part " + std::to_string(part));
            const std::u16string expected = Expected(book, part);
            // Background steps, as the timer runs them.
            vlm::text::TextBuffer stepped;
            BookPartText steps(stepped);
            const auto result = steps.Load(*app, book, part, index, app->CodeTable);
            // A part with no text loads as Empty; any other part must load as Ok.
            ASSERT_EQ(result, expected.empty() ? BookPartText::LoadResult::Empty : BookPartText::LoadResult::Ok);
            int ticks = 0;
            // The cap of 100000 steps ends the loop if decoding never finishes, so the test fails
            // at the comparison below instead of hanging.
            while (!steps.FullyDecoded() && ticks < 100000) {
                steps.DecodeStep();
                ++ticks;
            }
            EXPECT_EQ(Decoded(stepped, steps.PartLength()), expected);
            EXPECT_FALSE(steps.Damaged());
            // Units asked for from the end backwards, as a reader jumping around does.
            vlm::text::TextBuffer random;
            BookPartText demand(random);
            demand.Load(*app, book, part, index, app->CodeTable);
            // Each CharAt call decodes the unit holding p if it is not decoded yet, so walking
            // backwards decodes the units from the last to the first.
            for (int p = demand.PartLength() - 1; p >= 0; --p) demand.CharAt(p);
            EXPECT_EQ(Decoded(random, demand.PartLength()), expected);
            // Line ends before each character of its unit.
            const auto starts = Book(book).UnitStarts(part);
            std::size_t unit = 0;
            std::uint16_t lines = 0;
            for (int p = 0; p < demand.PartLength(); ++p) {
                // A while loop rather than an if, so that several starts at the same position
                // (units of no length) are all passed over before p is checked.
                while (unit + 1 < starts.size() && static_cast<int>(starts[unit + 1]) <= p) {
                    ++unit;
                    lines = 0;
                }
                ASSERT_EQ(demand.LineInPage(p), lines) << p;
                if (expected[static_cast<std::size_t>(p)] == u'\n') ++lines;
            }
        }
    }
}

// For each page the expected counter is the line feeds of part 0 within that page, plus, for each
// commentary entry (part 1) and footnote entry (part 2) on that page, two thirds of the entry's
// line feeds rounded to the nearest whole number.
TEST_F(BookPartTextTest, PageLineCountersAddEntryLinesAtTwoThirds) {
    // The largest sample book with footnotes or commentary.
    for (int book = 1; book <= app->g_nAllBooks; ++book) {
        CPageA index(*app);
        ASSERT_EQ(index.ReadBookPart(book, 0), 1);
        const CorpusBook& source = Book(book);
        std::vector<std::uint32_t> expected(index.m_aLineCounters.size(), 0);
        const auto countLines = [](const std::string& text, std::uint32_t from, std::uint32_t to) {
            std::uint32_t n = 0;
            for (std::uint32_t i = from; i < to; ++i) n += text[i] == '\n';
            return n;
        };
        for (std::size_t p = 0; p < source.pages.size(); ++p) {
            // A page ends where the next page begins; the last page ends at the end of part 0.
            const auto end = p + 1 < source.pages.size() ? source.pages[p + 1].firstChar
                                                         : static_cast<std::uint32_t>(source.parts[0].size());
            expected[p] += countLines(source.parts[0], source.pages[p].firstChar, end);
        }
        for (int part : {1, 2}) {
            const auto& entries = part == 1 ? source.commentaries : source.footnotes;
            for (std::size_t e = 0; e < entries.size(); ++e) {
                const auto end = e + 1 < entries.size() ? entries[e + 1].firstChar
                                                        : static_cast<std::uint32_t>(source.parts[static_cast<std::size_t>(part)].size());
                const auto l = countLines(source.parts[static_cast<std::size_t>(part)], entries[e].firstChar, end);
                // (2 * l + 1) / 3 rounds two thirds of l to the nearest whole number: 1 line adds
                // 1, 2 lines add 1, 4 lines add 3. Entries whose page lies beyond the counters add
                // nothing.
                if (entries[e].page < expected.size()) expected[entries[e].page] += (2 * l + 1) / 3;
            }
        }
        // The counters in index are compared only after all three parts are fully decoded through
        // this same index, as the decoding is what fills them.
        for (int part = 0; part < 3; ++part) {
            vlm::text::TextBuffer text;
            BookPartText t(text);
            t.Load(*app, book, part, index, app->CodeTable);
            while (!t.FullyDecoded()) t.DecodeStep();
        }
        for (std::size_t p = 0; p < expected.size(); ++p) EXPECT_EQ(index.m_aLineCounters[p], expected[p]) << book << ' ' << p;
    }
}

// The value a step returns is checked here: 0 after a step that decoded only unit 0, UnitCount() -
// 1 after a step that decoded every unit, and -1 from a step that found no unit left.
TEST_F(BookPartTextTest, AStepEndsAfterItsBudgetAndTheNextFindsNothingLeft) {
    CPageA index(*app);
    ASSERT_EQ(index.ReadBookPart(1, 0), 1);
    vlm::text::TextBuffer text;
    BookPartText t(text);
    ASSERT_EQ(t.Load(*app, 1, 0, index, app->CodeTable), BookPartText::LoadResult::Ok);
    ASSERT_GT(t.UnitCount(), 1);
    // A budget of one character decodes exactly one unit per step.
    EXPECT_EQ(t.DecodeStep(1), 0);
    EXPECT_TRUE(t.IsUnitDecoded(0));
    EXPECT_FALSE(t.IsUnitDecoded(1));
    // A budget of exactly the part's length decodes every unit in one step;
    // the step after it finds nothing left and ends the decoding.
    vlm::text::TextBuffer whole;
    BookPartText all(whole);
    ASSERT_EQ(all.Load(*app, 1, 0, index, app->CodeTable), BookPartText::LoadResult::Ok);
    // The part still counts as not fully decoded right after its last unit is decoded; only the
    // next step, finding nothing left, ends the decoding.
    EXPECT_EQ(all.DecodeStep(all.PartLength()), all.UnitCount() - 1);
    EXPECT_FALSE(all.FullyDecoded());
    EXPECT_EQ(all.DecodeStep(all.PartLength()), -1);
    EXPECT_TRUE(all.FullyDecoded());
}

TEST_F(BookPartTextTest, AFlippedByteInTheCodedTextIsMessageFiveNamingTheFile) {
    // A copy of the library with one byte of the first book's block changed.
    vlm::test::TempFolder copy;
    // The damage is made in a copy so that the shared library used by the other tests is not
    // changed.
    std::filesystem::copy(s_folder->path(), copy.path(), std::filesystem::copy_options::recursive |
                                                              std::filesystem::copy_options::overwrite_existing);
    Open(copy.path());
    const std::string path = app->FilePath(vlm::entry::kBookText);
    std::string bytes = vlm::test::readFile(path);
    const int r = app->RecordIndex(1, 0);
    // The byte just after the first byte of the coded block of book 1, part 0, at the offset its
    // record gives in the book table.
    const std::size_t at = static_cast<std::size_t>(app->g_aAllBookInf[static_cast<std::size_t>(r)].offset) + 1;
    ASSERT_LT(at, bytes.size());
    // XOR with 0x40 changes a single bit of that byte.
    bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
    vlm::test::writeFile(path, bytes);

    CPageA index(*app);
    ASSERT_EQ(index.ReadBookPart(1, 0), 1);
    vlm::text::TextBuffer text;
    BookPartText t(text);
    // The damage is found at load: the message with number 5 is asked once through the scripted
    // asker, naming the full path of the book text file.
    EXPECT_EQ(t.Load(*app, 1, 0, index, app->CodeTable), BookPartText::LoadResult::Damaged);
    ASSERT_EQ(asker.askedNumbers(), std::vector<int>{5});
    EXPECT_EQ(asker.asked()[0].shownName, path);
    EXPECT_EQ(t.PartLength(), 0);
    EXPECT_EQ(t.CharAt(0), 0) << "nothing is decoded from a damaged block";
    // Another book of the same file is untouched.
    CPageA second(*app);
    ASSERT_EQ(second.ReadBookPart(2, 0), 1);
    // The same buffer is reused for book 2; its block lies elsewhere in the file, so it loads as
    // Ok and no second message is asked.
    BookPartText other(text);
    EXPECT_EQ(other.Load(*app, 2, 0, second, app->CodeTable), BookPartText::LoadResult::Ok);
    EXPECT_EQ(asker.askedNumbers().size(), 1u);
}

// A block too large to be added up at load (here: every block) opens at once;
// the background steps add it up and tell a wrong trailer once, naming the
// file, before the part counts as fully decoded.
TEST_F(BookPartTextTest, ALargeBlockHasItsTrailerCheckedByTheBackgroundSteps) {
    // Runs once over an unchanged copy and once over a copy whose trailer is wrong, so the same
    // steps show both results.
    for (const bool wrongTrailer : {false, true}) {
        vlm::test::TempFolder copy;
        std::filesystem::copy(s_folder->path(), copy.path(), std::filesystem::copy_options::recursive |
                                                                  std::filesystem::copy_options::overwrite_existing);
        Open(copy.path());
        const std::string path = app->FilePath(vlm::entry::kBookText);
        if (wrongTrailer) {
            std::string bytes = vlm::test::readFile(path);
            const auto r = static_cast<std::size_t>(app->RecordIndex(1, 0));
            // The block size from g_aAllBookInf2 is added to the block's offset, and 3 more
            // reaches the last of the four trailer bytes that follow the block; XOR with 1 changes
            // the stored sum by one.
            const std::size_t last = static_cast<std::size_t>(app->g_aAllBookInf[r].offset) + app->g_aAllBookInf2[r] + 3;
            bytes[last] = static_cast<char>(bytes[last] ^ 1);
            vlm::test::writeFile(path, bytes);
        }
        CPageA index(*app);
        ASSERT_EQ(index.ReadBookPart(1, 0), 1);
        vlm::text::TextBuffer text;
        BookPartText t(text);
        std::vector<std::string> told;
        // The view is told of damage through this callback, which gathers the file names, rather
        // than through the asker.
        t.m_onDamaged = [&](const std::string& file) { told.push_back(file); };
        // The extra argument 0 makes this block count as too large to add up at load, so Load
        // returns Ok even with a wrong trailer.
        ASSERT_EQ(t.Load(*app, 1, 0, index, app->CodeTable, 0), BookPartText::LoadResult::Ok) << wrongTrailer;
        EXPECT_NE(t.CharAt(t.PartLength() - 1), 0) << "pages decode on demand meanwhile";
        while (!t.FullyDecoded()) t.DecodeStep();
        EXPECT_EQ(t.Damaged(), wrongTrailer);
        EXPECT_EQ(told, wrongTrailer ? std::vector<std::string>{path} : std::vector<std::string>{});
        EXPECT_EQ(Decoded(text, t.PartLength()), Expected(1, 0)) << "the codes themselves are sound";
        // The trailer fault reaches only m_onDamaged; the scripted asker must have been asked
        // nothing.
        EXPECT_TRUE(asker.asked().empty()) << "the view reports what it is told";
    }
}

// Every case asks where the shown text should start for a place; the character eight before the
// place decides the paragraph, and in a long paragraph the start moves to just after a blank.
TEST(RealignedFirstShown, StartsAtTheParagraphOfTheCharacterEightBefore) {
    // Paragraph A of 20 characters, then paragraph B of 30, then 1200 without line feeds.
    std::u16string text = std::u16string(19, u'a') + u'\n' + std::u16string(29, u'b') + u'\n';
    // b is where paragraph B starts and c is where the long tail starts.
    const int b = 20, c = 50;
    std::u16string tail;
    // A blank falls at every 50th character of the tail, at c+49, c+99 and so on; for place c+1000
    // the walk looks back from c+591, finds the blank at c+549, and starts at c+550.
    for (int i = 0; i < 1200; ++i) tail += (i % 50 == 49) ? u' ' : u'c';
    text += tail;
    int reads = 0;
    const auto charAt = [&](int p) {
        ++reads;
        return text[static_cast<std::size_t>(p)];
    };
    struct Case {
        int place, expected;
        const char* why;
    } cases[] = {
        {b + 10, b, "ten characters into a paragraph: that paragraph"},
        {b + 3, 0, "three characters in: the paragraph before"},
        {0, 0, "the text start"},
        {5, 0, "inside the first paragraph"},
        // 1000 into the long paragraph: after the last blank at or before place - 409.
        {c + 1000, c + 550, "a long paragraph: after a blank more than 400 before"},
        {c + 405, c, "within 400 of its start: the paragraph start"},
    };
    for (const auto& k : cases) EXPECT_EQ(vlm::text::RealignedFirstShown(k.place, charAt), k.expected) << k.why;
    // The blank walk stops at the text start when no blank is found.
    std::u16string plain(1000, u'x');
    // The text holds no blank at all, so the walk back reaches position 0 and the shown text
    // starts there.
    EXPECT_EQ(vlm::text::RealignedFirstShown(900, [&](int p) { return plain[static_cast<std::size_t>(p)]; }), 0);
}

}  // namespace

namespace {

// With the blank's table entry set to 0, no 0 may appear inside the decoded text: each blank of
// the source must come out as kUndecodableChar.
TEST_F(BookPartTextTest, ACodeTableValueOfZeroIsNeverStoredAsText) {
    CPageA index(*app);
    ASSERT_EQ(index.ReadBookPart(1, 0), 1);
    vlm::text::CodeTableArray table = app->CodeTable;
    const std::string& source = Book(1).parts[0];
    const auto blank = static_cast<std::uint8_t>(' ');
    // Only a copy of the app's code table is changed, so the other tests keep the real table.
    table[blank] = 0;
    vlm::text::TextBuffer text;
    BookPartText t(text);
    ASSERT_EQ(t.Load(*app, 1, 0, index, table), BookPartText::LoadResult::Ok);
    while (!t.FullyDecoded()) t.DecodeStep();
    for (int p = 0; p < t.PartLength(); ++p) {
        ASSERT_NE(text[static_cast<std::size_t>(p)], 0) << p;
        // Source byte positions and decoded character positions match one to one, so a blank in
        // the source at p means text[p] must be kUndecodableChar.
        if (static_cast<std::uint8_t>(source[static_cast<std::size_t>(p)]) == blank)
            EXPECT_EQ(text[static_cast<std::size_t>(p)], vlm::text::kUndecodableChar);
    }
    // The buffer holds a 0 just past the part's text, which the change to the table must not
    // remove.
    EXPECT_EQ(text[static_cast<std::size_t>(t.PartLength())], 0) << "the terminating 0 stays";
}

}  // namespace

namespace {

// The damage is made in a copied library; the trailer is written again so that the block passes
// its check at load and the bad code is found only while decoding.
TEST_F(BookPartTextTest, ACodeNamingNoWordFillsItsUnitAndIsToldOnce) {
    // A block whose trailer matches but whose first code names no word.
    vlm::test::TempFolder copy;
    std::filesystem::copy(s_folder->path(), copy.path(), std::filesystem::copy_options::recursive |
                                                              std::filesystem::copy_options::overwrite_existing);
    Open(copy.path());
    const std::string path = app->FilePath(vlm::entry::kBookText);
    std::string bytes = vlm::test::readFile(path);
    const int r = app->RecordIndex(1, 0);
    const std::size_t at = static_cast<std::size_t>(app->g_aAllBookInf[static_cast<std::size_t>(r)].offset);
    const std::size_t size = app->g_aAllBookInf2[static_cast<std::size_t>(r)];
    // The first three bytes of the block of book 1, part 0 become 0xFF, which the test expects to
    // name no word.
    for (std::size_t i = 0; i < 3; ++i) bytes[at + i] = static_cast<char>(0xFF);
    std::uint32_t sum = 0;
    // The trailer is the sum of the block's bytes, written big-endian into the four bytes after
    // the block; a sum of 0x00012345 is written as 00 01 23 45.
    for (std::size_t i = 0; i < size; ++i) sum += static_cast<std::uint8_t>(bytes[at + i]);
    for (int i = 0; i < 4; ++i) bytes[at + size + static_cast<std::size_t>(i)] = static_cast<char>(sum >> (24 - 8 * i));
    vlm::test::writeFile(path, bytes);

    CPageA index(*app);
    ASSERT_EQ(index.ReadBookPart(1, 0), 1);
    vlm::text::TextBuffer text;
    BookPartText t(text);
    std::vector<std::string> told;
    t.m_onDamaged = [&](const std::string& file) { told.push_back(file); };
    ASSERT_EQ(t.Load(*app, 1, 0, index, app->CodeTable), BookPartText::LoadResult::Ok);
    while (!t.FullyDecoded()) t.DecodeStep();
    EXPECT_TRUE(t.Damaged());
    EXPECT_EQ(told, std::vector<std::string>{path});
    // The first unit ends where page 1 begins, or at the end of the part when it has only one
    // page.
    const int firstUnitEnd = index.m_aPages.size() > 1 ? static_cast<int>(index.m_aPages[1].firstChar) : t.PartLength();
    // The whole first unit, not only the place of the bad code, is filled with kUndecodableChar.
    for (int p = 0; p < firstUnitEnd; ++p) ASSERT_EQ(text[static_cast<std::size_t>(p)], vlm::text::kUndecodableChar) << p;
    // The other pages decode from their own codes.
    const std::u16string expected = Expected(1, 0);
    EXPECT_EQ(std::u16string(text.data() + firstUnitEnd, static_cast<std::size_t>(t.PartLength() - firstUnitEnd)),
              expected.substr(static_cast<std::size_t>(firstUnitEnd)));
    EXPECT_EQ(text[static_cast<std::size_t>(t.PartLength())], 0) << "nothing is written past the text";
}

}  // namespace

namespace {

// Attaching the coded block with an empty page list makes the whole part a single unit, so one
// on-demand decode expands every word of it.
TEST_F(BookPartTextTest, APartOfOneUnitLongerThanAnExpansionChunkDecodesWholeWithItsLineEnds) {
    // The longest sample part, taken as a single unit (a part without a
    // table): its words are expanded in several chunks, and words and line
    // ends that straddle a chunk's end must come out as in the source.
    int book = 1, part = 0;
    // Picks the book and part with the greatest PartLength over all books and parts 0 to 2.
    for (int b = 1; b <= app->g_nAllBooks; ++b)
        for (int p = 0; p < 3; ++p)
            if (app->PartLength(b, p) > app->PartLength(book, part)) book = b, part = p;
    const std::u16string expected = Expected(book, part);
    ASSERT_GT(expected.size(), 40000u) << "the sample's longest part spans a few chunks";
    std::vector<std::uint8_t> codes;
    // The raw coded block is read straight from the library and handed to Attach, with the book's
    // collection dictionary and the app's code table.
    ASSERT_EQ(app->ReadCodedBlock(book, part, codes), vlm::LibraryData::BlockStatus::Ok);
    vlm::text::TextBuffer text;
    BookPartText t(text);
    ASSERT_TRUE(t.Attach(std::move(codes), {}, static_cast<int>(expected.size()), part,
                         app->CollectionOf(book).dictionary, app->CodeTable, nullptr));
    ASSERT_EQ(t.UnitCount(), 1);
    // A position in the middle of the part lies in its only unit, so this one call decodes the
    // whole text.
    t.DecodePageAt(static_cast<int>(expected.size()) / 2);
    EXPECT_EQ(Decoded(text, t.PartLength()), expected);
    EXPECT_FALSE(t.Damaged());
    std::uint16_t lines = 0;
    for (int p = 0; p < t.PartLength(); ++p) {
        // As there is only one unit, the line number counts every line feed from the start of the
        // part and never restarts.
        ASSERT_EQ(t.LineInPage(p), lines) << p;
        if (expected[static_cast<std::size_t>(p)] == u'\n') ++lines;
    }
    EXPECT_GT(lines, 0);
    // Once every unit is decoded the text stays as it is.
    while (!t.FullyDecoded()) t.DecodeStep();
    EXPECT_EQ(Decoded(text, t.PartLength()), expected);
    EXPECT_EQ(t.CharAt(0), expected[0]);
}

}  // namespace
