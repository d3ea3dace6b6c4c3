// The word files as the builder writes them and as the search reads them:
// binary searches, form lists, and files that do not fit their layout.
#include "app/core/message_numbers.h"
#include "tests/search/word_search_fixture.h"

#include "platform/le_bytes.h"
#include "platform/asker.h"
#include "app/core/damaged_file.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vlm::test {
namespace {

using search::SearchRes;

// resize both pads the text to width with NULs and cuts longer text, giving one fixed-width
// record.
std::string field(const std::string& s, std::size_t width) {
    std::string f = s;
    f.resize(width, '\0');
    return f;
}

TEST(WordListFile, BinarySearchFindsEveryRecordAndNothingElse) {
    TempFolder t;
    constexpr std::uint16_t W = 4;
    // "abc " fills the field without a NUL.
    writeFile(t.file("list"), field("a ", W) + field("ab ", W) + "abc " + field("b ", W) + field("z ", W));
    search::WordListFile list;
    ASSERT_TRUE(list.open(t.file("list"), W));
    ASSERT_EQ(list.count(), 5u);
    const std::pair<const char*, std::int64_t> cases[] = {
        {"a ", 0}, {"ab ", 1}, {"abc ", 2}, {"b ", 3}, {"z ", 4},
        {"abc", -1}, {"a", -1}, {"", -1}, {"c ", -1}, {"zz ", -1}, {"0 ", -1},
    };
    // FindWord returns the record index of an exact match, or -1. A word without its trailing
    // blank, or an empty word, is never found.
    for (const auto& [word, record] : cases) EXPECT_EQ(list.FindWord(word), record) << word;
    EXPECT_EQ(list.record(2), "abc ");
}

TEST(WordListFile, EmptyAndPartialRecords) {
    TempFolder t;
    writeFile(t.file("empty"), "");
    // The second record holds only 2 of its 4 bytes.
    writeFile(t.file("partial"), field("a ", 4) + "b ");
    search::WordListFile list;
    ASSERT_TRUE(list.open(t.file("empty"), 4));
    EXPECT_EQ(list.FindWord("a "), -1);
    ASSERT_TRUE(list.open(t.file("partial"), 4));
    // A partial trailing record is not counted, so it cannot be found, and reading it throws
    // DamagedFile.
    EXPECT_EQ(list.count(), 1u);
    EXPECT_EQ(list.FindWord("b "), -1);
    EXPECT_THROW(list.record(1), vlm::DamagedFile);
}

// Each key-table entry is a W-byte key followed by a u32 offset, counted from the file's start, to
// that key's list of u32 form numbers. A list ends where the next one starts. Example with W=5 and
// keys a, m, x: the table is 27 bytes, a's list starts at 27, and m and x both start at 31, so m's
// list is empty.
std::string indexBytes(const std::vector<std::pair<std::string, std::vector<std::uint32_t>>>& keys, std::uint16_t W) {
    std::string table, lists;
    const std::uint32_t tableSize = static_cast<std::uint32_t>(keys.size() * (W + 4u));
    for (const auto& [key, forms] : keys) {
        table += field(key, W);
        appendU32(table, tableSize + static_cast<std::uint32_t>(lists.size()));
        for (auto f : forms) appendU32(lists, f);
    }
    return table + lists;
}

TEST(WordIndexFile, KeysAndTheirFormLists) {
    TempFolder t;
    constexpr std::uint16_t W = 5;
    writeFile(t.file("one"), indexBytes({{"k ", {3, 1}}}, W));
    writeFile(t.file("three"), indexBytes({{"a ", {0}}, {"m ", {}}, {"x ", {4, 5, 6}}}, W));
    search::WordIndexFile index;
    ASSERT_TRUE(index.open(t.file("one"), W));
    EXPECT_EQ(index.keyCount(), 1u);
    EXPECT_EQ(index.FindKey("k "), 0);
    EXPECT_EQ(index.formList(0), (std::vector<std::uint32_t>{3, 1}));
    ASSERT_TRUE(index.open(t.file("three"), W));
    EXPECT_EQ(index.keyCount(), 3u);
    EXPECT_EQ(index.FindKey("m "), 1);
    EXPECT_EQ(index.FindKey("x"), -1);
    EXPECT_TRUE(index.formList(1).empty());
    // The last key's list runs to the end of the file.
    EXPECT_EQ(index.formList(2), (std::vector<std::uint32_t>{4, 5, 6}));
}

TEST(WordIndexFile, TablesThatDoNotFitAreDamaged) {
    TempFolder t;
    constexpr std::uint16_t W = 5;
    // The key table is 18 bytes, and the first key's offset (18) sits at bytes W to W+3.
    const std::string good = indexBytes({{"a ", {0}}, {"b ", {1}}}, W);
    std::string tableTooLong = good;
    // Raising the first key's offset moves the start of the lists, and so the table's end, past
    // the file's end.
    tableTooLong[W] = static_cast<char>(0xF0);
    std::string notWhole = good;
    // An offset of 10 is not a multiple of the 9-byte entry, so the table would not hold whole
    // records.
    notWhole[W] = 10;
    std::string listBeforeTable = good;
    // Byte 2W+4 starts the second key's offset.
    listBeforeTable[2 * W + 4] = 0;  // key 1's list inside the key table
    std::string listBeyondFile = good;
    listBeyondFile[2 * W + 4] = static_cast<char>(200);
    const std::pair<const char*, std::string> cases[] = {
        {"key table beyond the file", tableTooLong},
        {"key table not whole records", notWhole},
        {"shorter than one key", good.substr(0, W + 2)},
    };
    for (const auto& [name, bytes] : cases) {
        writeFile(t.file("idx"), bytes);
        search::WordIndexFile index;
        EXPECT_THROW(index.open(t.file("idx"), W), vlm::DamagedFile) << name;
    }
    for (const auto& [name, bytes] : {std::pair<const char*, std::string>{"list inside the table", listBeforeTable},
                                      {"list beyond the file", listBeyondFile}}) {
        writeFile(t.file("idx"), bytes);
        search::WordIndexFile index;
        // These files open without error: a list's bounds are checked only when formList reads it.
        ASSERT_TRUE(index.open(t.file("idx"), W)) << name;
        EXPECT_THROW({ index.formList(0); index.formList(1); }, vlm::DamagedFile) << name;
    }
}

TEST(WordFiles, TheBuildersFilesReadBack) {
    WordFixture f;
    fillSmallCorpus(f);
    f.build(true, 12, 7);
    auto& lib = f.libraryFiles;
    // The word list is sorted and holds each distinct form once.
    ASSERT_EQ(lib.wordList.count(), 8u);
    // A strictly ascending order proves the list is sorted and holds no form twice.
    for (std::uint32_t r = 1; r < lib.wordList.count(); ++r) EXPECT_LT(lib.wordList.record(r - 1), lib.wordList.record(r));
    // The key of the substitution pair gathers its forms and the folded variant.
    const auto key = lib.wordIndex.FindKey(cp("ابن "));
    ASSERT_GE(key, 0);
    std::vector<std::string> forms;
    // The key's list holds word-list record numbers, so forms come out in the word list's order.
    for (auto r : lib.wordIndex.formList(static_cast<std::uint32_t>(key))) forms.push_back(lib.wordList.record(r));
    EXPECT_EQ(forms, (std::vector<std::string>{cp("إبن "), cp("ابن "), cp("بن "), cp("بِن ")}));
    // Forms table: one record per form with its form number and class, read from the file.
    ASSERT_EQ(lib.forms.count(), 8u);
    search::FormsAnswer answer;
    ASSERT_TRUE(lib.forms.Scan({cp("بن "), cp("ابن "), forms}, answer));
    EXPECT_TRUE(answer.rawFound);
    EXPECT_EQ(answer.rawClass, cp("ابن "));
    EXPECT_TRUE(answer.classFound);
    EXPECT_EQ(answer.keyFormClasses,
              (std::vector<std::vector<std::string>>{{""}, {cp("ابن ")}, {cp("ابن ")}, {cp("ابن ")}}));
    ASSERT_TRUE(lib.forms.Scan({cp("علم "), cp("بن "), {}}, answer));
    EXPECT_TRUE(answer.rawFound);
    EXPECT_TRUE(answer.rawClass.empty());
    // Scanning with a replaced word as the class finds the form, but finds no class.
    EXPECT_FALSE(answer.classFound) << "a substitute is a class, the replaced word is not";
    bool formFound = false;
    for (std::uint64_t r = 0; r < lib.forms.count(); ++r) {
        const auto rec = lib.forms.record(r);
        if (rec.form != cp("بن ")) continue;
        formFound = true;
        EXPECT_EQ(rec.formNumber, 2u);
        EXPECT_EQ(rec.classWord, cp("ابن "));
    }
    EXPECT_TRUE(formFound);
    // The table holds 8 records, so index 8 is past its end.
    EXPECT_THROW(lib.forms.record(8), vlm::DamagedFile);
    // A stop between two blocks of records ends the pass.
    EXPECT_FALSE(lib.forms.Scan({cp("بن "), {}, {}}, answer, [] { return false; }));
    EXPECT_EQ(f.substitutes.find(cp("بن")), 0);
    EXPECT_EQ(f.substitutes.to.at(0), cp("ابن"));
    // Personal files have their own width.
    EXPECT_EQ(f.personalFiles.wordList.width(), 7u);
    EXPECT_EQ(f.personalFiles.wordList.count(), 3u);
    EXPECT_EQ(f.values.library.postingsBases, (std::vector<std::uint64_t>{0, 20}));
    EXPECT_EQ(f.values.library.blockEnds, (std::array<std::uint64_t, 3>{23, 29, 40}));
}

TEST(WordFiles, AWordOfWidthLessOneIsIndexedAndOneOfTheFullWidthIsNot) {
    // Width 5: "abcd" and its blank fill the field; "abcde" leaves no room for the blank.
    WordFixture f;
    f.library.books = {{"abcd abcde", "", ""}};
    // The width of 5 holds "abcd" and its blank, while "abcde " needs 6 bytes, so only the shorter
    // word enters the list.
    f.build(false, 5);
    EXPECT_EQ(f.libraryFiles.wordList.count(), 1u);
    EXPECT_EQ(f.libraryFiles.wordList.record(0), "abcd ");
    const std::pair<const char*, std::vector<search::NewSimulateULL>> cases[] = {
        {"abcd", {{0, 5}}},
        {"abcde", {}},
    };
    int n = 0;
    for (const auto& [word, hits] : cases) {
        // Each case writes its own result file, numbered SRW1 and SRW2.
        SearchRes res{f.cacheFolder() + "SRW" + std::to_string(++n) + ".ARS", std::string(word) + " ", 0};
        // The search returns 1 even for the word that is not indexed; that word's result file is
        // then empty.
        ASSERT_EQ(f.search->SearchWord(word, {false, false}, res), 1) << word;
        EXPECT_EQ(WordFixture::readResult(res.path), hits) << word;
    }
}

TEST(WordFiles, IgnoredMapMarksDigitsSignsAndOneCharacterWords) {
    WordFixture f;
    f.library.books = {{cp("ب 12 علم ,. x ab"), "", ""}};
    f.build(false);
    std::string expected;
    // ب(0) 12(2-3) علم(5-7) ,.(9-10) x(12) ab(14-15): an ignored word and the
    // blank after it.
    const std::uint64_t ignored[] = {0, 1, 2, 3, 4, 9, 10, 11, 12, 13};
    for (std::uint64_t p = 0; p < 16; ++p) {
        const bool want = std::find(std::begin(ignored), std::end(ignored), p) != std::end(ignored);
        EXPECT_EQ(f.libraryFiles.ignoredMap.isIgnored(p), want) << p;
    }
    EXPECT_EQ(f.libraryFiles.ignoredMap.countIgnored(0, 16), 10u);
    // Positions 3, 4, 9, 10 and 11 give 5; a count of 6 would include 12, so the range is
    // half-open.
    EXPECT_EQ(f.libraryFiles.ignoredMap.countIgnored(3, 12), 5u);
    // An end past the map counts nothing more than the end of the map does.
    EXPECT_EQ(f.libraryFiles.ignoredMap.countIgnored(0, 1000), 10u);
}

// Damaged library files make the search show message 5 naming the file, stop,
// and leave no result file.
TEST(WordFiles, DamagedFilesGiveMessageFiveNamingTheFile) {
    struct Case {
        const char* name;
        std::function<std::string(const builder::SearchIndexPaths&)> damage;  // returns the damaged file
    };
    // Overwrites bytes in place from offset at and returns the path, which each case hands back as
    // the file it damaged.
    const auto patch = [](const std::string& path, std::size_t at, std::string bytes) {
        std::string b = readFile(path);
        b.replace(at, bytes.size(), bytes);
        writeFile(path, b);
        return path;
    };
    const auto u32 = [](std::uint32_t v) {
        std::string s;
        appendU32(s, v);
        return s;
    };
    const Case cases[] = {
        {"form list names a word beyond the list",
         [&](const auto& p) {
             const std::string idx = readFile(p.wordIndex);
             return patch(p.wordIndex, LeReader(idx, 20).u32(), u32(1000));  // first form of the last key
         }},
        {"forms table with a wrong form number",
         [&](const auto& p) {
             std::string b = readFile(p.forms);
             // Overwrites the first byte of each 18-byte record.
             for (std::size_t at = 0; at < b.size(); at += 18) b[at] = 7;  // records of 2 + 8 + 8 bytes
             writeFile(p.forms, b);
             return p.forms;
         }},
        {"postings count file cut short",
         [&](const auto& p) {
             // Keeps only the first 8 bytes.
             writeFile(p.postingsCounts, readFile(p.postingsCounts).substr(0, 8));
             return p.postingsCounts;
         }},
        {"postings beyond their file",
         [&](const auto& p) {
             writeFile(p.postings[0], readFile(p.postings[0]).substr(0, 3));
             return p.postings[0];
         }},
        {"posting names a form the key does not have",
         [&](const auto& p) {
             std::string b = readFile(p.postings[0]);
             // Overwrites byte 4 of each 6-byte posting.
             for (std::size_t at = 4; at < b.size(); at += 6) b[at] = 0x30;
             writeFile(p.postings[0], b);
             return p.postings[0];
         }},
        {"postings that do not ascend",
         [&](const auto& p) {
             std::string b = readFile(p.postings[0]);
             for (std::size_t at = 0; at < b.size(); at += 6) b[at] = static_cast<char>(0xFF - at);
             writeFile(p.postings[0], b);
             return p.postings[0];
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a fresh library, so one case's damage never carries into the next.
        WordFixture f;
        f.library.books = {{cp("علم علم بن علم"), cp("علم"), ""}};
        auto paths = builder::librarySearchPaths(f.folder.path());
        builder::SearchIndexOptions options{8, 2, {}};
        f.values.library = builder::writeSearchIndex(f.library, options, paths);
        const std::string damaged = c.damage(paths);
        search::CollectionWordFiles files;
        search::SubstitutionTable none;
        search::SearchStateFlag state{search::kSearchRunning};
        // The scoped asker records the message instead of showing it, so the test can check its
        // number and file name.
        ScriptedAsker asker;
        ScopedAsker scope(asker);
        search::CombinedLayout layout;
        layout.library = f.values.library.blockEnds;
        search::WordSearch ws(files, nullptr, none, layout, state);
        SearchRes res{f.folder.file("SRW1.ARS"), cp("علم "), 0};
        // A DamagedFile that escapes SearchWord fails the case: the search must catch it itself.
        try {
            ASSERT_TRUE(files.open(enginePaths(paths), headerValues(f.values.library)));
            // Diacritics on and ben=ebn off: the filter reads the forms table.
            EXPECT_EQ(ws.SearchWord(cp("علم"), {true, false}, res), 0);
        } catch (const vlm::DamagedFile& e) {
            ADD_FAILURE() << "escaped the search: " << e.text();
        }
        // Exactly one message, naming the damaged file; the search state is set to stop and no
        // result file is left.
        ASSERT_EQ(asker.asked().size(), 1u);
        EXPECT_EQ(asker.asked()[0].number, vlm::message::kLibraryFileDamaged);
        EXPECT_EQ(asker.asked()[0].shownName, damaged);
        EXPECT_EQ(state.load(), search::kSearchStop);
        EXPECT_FALSE(std::filesystem::exists(res.path));
    }
}

}  // namespace
}  // namespace vlm::test
