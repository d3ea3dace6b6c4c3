// The converter's passes, each a golden table over small texts in the
// program's code.
#include "app/core/ui_string_numbers.h"
#include "import/core/space_needed.h"
#include "import/core/text_converter.h"
#include "import/core/text_passes.h"
#include "tests/import/cp1256_text.h"
#include "tests/import/sample_tag_tables.h"

#include <gtest/gtest.h>

using namespace vlm::import;
using vlm::test::Cp1256;

namespace {

// The tatweel and the two joiner bytes in the program's code page.
const std::string kTatweel = "\xDC", kZwj = "\x9E", kZwnj = "\x9D";

// Keeps every report; the sink returns false each time.
struct Collected {
    std::vector<TextReport> reports;
    ReportSink sink() {
        return [this](const TextReport& r) {
            reports.push_back(r);
            return false;
        };
    }
};

TEST(TextPasses, ControlCharacters) {
    // The codes are CR, LF, tab and vertical tab, each with a text. The rows show that the first
    // flag fixes listed bytes and the second turns fixed bytes into a blank instead of their text.
    // CR and LF, with empty texts, become CR LF pairs.
    const ControlRules withBreaks{std::string("\r\n\t\x0B", 4), {"", "", " ", "\r\n"}, true, true};
    struct Case {
        const char* name;
        std::string in;
        ControlRules rules;
        std::string out;
        std::vector<std::int64_t> reportedAt;
    } cases[] = {
        {"lone CR and lone LF become CR LF", "x\ry\nz", withBreaks, "x\r\ny\r\nz", {}},
        {"a CR LF pair passes", "x\r\ny", withBreaks, "x\r\ny", {}},
        {"fixed to a blank", "a\tb\x0B" "c", withBreaks, "a b c", {}},
        {"fixed to the replacement text", "a\tb\x0B" "c",
         ControlRules{withBreaks.codes, withBreaks.texts, true, false}, "a b\r\nc", {}},
        {"not fixed: kept and reported at its offset", "ab\tcd\x0B",
         ControlRules{withBreaks.codes, withBreaks.texts, false, true}, "ab\tcd\x0B", {2, 5}},
        {"unlisted bytes stay", "a\x01" "b", withBreaks, "a\x01" "b", {}},
    };
    for (const Case& c : cases) {
        Collected got;
        bool stop = false;
        // The output is compared whole, and each report must be an unfixed control error at the
        // byte offset of its code.
        EXPECT_EQ(ReplaceControls(c.in, c.rules, got.sink(), stop), c.out) << c.name;
        std::vector<std::int64_t> at;
        for (const auto& r : got.reports) {
            EXPECT_EQ(r.message, vlm::ui_string::kControlCharacterNotFixed);
            EXPECT_EQ(r.kind, kError);
            at.push_back(r.position);
        }
        EXPECT_EQ(at, c.reportedAt) << c.name;
    }
    // A zero byte becomes a blank.
    EXPECT_EQ(ReplaceZeros(std::string("a\0b", 3)), "a b");
}

TEST(TextPasses, Tatweel) {
    const std::string beh = Cp1256("ب"), alef = Cp1256("ا"), lam = Cp1256("ل");
    struct Case {
        const char* name;
        std::string in, out;
    } cases[] = {
        {"first, before a letter: dropped", kTatweel + beh, beh},
        {"first, before a digit: dash", kTatweel + "1", "-1"},
        {"a text of only a tatweel: dash", kTatweel, "-"},
        {"last, after a joining letter: joiner", beh + kTatweel, beh + kZwj},
        {"last, after alef (does not join forward): dash", alef + kTatweel, alef + "-"},
        {"middle, between joining letters: dropped", beh + kTatweel + lam, beh + lam},
        {"middle, before a blank: joiner", beh + kTatweel + " x", beh + kZwj + " x"},
        {"middle, before a CR: joiner", beh + kTatweel + "\r\n", beh + kZwj + "\r\n"},
        {"middle, before a Latin letter: dash", beh + kTatweel + "x", beh + "-x"},
        {"middle, after alef: dash", alef + kTatweel + beh, alef + "-" + beh},
        {"a run: each removed one joins the next", beh + kTatweel + kTatweel + kTatweel + lam, beh + lam},
    };
    // The outcome depends on where the tatweel sits and on how the letters beside it join.
    for (const Case& c : cases) EXPECT_EQ(ResolveTatweel(c.in), c.out) << c.name;
}

// A blank parts letters, digits and punctuation where they meet. Line breaks and double blanks
// already there stay.
TEST(TextPasses, TokenSeparation) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"abc123", "abc 123"},
        {Cp1256("(كتاب)"), Cp1256("( كتاب )")},
        {"a1.", "a 1 ."},
        {Cp1256("<صفحة>3</صفحة>"), Cp1256("< صفحة > 3 < / صفحة >")},
        {Cp1256("كتابbook"), Cp1256("كتاب book")},
        {"x\r\ny  z", "x\r\ny  z"},
        {Cp1256("کتاب"), Cp1256("کتاب")},  // the Farsi keheh is a letter
    };
    for (const Case& c : cases) EXPECT_EQ(SeparateTokens(c.in), c.out) << c.in;
}

