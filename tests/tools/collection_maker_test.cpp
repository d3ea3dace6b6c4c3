// The collection maker's reading of what the wizard hands over: the tagged
// texts into pages, contents, footnotes and commentaries; the descriptor and
// the books table, refused when damaged; and a run that fails part way
// leaves the wizard's data folder as it was.
#include "app/core/books_inf.h"
#include "app/core/dictionary_header.h"
#include "platform/le_bytes.h"
#include "tests/support/test_library.h"
#include "tests/support/wizard_books_table.h"
#include "tools/builder/code_page.h"
#include "platform/zip/zip_writer.h"
#include "tools/collection_maker/book_appendices.h"
#include "tools/collection_maker/collection_maker.h"
#include "tools/collection_maker/tagged_book_reader.h"
#include "tools/collection_maker/wizard_handover.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;
using vlm::builder::CorpusBook;

namespace {

// Converts UTF-8 test text to code page 1256. The result is dereferenced unchecked, so the text
// must be encodable.
std::string cp(const std::string& utf8) { return *vlm::builder::encodeUtf8(vlm::builder::codePage1256(), utf8); }

// Converted text as the wizard writes it: tags spelled in Arabic, CR LF lines.
std::string tagged(std::string utf8) {
    // A CR is put before each LF so that the lines end in CR LF, as the wizard writes them. The
    // expected parts use plain LF, so the reader must drop the CRs.
    std::string out;
    for (char c : utf8) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return cp(out);
}

std::vector<std::string> pageLabels(const CorpusBook& b) {
    std::vector<std::string> labels;
    for (const auto& p : b.pages) labels.push_back(p.label);
    return labels;
}

}  // namespace

TEST(TaggedBookReader, ShapesTheBookFromItsTags) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> pages;  // labels, program code of ASCII
        const char* main;
        const char* footnotes;
        const char* commentary;
    };
    // The footnote case shows that a footnote is removed along with one of its surrounding blanks:
    // "الطريق < هامش > … < / هامش > ." leaves "الطريق ." in the main text.
    const Case cases[] = {
        {"pages take their labels from the page tags",
         "< الكتاب >\n< صفحة > 7 < / صفحة >\nأ ب\n< صفحة > 8 < / صفحة >\nج\n< / الكتاب >\n", {"7", "8"}, "أ ب\nج\n", "", ""},
        {"a text without page tags is one page",
         "سطر أول\nسطر ثان\n", {"1"}, "سطر أول\nسطر ثان\n", "", ""},
        {"a footnote leaves the main text for its part",
         "< صفحة > 1 < / صفحة >\nالطريق < هامش > قاله بعضهم . < / هامش > .\n", {"1"}, "الطريق .\n", "قاله بعضهم .\n", ""},
        {"a commentary goes to its part",
         "< صفحة > 1 < / صفحة >\nمتن < شرح > بيان < / شرح >\n", {"1"}, "متن\n", "", "بيان\n"},
        {"other tags go and their text stays",
         "< صفحة > 1 < / صفحة >\nفيها < لون = أحمر > كلمة < / لون = أحمر > أخرى\n", {"1"}, "فيها كلمة أخرى\n", "", ""},
        {"a lone < is text",
         "< صفحة > 1 < / صفحة >\nأ < ب\n", {"1"}, "أ < ب\n", "", ""},
        {"lines of tags alone leave no empty line",
         "< الكتاب >\n< لغة النص = 1 >\n< صفحة > 1 < / صفحة >\nنص\n< / لغة النص = 1 >\n< / الكتاب >\n", {"1"}, "نص\n", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a second argument, the files named by tags are not collected.
        const CorpusBook book = vlm::maker::ReadTaggedBook(tagged(c.text));
        EXPECT_EQ(pageLabels(book), c.pages);
        EXPECT_EQ(book.parts[vlm::builder::kMainText], cp(c.main));
        EXPECT_EQ(book.parts[vlm::builder::kFootnotes], cp(c.footnotes));
        EXPECT_EQ(book.parts[vlm::builder::kCommentary], cp(c.commentary));
    }
}

