// The book sources of a samples folder: escapes, a byte-order mark, and a
// folder without the Quran or a groups file.
#include "tests/support/test_library.h"
#include "tools/builder/beliefs_writer.h"
#include "tools/builder/book_corpus.h"
#include "tools/builder/library_builder.h"
#include "tools/builder/code_page.h"
#include "tools/builder/group_writer.h"
#include "tools/builder/substitution_source.h"
#include "tools/builder/tag_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace vlm::test {
namespace {

using namespace vlm::builder;

// Converts the UTF-8 literals of the test to code page 1256. The result is dereferenced unchecked,
// so only text that the code page can encode may be passed.
std::string cp(const std::string& utf8) { return *encodeUtf8(codePage1256(), utf8); }

// A plain Arabic book in the source format.
std::string plainBook(const std::string& title, const std::string& group, const std::string& text) {
    return "@field 1 " + title + "\n@field 3 0\n@field 5 " + group + "\n@field 6 0\n@page 1\n@contents " + title +
           "\n" + text + "\n";
}

// The source opens with a UTF-8 byte-order mark and mixes CR LF with LF. It also has a "#" comment
// line and the "@#" and "@@" escapes. The comment line is dropped, and each escape gives up its
// "@".
TEST(BookSources, EscapesCommentsAndAByteOrderMark) {
    TempFolder samples;
    std::filesystem::create_directories(samples.file("books"));
    writeFile(samples.file("books/a.txt"), "\xEF\xBB\xBF@field 1 كتاب\n@page 1\r\n# a comment\n@#1 في القائمة\n@@ علامة\n"
                                           "نص\n");
    const BookCorpus c = sampleCorpus(samples.path());
    // Without a quran/quran.txt, the library holds only this one book.
    ASSERT_EQ(c.library.size(), 1u) << "no Quran without quran/quran.txt";
    // The byte-order mark must not end up in the title, and the value is stored in code page 1256.
    EXPECT_EQ(c.library[0].fields[1], cp("كتاب"));
    // Text lines are separated into tokens as the import's converter leaves them.
    EXPECT_EQ(c.library[0].parts[kMainText], cp("# 1 في القائمة\n@ علامة\nنص\n"));
    EXPECT_TRUE(c.personal.empty());
}

TEST(BookSources, AFolderWithoutQuranOrGroupsAndBooksNamingMissingGroups) {
    TempFolder samples;
    std::filesystem::create_directories(samples.file("books"));
    std::filesystem::create_directories(samples.file("personal"));
    // The second library book leaves @field 5 empty, so it states no group.
    writeFile(samples.file("books/1.txt"), plainBook("الأول", "0", "العلم نور"));
    writeFile(samples.file("books/2.txt"), plainBook("الثاني", "", "الصبر مفتاح الفرج"));
    writeFile(samples.file("personal/1.txt"), plainBook("مذكرة", "1000", "فائدة"));
    const BookCorpus c = sampleCorpus(samples.path());
    ASSERT_EQ(c.library.size(), 2u);
    ASSERT_EQ(c.personal.size(), 1u);
    const std::string groupsPath = samples.file("groups.txt");
    // A missing groups file gives empty group lists rather than an error.
    const SampleGroups none = readSampleGroups(groupsPath, codePage1256());
    EXPECT_TRUE(none.library[0].empty() && none.personal[0].empty());
    EXPECT_NO_THROW(checkBookGroups(c, none, groupsPath));
    // The builder's groups for such a folder take the books of no stated group.
    const SampleGroups defaults = defaultGroups(codePage1256());
    BookCorpus placed = c;
    // The book with an empty field 5 is given "1". The stated "0" and "1000" are left as they are.
    placeUngroupedBooks(placed, defaults);
    EXPECT_EQ(placed.library[0].fields[5], "0");
    EXPECT_EQ(placed.library[1].fields[5], "1");
    EXPECT_EQ(placed.personal[0].fields[5], "1000");
    EXPECT_NO_THROW(checkBookGroups(placed, defaults, groupsPath));

    // With two library groups and one personal group (the third).
    writeFile(groupsPath, "library\tأ\tA\tا\nlibrary\tب\tB\tب\npersonal\tج\tC\tج\n");
    const SampleGroups groups = readSampleGroups(groupsPath, codePage1256());
    const struct {
        const char* name;
        std::string libraryGroup, personalGroup;
        const char* says;  // empty: accepted
    } cases[] = {
        {"listed groups", "2", "3", ""},
        {"no group", "1000", "0", ""},
        {"a library book in a group that is not there", "3", "3", "books/1.txt: @field 5 names group \"3\""},
        {"a personal book in a library group", "1", "2", "personal/1.txt: @field 5 names group \"2\""},
        {"a group that is no number", "x", "3", "names group \"x\""},
    };
    for (const auto& k : cases) {
        BookCorpus b = c;
        b.library[0].fields[5] = k.libraryGroup;
        b.personal[0].fields[5] = k.personalGroup;
        // An empty message means checkBookGroups must accept the case.
        if (std::string(k.says).empty()) {
            EXPECT_NO_THROW(checkBookGroups(b, groups, groupsPath)) << k.name;
            continue;
        }
        // A refusal must be a runtime_error that names the book's file, the group, and that
        // groups.txt lacks it.
        try {
            checkBookGroups(b, groups, groupsPath);
            ADD_FAILURE() << k.name << ": accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(k.says), std::string::npos) << k.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("groups.txt does not list"), std::string::npos) << e.what();
        }
    }
    // Without books there is no library.
    TempFolder empty;
    // A samples folder without books is refused, not read as an empty library.
    EXPECT_THROW(sampleCorpus(empty.path()), std::runtime_error);
}

// The sample personal books carry the fields the import writes for a book:
// 15 the number of its text language among the text-language tags, 22 that
// language's name, 16 the real-page choice and 23 its text ("no" / "yes").
TEST(BookSources, SamplePersonalBooksFillTheImportsLanguageAndPageFields) {
    // Language tags are the tags whose names start with the marker. A language's number is its
    // place among them, and its name is the rest of the tag name.
    const std::string marker = cp("لغة النص");
    std::vector<std::string> languages;
    for (const auto& tag : sampleTags())
        if (tag.name.rfind(marker, 0) == 0) languages.push_back(tag.name.substr(marker.size()));
    const BookCorpus corpus = sampleCorpus(BuildOptions{}.samplesDir);
    ASSERT_FALSE(corpus.personal.empty());
    std::size_t farsi = 0;
    for (const CorpusBook& book : corpus.personal) {
        // std::atoi gives 0 for text that does not start with a number.
        const int language = std::atoi(book.fields[15].c_str());
        ASSERT_GE(language, 0) << book.fields[1];
        ASSERT_LT(static_cast<std::size_t>(language), languages.size()) << book.fields[1];
        EXPECT_EQ(book.fields[22], languages[static_cast<std::size_t>(language)]) << book.fields[1];
        // The expected text is chosen by whether field 16 is "0".
        EXPECT_EQ(book.fields[23], cp(book.fields[16] == "0" ? "لا" : "نعم")) << book.fields[1];
        if (book.fields[22] == cp("فارسي")) ++farsi;
    }
    // Exactly one personal sample book is in Farsi.
    EXPECT_EQ(farsi, 1u) << "the Farsi notes";
}

TEST(SubstitutionSource, TheSamplePairsAndLinesTheSearchCouldNotUse) {
    // The sample file's first pair maps one form to the other.
    const auto pairs = readSubstitutionPairs(std::string(VLM_SAMPLES_DIR) + "/substitutions.txt", codePage1256());
    ASSERT_FALSE(pairs.empty());
    EXPECT_EQ(pairs[0].from, cp("بن"));
    EXPECT_EQ(pairs[0].to, cp("ابن"));

    TempFolder t;
    // A missing pairs file yields no pairs and no error.
    EXPECT_TRUE(readSubstitutionPairs(t.file("none.txt"), codePage1256()).empty());
    // The first text has a byte-order mark and a comment line before the faulty line, so skipping
    // those lines is tested too.
    const std::pair<const char*, const char*> bad[] = {
        {"\xEF\xBB\xBF# pairs\nبن\n", "separated by a tab"},
        {"بن\tا\tب\n", "separated by a tab"},
        {"بَن\tابن\n", "has marks"},
        {"بن\tأبن\n", "not in folded form"},
        {"بن\tاب ن\n", "holds a blank"},
        {"\tابن\n", "is empty"},
    };
    for (const auto& [text, says] : bad) {
        writeFile(t.file("pairs.txt"), text);
        try {
            readSubstitutionPairs(t.file("pairs.txt"), codePage1256());
            ADD_FAILURE() << text << ": accepted";
        } catch (const std::runtime_error& e) {
            // Each message must give the reason and the file name followed by a colon.
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("pairs.txt:"), std::string::npos) << e.what();
        }
    }
}

