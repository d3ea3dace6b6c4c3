// The command-line driver over the sample library: the values it takes from
// the library, the values it refuses, the Farsi yeh, and what it says when
// there is no library.
#include "search/core/library_header_values.h"
#include "search/core/library_search.h"
#include "search/core/word_search_command.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vlm::test {
namespace {

// Exit code and the text of both streams from one run of the command.
struct Outcome {
    int code = 0;
    std::string out, err;
};

class WordSearchCommand : public ::testing::Test {
protected:
    // The sample library is built once for the whole suite and shared by every test in it.
    static void SetUpTestSuite() {
        folder = new TempFolder;
        buildTestLibrary(folder->path());
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    // The command writes into string streams instead of the console, so tests can search its
    // output and error text.
    static Outcome run(std::vector<std::string> args) {
        std::ostringstream out, err;
        Outcome o;
        o.code = search::RunWordSearchCommand("vlm2-word-search", args, out, err);
        o.out = out.str();
        o.err = err.str();
        return o;
    }
    // Joins values with commas and no spaces, e.g. {3, 17, 40} gives "3,17,40"; an empty vector
    // gives "".
    static std::string list(const std::vector<std::uint64_t>& v) {
        std::string s;
        for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
        return s;
    }
    static TempFolder* folder;
};
TempFolder* WordSearchCommand::folder = nullptr;

TEST_F(WordSearchCommand, TakesTheLibrarysValuesAndRefusesContradictingOnes) {
    search::LibrarySearch library;
    std::string error;
    ASSERT_TRUE(library.Open(folder->path(), error)) << error;
    // The library's own width, postings bases and block ends are the values the flags are measured
    // against.
    const auto own = search::libraryHeaderValues(library.data);
    const std::vector<std::uint64_t> blocks(own.blockEnds.begin(), own.blockEnds.end());
    const std::string lib = folder->path();
    const std::string word = "\xD8\xA7\xD9\x84\xD9\x84\xD9\x87";  // "الله", frequent in the Quran

    // A run with no flags is the reference output that agreeing flags must reproduce.
    const Outcome plain = run({lib, word});
    ASSERT_EQ(plain.code, 0) << plain.err;
    EXPECT_FALSE(plain.out.empty());

    const struct {
        const char* name;
        std::vector<std::string> flags;
        int code;
        const char* says;
    } cases[] = {
        {"agreeing values", {"--width", std::to_string(own.wordWidth), "--bases", list(own.postingsBases), "--blocks", list(blocks)}, 0, ""},
        {"another width", {"--width", std::to_string(own.wordWidth + 1)}, 2, "contradicts the library's word width"},
        {"other bases", {"--bases", list(own.postingsBases) + ",999999"}, 2, "contradict the library's postings bases"},
        {"other blocks", {"--blocks", "1,2,3"}, 2, "contradict the library's block ends"},
        {"a width that is no number", {"--width", "wide"}, 2, "usage:"},
    };
    // Each case adds its flags after the library and word. Code 0 must print exactly the plain
    // output, while code 2 refusals must print nothing. For the agreeing case, says is empty, and
    // find("") is 0, so its error check always passes.
    for (const auto& c : cases) {
        std::vector<std::string> args{lib, word};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        const Outcome o = run(args);
        EXPECT_EQ(o.code, c.code) << c.name << ": " << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << c.name << ": " << o.err;
        if (c.code == 0) {
            EXPECT_EQ(o.out, plain.out) << c.name;
        } else {
            EXPECT_TRUE(o.out.empty()) << c.name;
        }
    }
}

TEST_F(WordSearchCommand, TheFarsiYehFindsWhatTheBuilderStoredAsYeh) {
    // "زندگی" in a Farsi sample book, typed with the Farsi yeh and with the Arabic one.
    const Outcome farsi = run({folder->path(), "\xD8\xB2\xD9\x86\xD8\xAF\xDA\xAF\xDB\x8C"});
    const Outcome arabic = run({folder->path(), "\xD8\xB2\xD9\x86\xD8\xAF\xDA\xAF\xD9\x8A"});
    // Both spellings must succeed with the same output, because the Farsi yeh is searched as the
    // form the builder stored.
    ASSERT_EQ(farsi.code, 0) << farsi.err;
    EXPECT_FALSE(farsi.out.empty());
    EXPECT_EQ(farsi.out, arabic.out);
    // A character the code table cannot show is named.
    const Outcome hebrew = run({folder->path(), "\xD7\x90"});
    // An unencodable character ends with code 1, apart from the flag refusals' code 2.
    EXPECT_EQ(hebrew.code, 1);
    EXPECT_NE(hebrew.err.find("U+05D0"), std::string::npos) << hebrew.err;
}

TEST_F(WordSearchCommand, AMistypedLibraryPathSaysItsIniWasNotFound) {
    const std::string wrong = folder->path() + "/no-such-library";
    // The missing ini is reported both for a word search and for the --statements list mode.
    for (const auto& args : {std::vector<std::string>{wrong, "x"}, std::vector<std::string>{wrong, "--statements", "list"}}) {
        const Outcome o = run(args);
        EXPECT_EQ(o.code, 1);
        EXPECT_NE(o.err.find(wrong + "/Velmora2.ini was not found"), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find("Internal Error"), std::string::npos) << o.err;
    }
}

}  // namespace
}  // namespace vlm::test
