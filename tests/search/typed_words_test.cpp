// What a reader types finds what a built library's books hold: a word with
// punctuation glued to it in the book's source is found bare, and the Farsi
// keheh is found whether it is typed (the keyboards type kaf) or pasted.
#include "search/core/library_search.h"
#include "search/core/statement_list_file.h"
#include "tests/search/word_search_fixture.h"
#include "tests/support/test_library.h"
#include "tools/builder/library_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace vlm::test {
namespace {

namespace fs = std::filesystem;

// Each line holds one word once, with punctuation before or after it as a
// writer leaves it; the bare word appears nowhere else.
const struct PunctuatedWord {
    const char* line;
    const char* bare;
} kPunctuated[] = {
    {"الحلم، زينة العالم", "الحلم"},          // Arabic comma after
    {"أين الصبر؟", "الصبر"},                  // Arabic question mark after
    {"قال: «الورع» أولاً", "الورع"},           // guillemets around
    {"(التواضع) خلق", "التواضع"},             // brackets around
    {"[الزهد] و{السخاء}", "السخاء"},          // curly brackets
    {"\"Wisdom,\" he said.", "Wisdom"},       // Latin quote before, comma and quote after
    {"Be patient; honesty!", "honesty"},      // Latin exclamation mark after
    {"Why fear?", "fear"},                    // Latin question mark after
    {"-courage- and (hope).", "hope"},        // bracket before, bracket and full stop after
    {"الأمانة.", "الأمانة"},                  // full stop after
};

class TypedWords : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        samples = std::make_unique<TempFolder>();
        fs::create_directories(samples->file("books"));
        std::string book = "@field 1 Typed words\n@field 2 Tester\n@page 1\n";
        for (const auto& w : kPunctuated) book += std::string(w.line) + "\n";
        // The Farsi "که" twice with the keheh, once written with the Arabic kaf.
        book += "@page 2\nگفت که دانش که نور است\nقيل كه\n";
        // A word of keheh letters alone.
        book += "ککک\n";
        writeFile(samples->file("books/a-typed.txt"), book);
        library = std::make_unique<TempFolder>();
        builder::BuildOptions options;
        options.resourcesDir = resourcesFolder();
        options.samplesDir = samples->path();
        options.ini.language = "farsi";
        builder::buildLibrary(library->path(), options);
        opened = std::make_unique<search::LibrarySearch>();
        std::string error;
        ASSERT_TRUE(opened->Open(library->path(), error)) << error;
    }
    static void TearDownTestSuite() {
        opened.reset();
        library.reset();
        samples.reset();
    }

    // The hit count of each statement (program code) over the whole library.
    static std::vector<std::uint32_t> hits(const std::vector<std::string>& statements, search::SearchOptions words) {
        writeFile(opened->files().statements + ".tmp", search::statementListBytes(statements));
        search::LibrarySearchOptions options;
        options.words = words;
        options.archiveLimitMB = 0;
        opened->Prepare(opened->WholeLibrary(), options);
        const auto outcome = opened->Run();
        EXPECT_EQ(outcome.end, search::SearchRunOutcome::End::Completed);
        std::vector<std::uint32_t> counts;
        if (const auto list = search::parseStatementList(readFile(opened->files().statements)))
            for (const auto& r : list->records) counts.push_back(r.hits);
        return counts;
    }

    static inline std::unique_ptr<TempFolder> samples, library;
    static inline std::unique_ptr<search::LibrarySearch> opened;
};

TEST_F(TypedWords, AWordWithPunctuationIsFoundBare) {
    std::vector<std::string> statements;
    for (const auto& w : kPunctuated) statements.push_back(cp(w.bare) + " ");
    for (const search::SearchOptions options : {search::SearchOptions{true, true}, search::SearchOptions{false, false}}) {
        const auto counts = hits(statements, options);
        ASSERT_EQ(counts.size(), statements.size());
        for (std::size_t i = 0; i < counts.size(); ++i)
            EXPECT_EQ(counts[i], 1u) << kPunctuated[i].line << " (options " << options.diacritics << ")";
    }
    // The book keeps the punctuation as words of its own.
    std::string text;
    ASSERT_TRUE(opened->data.ReadPartText(1, 0, text));
    EXPECT_NE(text.find(cp("الحلم ، زينة")), std::string::npos);
    EXPECT_NE(text.find("\" Wisdom , \" he said ."), std::string::npos);
}

TEST_F(TypedWords, APhraseReadsAcrossTheSignsBetweenItsWords) {
    // "الحلم، زينة" is stored "الحلم ، زينة": with signs ignored the comma
    // and its blank are not counted between the two words; so are the comma
    // and the quote between "Wisdom" and "he".
    const std::vector<std::string> phrases = {cp("الحلم زينة "), "Wisdom he "};
    EXPECT_EQ(hits(phrases, search::SearchOptions{true, true}), (std::vector<std::uint32_t>{1, 1}));
}

TEST_F(TypedWords, TheKehehTypedAsKafAndPastedFindTheSameHits) {
    const std::string typed = "\xDF\xE5 ";   // the keyboards' kaf, heh
    const std::string pasted = "\x98\xE5 ";  // the keheh of pasted Farsi text
    for (const search::SearchOptions options : {search::SearchOptions{true, true}, search::SearchOptions{false, false}}) {
        const auto counts = hits({typed, pasted, "\x98\x98\x98 ", "\xDF\xDF\xDF "}, options);
        EXPECT_EQ(counts, (std::vector<std::uint32_t>{3, 3, 1, 1})) << "options " << options.diacritics;
    }
    // The book keeps its keheh; only the search spells it as kaf.
    std::string text;
    ASSERT_TRUE(opened->data.ReadPartText(1, 0, text));
    EXPECT_NE(text.find("\x98\xE5 "), std::string::npos);
}

}  // namespace
}  // namespace vlm::test