// Page and footnote numbers here are zero-based.
TEST(TaggedBookReader, HeadingsBecomeContentsAndEntriesBelongToTheirPages) {
    const CorpusBook book = vlm::maker::ReadTaggedBook(tagged(
        "< صفحة > 1 < / صفحة >\n< عنوان > باب العلم < / عنوان >\nنص < هامش > أول < / هامش >\n"
        "< صفحة > 2 < / صفحة >\nثان < هامش > < عنوان > تنبيه < / عنوان > ثان < / هامش >\n"));
    const std::string& main = book.parts[vlm::builder::kMainText];
    ASSERT_EQ(book.pages.size(), 2u);
    // Page 2 starts at the first "ثان", which is in the main text and not in a footnote.
    EXPECT_EQ(book.pages[1].firstChar, main.find(cp("ثان")));
    ASSERT_EQ(book.contents.size(), 2u);
    EXPECT_EQ(book.contents[0].title, cp("باب العلم"));
    EXPECT_EQ(book.contents[0].page, 0);
    EXPECT_EQ(book.contents[0].position, 0u) << "the heading's text stays at its place";
    EXPECT_EQ(main.substr(0, book.contents[0].title.size()), book.contents[0].title);
    EXPECT_EQ(book.contents[1].title, cp("تنبيه"));
    // A heading inside a footnote gets the zero-based page index with the 0xC000 bits set, so page
    // 2 gives 0xC001.
    EXPECT_EQ(book.contents[1].page, 0xC000 | 1) << "a heading inside a footnote of page 2";
    ASSERT_EQ(book.footnotes.size(), 2u);
    EXPECT_EQ(book.footnotes[0].page, 0);
    EXPECT_EQ(book.footnotes[1].page, 1);
    // A footnote's firstChar counts in the footnotes part, and the heading's text stays in it.
    EXPECT_EQ(book.footnotes[1].firstChar, book.parts[vlm::builder::kFootnotes].find(cp("تنبيه")));
}

namespace {

// The descriptor is written in this order: three u16 values 1, 2 and 3, a u32 4, and the u16
// values 5 and 6. Thirteen length-prefixed texts follow, then a count and the text paths. The test
// reads wordLength as 3 and libraryBookCount as 4, so the third u16 and the u32 carry those
// values.
std::string descriptorBytes(const std::vector<std::string>& textPaths) {
    std::string b;
    for (int i = 0; i < 3; ++i) vlm::appendU16(b, static_cast<std::uint16_t>(i + 1));
    vlm::appendU32(b, 4);
    vlm::appendU16(b, 5);
    vlm::appendU16(b, 6);
    const auto text = [&](const std::string& t) {
        vlm::appendU32(b, static_cast<std::uint32_t>(t.size()));
        b += t;
    };
    // organizationName is the second text and statusPath the last, as the checks below expect.
    for (const char* t : {"user", "organization", "2.0.0", "20120404", "20120404", "1", "in/", "attach/", "data/",
                          "coding/", "temp/", "table", "status"})
        text(t);
    vlm::appendU32(b, static_cast<std::uint32_t>(textPaths.size()));
    for (const std::string& p : textPaths) text(p);
    return b;
}

// The records have 25 fields. Field 1 carries the "@ " prefix that the wizard's titles have.
std::array<std::string, 25> bookFields(const std::string& title) {
    std::array<std::string, 25> f;
    f[0] = "1";
    f[1] = "@ " + title;
    f[5] = "5";
    return f;
}

}  // namespace

// Every proper prefix of the bytes, from empty to one byte short, must be refused, and so must one
// extra byte.
TEST(WizardHandover, TheDescriptorIsReadWholeOrNotAtAll) {
    const std::string bytes = descriptorBytes({"in/a.txt", "in/b.txt"});
    const auto d = vlm::maker::ParseWizardDescriptor(bytes);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->wordLength, 3);
    EXPECT_EQ(d->libraryBookCount, 4u);
    EXPECT_EQ(d->organizationName, "organization");
    EXPECT_EQ(d->statusPath, "status");
    EXPECT_EQ(d->textPaths, (std::vector<std::string>{"in/a.txt", "in/b.txt"}));
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(vlm::maker::ParseWizardDescriptor(bytes.substr(0, cut))) << "cut at " << cut;
    EXPECT_FALSE(vlm::maker::ParseWizardDescriptor(bytes + "x")) << "bytes left over";
}

