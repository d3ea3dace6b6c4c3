// The tag check of converted texts: the reports (codes, positions, kinds)
// and the text it leaves, with tag fixing on and off.
#include "app/core/ui_string_numbers.h"
#include "import/core/tag_checker.h"
#include "import/core/text_passes.h"
#include "platform/zip/zip_writer.h"
#include "tests/import/cp1256_text.h"
#include "tests/import/sample_tag_tables.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

using namespace vlm::import;
using vlm::test::Cp1256;

namespace {

// The bytes the checker writes in place of a "<" and a ">" when it makes a tag harmless. Every
// CTagChecker in this file is built with this same pair, "\x8B\x9B", so the expected texts can be
// spelled with kOpen and kClose.
constexpr char kOpen = '\x8B', kClose = '\x9B';

// What one check leaves: each report the sink kept, in the order it got them, and the text after
// CheckTags, which edits its argument in place when it fixes.
struct Outcome {
    std::vector<TextReport> reports;
    std::string text;
};

// gtest builds a new fixture for each test, and Check builds a fresh checker on every call, so no
// test sees another's fixes.
class TagCheckerTest : public ::testing::Test {
protected:
    // The converter's frame around body: book, language and first page tags.
    static std::string Head() { return Cp1256("< الكتاب >\r\n< لغة النص = عربي >\r\n< صفحة > 1 < / صفحة >\r\n"); }
    // Closes the language tag and then the book tag, the reverse of Head's order, so Framed(body)
    // is a whole book whose only problems come from body.
    static std::string Tail() { return Cp1256("\r\n< / لغة النص = عربي >\r\n< / الكتاب >"); }
    static std::string Framed(const std::string& body) { return Head() + body + Tail(); }

    // Reports other than the missing archive.
    Outcome Check(std::string text, bool fix, const std::string& archive = {}) {
        // The checker reads the sample library's tag definitions and value tables; the second
        // argument is the replacement pair kOpen/kClose.
        CTagChecker checker(sample.karbar.m_aTagDefs, "\x8B\x9B", &sample.tables);
        // The tests expect fixing on to turn fixable problems into warnings and change the text,
        // and fixing off to give errors and leave the text as it was.
        checker.m_bAutoFixTags = fix;
        Outcome out;
        // The sink returns false for every report, and the tests still get the reports after the
        // first, so one problem does not end the scan here.
        const ReportSink sink = [&](const TextReport& r) {
            // The missing-archive report is dropped only when no archive path was given. With a
            // path, a failure to open the file would still show up.
            if (!(archive.empty() && r.message == vlm::ui_string::kArchiveNotOpened)) out.reports.push_back(r);
            return false;
        };
        // text is this call's own copy, taken by value, and its whole size is the length to check,
        // so any fix lands in out.text and never in the caller's string.
        EXPECT_TRUE(checker.CheckTags(text, "/t.txt", archive, text.size(), sink));
        out.text = text;
        return out;
    }
    // Only the message numbers, so a whole report list can be compared at once.
    static std::vector<int> Codes(const Outcome& o) {
        std::vector<int> codes;
        for (const auto& r : o.reports) codes.push_back(r.message);
        return codes;
    }