TEST(TextPasses, LongWordsGetABlankAfterEvery50thCharacter) {
    struct Case {
        std::size_t run;
        std::vector<std::int64_t> reportedAt;
    } cases[] = {{49, {}}, {50, {0}}, {51, {0}}, {100, {0, 50}}, {120, {0, 50}}};
    for (const Case& c : cases) {
        Collected got;
        bool stop = false;
        const std::string word(c.run, 'a');
        // The word starts after "x ", two bytes in.
        const std::string out = BreakLongWords("x " + word, "/t/book.txt", kWarning, got.sink(), stop);
        std::string expected = "x ";
        for (std::size_t i = 0; i < c.run; ++i) {
            expected += 'a';
            // A blank follows each full 50 characters, also at the very end when the run is a
            // multiple of 50.
            if ((i + 1) % 50 == 0) expected += ' ';
        }
        EXPECT_EQ(out, expected) << c.run;
        std::vector<std::int64_t> at;
        for (const auto& r : got.reports) {
            // Minus 2 for the leading "x ", so offsets are within the word.
            at.push_back(r.position - 2);
            EXPECT_EQ(r.message, vlm::ui_string::kLongWordCut);
            EXPECT_EQ(r.kind, kWarning);
            ASSERT_EQ(r.args.size(), 2u);
            EXPECT_EQ(r.args[1], "/t/book.txt");
        }
        EXPECT_EQ(at, c.reportedAt) << c.run;
        if (!got.reports.empty()) {
            EXPECT_EQ(got.reports[0].position, 2) << "positions are offsets in the whole text";
            EXPECT_EQ(got.reports[0].args[0].size(), std::min<std::size_t>(51, c.run)) << "the piece and one more";
        }
    }
}

// TidyLines shrinks blank runs to one, drops blanks at line starts and drops empty lines, but
// keeps one blank before a CR; FinalBlankPass then removes it. So "x  \r\n  \r\ny" becomes "x
// \r\ny", then "x\r\ny".
TEST(TextPasses, LinesAndFinalBlankPass) {
    struct Case {
        std::string in, lines, final;
    } cases[] = {
        {"x  \r\n  \r\ny", "x \r\ny", "x\r\ny"},
        {"  a   b  \r\n\r\n\r\nc", "a b \r\nc", "a b\r\nc"},
        {"a\r\n   ", "a\r\n", "a\r\n"},
        {"   ", "", ""},
        {"\r\n\r\n", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TidyLines(c.in), c.lines) << c.in;
        EXPECT_EQ(FinalBlankPass(TidyLines(c.in)), c.final) << c.in;
    }
    // FinalBlankPass alone also drops the leading empty line and the line of only a blank.
    EXPECT_EQ(FinalBlankPass("\r\n  a  b \r\n\r\n \r\nc"), "a b\r\nc");
}