// Asking for more records than the file holds must fail. So must a field offset that points past
// the end, which is made here by setting bytes 4 and 5 to 0xFF.
TEST(WizardHandover, TheBooksTableIsRefusedWhenAFieldLiesOutsideIt) {
    const std::string bytes = vlm::test::wizardBooksTable({bookFields("one"), bookFields("two")});
    const auto books = vlm::maker::ParseWizardBooksTable(bytes, 2);
    ASSERT_TRUE(books);
    EXPECT_EQ((*books)[1][1], "@ two");
    EXPECT_EQ((*books)[1][5], "5") << "the last book's fields run to the file's end";
    EXPECT_FALSE(vlm::maker::ParseWizardBooksTable(bytes, 3)) << "more records than the file holds";
    std::string backwards = bytes;
    backwards[4] = backwards[5] = '\xFF';  // field 1 of book 1 starts past the end
    EXPECT_FALSE(vlm::maker::ParseWizardBooksTable(backwards, 2));
}

// The descriptor names two texts and only the first exists, so the make fails part way. The data
// folder holds the books table and three two-byte files beforehand.
TEST(CollectionMaker, AFailureLeavesTheWizardsDataFolderAsItWas) {
    vlm::test::TempFolder library;
    vlm::test::buildTestLibrary(library.path(), "arabic");
    const std::string coding = library.path() + "/user/coding/";
    fs::create_directories(coding + "data");
    fs::create_directories(coding + "input");
    vlm::test::writeFile(coding + "input/a.txt", tagged("< صفحة > 1 < / صفحة >\nنص\n"));
    const std::string missing = coding + "input/gone.txt";
    vlm::test::writeFile(coding + "shvnintr.fce", descriptorBytes({coding + "input/a.txt", missing}));
    const std::string table = vlm::test::wizardBooksTable({bookFields("one"), bookFields("two")});
    vlm::test::writeFile(coding + "data/add_F1012", table);
    for (const char* g : {"add_F1024", "add_F1025", "add_F1026"}) vlm::test::writeFile(coding + "data/" + g, std::string(2, '\0'));

    vlm::maker::LibraryFacts facts;
    facts.codingFolder = coding;
    facts.substitutionsPath = library.path() + "/data/F1037";
    facts.dictionaryHeaderPath = library.path() + "/data/F1044";
    facts.today = "2026/12/14";
    // The error must name the missing path. Only the four files written before may remain, the
    // table must be unchanged, and no collection folder may be left.
    const vlm::maker::MakeResult result = vlm::maker::MakeCollection(facts);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(missing), std::string::npos) << result.error;
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(coding + "data")) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"add_F1012", "add_F1024", "add_F1025", "add_F1026"}));
    EXPECT_EQ(vlm::test::readFile(coding + "data/add_F1012"), table);
    EXPECT_FALSE(fs::exists(coding + "collection")) << "the half-made collection is gone";

    // A text of more pages than a contents entry can name is refused the same way.
    std::string pages;
    // Writes 0x4000 one-line pages straight in code page 1256, with CR LF endings, to the path of
    // the missing text.
    for (int p = 1; p <= 0x4000; ++p) pages += "< \xD5\xDD\xCD\xC9 > " + std::to_string(p) + " < / \xD5\xDD\xCD\xC9 >\r\nx\r\n";
    vlm::test::writeFile(missing, pages);
    const vlm::maker::MakeResult tooLong = vlm::maker::MakeCollection(facts);
    EXPECT_FALSE(tooLong.ok);
    EXPECT_NE(tooLong.error.find("pages"), std::string::npos) << tooLong.error;
    EXPECT_EQ(vlm::test::readFile(coding + "data/add_F1012"), table);

    // With the text there, the same folder becomes a whole collection.
    vlm::test::writeFile(missing, tagged("< صفحة > 1 < / صفحة >\nنص آخر\n"));
    std::vector<vlm::maker::MakeProgress> steps;
    const vlm::maker::MakeResult made =
        vlm::maker::MakeCollection(facts, [&](const vlm::maker::MakeProgress& p) { steps.push_back(p); });
    ASSERT_TRUE(made.ok) << made.error;
    EXPECT_EQ(made.books, 2u);
    // The progress rises and is full only once the collection is whole.
    ASSERT_GE(steps.size(), 2u);
    // Before the last step, done never falls and stays below total.
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        EXPECT_LE(steps[i].done, steps[i + 1].done);
        EXPECT_LT(steps[i].done, steps[i].total);
    }
    EXPECT_EQ(steps.back().done, steps.back().total);
    EXPECT_EQ(steps.back().books, 2u);
    for (const char* f : {"add_F1000", "add_F1004", "add_F1010", "add_F1012", "add_F1014", "add_F1044", "add_F1060", "add_F3000"})
        EXPECT_TRUE(fs::exists(coding + "data/" + f)) << f;
    // The collection's size, which the collection page shows: every file its
    // key file lists (all but the key file).
    std::uint64_t size = 0;
    // add_F1000 is left out because it is the key file, and the sum must equal signatureByteTotal
    // in add_F1044.
    for (const auto& e : fs::directory_iterator(coding + "data"))
        if (e.path().filename() != "add_F1000") size += e.file_size();
    const auto header = vlm::parseDictionaryHeader(vlm::test::readFile(coding + "data/add_F1044"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->signatureByteTotal, size);
}

