// Phrase occurrences over word records taken from a text, and the distance
// and same-unit tests.
#include "search/core/distance_check.h"
#include "search/core/phrase_match.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <map>

namespace vlm::test {
namespace {

using search::NewSimulateULL;
using search::WordRecords;

// Records of every word of a text: first position and the end after its blank.
std::map<std::string, WordRecords> recordsOf(const std::string& text) {
    // Each record ends one past the blank after its word, even for a last word that has none: in
    // "x y", x is {0, 2} and y is {2, 4}.
    std::map<std::string, WordRecords> out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t j = text.find(' ', i);
        if (j == std::string::npos) j = text.size();
        out[text.substr(i, j - i)].push_back({i, j + 1});
        i = j;
    }
    return out;
}

search::PhraseOptions within(std::int64_t distance) {
    search::PhraseOptions o;
    o.distance = distance;
    return o;
}

// Runs MatchPhrase over the text's records and returns the first positions of each occurrence, in
// the order the callback receives them. A phrase word absent from the text gets the empty set.
std::vector<std::vector<std::uint64_t>> match(const std::string& text, const std::vector<std::string>& phrase,
                                              std::int64_t distance) {
    auto records = recordsOf(text);
    static const WordRecords none;
    std::vector<const WordRecords*> words;
    for (const auto& w : phrase) words.push_back(records.count(w) ? &records[w] : &none);
    search::SearchStateFlag state{search::kSearchRunning};
    std::vector<std::vector<std::uint64_t>> found;
    // The callback returns true so matching goes on through every occurrence.
    search::MatchPhrase(words, within(distance), state, [&](const std::vector<NewSimulateULL>& o) {
        std::vector<std::uint64_t> firsts;
        for (const auto& r : o) firsts.push_back(r.first);
        found.push_back(firsts);
        return true;
    });
    return found;
}

// A distance is the gap from one word's end, past its blank, to the next word's start. In the
// first case x at 6 ends at 8 and y at 10 is 2 away, too far for 0, while x at 12 and y at 14
// touch. In the fourth case y at 5 is 3 past x's end at 2.
TEST(PhraseMatch, Cases) {
    using Hits = std::vector<std::vector<std::uint64_t>>;
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> phrase;
        std::int64_t distance;
        Hits expected;
    } cases[] = {
        {"x y next to each other", "x y z x q y x y", {"x", "y"}, 0, {{0, 2}, {12, 14}}},
        {"x x over x x x needs two places", "x x x", {"x", "x"}, 0, {{0, 2}, {2, 4}}},
        {"a word that never occurs", "x y", {"x", "w"}, 0, {}},
        {"words apart within a distance", "x ab y ab ab ab y", {"x", "y"}, 3, {{0, 5}}},
        {"three words", "a b c a b d a b c", {"a", "b", "c"}, 0, {{0, 2, 4}, {12, 14, 16}}},
        {"one word is every record", "a b a", {"a"}, 0, {{0}, {4}}},
        {"order matters", "y x", {"x", "y"}, 0, {}},
    };
    // Each case names itself in its failure message. One record may take part in two occurrences,
    // as the x x x case shows.
    for (const auto& c : cases) EXPECT_EQ(match(c.text, c.phrase, c.distance), c.expected) << c.name;
}

TEST(PhraseMatch, IgnoredCharactersShortenTheGap) {
    // "x 12 y": y starts 3 after x's end; the digits and their blank are ignored.
    auto records = recordsOf("x 12 y");
    search::SearchStateFlag state{search::kSearchRunning};
    int hits = 0;
    const auto count = [&](const std::vector<NewSimulateULL>&) { return ++hits, true; };
    // Without a discount the gap of 3 exceeds distance 0, so no hit is counted.
    search::MatchPhrase({&records["x"], &records["y"]}, within(0), state, count);
    EXPECT_EQ(hits, 0);
    search::PhraseOptions discount = within(0);
    // The discount gets the gap and two positions and gives back the gap to test: 3 less 3 is 0,
    // within distance 0, so the same records now count one hit.
    discount.discount = [](std::int64_t d, std::uint64_t, std::uint64_t) { return d - 3; };
    search::MatchPhrase({&records["x"], &records["y"]}, discount, state, count);
    EXPECT_EQ(hits, 1);
}

TEST(PhraseMatch, StopEndsTheMatch) {
    auto records = recordsOf("x y x y");
    // The state is set to stop before the call, so the match ends as Stopped even though x y
    // occurs twice.
    search::SearchStateFlag state{search::kSearchStop};
    EXPECT_EQ(search::MatchPhrase({&records["x"], &records["y"]}, within(0), state,
                                  [](const std::vector<NewSimulateULL>&) { return true; }),
              search::MatchEnd::Stopped);
}

TEST(DistanceCheck, DiscountsIgnoredCharactersOfTheRightCollection) {
    TempFolder folder;
    // Library: 16 positions, bits 8-11 ignored; personal: 8 positions, bits 0-1.
    writeFile(folder.file("lib"), std::string("\x00\xF0", 2));
    writeFile(folder.file("own"), std::string("\xC0", 1));
    search::IgnoredCharMap lib, own;
    ASSERT_TRUE(lib.open(folder.file("lib")));
    ASSERT_TRUE(own.open(folder.file("own")));
    search::IgnoredCharacters ig;
    ig.library = &lib;
    ig.layout.library = {16, 16, 16};  // every library position in block 0
    std::vector<std::string> reported;
    // Collects the source and line of each internal error the check reports, so the test can see
    // which calls reported one.
    const vlm::InternalErrorReport report = [&](const std::string& source, const std::string& line) {
        reported.push_back(source + line);
    };
    // These two calls read as the first value less the ignored positions between the other two.
    // From 4 to 14 lie 8-11, taking 10 to 6. From 10 to 12 lie 10 and 11, taking 2 to 0.
    EXPECT_EQ(search::DistanceCheck(10, 14, 4, ig, report), 6);
    EXPECT_EQ(search::DistanceCheck(2, 12, 10, ig, report), 0);  // never below 0
    EXPECT_EQ(search::DistanceCheck(5, 3, 3, ig, report), 0);
    EXPECT_TRUE(reported.empty());
    // Positions in the wrong order are the caller's fault: its internal error, and 0.
    EXPECT_EQ(search::DistanceCheck(5, 3, 4, ig, report), 0);
    EXPECT_EQ(reported, std::vector<std::string>{" mainfrm  (4479) "});
    ig.personal = &own;
    ig.layout.personal = {8, 8, 8};
    ig.layout.hasPersonal = true;
    // Combined: library block 0 at 0-15, personal block 0 at 16-23.
    EXPECT_EQ(search::DistanceCheck(4, 20, 16, ig, report), 2);
    EXPECT_EQ(search::DistanceCheck(4, 14, 10, ig, report), 2);
}

TEST(DistanceCheck, SameUnit) {
    // The ends mark units 0-9, 10-19, an empty one at 20, and 20-29. Positions 30 and beyond lie
    // in no unit.
    const std::vector<std::uint64_t> ends{10, 20, 20, 30};
    EXPECT_TRUE(search::SameUnit(0, 9, ends));
    EXPECT_FALSE(search::SameUnit(9, 10, ends));
    // Order does not matter: 21 and 25 are both in 20-29.
    EXPECT_TRUE(search::SameUnit(25, 21, ends));
    EXPECT_FALSE(search::SameUnit(29, 30, ends));
    EXPECT_FALSE(search::SameUnit(31, 31, ends));
}

}  // namespace
}  // namespace vlm::test