    vlm::test::SampleTagTables sample;
};

// A footnote pair and a colour pair with a known value give no report, and even with fixing on the
// text comes back byte for byte.
TEST_F(TagCheckerTest, ACleanTextHasNoReports) {
    const std::string text = Framed(Cp1256("نص < هامش > حاشية < / هامش > < لون = أحمر > كلمة < / لون = أحمر >"));
    const Outcome o = Check(text, true);
    EXPECT_TRUE(o.reports.empty()) << Codes(o).size();
    EXPECT_EQ(o.text, text);
}

TEST_F(TagCheckerTest, ReportTable) {
    // Reports carry offsets into the framed text. Subtracting this size turns them into offsets in
    // the body, so "a > b" expects 2, the index of its ">".
    const std::size_t b = Head().size();  // where a body starts
    // One row per problem: the body, whether fixing is on, the reports in order and the body
    // expected afterwards.
    struct Case {
        const char* name;
        std::string body;
        bool fix;
        std::vector<TextReport> reports;  // positions relative to the body
        std::string fixedBody;            // empty: the body is unchanged
    } cases[] = {
        {"two < before one >: the first replaced silently",
         Cp1256("a < b < هامش > x < / هامش >"),
         true,
         {},
         Cp1256("a ") + kOpen + Cp1256(" b < هامش > x < / هامش >")},
        {"a second book tag and a closing book tag inside the text: made harmless silently",
         Cp1256("x < الكتاب > y < / الكتاب > z"),
         false,
         {},
         "x " + std::string(1, kOpen) + Cp1256(" الكتاب ") + kClose + " y " + kOpen + Cp1256(" / الكتاب ") + kClose +
             " z"},
        {"a > before the next <",
         Cp1256("a > b"),
         true,
         {{vlm::ui_string::kClosingBracketBeforeOpening, {}, 2, kWarning}},
         Cp1256("a ") + kClose + " b"},
        {"stray closing tag, fixed",
         Cp1256("x < / هامش >"),
         true,
         {{vlm::ui_string::kTagClosedNotOpened, {Cp1256("هامش")}, 5, kWarning}},
         std::string("x ") + kOpen + Cp1256(" / هامش ") + kClose},
        {"stray closing tag, not fixed: an error",
         Cp1256("x < / هامش >"),
         false,
         {{vlm::ui_string::kTagClosedNotOpened, {Cp1256("هامش")}, 5, kError}},
         {}},
        {"unknown tag",
         Cp1256("< مجهول > x"),
         false,
         {{vlm::ui_string::kUnknownTag, {Cp1256("مجهول")}, 2, kWarning}},
         kOpen + Cp1256(" مجهول ") + kClose + " x"},
        {"a closed while b inside it is open",
         Cp1256("< هامش > < آية > x < / هامش > < / آية >"),
         true,
         {{vlm::ui_string::kInnerTagStillOpen, {Cp1256("هامش"), Cp1256("آية")}, 22, kWarning},
          {vlm::ui_string::kTagClosedNotOpened, {Cp1256("آية")}, 33, kWarning}},
         Cp1256("< هامش > ") + kOpen + Cp1256(" آية ") + kClose + Cp1256(" x < / هامش > ") + kOpen + Cp1256(" / آية ") +
             kClose},
        {"a tag not allowed inside another",
         Cp1256("< آية > < هامش > x < / هامش > < / آية >"),
         false,
         {{vlm::ui_string::kTagNotAllowedInside, {Cp1256("آية"), Cp1256("هامش")}, 10, kError},
          {vlm::ui_string::kTagClosedNotOpened, {Cp1256("هامش")}, 22, kError}},
         {}},
        {"a value not in the value-check table",
         Cp1256("< لون = وردي > x < / لون = وردي >"),
         true,
         {{vlm::ui_string::kValueNotInColumn, {Cp1256("وردي"), "Name", "Colors"}, 7, kWarning},
          {vlm::ui_string::kTagClosedNotOpened, {Cp1256("لون")}, 20, kWarning}},
         kOpen + Cp1256(" لون = وردي ") + kClose + " x " + kOpen + Cp1256(" / لون = وردي ") + kClose},
        {"a number tag with letters",
         Cp1256("< تاريخ = 12a > x < / تاريخ = 12a >"),
         false,
         {{vlm::ui_string::kValueDigitsOnly, {"12a"}, 9, kError},
          {vlm::ui_string::kTagClosedNotOpened, {Cp1256("تاريخ")}, 21, kError}},
         {}},
        {"a value missing",
         Cp1256("< لون > x"),
         false,
         {
             {vlm::ui_string::kTagNeedsValue, {Cp1256("لون")}, 2, kError},
         },
         {}},
        {"a value on a tag that takes none",
         Cp1256("< هامش = 1 > x"),
         false,
         {{vlm::ui_string::kTagTakesNoValue, {Cp1256("هامش")}, 2, kError}},
         {}},
        {"an equals sign without value",
         Cp1256("< لون = > x"),
         false,
         {{vlm::ui_string::kTagValueEmpty, {Cp1256("لون")}, 7, kError}},
         {}},
        {"an empty footnote: its fix is listed",
         Cp1256("< هامش > < / هامش >"),
         true,
         {{vlm::ui_string::kTagEmpty, {Cp1256("هامش")}, 12, kListedWarning}},
         kOpen + Cp1256(" هامش ") + kClose + " " + kOpen + Cp1256(" / هامش ") + kClose},
        {"a tag inside itself",
         Cp1256("< لون = أحمر > a < لون = أزرق > b < / لون = أحمر >"),
         false,
         {{vlm::ui_string::kTagNotAllowedInside, {Cp1256("لون"), Cp1256("لون")}, 19, kError}},
         {}},
    };
    // Each row is checked inside the same frame, so the first page tag is always there and the
    // book and language tags always close.
    for (const Case& c : cases) {
        const Outcome o = Check(Framed(c.body), c.fix);
        std::vector<TextReport> got = o.reports;
        for (auto& r : got)
            if (r.position >= 0) r.position -= static_cast<std::int64_t>(b);
        auto expected = c.reports;
        // The count is checked on its own, and the field loop stops at the shorter list, so an
        // extra or missing report fails once without reading past either vector.
        EXPECT_EQ(got.size(), expected.size()) << c.name;
        for (std::size_t i = 0; i < std::min(got.size(), expected.size()); ++i) {
            EXPECT_EQ(got[i].message, expected[i].message) << c.name << " #" << i;
            EXPECT_EQ(got[i].args, expected[i].args) << c.name << " #" << i;
            EXPECT_EQ(got[i].position, expected[i].position) << c.name << " #" << i;
            EXPECT_EQ(got[i].kind, expected[i].kind) << c.name << " #" << i;
        }
        // Because an empty fixedBody means "unchanged", no row can expect the check to empty its
        // body.
        EXPECT_EQ(o.text, Framed(c.fixedBody.empty() ? c.body : c.fixedBody)) << c.name;
    }
}

TEST_F(TagCheckerTest, MissingPageTagIsInsertedOnceAndTheScanGoesOn) {
    // This head stops after the language tag, so the text before the first footnote lies outside
    // any page.
    const std::string head = Cp1256("< الكتاب >\r\n< لغة النص = عربي >");
    const std::string body = Cp1256("\r\nنص قبل الصفحة < هامش > ح < / هامش > < عنوان > ع < / عنوان >");
    const std::string text = head + body + Tail();
    const Outcome o = Check(text, true);
    // One report, naming the footnote, the first tag met after pageless text. With fixing on, the
    // required page tag is put in and nothing more is reported.
    ASSERT_EQ(Codes(o), (std::vector<int>{vlm::ui_string::kTextBeforeFirstPage}));
    EXPECT_EQ(o.reports[0].args, std::vector<std::string>{Cp1256("هامش")});
    EXPECT_EQ(kMissingPageTag.size(), 31u);
    // The 31-byte kMissingPageTag goes right after the language tag, before the body's leading CR
    // LF. The footnote and heading after it stay as they were.
    EXPECT_EQ(o.text, head + kMissingPageTag + body + Tail());

    // Unfixed, the same first report comes, then kRequiredTagMissing as an error at position -1,
    // and the text is untouched.
    const Outcome unfixed = Check(text, false);
    EXPECT_EQ(Codes(unfixed),
              (std::vector<int>{vlm::ui_string::kTextBeforeFirstPage, vlm::ui_string::kRequiredTagMissing}));
    EXPECT_EQ(unfixed.reports[1].kind, kError);
    EXPECT_EQ(unfixed.reports[1].position, -1);
    EXPECT_EQ(unfixed.text, text);
}

TEST_F(TagCheckerTest, EndOfTextAndLoneBrackets) {
    const std::size_t b = Head().size();
    // Closing the language tag over an open footnote reports the footnote.
    const Outcome inner = Check(Framed(Cp1256("< هامش > x")), true);
    // Only the footnote is named; the book and language tags close normally through Tail.
    ASSERT_EQ(Codes(inner), (std::vector<int>{vlm::ui_string::kInnerTagStillOpen}));
    // Without the closing tags, every instance still open is reported at its ">".
    const Outcome open = Check(Head() + Cp1256("< هامش > x"), false);
    ASSERT_EQ(Codes(open), (std::vector<int>{vlm::ui_string::kTagNotClosed, vlm::ui_string::kTagNotClosed,
                                             vlm::ui_string::kTagNotClosed}));
    // The book tag's ">" is byte 9: the "<", a blank, the six letters of its name and a blank come
    // first. The reports follow the opening order: book, language, footnote.
    EXPECT_EQ(open.reports[0].position, 9) << "the book tag's >";
    // In the body "< هامش > x" the ">" is byte 7 (the "<", a blank, four letters, a blank), hence
    // b + 7.
    EXPECT_EQ(open.reports[2].position, static_cast<std::int64_t>(b + 7)) << "the footnote's >";
    // Fixing is off, so the unclosed footnote is an error.
    EXPECT_EQ(open.reports[2].kind, kError);

    // A "<" without partner: reported, replaced, and the end checks skipped.
    std::string text = Framed("x");
    // The lone "<" goes after the closing book tag, at the very end of the text, so no ">" can
    // follow it.
    text += " <";
    const Outcome lone = Check(text, true);
    ASSERT_EQ(Codes(lone), (std::vector<int>{vlm::ui_string::kLoneAngleBracket}));
    // It is reported at its own offset, the last byte of the text.
    EXPECT_EQ(lone.reports[0].position, static_cast<std::int64_t>(text.size() - 1));
    EXPECT_EQ(lone.text.back(), kOpen);
}

TEST_F(TagCheckerTest, AttachmentValuesMatchArchiveEntries) {
    vlm::test::TempFolder dir;
    const std::string archive = dir.file("book.zip");
    {
        // The inner scope ends the writer before the checker opens the file.
        auto zip = vlm::CreateZip(archive);
        ASSERT_TRUE(zip);
        // One entry named with capitals and a blank, and one that no tag names.
        ASSERT_TRUE(zip->ZipAdd("Map One.PNG", "png"));
        ASSERT_TRUE(zip->ZipAdd("unused.txt", "txt"));
        ASSERT_TRUE(zip->CloseZipZ());
    }
    const std::string tag = Cp1256("< ملحق = map one.png > x < / ملحق = map one.png >");
    // "map one.png" finds "Map One.PNG" with no not-found report, so letter case does not matter
    // to the match. The entry's blank is reported on its own, then the unused entry.
    const Outcome o = Check(Framed(tag), true, archive);
    ASSERT_EQ(Codes(o), (std::vector<int>{vlm::ui_string::kBlankInArchiveEntry, vlm::ui_string::kArchiveEntryUnused}));
    EXPECT_EQ(o.reports[0].args, (std::vector<std::string>{archive, "Map One.PNG"}));
    EXPECT_EQ(o.reports[1].args, (std::vector<std::string>{archive, "unused.txt"}));

    // A value with no matching entry. The second report is kFileNotInArchive, naming the value,
    // the archive and the value again, as an error since fixing is off.
    const Outcome missing = Check(Framed(Cp1256("< ملحق = other.png > x < / ملحق = other.png >")), false, archive);
    ASSERT_GE(missing.reports.size(), 2u);
    EXPECT_EQ(missing.reports[1].message, vlm::ui_string::kFileNotInArchive);
    EXPECT_EQ(missing.reports[1].args, (std::vector<std::string>{"other.png", archive, "other.png"}));
    EXPECT_EQ(missing.reports[1].kind, kError);

    // No archive at all: a warning naming the empty path.
    CTagChecker checker(sample.karbar.m_aTagDefs, "\x8B\x9B", &sample.tables);
    std::vector<TextReport> reports;
    std::string text = Framed("x");
    checker.CheckTags(text, "/t.txt", "", text.size(), [&](const TextReport& r) {
        reports.push_back(r);
        return false;
    });
    ASSERT_EQ(reports.size(), 1u);
    // The empty archive path is the report's one argument, and the report has no position.
    EXPECT_EQ(reports[0], (TextReport{vlm::ui_string::kArchiveNotOpened, {""}, -1, kWarning}));
}

// A tag that holds no other tag (an attachment, a picture, a verse) left
// open is reported once, at its ">", and the tags after it stay whole; one
// closed only after the same tag opened again is left open too.
TEST_F(TagCheckerTest, ATagThatHoldsNoTagsLeftOpenIsReportedAlone) {
    // The archive serves only the attachment rows, whose value must name an entry to avoid a
    // report of its own.
    vlm::test::TempFolder dir;
    const std::string archive = dir.file("book.zip");
    {
        auto zip = vlm::CreateZip(archive);
        ASSERT_TRUE(zip);
        ASSERT_TRUE(zip->ZipAdd("map.png", "png"));
        ASSERT_TRUE(zip->CloseZipZ());
    }
    const std::size_t b = Head().size();
    // A footnote, a heading, a second page and another heading follow the unclosed tag, and none
    // of them may draw a report.
    const std::string rest =
        Cp1256(" x < هامش > y < / هامش > < عنوان > z < / عنوان >\r\n< صفحة > 2 < / صفحة >\r\n< عنوان > w < / عنوان >");
    // open is the tag left open, body is what follows it, and withArchive says whether the value
    // needs the archive.
    const struct {
        const char* name;
        std::string open, body;
        bool withArchive;
    } cases[] = {
        {"an attachment never closed", Cp1256("< ملحق = map.png >"), rest, true},
        {"an attachment closed only after the next one", Cp1256("< ملحق = map.png >"),
         rest + Cp1256(" < ملحق = map.png > v < / ملحق = map.png >"), true},
        {"a picture never closed", Cp1256("< صورة = pic . png >"), rest, false},
        {"a verse closed only after the next one", Cp1256("< آية >"), rest + Cp1256(" < آية > v < / آية >"), false},
    };
    for (const auto& c : cases) {
        for (const bool fix : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (fix ? ", fixed" : ", not fixed"));
            const std::string body = c.open + c.body;
            // Without an archive, Check filters out the missing-archive report, so every row still
            // expects exactly one report.
            const Outcome o = Check(Framed(body), fix, c.withArchive ? archive : std::string());
            ASSERT_EQ(Codes(o), (std::vector<int>{vlm::ui_string::kTagNotClosed}));
            // The report sits at the open tag's ">", its last byte: b plus the tag's size minus
            // one.
            EXPECT_EQ(o.reports[0].position, static_cast<std::int64_t>(b + c.open.size() - 1));
            EXPECT_EQ(o.reports[0].kind, fix ? kWarning : kError);
            std::string expected = body;
            // Fixing disarms only the open tag's own brackets, its first byte and its last.
            // Everything after it is kept, including a later tag of the same name.
            if (fix) {
                expected[0] = kOpen;
                expected[c.open.size() - 1] = kClose;
            }
            EXPECT_EQ(o.text, Framed(expected));
        }
    }
}

