// The word files of the built sample library, opened with the values the
// start-up reads from the dictionary headers and the unit table: every word
// of the decoded texts is found exactly where a plain scan finds it.
#include "app/core/ccrc.h"
#include "platform/le_bytes.h"
#include "app/core/library_data.h"
#include "search/core/library_header_values.h"
#include "search/core/library_search.h"
#include "search/core/main_frame_words.h"
#include "search/core/statement_list_file.h"
#include "search/core/phrase_match.h"
#include "search/core/result_builder.h"
#include "search/core/word_folding.h"
#include "tests/search/word_search_fixture.h"
#include "tools/builder/library_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

namespace vlm::test {
namespace {

using search::NewSimulateULL;
using search::SearchRes;

// Calls found(first, end) for every run of bytes other than blank and line feed.
template <class Found>
void ForEachWord(const std::string& text, Found found) {
    // Each word is passed as its first byte and the byte where it stops: a blank, a line feed or
    // the text's end.
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ' || text[i] == '\n') {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\n') ++j;
        found(i, j);
        i = j;
    }
}

TEST(SampleLibraryScan, WordsAndPhrasesAreFoundWhereAPlainScanFindsThem) {
    TempFolder folder;
    buildTestLibrary(folder.path());
    Ccrc tables;
    ASSERT_TRUE(tables.GetFilenames(folder.file("Velmora2.ini")));
    tables.GetAddedFilenames();
    LibraryData data;
    // The personal collection is loaded and searched only when its entry file was built.
    const bool personal = std::filesystem::exists(folder.path() + "/" + builder::personalEntryPath(44));
    ASSERT_TRUE(data.LoadAll(tables, personal, "VOL"));
    ASSERT_GT(data.g_nLibraryBooks, 0);

    // These are the header values as start-up reads them from the loaded data; the personal ones
    // are passed only with the personal collection.
    const auto library = search::libraryHeaderValues(data);
    const auto own = search::personalHeaderValues(data);
    EXPECT_EQ(library.postingsBases.size(), tables.m_F3Paths.size());
    search::MainFrameWords words;
    ASSERT_TRUE(words.Open(search::wordSearchSetup(tables, library, personal ? &own : nullptr)));

    // Words are runs of bytes other than blank and line feed inside a unit;
    // a unit starts where the one before it ends in the unit table.
    std::map<std::string, std::vector<NewSimulateULL>> scan;
    // Every unit's words in order: (first position, word).
    std::vector<std::vector<std::pair<std::uint64_t, std::string>>> unitWords(data.g_aAllBookInf.size());
    // Each book's three parts are visited in turn. A unit's start is the running end of the record
    // before it, so places are library-wide, and each place ends one past its word's blank, as the
    // word files store them: bytes 4-6 of a unit starting at 100 give 104 to 108.
    for (int book = 1; book <= data.g_nAllBooks; ++book)
        for (int part = 0; part < 3; ++part) {
            std::string text;
            ASSERT_TRUE(data.ReadPartText(book, part, text)) << book << ' ' << part;
            const int r = data.RecordIndex(book, part);
            const std::uint64_t start = r == 0 ? 0 : data.g_aAllBookInf[static_cast<std::size_t>(r - 1)].running;
            ForEachWord(text, [&](std::size_t i, std::size_t j) {
                // Spelled as the word files spell words: the keheh as kaf.
                const std::string word = search::searchSpelling(text.substr(i, j - i));
                scan[word].push_back({start + i, start + j + 1});
                // unitWords keeps library-wide first positions, indexed by record, for the phrase
                // check below.
                unitWords[static_cast<std::size_t>(r)].push_back({start + i, word});
            });
        }
    ASSERT_FALSE(scan.empty());

    words.m_nSearchState = search::kSearchRunning;
    const std::string cache = tables.m_folders.lastsrchw;
    int n = 0;
    std::map<std::string, std::vector<NewSimulateULL>> found;
    for (auto& [word, places] : scan) {
        // Every scanned word must be shorter than the narrower word width of the collections
        // searched.
        ASSERT_LT(word.size(), std::min(library.wordWidth, personal ? own.wordWidth : library.wordWidth)) << word;
        // The scan visits units book by book, not in position order, so places are sorted by first
        // position before they are compared.
        std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Each word gets its own result file under the cache folder, keyed by the word with its
        // trailing blank; the file is removed after reading.
        SearchRes res{cache + "SCAN" + std::to_string(++n) + ".ARS", word + " ", 0};
        ASSERT_EQ(words.wordSearch().SearchWord(word, {false, false}, res), 1) << word;
        found[word] = WordFixture::readResult(res.path);
        EXPECT_EQ(found[word], places) << word;
        std::filesystem::remove(res.path);
    }

    // Two-word phrases: every pair of words one blank apart inside a unit,
    // found from the word results, built per unit over the whole library.
    std::vector<std::uint64_t> unitEnds;
    for (const auto& rec : data.g_aAllBookInf) unitEnds.push_back(rec.running);
    std::vector<search::tarray> range;
    // Unit ends come from the running ends. An empty unit, whose end equals the one before it,
    // gets no interval.
    for (std::uint32_t u = 1; u <= unitEnds.size(); ++u)
        if (unitEnds[u - 1] > (u == 1 ? 0 : unitEnds[u - 2])) range.push_back(search::wholeUnit(u, unitEnds));
    range = search::prepareSearchRange(range, unitEnds);
    using Hit = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;  // unit, positions in the unit
    std::map<std::pair<std::string, std::string>, std::multiset<Hit>> pairs;
    for (std::size_t u = 0; u < unitWords.size(); ++u) {
        const std::uint64_t start = u == 0 ? 0 : unitEnds[u - 1];
        const auto& words = unitWords[u];
        // Two words are a pair when the second starts one past the first's last byte, so one blank
        // apart. The expected hits are stored relative to the unit's start.
        for (std::size_t k = 0; k + 1 < words.size(); ++k)
            if (words[k + 1].first == words[k].first + words[k].second.size() + 1)
                pairs[{words[k].second, words[k + 1].second}].insert(
                    {static_cast<std::uint32_t>(u + 1), static_cast<std::uint32_t>(words[k].first - start),
                     static_cast<std::uint32_t>(words[k + 1].first - start)});
    }
    ASSERT_FALSE(pairs.empty());
    for (const auto& [phrase, expected] : pairs) {
        // Each phrase gets fresh book counts and a builder for statement 0, with two positions per
        // hit at offset 0, sharing the words' running state.
        search::HitBooks books(static_cast<std::uint32_t>(data.g_nAllBooks));
        search::ResultBuilder builder(unitEnds, range, 0, 2, 0, books, words.m_nSearchState);
        // Only first positions are fed, and the callback returns false once Add returns Ended,
        // which ends the match.
        search::MatchPhrase({&found[phrase.first], &found[phrase.second]}, search::PhraseOptions{}, words.m_nSearchState,
                            [&](const std::vector<NewSimulateULL>& o) {
                                return builder.Add({o[0].first, o[1].first}) != search::ResultBuilder::Step::Ended;
                            });
        builder.Finish();
        std::multiset<Hit> got;
        for (const auto& rec : builder.records)
            for (std::uint32_t h = 0; h < rec.hits; ++h) {
                // Each hit takes eight bytes from its record's offset: the two words' positions as
                // four-byte values.
                const std::size_t at = rec.offset + 8u * h;
                got.insert({rec.unit, LeReader(builder.positions, at).u32(), LeReader(builder.positions, at + 4).u32()});
            }
        EXPECT_EQ(got, expected) << phrase.first << ' ' << phrase.second;
    }
}

}  // namespace
}  // namespace vlm::test