TEST(TextPasses, BookAndLanguageTags) {
    const std::string open = Cp1256("< الكتاب >\r\n"), close = Cp1256("\r\n< / الكتاب >");
    ASSERT_EQ(open.size(), 12u);
    ASSERT_EQ(close.size(), 14u);
    std::size_t tail = 0;
    EXPECT_EQ(WrapInBookTags("abc", tail), open + "abc" + close);
    // tail is the length after the body, here the closing tag's 14 bytes.
    EXPECT_EQ(tail, 14u);

    const std::string wrapped = open + "some text of the book" + close + "\r\n";
    EXPECT_EQ(WrapInBookTags(wrapped, tail), wrapped) << "not wrapped twice";
    // An already wrapped text is left alone. Its tail counts the closing tag and the final CR LF:
    // 14 + 2 = 16.
    EXPECT_EQ(tail, 16u);
    const std::string onlyOpening = open + "some text of the book here";
    // An opening tag without its closing one does not count as wrapped, so the whole text, its own
    // opening tag included, goes inside a new pair.
    EXPECT_EQ(WrapInBookTags(onlyOpening, tail), open + onlyOpening + close);

    std::size_t bodyEnd = 0;
    const std::string lang = Cp1256("عربي");
    // With 14 as the tail length, the language tags go inside the book tags around the body.
    // bodyEnd points at the CR LF that follows "body".
    const std::string out = WrapInLanguageTags(open + "body" + close, 14, lang, bodyEnd);
    EXPECT_EQ(out, open + Cp1256("< لغة النص = عربي >\r\n") + "body" + Cp1256("\r\n< / لغة النص = عربي >") + close);
    EXPECT_EQ(out.substr(bodyEnd, 2), "\r\n");
    EXPECT_EQ(out.substr(bodyEnd - 4, 4), "body");
}

// The converted text's body with N words, each a word of its own index.
std::string Words(int n) {
    std::string s;
    // Every tenth word ends with CR LF and the others with a blank, so 700-word pages end on a
    // line break.
    for (int i = 1; i <= n; ++i) s += "w" + std::to_string(i) + (i % 10 == 0 ? "\r\n" : " ");
    return s;
}

TEST(TextPasses, PageTagsEveryNWords) {
    Collected got;
    bool stop = false;
    const std::string head = "HEAD\r\n", body = Words(1500), foot = "\r\nFOOT";
    const std::string text = head + body + foot;
    const std::string out =
        InsertPageTags(text, head.size(), head.size() + body.size(), 700, 1, true, got.sink(), stop);
    EXPECT_TRUE(got.reports.empty());
    EXPECT_EQ(out.substr(0, head.size()), head);
    EXPECT_EQ(out.substr(head.size(), PageTag(1).size() + 5), PageTag(1) + "\r\nw1 ");
    // A line ends after every tenth word: the tags before words 701 and 1401 start their lines.
    EXPECT_NE(out.find("w700\r\n" + PageTag(2) + "\r\nw701 "), std::string::npos);
    EXPECT_NE(out.find("w1400\r\n" + PageTag(3) + "\r\nw1401 "), std::string::npos);
    EXPECT_EQ(out.find(PageTag(4)), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - foot.size()), foot);

    // Two words a page from page 5: "a b" goes on page 5 and "c d" on page 6. The blank after "b"
    // stays before the CR LF.
    const std::string three = InsertPageTags("a b c d", 0, 7, 2, 5, true, got.sink(), stop);
    EXPECT_EQ(three, PageTag(5) + "\r\na b \r\n" + PageTag(6) + "\r\nc d");

    // A text that already has page tags comes back unchanged.
    EXPECT_EQ(InsertPageTags(three, 0, three.size(), 2, 1, true, got.sink(), stop), three) << "tags are kept";
    // With insertion off and no page tag, the text is returned as it was, with one kNoPageTags
    // error at position 0.
    EXPECT_EQ(InsertPageTags("a b", 0, 3, 2, 1, false, got.sink(), stop), "a b");
    ASSERT_EQ(got.reports.size(), 1u);
    EXPECT_EQ(got.reports[0], (TextReport{vlm::ui_string::kNoPageTags, {}, 0, kError}));
}

