// The sources of the beliefs tree's books: texts cut at the next source, the
// last one at the next book of the collection that has sources, card keys,
// the keys of tree nodes, and tables that do not fit their file.
#include "navigation/core/belief_sources.h"

#include "platform/le_bytes.h"
#include "navigation/core/tree_scope.h"

#include <gtest/gtest.h>

#include <map>

namespace vlm::test {
namespace {

using nav::BeliefSource;
using nav::SourcesRead;

// One collection's book-information file in memory: books whose sources are
// given get a table and their texts, laid out book by book; the first
// record's footnote-table offset is where the texts end.
class MemorySources : public nav::BeliefSourceData {
public:
    // Lays out the file as 1000 zero bytes, then each book's table in book order, then each text
    // in the same order, then the marker "AFTER". Each book's record points at its own table and
    // holds the count of its sources.
    MemorySources(const std::vector<std::vector<std::pair<std::string, std::uint32_t>>>& books, int firstBook = 1)
        : m_first(firstBook) {
        m_records.resize(books.size());
        std::string tables, texts;
        const std::uint64_t base = 1000;
        // The texts start right after all tables. For books {{one, two}, {three}} there are three
        // records, so textsAt is 1000 plus three times kSourceRecordSize.
        std::uint64_t textsAt = base;
        for (const auto& b : books) textsAt += b.size() * nav::kSourceRecordSize;
        for (std::size_t i = 0; i < books.size(); ++i) {
            // The table offset is absolute, counted from the start of m_bytes, because the base
            // zero bytes come first.
            m_records[i].pageTable2 = static_cast<std::uint32_t>(base + tables.size());
            m_records[i].pageCount2 = static_cast<std::uint16_t>(books[i].size());
            for (const auto& [text, position] : books[i]) {
                // Each table record holds the text's absolute offset, a zero word and the source's
                // position. texts.size() before the append is where this text starts among the
                // texts.
                appendU32(tables, static_cast<std::uint32_t>(textsAt + texts.size()));
                appendU32(tables, 0);
                appendU32(tables, position);
                texts += text;
            }
        }
        // The marker after the texts means a read that ran past the last text's end would show up
        // in the expected texts.
        m_bytes = std::string(base, '\0') + tables + texts + "AFTER";
        // size() - 5 is where "AFTER" starts, which is the end of the texts. Only the first record
        // carries it, as the end of the collection's texts.
        m_records[0].footnoteTable = static_cast<std::uint32_t>(m_bytes.size() - 5);
    }
    // The last book number: with firstBook 5 and two books this is 6.
    int bookCount() const override { return m_first + static_cast<int>(m_records.size()) - 1; }
    // Every book belongs to one collection that spans all records, so the collection's last book
    // is bookCount().
    int firstBookOf(int) const override { return m_first; }
    int lastBookOf(int) const override { return bookCount(); }
    // Maps a book number to its record by book - m_first. Books before m_first or after the last
    // get nullptr.
    const _BooksInf* info(int book) const override {
        const int i = book - m_first;
        return i >= 0 && i < static_cast<int>(m_records.size()) ? &m_records[static_cast<std::size_t>(i)] : nullptr;
    }
    // Refuses a reversed range or one that runs past the bytes; this is how a table or text
    // outside the file reaches the reader. The file number is ignored.
    bool read(int, std::uint64_t begin, std::uint64_t end, std::string& out) override {
        if (begin > end || end > m_bytes.size()) return false;
        out = m_bytes.substr(begin, end - begin);
        return true;
    }
    // 1000 plus the book number, so the last source of book 1 ends at 1001 and that of book 5 at
    // 1005.
    std::uint64_t mainTextLength(int book) const override { return 1000u + static_cast<std::uint64_t>(book); }
    std::string fileOf(int) const override { return "F12"; }