namespace vlm::test {
namespace {

// Words of every unit of the sample library, from its decoded texts.
struct ScannedLibrary {
    // unit - 1 -> (first position in the unit, word)
    std::vector<std::vector<std::pair<std::uint32_t, std::string>>> unitWords;

    // The constructor keeps the words of each unit with positions relative to the unit and in the
    // search spelling. An unreadable text throws, which fails the test.
    explicit ScannedLibrary(LibraryData& data) {
        unitWords.resize(data.g_aAllBookInf.size());
        for (int book = 1; book <= data.g_nAllBooks; ++book)
            for (int part = 0; part < 3; ++part) {
                std::string text;
                if (!data.ReadPartText(book, part, text)) throw std::runtime_error("unreadable text");
                auto& words = unitWords[static_cast<std::size_t>(data.RecordIndex(book, part))];
                ForEachWord(text, [&](std::size_t i, std::size_t j) {
                    words.push_back({static_cast<std::uint32_t>(i), search::searchSpelling(text.substr(i, j - i))});
                });
            }
    }

    // Where each word stands: (unit index, word index).
    std::map<std::string, std::vector<std::pair<std::size_t, std::size_t>>> index;
    // BuildIndex must run before places, which finds phrases only through this index.
    void BuildIndex() {
        for (std::size_t u = 0; u < unitWords.size(); ++u)
            for (std::size_t k = 0; k < unitWords[u].size(); ++k) index[unitWords[u][k].second].push_back({u, k});
    }

