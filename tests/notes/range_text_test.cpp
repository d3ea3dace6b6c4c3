// The text of a book range over a small library of its own: page labels,
// comments and footnotes in plain text and HTML (golden files), the
// 8,000-character limit and the books it does not hold for, the last
// character of a part, and where a commentary or footnote comment lies.
#include "app/core/page_index.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "notes/core/note_place.h"
#include "notes/core/range_text.h"
#include "tests/support/test_library.h"
#include "tools/builder/library_builder.h"
#include "tests/support/hosted_app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Field 5 is the book's group; "0" (no group) also lifts the range limit.
// Pages "1" (0-39), "2" (40-56) and "3" (57-72); a footnote on page 2 and a
// commentary on page 3. The lines end without a full stop: the builder
// would write it as a word of its own.
const char* const kRangeBook = R"(@field 1 Range Book
@field 2 Tester
@field 3 0
@field 5
@page 1
First page line one
First page line two
@page 2
Second page text
@footnote
Note of page two
@page 3
Third page text
@commentary
Commentary of page three
)";

std::string longBook(const std::string& title, const std::string& field5) {
    std::string text = "@field 1 " + title + "\n@field 2 Tester\n@field 5 " + field5 + "\n@page 1\n";
    // 250 lines of 49 characters and a line feed: 12,500 characters.
    for (int i = 0; i < 250; ++i) text += std::string(48, static_cast<char>('a' + i % 26)) + ".\n";
    return text;
}

class RangeTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        samples = std::make_unique<vlm::test::TempFolder>();
        fs::create_directories(samples->file("books"));
        fs::create_directories(samples->file("personal"));
        vlm::test::writeFile(samples->file("books/a-range.txt"), kRangeBook);
        vlm::test::writeFile(samples->file("books/b-limited.txt"), longBook("Limited", ""));
        vlm::test::writeFile(samples->file("books/c-unlimited.txt"), longBook("Unlimited", "0"));
        vlm::test::writeFile(samples->file("personal/d-personal.txt"), longBook("Personal", ""));
        library = std::make_unique<vlm::test::TempFolder>();
        vlm::builder::BuildOptions options;
        options.resourcesDir = vlm::test::resourcesFolder();
        options.samplesDir = samples->path();
        options.ini.language = "english";
        vlm::builder::buildLibrary(library->path(), options);
        app = std::make_unique<vlm::test::HostedApp>(library->path());
        ASSERT_EQ(app->ConstructionPending, 0);
        app->GetAddedFilenames();
        ASSERT_TRUE(app->LoadAll(*app, true, app->UiString(vlm::ui_string::kReferenceVolume)));
        ASSERT_EQ(app->g_nAllBooks, 4);
    }
    static void TearDownTestSuite() {
        app.reset();
        library.reset();
        samples.reset();
    }

    CFishCtrl fish(bool html) {
        CFishCtrl f(*app, *app);
        f.m_settings.html = html;
        f.m_settings.separatorText = "-----\r\n";
        f.m_comments = [this]() -> const std::vector<vlm::notes::Comment>& { return comments; };
        return f;
    }

    static std::string golden(const std::string& name) {
        const std::string path = vlm::test::testDataFolder() + "/notes/" + name;
        return fs::exists(path) ? vlm::test::readFile(path) : std::string();
    }
    // VLM_UPDATE_GOLDEN=1 writes the files instead of comparing with them.
    static void expectGolden(const std::string& text, const std::string& name) {
        if (std::getenv("VLM_UPDATE_GOLDEN")) {
            fs::create_directories(vlm::test::testDataFolder() + "/notes");
            vlm::test::writeFile(vlm::test::testDataFolder() + "/notes/" + name, text);
        }
        EXPECT_EQ(text, golden(name)) << name;
    }

    static inline std::unique_ptr<vlm::test::TempFolder> samples, library;
    static inline std::unique_ptr<Cvlm1App> app;
    std::vector<vlm::notes::Comment> comments;
};

TEST_F(RangeTextTest, ThreePagesWithLabelsCommentsAndFootnotesAsGoldenFiles) {
    // One comment exactly at the start, one exactly at the end, one on another part.
    comments = {{1, 0, 5, 5, "At the start."}, {1, 0, 65, 65, "At the end <b>&</b>."}, {1, 1, 5, 60, "Not this one."}};
    for (const bool html : {false, true}) {
        SCOPED_TRACE(html);
        std::string out;
        CFishCtrl f = fish(html);
        ASSERT_EQ(f.BuildRangeText(out, 1, 0, 5, 65, 1, 0, 1, 1), 1);
        expectGolden(out, html ? "range_three_pages.htm" : "range_three_pages.txt");
    }
}

