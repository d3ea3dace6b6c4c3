// The builder's group and tag files read back through the frame's readers,
// and the sample tags point at the texts they name.
#include "app/core/book_offsets.h"
#include "app/core/group_file.h"
#include "frame/core/tag_file.h"
#include "tests/app/library_fixture.h"
#include "tools/builder/code_page.h"
#include "tools/builder/group_writer.h"
#include "tools/builder/tag_writer.h"

#include <gtest/gtest.h>

#include <regex>

using namespace vlm::builder;

TEST(GroupWriter, SampleGroupsReadBackInEveryLanguage) {
    const SampleGroups groups = readSampleGroups(std::string(VLM_SAMPLES_DIR) + "/groups.txt", codePage1256());
    // The library and personal arrays are indexed by language, three of them, each with the same
    // group counts.
    for (int l = 0; l < 3; ++l) {
        const auto& library = groups.library[static_cast<std::size_t>(l)];
        const auto& personal = groups.personal[static_cast<std::size_t>(l)];
        EXPECT_EQ(library.size(), 4u);
        EXPECT_EQ(personal.size(), 2u);
        // Each list is encoded by the builder and decoded by the app's reader; nullopt means the
        // reader refused nothing, and the names must come back in the same order.
        for (const auto* names : {&library, &personal}) {
            std::vector<std::string> back;
            ASSERT_EQ(vlm::ReadGroupFile(groupFileBytes(*names), back, "groups"), std::nullopt);
            EXPECT_EQ(back, *names);
        }
    }
    EXPECT_EQ(groups.library[1][1], "Manners");
}

TEST(GroupWriter, BadSourcesNameTheirLine) {
    vlm::test::TempFolder folder;
    // Each source must be refused with a message holding ":line:" for the line at fault; the
    // second case shows that a comment line still counts toward the line number.
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"library\tA\tB\n", ":1:"},
        {"# comment\nshelf\tA\tB\tC\n", ":2:"},
        {"personal\tA\t\tC\n", ":1:"},
    };
    for (const auto& c : cases) {
        // Every case rewrites the same file, so only one source is on disk at a time.
        const std::string path = folder.file("groups.txt");
        vlm::test::writeFile(path, c.text);
        try {
            readSampleGroups(path, codePage1256());
            // ADD_FAILURE rather than FAIL, so a source that is wrongly accepted does not stop the
            // remaining cases.
            ADD_FAILURE() << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
    }
}

TEST(TagWriter, SampleTagsReadBackAndPointAtTheirTexts) {
    vlm::test::LoadedLibrary lib;
    ASSERT_TRUE(lib.Load());
    auto& data = lib.data;
    const int books = data.g_nLibraryBooks;
    vlm::frame::TagFileContents tags;
    const auto refused =
        vlm::frame::ReadTagFile(vlm::test::readFile(lib.Path(45)), static_cast<std::uint32_t>(3 * books), tags, "tags");
    ASSERT_FALSE(refused) << refused->text();
    ASSERT_EQ(tags.names.size(), sampleTags().size());
    // Names are stored in fixed-width slots of kSampleTagNameWidth bytes, so only the leading
    // letters are compared.
    EXPECT_EQ(tags.names[0].substr(0, 7), "heading");
    EXPECT_EQ(tags.nameWidth, kSampleTagNameWidth);

    // Where each unit starts in the library's own position space: main texts,
    // footnotes, commentaries, books in order inside each block.
    std::map<std::pair<int, int>, std::uint64_t> starts;
    std::uint64_t at = 0;
    // With 2 books this gives book 1 part 0 at 0, book 2 part 0 at the length of book 1 part 0,
    // then both books' part 2, then both part 1.
    for (const int part : {0, 2, 1})
        for (int b = 1; b <= books; ++b) {
            starts[{b, part}] = at;
            at += data.PartLength(b, part);
        }
    std::map<std::pair<int, int>, std::string> texts;
    // Texts are read once and cached; an empty string marks a part not yet read.
    const auto textOf = [&](int book, int part) -> const std::string& {
        auto& t = texts[{book, part}];
        if (t.empty()) EXPECT_TRUE(data.ReadPartText(book, part, t));
        return t;
    };
    int headings = 0, verses = 0;
    // A verse number stands between its brackets, each a token of its own: "( 12 )".
    const std::regex verseNumber(R"(\( \d+ \))");
    for (const auto& o : tags.occurrences) {
        // A unit number is part * books + (book - 1); with 10 books, unit 23 is book 4, part 2.
        const int book = static_cast<int>(o.unit % static_cast<std::uint32_t>(books)) + 1;
        const int part = static_cast<int>(o.unit / static_cast<std::uint32_t>(books));
        const std::uint64_t start = starts[{book, part}];
        ASSERT_GE(o.first, start);
        const std::string& text = textOf(book, part);
        // first and last are inclusive offsets inside the unit's own text.
        const std::size_t first = static_cast<std::size_t>(o.first - start), last = static_cast<std::size_t>(o.last - start);
        ASSERT_LT(last, text.size()) << "book " << book << " part " << part;
        // Tag 0 marks headings, which must fill a whole line; every other tag marks a verse
        // number.
        if (o.tag == 0) {
            ++headings;
            EXPECT_TRUE(first == 0 || text[first - 1] == '\n') << "a heading starts its line";
            EXPECT_TRUE(last + 1 == text.size() || text[last + 1] == '\n') << "and ends with it";
        } else {
            ++verses;
            EXPECT_TRUE(std::regex_match(text.substr(first, last - first + 1), verseNumber));
        }
    }
    // Lower bounds only, so the test does not break when the sample texts grow.
    EXPECT_GT(headings, 10);
    EXPECT_GT(verses, 6000);
}

TEST(TagWriter, PersonalFileCarriesTheLibrarysTags) {
    vlm::test::LoadedLibrary lib;
    ASSERT_TRUE(lib.Load());
    const std::string library = vlm::test::readFile(lib.Path(45));
    // The personal file of entry 45 sits in the built library's folder, at the path the tag writer
    // gives it.
    const std::string personal = vlm::test::readFile(lib.folder.file(personalEntryPath(45)));
    ASSERT_GE(personal.size(), 4u);
    const std::size_t tags = sampleTags().size();
    // The 4-byte head and the fixed-width tag names must match byte for byte, so both files number
    // the same tags alike.
    EXPECT_EQ(personal.substr(0, 4 + tags * kSampleTagNameWidth), library.substr(0, 4 + tags * kSampleTagNameWidth));
    std::vector<vlm::frame::TagHead> heads;
    std::vector<vlm::frame::AllTagInFile> occurrences;
    // Personal occurrences are counted in collection books, not library books, three units each.
    ASSERT_EQ(vlm::frame::ReadPersonalTagFile(personal, static_cast<std::uint16_t>(tags), kSampleTagNameWidth,
                                              static_cast<std::uint32_t>(3 * lib.data.g_nCollectionBooks), heads,
                                              occurrences, "tags"),
              std::nullopt);
    EXPECT_FALSE(occurrences.empty());
}