// The user's own tags are no words: a page tag never splits one, and a due
// page starts before an opening tag, after a closing one.
TEST(TextPasses, PageTagsLeaveTheTextsTagsWhole) {
    const std::string unknown = "< \xE3\xCC\xE5\xE6\xE1 >";  // < مجهول >
    const struct {
        const char* name;
        std::string text, expected;
    } cases[] = {
        {"a tag after the last word of a page", "a b " + unknown + " c",
         PageTag(1) + "\r\na b \r\n" + PageTag(2) + "\r\n" + unknown + " c"},
        {"a tag inside a page", "a " + unknown + " b c", PageTag(1) + "\r\na " + unknown + " b \r\n" + PageTag(2) + "\r\nc"},
        {"a closing tag stays on its page", "< x > a b < / x > c",
         PageTag(1) + "\r\n< x > a b < / x > \r\n" + PageTag(2) + "\r\nc"},
        {"a value tag", "a b < y = 1 2 > c", PageTag(1) + "\r\na b \r\n" + PageTag(2) + "\r\n< y = 1 2 > c"},
        {"a lone angle is a word", "a < b", PageTag(1) + "\r\na < \r\n" + PageTag(2) + "\r\nb"},
        {"a tag right after a tag", "a b < y >< z > c", PageTag(1) + "\r\na b \r\n" + PageTag(2) + "\r\n< y >< z > c"},
        // A page never starts between a tag and its closing tag.
        {"a pair opening when a page is due", "a b < h > c d < / h > e",
         PageTag(1) + "\r\na b \r\n" + PageTag(2) + "\r\n< h > c d < / h > \r\n" + PageTag(3) + "\r\ne"},
        {"a page due inside a pair waits for its end", "a < h > b c d < / h > e",
         PageTag(1) + "\r\na < h > b c d < / h > \r\n" + PageTag(2) + "\r\ne"},
        {"nested pairs", "a < h > b < x > c < / x > d < / h > e f",
         PageTag(1) + "\r\na < h > b < x > c < / x > d < / h > \r\n" + PageTag(2) + "\r\ne f"},
        {"a pair with values", "a < y = 1 > b c < / y = 1 > d",
         PageTag(1) + "\r\na < y = 1 > b c < / y = 1 > \r\n" + PageTag(2) + "\r\nd"},
        {"an opening tag never closed holds nothing back", "a < x > b c d",
         PageTag(1) + "\r\na < x > b \r\n" + PageTag(2) + "\r\nc d"},
        {"a closing tag never opened holds nothing back", "a < / x > b c d",
         PageTag(1) + "\r\na < / x > b \r\n" + PageTag(2) + "\r\nc d"},
    };
    // Two words a page. Tags count as no words, and an opened and closed pair keeps its words on
    // one page.
    for (const auto& c : cases) {
        Collected got;
        bool stop = false;
        EXPECT_EQ(InsertPageTags(c.text, 0, c.text.size(), 2, 1, true, got.sink(), stop), c.expected) << c.name;
    }
}