TEST_F(RangeTextTest, LabelsOnlyWhereALaterPageStarts) {
    struct Case {
        const char* name;
        int start, end;
        int labels;
    };
    const Case cases[] = {
        {"inside one page", 0, 30, 0},
        {"over two pages", 30, 50, 1},
        {"over three pages", 0, 77, 2},
        {"starting where a page starts", 40, 77, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out;
        ASSERT_EQ(fish(false).BuildRangeText(out, 1, 0, c.start, c.end, 0, 0, 0, 1), 1);
        int found = 0;
        for (std::size_t at = 0; (at = out.find("\r\nPage ", at)) != std::string::npos; ++at) ++found;
        EXPECT_EQ(found, c.labels) << out;
    }
}

TEST_F(RangeTextTest, TheLimitHoldsForLibraryBooksWhoseFieldSaysSo) {
    struct Case {
        const char* name;
        int book;
        std::size_t characters;
    };
    const Case cases[] = {
        {"library book, field 5 not 0", 2, 8000},
        {"library book, field 5 is 0", 3, 10000},
        {"personal book", 4, 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out;
        // No line breaks: every character of the range is one character of the output.
        ASSERT_EQ(fish(false).BuildRangeText(out, c.book, 0, 100, 10100, 0, 1, 0, 0), 1);
        ASSERT_GE(out.size(), 2u);
        EXPECT_EQ(out.substr(out.size() - 2), "\r\n");
        EXPECT_EQ(out.size() - 2, c.characters);
    }
}

TEST_F(RangeTextTest, AnEndBeyondThePartKeepsItsLastCharacter) {
    std::string out;
    ASSERT_EQ(fish(false).BuildRangeText(out, 1, 0, 57, 5000, 0, 0, 0, 0), 1);
    EXPECT_EQ(out, "Third page text\r\n");
    std::string commentary;
    ASSERT_EQ(fish(false).BuildRangeText(commentary, 1, 1, 0, 5000, 0, 0, 0, 0), 1);
    EXPECT_EQ(commentary, "Commentary of page three\r\n");
}

TEST_F(RangeTextTest, FootnotesOnlyForMainTextRangesWithFootnotePages) {
    struct Case {
        const char* name;
        int part, start, end;
        bool footnotes;
    };
    const Case cases[] = {
        {"main text over page 2", 0, 35, 45, true},
        {"main text on page 1 only", 0, 0, 30, false},
        {"commentary", 1, 0, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out;
        ASSERT_EQ(fish(false).BuildRangeText(out, 1, c.part, c.start, c.end, 0, 0, 1, 0), 1);
        EXPECT_EQ(out.find("Note of page two") != std::string::npos, c.footnotes) << out;
    }
}

// One object serves a whole export and keeps the last book open between
// ranges: what it writes, book after book and back, is what a fresh object
// writes for each range alone.
TEST_F(RangeTextTest, AnObjectKeptOverManyRangesWritesWhatAFreshOneWrites) {
    comments = {{1, 0, 5, 5, "On page one."}, {3, 0, 600, 600, "In the unlimited book."}};
    struct Range {
        int book, part, start, end;
    };
    std::vector<Range> ranges;
    // Hits in page order, the same place twice, then other books and back again.
    for (const int book : {1, 2, 1, 3, 3, 4, 1})
        for (const int part : {0, 1, 2})
            for (const int at : {0, 3, 3, 20, 41, 58, 70, 400, 9000, 12400})
                if (std::max(0, at - 15) < static_cast<int>(app->PartLength(book, part)))
                    ranges.push_back({book, part, std::max(0, at - 15), at + 25});
    ranges.push_back({2, 0, 100, 11000});  // longer than the limit
    for (const bool html : {false, true})
        for (const int pageNumbers : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "html " << html << ", page numbers " << pageNumbers);
            CFishCtrl kept = fish(html);
            kept.m_bWholeWord = 1;
            for (const Range& r : ranges) {
                std::string once, again;
                CFishCtrl fresh = fish(html);
                fresh.m_bWholeWord = 1;
                const int want = fresh.BuildRangeText(once, r.book, r.part, r.start, r.end, 1, 0, 1, pageNumbers);
                ASSERT_EQ(kept.BuildRangeText(again, r.book, r.part, r.start, r.end, 1, 0, 1, pageNumbers), want);
                ASSERT_EQ(again, once) << "book " << r.book << " part " << r.part << " at " << r.start;
            }
        }
}

TEST_F(RangeTextTest, ABookThatIsGoneStopsTheExport) {
    std::string out = "kept";
    EXPECT_EQ(fish(false).BuildRangeText(out, 99, 0, 0, 10, 1, 0, 1, 1), 0);
    EXPECT_EQ(out, "kept");
}

TEST_F(RangeTextTest, CommentaryAndFootnoteCommentsLieOnTheirMainPage) {
    CPageA pages(*app);
    ASSERT_EQ(pages.ReadBook(1), 1);
    struct Case {
        const char* name;
        int part;
        std::uint32_t position, mainPosition;
        const char* label;
        const char* description;
    };
    const Case cases[] = {
        {"main text", 0, 50, 50, "2", " Range Book - Tester - Page 2"},
        {"commentary of page 3", 1, 4, 57, "3", " Range Book - Tester - Commentary Page 3"},
        {"footnote of page 2", 2, 3, 40, "2", " Range Book - Tester - Footnotes Page 2"},
    };
    const auto ui = [](int n) { return app->UiString(n); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const vlm::notes::NotePlace place = vlm::notes::notePlace(pages, c.part, c.position);
        EXPECT_EQ(place.mainPosition, c.mainPosition);
        EXPECT_EQ(place.label, c.label);
        EXPECT_EQ(vlm::notes::commentDescription(app->g_aBookTable[0], c.part, place.label, ui), c.description);
    }
    EXPECT_EQ(vlm::notes::favoriteDefaultTitle(app->g_aBookTable[0], "2", ui), "Range Book - Tester - Page 2 ");
    EXPECT_TRUE(vlm::notes::bookExists(*app, 4));
    EXPECT_FALSE(vlm::notes::bookExists(*app, 5));
    EXPECT_FALSE(vlm::notes::bookExists(*app, 0));
}

}  // namespace