// A book's archive becomes its appendices: a file a picture or attachment tag
// names stands where the tag stands (a picture on the whole of its page, in a
// footnote at the tag's place), a file no tag names on the first page;
// pictures go to the pictures section, the rest to the documents (a file in
// a folder of the archive by its own name); a second file of one name and an
// empty one are left out; a damaged archive stops the making with its name.
TEST(CollectionMaker, ArchiveFilesBecomeTheBooksAppendicesWhereItsTagsNameThem) {
    vlm::test::TempFolder folder;
    std::vector<vlm::maker::TaggedFile> named;
    // Passing &named collects the files that tags name, in the order of the text.
    const CorpusBook book = vlm::maker::ReadTaggedBook(
        tagged("< صفحة > 1 < / صفحة >\nأول\n< صفحة > 2 < / صفحة >\nثان < صورة = map . png >\n"
               "ثالث < هامش > انظر < ملحق = Notes.TXT > < / هامش >\n"),
        &named);
    ASSERT_EQ(named.size(), 2u);
    // The blanks inside the value "map . png" are removed.
    EXPECT_EQ(named[0].name, "map.png") << "the blanks of the value go";
    EXPECT_TRUE(named[0].picture);
    EXPECT_EQ(named[1].part, vlm::builder::kFootnotes);

    const std::string archive = folder.file("book.zip");
    {
        std::unique_ptr<vlm::ZipWriter> zip = vlm::CreateZip(archive);
        ASSERT_TRUE(zip);
        // notes.txt must match the tag's Notes.TXT regardless of case, and extra/other.pdf is
        // named by its own file name. MAP.PNG repeats a name and is left out, and so is the empty
        // file.
        for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
                 {"map.png", "PNG"}, {"notes.txt", "notes"}, {"extra/other.pdf", "PDF"},
                 {"MAP.PNG", "second"}, {"empty.txt", ""}})
            ASSERT_TRUE(zip->ZipAdd(name, bytes));
        ASSERT_TRUE(zip->CloseZipZ());
    }
    // 4 is the book number that each entry carries.
    const auto entries = vlm::maker::ArchiveAppendices(archive, 4, book, named);
    const std::uint32_t page2 = book.pages[1].firstChar;
    const auto mainLength = static_cast<std::int32_t>(book.parts[vlm::builder::kMainText].size());
    const struct {
        const char* name;
        std::uint16_t section;
        std::uint8_t part;
        std::int32_t start, end;
        const char* bytes;
    } expected[] = {
        {"map.png", vlm::builder::kPictureSection, 0, static_cast<std::int32_t>(page2), mainLength, "PNG"},
        {"notes.txt", vlm::builder::kDocumentSection, vlm::builder::kFootnotes,
         static_cast<std::int32_t>(named[1].position), static_cast<std::int32_t>(named[1].position) + 1, "notes"},
        {"other.pdf", vlm::builder::kDocumentSection, 0, 0, static_cast<std::int32_t>(page2), "PDF"},
    };
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(entries[i].name, expected[i].name);
        EXPECT_EQ(entries[i].book, 4);
        EXPECT_EQ(entries[i].section, expected[i].section);
        EXPECT_EQ(entries[i].part, expected[i].part);
        EXPECT_EQ(entries[i].start, expected[i].start);
        EXPECT_EQ(entries[i].end, expected[i].end);
        EXPECT_EQ(entries[i].bytes, expected[i].bytes);
    }
    // A missing archive gives no entries and no error.
    EXPECT_TRUE(vlm::maker::ArchiveAppendices(folder.file("none.zip"), 0, book, named).empty());
    vlm::test::writeFile(folder.file("bad.zip"), "PK not an archive");
    // A damaged archive must throw a runtime_error that names the file.
    try {
        vlm::maker::ArchiveAppendices(folder.file("bad.zip"), 0, book, named);
        ADD_FAILURE() << "a damaged archive was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("bad.zip"), std::string::npos) << e.what();
    }
}