// A text without page tags, cut at 700 words, keeps every page through the
// tag check, also where a heading or a footnote spans a cut. (The texts end
// in a word: a last line break would be a word of a page of its own.)
TEST(TextPasses, EveryInsertedPageSurvivesTheTagCheck) {
    vlm::test::SampleTagTables sample;
    ConverterSettings settings;
    // Only CR and LF are listed control codes, both with empty texts.
    settings.controls = {"\r\n", {"", ""}, true, true};
    settings.wordsPerPage = 700;
    // Four words each: started two words before a cut, they run past it.
    const std::string heading = Cp1256("< عنوان > باب في آداب العلم < / عنوان >");
    const std::string footnote = Cp1256("< هامش > انظر الأصل في موضعه < / هامش >");
    // Words of letters only: the converter parts letters from digits.
    const auto words = [](int n) {
        std::string s;
        for (int i = 1; i <= n; ++i) s += Cp1256("كلمة") + (i % 10 == 0 ? "\r\n" : " ");
        return s;
    };
    // 2099 words plus "last" make 2100, three full pages. 698 + 4 + 698 + 4 + 599 + 1 make 2004,
    // three pages. 700 + 4 + 99 + 1 make 804, two pages.
    const struct {
        const char* name;
        std::string text;
        int pages;
    } cases[] = {
        {"plain words", words(2099) + "last", 3},
        {"a heading across the first cut, a footnote across the second",
         words(698) + heading + " " + words(698) + footnote + " " + words(599) + "last", 3},
        {"a heading right at a cut", words(700) + heading + "\r\n" + words(99) + "last", 2},
    };
    for (const auto& c : cases) {
        CTagChecker tags(sample.karbar.m_aTagDefs, "\x8B\x9B", &sample.tables);
        tags.m_bAutoFixTags = true;
        Collected got;
        bool stop = false;
        // No archive path and language "L". Tag fixing is on, so any disarmed tag would show as a
        // replacement byte.
        const std::string out = ConvertText(c.text, "/b.txt", "", "L", settings, tags, got.sink(), {}, stop);
        // Any report other than the missing archive fails the row.
        for (const TextReport& r : got.reports)
            EXPECT_EQ(r.message, vlm::ui_string::kArchiveNotOpened) << c.name << ": report " << r.message << " at " << r.position;
        // Neither replacement byte appears, so the checker disarmed no tag, the inserted page tags
        // included.
        EXPECT_EQ(out.find_first_of("\x8B\x9B"), std::string::npos) << c.name << ": a tag was made harmless";
        for (int page = 1; page <= c.pages; ++page)
            EXPECT_NE(out.find(PageTag(page)), std::string::npos) << c.name << ": page " << page;
        // No page beyond the expected count either.
        EXPECT_EQ(out.find(PageTag(c.pages + 1)), std::string::npos) << c.name;
    }
}

TEST(TextPasses, Joiners) {
    // fatha is a diacritic byte that sits between the joining letters in one row.
    const std::string beh = Cp1256("ب"), alef = Cp1256("ا"), fatha = "\xF3";
    struct Case {
        const char* name;
        std::string in, out;
    } cases[] = {
        {"a single character stays", kZwnj, kZwnj},
        {"leading non-joiners go", kZwnj + kZwnj + beh, beh},
        {"a leading joiner before a letter stays", kZwj + beh, kZwj + beh},
        {"a leading joiner before a blank goes", kZwj + " " + beh, " " + beh},
        {"non-joiner between dual-joining letters stays", beh + kZwnj + beh, beh + kZwnj + beh},
        {"non-joiner after alef goes", alef + kZwnj + beh, alef + beh},
        {"non-joiner before a blank goes", beh + kZwnj + " x", beh + " x"},
        {"non-joiner over diacritics", beh + fatha + kZwnj + fatha + beh, beh + fatha + kZwnj + fatha + beh},
        {"non-joiner with a joiner before a blank: both go", beh + kZwnj + kZwj + " ", beh + " "},
        {"joiner after a dual-joining letter at a word end stays", beh + kZwj + " ", beh + kZwj + " "},
        {"joiner between alef and a letter stays", alef + kZwj + beh, alef + kZwj + beh},
        {"joiner after alef before a blank goes", alef + kZwj + " ", alef + " "},
        {"joiner at the end goes", beh + kZwj, beh},
    };
    for (const Case& c : cases) EXPECT_EQ(CleanJoiners(c.in), c.out) << c.name;
}