    // Public so that tests can damage a record or the bytes after construction.
    std::vector<_BooksInf> m_records;
    std::string m_bytes;
    int m_first;
};

std::vector<std::string> textsOf(const std::vector<BeliefSource>& sources) {
    std::vector<std::string> out;
    for (const auto& s : sources) out.push_back(s.text);
    return out;
}

// Book 1's first source ends at the second's position (40), and its last at book 1's main text
// length (1001). Its last text is cut where book 2's first text begins, and book 2's text is cut
// at the footnote-table offset.
TEST(BeliefSources, EachTextEndsWhereTheNextBegins) {
    MemorySources data({{{"one", 5}, {"two", 40}}, {{"three", 7}}});
    std::vector<BeliefSource> sources;
    ASSERT_EQ(nav::ReadBeliefSources(data, 1, sources), SourcesRead::Read);
    EXPECT_EQ(textsOf(sources), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(sources[0].end, 40u) << "the next source's position";
    EXPECT_EQ(sources[1].end, 1001u) << "the last one ends with the main text";
    ASSERT_EQ(nav::ReadBeliefSources(data, 2, sources), SourcesRead::Read);
    EXPECT_EQ(textsOf(sources), (std::vector<std::string>{"three"})) << "the last book ends at the collection's end";
}

// The empty second book adds no table entries. The first book's text must therefore be cut where
// the third book's text starts, not run on into it.
TEST(BeliefSources, ABookWithoutSourcesBetweenTwoThatHaveThem) {
    MemorySources data({{{"first", 1}}, {}, {{"third", 2}}});
    std::vector<BeliefSource> sources;
    ASSERT_EQ(nav::ReadBeliefSources(data, 1, sources), SourcesRead::Read);
    EXPECT_EQ(textsOf(sources), (std::vector<std::string>{"first"})) << "not the third book's text";
    ASSERT_EQ(nav::ReadBeliefSources(data, 2, sources), SourcesRead::Read);
    EXPECT_TRUE(sources.empty());
}

// Book numbers start at 5 here, so records are found by book - m_first. Book 6's only source has
// index 0, and index 1 is past its count.
TEST(BeliefSources, APersonalBookReadsItsOwnCollection) {
    MemorySources personal({{{"mine", 3}}, {{"also", 9}}}, 5);
    std::vector<BeliefSource> sources;
    ASSERT_EQ(nav::ReadBeliefSources(personal, 5, sources), SourcesRead::Read);
    EXPECT_EQ(textsOf(sources), (std::vector<std::string>{"mine"}));
    EXPECT_EQ(sources[0].end, 1005u);
    std::uint32_t position = 0;
    ASSERT_TRUE(nav::ReadSourcePosition(personal, 6, 0, position));
    EXPECT_EQ(position, 9u);
    EXPECT_FALSE(nav::ReadSourcePosition(personal, 6, 1, position)) << "beyond the book's sources";
}

TEST(BeliefSources, TablesAndTextsOutsideTheFileAreDamage) {
    MemorySources tableOutside({{{"a", 1}}});
    // 1 << 30 lies far beyond m_bytes, so reading this table fails.
    tableOutside.m_records[0].pageTable2 = 1u << 30;
    MemorySources textsBackwards({{{"a", 1}, {"b", 2}}});
    // The second text starts before the first: its text would run backwards.
    std::string& table = textsBackwards.m_bytes;
    // The first record's text offset, read little-endian from the start of the tables at base.
    const std::uint32_t first = LeReader(table, 1000).u32();
    // The second record's text offset becomes the first record's original one. The next line then
    // overwrites the first record's offset with other bytes.
    table.replace(1000 + nav::kSourceRecordSize, 4, std::string(reinterpret_cast<const char*>(&first), 4));
    table.replace(1000, 4, std::string("\xff\xff\x00\x00", 4));
    for (auto* data : {static_cast<nav::BeliefSourceData*>(&tableOutside), static_cast<nav::BeliefSourceData*>(&textsBackwards)}) {
        // Starts with a stale entry, so the test shows that a damaged read empties the output
        // instead of leaving old sources in it.
        std::vector<BeliefSource> sources{{"left", 0, 0}};
        EXPECT_EQ(nav::ReadBeliefSources(*data, 1, sources), SourcesRead::Damaged);
        EXPECT_TRUE(sources.empty());
    }
}

// Keys are read by their leading digits, so "12abc" gives 12. No leading digit, 0, a number above
// the count 12 passed in, or one too long to hold all give 0.
TEST(BeliefSources, TreeKeysNameBooksOfTheProgramOnly) {
    const std::pair<const char*, int> cases[] = {{"3", 3}, {"12abc", 12}, {"", 0}, {"x3", 0}, {"0", 0},
                                                 {"13", 0}, {"99999999999999999999", 0}};
    for (const auto& [key, book] : cases) EXPECT_EQ(nav::BookOfKey(key, 12), book) << key;
}

TEST(BeliefSources, CardKeysHaveTheirFixedWidths) {
    // Book 12 is padded to six digits, followed by seven zeros and a single zero. Then 345 and
    // 6789 follow, each padded to seven digits.
    EXPECT_EQ(nav::SourceCardKey(12, 345, 6789), std::string("b") + "000012" + "0000000" + "0" + "0000345" + "0006789");
}

TEST(TreeScope, ModesAndChildren) {
    // Levels 1,2,3,3,2,3 make node 0 the root. Nodes 2 and 3 are children of node 1, and node 5 is
    // the child of node 4.
    std::vector<_Memhold> nodes(6);
    const int levels[] = {1, 2, 3, 3, 2, 3};
    for (int i = 0; i < 6; ++i) nodes[static_cast<std::size_t>(i)].level = levels[i];
    struct Case {
        const char* name;
        int mode;
        bool children;
        std::vector<int> selected;
        int current;
        std::vector<int> nodes;
    };
    const Case cases[] = {
        {"all", nav::kScopeAll, false, {}, -1, {0, 1, 2, 3, 4, 5}},
        {"selected without children", nav::kScopeSelected, false, {1, 4}, -1, {1, 4}},
        {"selected with children, a row inside an earlier run once", nav::kScopeSelected, true, {1, 2, 4}, -1, {1, 2, 3, 4, 5}},
        {"current with children", nav::kScopeCurrent, true, {}, 4, {4, 5}},
        {"no current node", nav::kScopeCurrent, true, {}, -1, {}},
    };
    // With children, selected node 1 brings its run 1 to 3, so node 2 inside that run is not added
    // again, and node 4 adds node 5. A current node of -1 selects nothing.
    for (const auto& c : cases)
        EXPECT_EQ(nav::CollectTreeScope(nodes, c.mode, c.children, c.selected, c.current), c.nodes) << c.name;
}

}  // namespace
}  // namespace vlm::test
