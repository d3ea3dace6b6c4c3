// Single-word search over a library with a personal collection: which forms a
// word finds under the two options, and the combined order of the hits.
#include "tests/search/word_search_fixture.h"

#include "platform/asker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace vlm::test {
namespace {

using search::NewSimulateULL;
using search::SearchOptions;
using search::SearchRes;

// A hit named by where it stands: collection (0 library, 1 personal), book
// within the collection (0-based), block, offset in the unit, form length.
struct Place {
    int collection, book, block;
    std::uint64_t offset, length;
};

struct WordCase {
    const char* word;
    bool diacritics, benEbn;
    std::vector<Place> expected;  // in the order the file must list them
};

// Places in the small corpus (see fillSmallCorpus).
const Place L1m_ilm{0, 0, 0, 0, 3}, L1m_bn{0, 0, 0, 4, 2}, L1m_ebn{0, 0, 0, 7, 3}, L1m_ahmad{0, 0, 0, 11, 4};
const Place L2m_ilmFatha{0, 1, 0, 0, 4}, L2m_ebnHamza{0, 1, 0, 5, 3};
const Place P1m_bn{1, 0, 0, 0, 2}, P1m_ilm{1, 0, 0, 3, 3};
const Place L1f_bn{0, 0, 1, 0, 2}, L1f_ilm{0, 0, 1, 3, 3};
const Place P1f_ilm{1, 0, 1, 0, 3};
const Place L1c_bnKasra{0, 0, 2, 0, 3}, L2c_ahmadHamza{0, 1, 2, 0, 4}, L2c_ilm{0, 1, 2, 5, 3};
const Place P1c_ebn{1, 0, 2, 0, 3};

const std::vector<WordCase> kCases = {
    // The form itself only, in combined order: a footnote word at the first
    // character of the library's footnote block comes after the personal main text.
    {"بن", false, false, {L1m_bn, P1m_bn, L1f_bn}},
    // Its class (the substitution pair's forms), not the folded variant إبن.
    {"بن", false, true, {L1m_bn, L1m_ebn, P1m_bn, L1f_bn, L1c_bnKasra, P1c_ebn}},
    {"بن", true, false, {L1m_bn, P1m_bn, L1f_bn, L1c_bnKasra}},
    {"بن", true, true, {L1m_bn, L1m_ebn, L2m_ebnHamza, P1m_bn, L1f_bn, L1c_bnKasra, P1c_ebn}},
    {"ابن", false, false, {L1m_ebn, P1c_ebn}},
    {"ابن", false, true, {L1m_bn, L1m_ebn, P1m_bn, L1f_bn, L1c_bnKasra, P1c_ebn}},
    {"ابن", true, false, {L1m_ebn, L2m_ebnHamza, P1c_ebn}},
    {"علم", false, false, {L1m_ilm, P1m_ilm, L1f_ilm, P1f_ilm, L2c_ilm}},
    {"علم", false, true, {L1m_ilm, P1m_ilm, L1f_ilm, P1f_ilm, L2c_ilm}},
    {"علم", true, false, {L1m_ilm, L2m_ilmFatha, P1m_ilm, L1f_ilm, P1f_ilm, L2c_ilm}},
    {"علم", true, true, {L1m_ilm, L2m_ilmFatha, P1m_ilm, L1f_ilm, P1f_ilm, L2c_ilm}},
    {"عَلم", false, false, {L2m_ilmFatha}},
    {"عَلم", true, false, {L1m_ilm, L2m_ilmFatha, P1m_ilm, L1f_ilm, P1f_ilm, L2c_ilm}},
    // A spelling that occurs nowhere: only its exact form (none), or the
    // forms its substitution and folding lead to.
    {"بَن", false, false, {}},
    {"بَن", false, true, {L1m_bn, L1m_ebn, P1m_bn, L1f_bn, L1c_bnKasra, P1c_ebn}},
    {"بَن", true, false, {L1m_bn, P1m_bn, L1f_bn, L1c_bnKasra}},
    {"بَن", true, true, {L1m_bn, L1m_ebn, L2m_ebnHamza, P1m_bn, L1f_bn, L1c_bnKasra, P1c_ebn}},
    // Letter variants count only with the diacritics option.
    {"احمد", false, false, {L1m_ahmad}},
    {"احمد", true, false, {L1m_ahmad, L2c_ahmadHamza}},
    {"أحمد", false, false, {L2c_ahmadHamza}},
    {"أحمد", true, true, {L1m_ahmad, L2c_ahmadHamza}},
    {"غير", true, true, {}},
    {"غير", false, false, {}},
};

class WordSearchCases : public ::testing::Test {
protected:
    void SetUp() override {
        fillSmallCorpus(f);
        f.build();
    }
    std::vector<NewSimulateULL> expect(const std::vector<Place>& places) const {
        const JoinedUnits units(f.library, &f.personal);
        std::vector<NewSimulateULL> out;
        for (const auto& p : places) {
            const std::uint64_t first = units.start[p.collection][p.block][p.book] + p.offset;
            out.push_back({first, first + p.length + 1});
        }
        return out;
    }
    WordFixture f;
};

TEST_F(WordSearchCases, EachWordAndOptionFindsExactlyItsFormsInCombinedOrder) {
    int n = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.word) + " diacritics " + std::to_string(c.diacritics) + " ben=ebn " +
                     std::to_string(c.benEbn));
        SearchRes res{f.cacheFolder() + "SRW" + std::to_string(++n) + ".ARS", cp(c.word) + " ", 0};
        ASSERT_EQ(f.search->SearchWord(cp(c.word), {c.diacritics, c.benEbn}, res), 1);
        const auto hits = WordFixture::readResult(res.path);
        EXPECT_EQ(hits, expect(c.expected));
        EXPECT_EQ(res.records, hits.size());
    }
}