TEST(TextPasses, ConvertTextEndToEnd) {
    vlm::test::SampleTagTables sample;
    CTagChecker tags(sample.karbar.m_aTagDefs, "\x8B\x9B", &sample.tables);
    ConverterSettings settings;
    settings.controls = {"\r\n", {"", ""}, true, true};
    settings.wordsPerPage = 2;
    Collected got;
    bool stop = false;
    const std::string out = ConvertText("x  \r\n  \r\ny z", "/b.txt", "", "L", settings, tags, got.sink(), {}, stop);
    // The blank left before a line's CR makes the CR a word of its own: page 2 starts at y.
    EXPECT_EQ(out, Cp1256("< الكتاب >\r\n< لغة النص = L >\r\n") + PageTag(1) + "\r\nx\r\n" + PageTag(2) +
                       "\r\ny z" + Cp1256("\r\n< / لغة النص = L >\r\n< / الكتاب >"));
    ASSERT_EQ(got.reports.size(), 1u) << "only the missing archive";
    EXPECT_EQ(got.reports[0], (TextReport{vlm::ui_string::kArchiveNotOpened, {""}, -1, kWarning}));

    got.reports.clear();
    // A text of only blanks and line breaks converts to an empty string, with kTextFileEmpty as an
    // error that names the file and has no position.
    EXPECT_EQ(ConvertText(" \r\n \r\n", "/blank.txt", "", "L", settings, tags, got.sink(), {}, stop), "");
    ASSERT_EQ(got.reports.size(), 1u);
    EXPECT_EQ(got.reports[0], (TextReport{vlm::ui_string::kTextFileEmpty, {"/blank.txt"}, -1, kError}));
}

// A book restored for an add road is its converted text: converted again it
// stays that text, its language tags once (the row's language, when that
// changed).
TEST(TextPasses, AConvertedTextConvertedAgainKeepsOneBookAndOneLanguageTag) {
    vlm::test::SampleTagTables sample;
    CTagChecker tags(sample.karbar.m_aTagDefs, "\x8B\x9B", &sample.tables);
    ConverterSettings settings;
    settings.controls = {"\r\n", {"", ""}, true, true};
    settings.wordsPerPage = 2;
    bool stop = false;
    const auto convert = [&](const std::string& text, const std::string& language) {
        // The sink is empty here, so reports are not kept.
        return ConvertText(text, "/b.txt", "", language, settings, tags, {}, {}, stop);
    };
    const std::string once = convert("x y\r\nz w v", "L");
    // Converting the result again, once or twice, gives the same text.
    EXPECT_EQ(convert(once, "L"), once);
    EXPECT_EQ(convert(convert(once, "L"), "L"), once);
    // With another language the old language value is gone, and the result equals a fresh
    // conversion into M.
    const std::string other = convert(once, "M");
    EXPECT_EQ(other.find(Cp1256("= L >")), std::string::npos) << other;
    EXPECT_EQ(other, convert("x y\r\nz w v", "M"));
}

TEST(TextPasses, SpaceRequirements) {
    // CodingSpaceNeeded stays at 125,000,000 below 30,000,000 and jumps to 205,000,000 at
    // 30,000,000. At 1,000,000,000 it gives 3,300,000,000, while CollectionSpaceNeeded gives
    // 130,000,000 just under 50,000,000 and 2,100,000,000 at 1,000,000,000.
    EXPECT_EQ(CodingSpaceNeeded(0), 125'000'000u);
    EXPECT_EQ(CodingSpaceNeeded(29'999'999), 125'000'000u);
    EXPECT_EQ(CodingSpaceNeeded(30'000'000), 205'000'000u);
    EXPECT_EQ(CodingSpaceNeeded(499'999'999), 1'650'000'000u);
    EXPECT_EQ(CodingSpaceNeeded(1'000'000'000), 3'300'000'000u);
    EXPECT_EQ(CollectionSpaceNeeded(49'999'999), 130'000'000u);
    EXPECT_EQ(CollectionSpaceNeeded(1'000'000'000), 2'100'000'000u);
}

}  // namespace