TEST(BookSources, EveryQuranSourceOfTheBeliefsOpensAtAVerseOfItsSura) {
    const std::string samplesDir = BuildOptions{}.samplesDir;
    BookCorpus corpus = sampleCorpus(samplesDir);
    TempFolder library;
    std::filesystem::create_directories(library.file("data"));
    // The beliefs fill the Quran's sources, and they need a data folder in the library.
    applySampleBeliefs(library.path(), corpus, samplesDir);
    const CorpusBook& quran = corpus.library.at(0);
    ASSERT_EQ(quran.fields[1], cp("القرآن الكريم"));
    ASSERT_FALSE(quran.sources.empty());
    const std::string sura = cp("سورة ");
    for (const CorpusSource& source : quran.sources) {
        SCOPED_TRACE(source.text);
        // "سورة NAME: ..." names the sura; the page at the source is a verse "c:v (NAME v)" of it.
        ASSERT_EQ(source.text.rfind(sura, 0), 0u);
        // The sura name runs from after the prefix to the first colon.
        const std::string name = source.text.substr(sura.size(), source.text.find(':') - sura.size());
        // The source must fall exactly on the first character of some page.
        const auto page = std::find_if(quran.pages.begin(), quran.pages.end(),
                                       [&](const CorpusPage& p) { return p.firstChar == source.position; });
        ASSERT_NE(page, quran.pages.end());
        EXPECT_NE(page->label.find(" (" + name + " "), std::string::npos) << page->label;
        // The verse's text starts there, not the sura's title line.
        EXPECT_NE(quran.parts[kMainText].compare(source.position, sura.size(), sura), 0);
    }
}

}  // namespace
}  // namespace vlm::test