// A closing tag written without its value closes the last open instance of
// its name, as the look-ahead of its opening takes it: nothing is reported
// and the pages, headings and footnotes after it stay whole.
TEST_F(TagCheckerTest, AClosingTagWithoutItsValueClosesTheLastOpenOne) {
    vlm::test::TempFolder dir;
    const std::string archive = dir.file("book.zip");
    {
        auto zip = vlm::CreateZip(archive);
        ASSERT_TRUE(zip);
        ASSERT_TRUE(zip->ZipAdd("plate.png", "png"));
        ASSERT_TRUE(zip->CloseZipZ());
    }
    const std::string later =
        Cp1256("\r\n< صفحة > 2 < / صفحة >\r\n< عنوان > باب < / عنوان > كلام < هامش > حاشية < / هامش >");
    // The value has blanks around its dot, "plate . png", and still matches the entry "plate.png"
    // with no report; its closing tag has no value.
    const std::string attachment = Cp1256("نص < ملحق = plate . png > اللوحة < / ملحق >") + later;
    // Three bare closings: an attachment, a colour, and the language tag, which gets a tail of its
    // own here.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"an attachment", Framed(attachment)},
        {"a colour", Framed(Cp1256("< لون = أحمر > كلمة < / لون >") + later + Cp1256(" < ملحق = plate.png > x < / ملحق = plate.png >"))},
        {"the text language", Head() + attachment + Cp1256("\r\n< / لغة النص >\r\n< / الكتاب >")},
    };
    for (const auto& c : cases) {
        for (const bool fix : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (fix ? ", fixed" : ", not fixed"));
            const Outcome o = Check(c.text, fix, archive);
            // On failure, it prints the number of reports and the first message number.
            EXPECT_TRUE(o.reports.empty()) << Codes(o).size() << " reports, the first " << (o.reports.empty() ? 0 : o.reports[0].message);
            // With fixing on or off, the text must come back unchanged.
            EXPECT_EQ(o.text, c.text);
        }
    }
}