TEST_F(WordSearchCases, WordHitsCountEveryPostingOfTheKeyBeforeTheFilter) {
    SearchRes res{f.cacheFolder() + "SRW1.ARS", cp("بن") + " ", 0};
    ASSERT_EQ(f.search->SearchWord(cp("بن"), {false, false}, res), 1);
    EXPECT_EQ(res.records, 3u);
    EXPECT_EQ(f.search->m_nWordHits, 7u);  // every form of the key ابن
}

TEST_F(WordSearchCases, StopLeavesNoResultFile) {
    f.state = search::kSearchStop;
    SearchRes res{f.cacheFolder() + "SRW1.ARS", cp("علم") + " ", 0};
    EXPECT_EQ(f.search->SearchWord(cp("علم"), {true, true}, res), 0);
    EXPECT_FALSE(std::filesystem::exists(res.path));
}

TEST_F(WordSearchCases, SmallHitBlocksGiveTheSameFile) {
    f.search->m_nHitCapacity = 1;
    SearchRes res{f.cacheFolder() + "SRW1.ARS", cp("بن") + " ", 0};
    ASSERT_EQ(f.search->SearchWord(cp("بن"), {true, true}, res), 1);
    EXPECT_EQ(WordFixture::readResult(res.path),
              expect({L1m_bn, L1m_ebn, L2m_ebnHamza, P1m_bn, L1f_bn, L1c_bnKasra, P1c_ebn}));
}

TEST(WordSearchLibraryOnly, PositionsAreTheLibrarysOwn) {
    WordFixture f;
    fillSmallCorpus(f);
    f.build(false);
    SearchRes res{f.cacheFolder() + "SRW1.ARS", cp("بن") + " ", 0};
    ASSERT_EQ(f.search->SearchWord(cp("بن"), {false, false}, res), 1);
    // main text of book 1 at 4; the footnote block starts at 23 (15 + 8).
    EXPECT_EQ(WordFixture::readResult(res.path), (std::vector<NewSimulateULL>{{4, 7}, {23, 26}}));
}

// Every word of a corpus, searched with both options off, is found exactly
// where a plain scan of the texts finds it.
void expectEveryWordMatchesAPlainScan(WordFixture& f) {
    const JoinedUnits units(f.library, &f.personal);
    std::map<std::string, std::vector<NewSimulateULL>> scan;
    const builder::CorpusCollection* sides[2] = {&f.library, &f.personal};
    for (int s = 0; s < 2; ++s)
        for (std::size_t b = 0; b < sides[s]->books.size(); ++b)
            for (int block = 0; block < 3; ++block) {
                const auto& book = sides[s]->books[b];
                const std::string& text = block == 0 ? book.main : block == 1 ? book.footnotes : book.commentary;
                std::size_t i = 0;
                while (i < text.size()) {
                    if (text[i] == ' ' || text[i] == '\n') {
                        ++i;
                        continue;
                    }
                    std::size_t j = i;
                    while (j < text.size() && text[j] != ' ' && text[j] != '\n') ++j;
                    const std::uint64_t first = units.start[s][block][b] + i;
                    scan[text.substr(i, j - i)].push_back({first, first + (j - i) + 1});
                    i = j;
                }
            }
    int n = 0;
    for (auto& [word, places] : scan) {
        std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        SearchRes res{f.cacheFolder() + "SRW" + std::to_string(++n) + ".ARS", word + " ", 0};
        ASSERT_EQ(f.search->SearchWord(word, {false, false}, res), 1) << word;
        EXPECT_EQ(WordFixture::readResult(res.path), places) << word;
        std::filesystem::remove(res.path);
    }
}

TEST(WordSearchScan, EveryWordOfTheSmallCorpus) {
    WordFixture f;
    fillSmallCorpus(f);
    f.build();
    expectEveryWordMatchesAPlainScan(f);
}

TEST(WordSearchScan, EveryWordOfAGeneratedCorpus) {
    // Words from a small alphabet with marks and letter variants, so that
    // keys gather many forms; texts long enough to spread over both postings files.
    const std::string letters[] = {cp("ب"), cp("ن"), cp("ا"), cp("أ"), cp("ي"), cp("ى"), cp("َ"), "1", ".", "a"};
    std::uint32_t seed = 12345;
    const auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    const auto text = [&](int words) {
        std::string t;
        for (int w = 0; w < words; ++w) {
            const int len = 1 + static_cast<int>(next() % 4);
            for (int i = 0; i < len; ++i) t += letters[next() % 10];
            t += next() % 7 == 0 ? '\n' : ' ';
        }
        return t;
    };
    WordFixture f;
    for (int b = 0; b < 4; ++b) f.library.books.push_back({text(300), text(b == 1 ? 0 : 40), text(30)});
    for (int b = 0; b < 2; ++b) f.personal.books.push_back({text(100), text(20), text(b == 0 ? 0 : 10)});
    f.substitutions = {{cp("بن"), cp("ابن")}};
    f.build(true, 8, 6);
    expectEveryWordMatchesAPlainScan(f);
}

TEST(WordSearchScan, AWordReadInSeveralChunksAndTheWordsAfterIt) {
    // 72,000 postings of one word are read in more than one chunk, and the
    // rarer words searched after it on the same object reuse its buffers,
    // which hold more records than theirs.
    WordFixture f;
    std::string text;
    for (int i = 0; i < 12000; ++i) text += cp("ب ب ن ");
    for (int b = 0; b < 3; ++b) f.library.books.push_back({text + cp("أي"), "", ""});
    f.personal.books.push_back({cp("ب ن ي"), "", ""});
    f.build();
    expectEveryWordMatchesAPlainScan(f);
}

}  // namespace
}  // namespace vlm::test