    // Every place of the phrase (consecutive words one separator apart):
    // (unit, positions of its words in the unit).
    std::multiset<std::pair<std::uint32_t, std::vector<std::uint32_t>>> places(const std::vector<std::string>& phrase) const {
        std::multiset<std::pair<std::uint32_t, std::vector<std::uint32_t>>> out;
        const auto it = index.find(phrase.front());
        if (it == index.end()) return out;
        // For each place of the first word, the following words must match and each must start one
        // past the previous word's end. In a unit with a at 0 and b at 2, the phrase a b gives
        // that unit and {0, 2}.
        for (const auto& [u, k] : it->second) {
            const auto& w = unitWords[u];
            std::vector<std::uint32_t> at;
            for (std::size_t i = 0; i < phrase.size() && k + i < w.size(); ++i) {
                if (w[k + i].second != phrase[i]) break;
                if (i > 0 && w[k + i].first != w[k + i - 1].first + w[k + i - 1].second.size() + 1) break;
                at.push_back(w[k + i].first);
            }
            // A run cut short by a mismatch, a gap or the unit's end is not kept.
            if (at.size() == phrase.size()) out.insert({static_cast<std::uint32_t>(u + 1), at});
        }
        return out;
    }
};

TEST(SampleLibraryScan, PlainAndPhraseStatementsFindWhatAPlainScanFinds) {
    TempFolder folder;
    buildTestLibrary(folder.path());
    search::LibrarySearch library;
    std::string error;
    ASSERT_TRUE(library.Open(folder.path(), error)) << error;
    // The scan reads the same loaded data the search uses.
    ScannedLibrary scan(library.data);
    scan.BuildIndex();

    // A spread of the library's words and of its two-word phrases, in a stable order.
    std::set<std::string> words;
    std::set<std::pair<std::string, std::string>> pairs;
    for (const auto& unit : scan.unitWords)
        for (std::size_t k = 0; k < unit.size(); ++k) {
            words.insert(unit[k].second);
            if (k + 1 < unit.size() && unit[k + 1].first == unit[k].first + unit[k].second.size() + 1)
                pairs.insert({unit[k].second, unit[k + 1].second});
        }
    std::vector<std::vector<std::string>> phrases;
    std::size_t n = 0;
    // Every 61st word and every 307th pair become statements, and each pair of a word with itself
    // is added as well.
    for (const auto& w : words)
        if (n++ % 61 == 0) phrases.push_back({w});
    n = 0;
    for (const auto& [a, b] : pairs)
        if (n++ % 307 == 0 || a == b) phrases.push_back({a, b});
    std::vector<std::string> statements;
    for (const auto& p : phrases) {
        std::string s;
        // Each word of a statement is followed by a blank.
        for (const auto& w : p) s += w + " ";
        statements.push_back(s);
    }
    ASSERT_GT(statements.size(), 100u);

    writeFile(library.files().statements + ".tmp", search::statementListBytes(statements));
    search::LibrarySearchOptions options;
    options.words = {false, false};
    // Digits are not ignored, so each scanned word is searched as the scan spells it.
    options.ignoreDigits = false;
    options.archiveLimitMB = 0;  // every word searched afresh
    // Prepare takes the whole library as the range, and Run must complete before the files are
    // read.
    library.Prepare(library.WholeLibrary(), options);
    const auto outcome = library.Run();
    ASSERT_EQ(outcome.end, search::SearchRunOutcome::End::Completed);

    const std::string positions = readFile(library.files().positions);
    const auto result = search::parseResultFile(readFile(library.files().results), positions.size());
    ASSERT_TRUE(result);
    const auto list = search::parseStatementList(readFile(library.files().statements));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->records.size(), statements.size());
    std::vector<std::multiset<std::pair<std::uint32_t, std::vector<std::uint32_t>>>> found(statements.size());
    std::uint32_t total = 0;
    for (const auto& r : result->records) {
        ASSERT_LT(r.statement, statements.size());
        EXPECT_EQ(r.positionsPerHit, phrases[r.statement].size());
        for (std::uint32_t h = 0; h < r.hits; ++h) {
            std::vector<std::uint32_t> at;
            for (std::uint32_t w = 0; w < r.positionsPerHit; ++w)
                at.push_back(LeReader(positions, r.offset + 4 * (h * r.positionsPerHit + w)).u32());
            found[r.statement].insert({r.unit, at});
        }
    }
    const std::uint32_t books = static_cast<std::uint32_t>(library.data.g_nAllBooks);
    for (std::size_t i = 0; i < statements.size(); ++i) {
        const auto expected = scan.places(phrases[i]);
        EXPECT_EQ(found[i], expected) << statements[i];
        std::set<std::uint32_t> hitBooks;
        // A unit's book index is (unit - 1) mod the book count: with 3 books, unit 5 is book index
        // 1.
        for (const auto& [unit, at] : expected) hitBooks.insert((unit - 1) % books);
        // The statement list's counts must match the scan: hits as the places found, and books as
        // the distinct books among them.
        EXPECT_EQ(list->records[i].hits, expected.size()) << statements[i];
        EXPECT_EQ(list->records[i].books, hitBooks.size()) << statements[i];
        total += static_cast<std::uint32_t>(expected.size());
    }
    // The header's hit count is the sum over all statements.
    EXPECT_EQ(result->header.hits, total);
}

}  // namespace
}  // namespace vlm::test