// A fix that takes a page, heading, footnote or commentary out of the book
// is listed even when every fix is on (kind 3); other fixes stay warnings,
// and without fixing every report is an error.
TEST_F(TagCheckerTest, AFixThatTakesOutAPageHeadingOrFootnoteIsListed) {
    // The pair of reports a misplaced tag gives: the inner tag is not allowed where it opens, and
    // then its closing tag finds nothing open.
    const std::vector<int> notAllowed{vlm::ui_string::kTagNotAllowedInside, vlm::ui_string::kTagClosedNotOpened};
    const struct {
        const char* name;
        std::string body;
        // codes holds the expected messages in order. fixedKinds holds the kind of each when
        // fixing is on, one per code.
        std::vector<int> codes, fixedKinds;
    } cases[] = {
        {"a page inside a verse closed after it", Cp1256("< آية > a < صفحة > 2 < / صفحة > b < / آية >"), notAllowed,
         {kListedWarning, kWarning}},
        {"a footnote never closed", Cp1256("x < هامش > y"), {vlm::ui_string::kInnerTagStillOpen}, {kListedWarning}},
        {"a heading with a value", Cp1256("< عنوان = 1 > t < / عنوان >"),
         {vlm::ui_string::kTagTakesNoValue, vlm::ui_string::kTagClosedNotOpened}, {kListedWarning, kWarning}},
        {"a poem inside a verse", Cp1256("< آية > a < شعر > b < / شعر > < / آية >"), notAllowed, {kWarning, kWarning}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome fixed = Check(Framed(c.body), true);
        ASSERT_EQ(Codes(fixed), c.codes);
        // The loop is bounded by codes, which the ASSERT has matched to the reports, so fixedKinds
        // must give one kind for each code.
        for (std::size_t i = 0; i < c.codes.size(); ++i) EXPECT_EQ(fixed.reports[i].kind, c.fixedKinds[i]) << "#" << i;
        const Outcome unfixed = Check(Framed(c.body), false);
        ASSERT_FALSE(unfixed.reports.empty());
        // Without fixing, each report of each row must be an error, whatever its message.
        for (const TextReport& r : unfixed.reports) EXPECT_EQ(r.kind, kError) << r.message;
    }
}

TEST_F(TagCheckerTest, ValueCheckRules) {
    // A copy: the checker fills checkValues in the definitions it was built on, as the size check
    // below shows, and later steps edit parameterCheck. The shared sample stays as loaded.
    std::vector<tags_mdb> defs = sample.karbar.m_aTagDefs;
    CTagChecker checker(defs, "\x8B\x9B", &sample.tables);
    // Row 19 holds the colour tag in the sample; the ASSERT guards that index.
    const int colour = 19;
    ASSERT_EQ(defs[colour].name, Cp1256("لون"));
    TextReport problem;
    std::string red = Cp1256("أحمر");
    // 1 means the value passed. The failing calls below return 0 and fill problem.
    EXPECT_EQ(checker.CheckParameter(colour, red, problem), 1);
    EXPECT_EQ(defs[colour].checkValues.size(), 4u) << "the table is read once into the cache";

    // The first rule lacks a Compare part, the second names a table not in the table file, and the
    // third names a table with no records.
    struct Case {
        std::string check, value;
        int message;
    } cases[] = {
        {"Table: Colors Text: Value", "x", vlm::ui_string::kBadValueCheck},
        {"Table: Nowhere Compare: Name Text: Value", "x", vlm::ui_string::kTableNotInTableFile},
        {"Table: bookslist Compare: NameKetab Text: NameKetab", "x", vlm::ui_string::kTableHasNoRecords},
    };
    // Each row sets a new rule and clears the cache, so the rule is read again instead of reusing
    // the four cached values.
    for (const Case& c : cases) {
        defs[colour].parameterCheck = c.check;
        defs[colour].checkValues.clear();
        std::string v = c.value;
        EXPECT_EQ(checker.CheckParameter(colour, v, problem), 0) << c.check;
        EXPECT_EQ(problem.message, c.message) << c.check;
    }
    // The picture tag, found by its name wherever its row is, is checked by
    // its value's first four characters.
    std::vector<tags_mdb> moved = sample.karbar.m_aTagDefs;
    // The picture tag moves from row 21 to row 3, and another tag takes row 21; both then get the
    // same Colors rule.
    std::swap(moved[21], moved[3]);
    ASSERT_EQ(moved[3].name, Cp1256("صورة"));
    moved[3].parameterCheck = "Table: Colors Compare: Name Text: Value";
    moved[21].parameterCheck = "Table: Colors Compare: Name Text: Value";
    CTagChecker byName(moved, "\x8B\x9B", &sample.tables);
    std::string picture = Cp1256("أحمر-1.png");
    // At row 3, found as the picture by its name, only the value's first four characters are
    // compared, and they spell the colour accepted above.
    EXPECT_EQ(byName.CheckParameter(3, picture, problem), 1);
    // At row 21 the whole value is compared, and it is not in the Name column.
    EXPECT_EQ(byName.CheckParameter(21, picture, problem), 0) << "another tag at the picture's old row";
    EXPECT_EQ(problem.message, vlm::ui_string::kValueNotInColumn);

    // With no rule left, only the length limit applies. "abcd" has four characters against a limit
    // of 3, so it is an error that names the value and the limit and has no position.
    defs[colour].parameterCheck.clear();
    defs[colour].longestParameter = 3;
    std::string longer = "abcd";
    EXPECT_EQ(checker.CheckParameter(colour, longer, problem), 0);
    EXPECT_EQ(problem, (TextReport{vlm::ui_string::kValueTooLong, {"abcd", "3"}, -1, kError}));
}

}  // namespace
