// The appendix index file: records, the book search, the entries that cover
// a position, entry keys and names, and damaged files refused without a
// read outside them.
#include "app/core/appendix_index.h"
#include "platform/le_bytes.h"
#include "tools/builder/appendix_writer.h"

#include <gtest/gtest.h>

using namespace vlm;

namespace {

// Two sections; books 0, 0, 1, 1, 3 in section 0 and book 1 in section 1.
builder::AppendixCollection fixture() {
    // The fields are section, book, start and end position, then a zero field, the stored name and
    // the data bytes; section 0's two book 1 entries both start at 5.
    builder::AppendixCollection c;
    c.sectionNames = {"Docs", "Pics"};
    c.entries = {
        {0, 0, 0, 10, 0, "a.txt", "AAAA"},          {0, 0, 10, 20, 0, "b . txt", "BB"},
        {0, 1, 5, 15, 0, "c.pdf", "%PDF"},          {0, 1, 5, 30, 0, "noextension", "N"},
        {0, 3, 0, 100, 0, "d.txt", ""},             {1, 1, 10, 12, 0, "map.png", "PNG"},
    };
    return c;
}

// Loads one index file's bytes and keeps each damage reason reported; the callback is set before
// Load so that reports made while loading are kept too.
struct Index {
    explicit Index(const std::string& bytes) : source(bytes) {
        index.m_damaged = [this](const DamagedFile& f) { damaged.push_back(f.reason); };
        loaded = index.Load(source, "F1041");
    }
    StringByteSource source;
    AppendixIndex index;
    std::vector<std::string> damaged;
    bool loaded = false;
};

}  // namespace

TEST(AppendixIndex, RecordBytesRoundTrip) {
    // A record with a negative third field and a value wider than 32 bits must come back unchanged
    // from its fixed-size bytes.
    const AppendixRec r{7, 2, -1, 100, 250, 1, 0x1122334455ull, 3, 4096};
    const std::string b = appendixRecordBytes(r);
    ASSERT_EQ(b.size(), static_cast<std::size_t>(kAppendixRecordSize));
    EXPECT_EQ(parseAppendixRecord(b), r);
}

TEST(AppendixIndex, ReadsSectionsRecordsAndNames) {
    const builder::AppendixFiles files = builder::appendixFileBytes(fixture(), 16);
    Index f(files.index);
    ASSERT_TRUE(f.loaded);
    ASSERT_EQ(f.index.SectionCount(), 2);
    EXPECT_EQ(f.index.Sections()[0].m_strName, "Docs");
    EXPECT_EQ(f.index.Sections()[0].m_nCount, 5u);
    EXPECT_EQ(f.index.Sections()[1].m_nCount, 1u);
    // Record 2 of section 0 is the third entry written, c.pdf of book 1, and its name is read
    // through nameIndex.
    const auto r = f.index.Record(0, 2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->book, 1);
    EXPECT_EQ(f.index.EntryName(0, r->nameIndex), "c.pdf");
    // The record's bytes are the slice of its data file.
    EXPECT_EQ(files.dataFiles[0].substr(r->dataOffset, r->size), "%PDF");
    // Section 0 has five records, so index 5 is one past the end and gives nothing.
    EXPECT_FALSE(f.index.Record(0, 5));
    EXPECT_TRUE(f.damaged.empty());
}

TEST(AppendixIndex, BookSpanFindsEveryRecordOfTheBook) {
    Index f(builder::appendixFileBytes(fixture(), 16).index);
    // Book 2 has no entries between books 1 and 3, -1 is below every book, section 1 holds only
    // book 1, and section 5 does not exist; each of these gives a count of zero.
    const struct {
        std::uint16_t section;
        std::int32_t book;
        std::uint32_t first, count;
    } cases[] = {{0, 0, 0, 2}, {0, 1, 2, 2}, {0, 3, 4, 1}, {0, 2, 0, 0}, {0, -1, 0, 0}, {1, 1, 0, 1}, {1, 0, 0, 0}, {5, 0, 0, 0}};
    for (const auto& c : cases) {
        const auto span = f.index.BookSpan(c.section, c.book);
        EXPECT_EQ(span.count, c.count) << "section " << c.section << " book " << c.book;
        // first is checked only for spans that found records.
        if (c.count) {
            EXPECT_EQ(span.first, c.first) << "section " << c.section << " book " << c.book;
        }
    }
}

TEST(AppendixIndex, FoundEntriesAreHalfOpen) {
    Index f(builder::appendixFileBytes(fixture(), 16).index);
    const std::vector<std::string> names{"Docs", "Pics"};
    // An entry covers its start up to but not including its end. The label is the section name, a
    // colon and the stored name up to its first '.'. sectionZero receives how many records the
    // book has in section 0, wherever the position falls.
    const struct {
        std::int32_t book, position;
        std::vector<std::string> labels;
        std::uint32_t sectionZero;
    } cases[] = {
        {0, 0, {"Docs:a"}, 2},
        {0, 9, {"Docs:a"}, 2},
        {0, 10, {"Docs:b "}, 2},  // the end of a is not covered; b starts there
        {0, 20, {}, 2},
        {1, 11, {"Docs:c", "Docs:", "Pics:map"}, 2},  // a name without '.' ends the label at the colon
        {1, 12, {"Docs:c", "Docs:"}, 2},
        {2, 0, {}, 0},
        {3, 50, {"Docs:d"}, 1},
    };
    for (const auto& c : cases) {
        // Starting at 99 shows that the value is written even for a book with no records in
        // section 0.
        std::uint32_t zero = 99;
        // For example, book 1 at 11 lies in c.pdf (5-15), noextension (5-30) and map.png (10-12);
        // at 12, map.png has ended.
        const auto found = FindEntriesAt(f.index, names, c.book, c.position, zero);
        std::vector<std::string> labels;
        for (const auto& m : found) labels.push_back(m.label);
        EXPECT_EQ(labels, c.labels) << "book " << c.book << " at " << c.position;
        EXPECT_EQ(zero, c.sectionZero) << "book " << c.book;
    }
    std::uint32_t zero = 0;
    const auto found = FindEntriesAt(f.index, names, 1, 11, zero);
    ASSERT_EQ(found.size(), 3u);
    // indexInBook counts within the book's records of that section: noextension is book 1's second
    // record in section 0, and map.png is its first in section 1.
    EXPECT_EQ(found[1].indexInBook, 1u);  // second of the book's records in its section
    EXPECT_EQ(found[2].indexInBook, 0u);
    // At 12 the map.png entry is gone, so the lists differ; repeating position 11 gives an equal
    // list.
    EXPECT_TRUE(SameEntries(found, FindEntriesAt(f.index, names, 1, 12, zero)) == false);
    EXPECT_TRUE(SameEntries(found, FindEntriesAt(f.index, names, 1, 11, zero)));
}

TEST(AppendixIndex, EmptyFileIsACollectionWithoutAppendices) {
    // An input with no bytes at all loads as zero sections with no damage report.
    Index f("");
    EXPECT_TRUE(f.loaded);
    EXPECT_EQ(f.index.SectionCount(), 0);
    EXPECT_TRUE(f.damaged.empty());
}

TEST(AppendixIndex, DamagedFilesAreRefusedWithoutReadingOutside) {
    const std::string good = builder::appendixFileBytes(fixture(), 16).index;
    // Writes value little-endian, width bytes from offset at, over a copy of the good file.
    const auto patched = [&](std::size_t at, std::uint32_t value, int width) {
        std::string b = good;
        for (int k = 0; k < width; ++k) b[at + k] = static_cast<char>(value >> (8 * k));
        return b;
    };
    // Section 0's head: name at 4, count at 20, name table at 24, records at 28.
    const struct {
        const char* what;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"shorter than its head", good.substr(0, 3), false},
        {"more sections than the file holds", patched(0, 0xFFFF, 2), false},
        {"a record count past the end", patched(20, 0x7FFFFFFF, 4), false},
        {"records offset past the end", patched(28, 0xFFFFFFF0u, 4), false},
        {"a name table past the end", patched(24, 0xFFFFFFF0u, 4), true},
    };
    // A refused file leaves no sections and exactly one report. The one case that loads is the bad
    // name table, and reading names afterwards adds no second report.
    for (const auto& c : cases) {
        Index f(c.bytes);
        EXPECT_EQ(f.loaded, c.loads) << c.what;
        if (!c.loads) {
            EXPECT_EQ(f.index.SectionCount(), 0) << c.what;
            EXPECT_EQ(f.damaged.size(), 1u) << c.what;
            continue;
        }
        // The names cannot be read; the records still can, and nothing is read outside.
        EXPECT_FALSE(f.index.EntryName(0, 0)) << c.what;
        std::uint32_t zero = 0;
        const auto found = FindEntriesAt(f.index, {"Docs"}, 0, 0, zero);
        ASSERT_EQ(found.size(), 1u);
        // The record is still found through the good records offset, but with an empty name.
        EXPECT_EQ(found[0].name, "");
        EXPECT_EQ(f.damaged.size(), 1u) << c.what;
    }
}

TEST(AppendixIndex, KeysRoundTripAndRefuseWideValues) {
    const AppendixKey k{12, 3456, 1, 3000, 3010, 4294967295u, 999999999999ull, 7};
    const auto text = formatAppendixKey(k);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), kAppendixKeyLength);
    // After the 'b', the five fields 12, 3456, 1, 3000 and 3010 are zero-padded to 6, 7, 1, 7 and
    // 7 digits.
    EXPECT_EQ(text->substr(0, 29), "b0000120003456100030000003010");
    EXPECT_EQ(parseAppendixKey(*text), k);
    // Each key overflows one field. 1000000 needs seven digits in the six-digit first field, and
    // 1000000000000 is one digit longer than 999999999999, which fits. The last field refuses 100,
    // and the second field refuses a negative value.
    for (AppendixKey wide : {AppendixKey{1000000}, AppendixKey{1, 0, 0, 0, 0, 0, 1000000000000ull},
                             AppendixKey{1, 0, 0, 0, 0, 0, 0, 100}, AppendixKey{1, -1}})
        EXPECT_FALSE(formatAppendixKey(wide));
    // A short text and 53 letters with no digits are both refused.
    EXPECT_FALSE(parseAppendixKey("b12"));
    EXPECT_FALSE(parseAppendixKey(std::string(53, 'b')));
}

TEST(AppendixIndex, FileNamesStayInTheChosenFolder) {
    const struct {
        const char* stored;
        const char* name;
    } cases[] = {
        {"notes . txt", "notes.txt"}, {"plain.pdf", "plain.pdf"}, {"../x.txt", "x.txt"},
        {"/etc/passwd", "passwd"},    {"..\\..\\y.txt", "y.txt"}, {"..", ""},
        {"dir/", ""},                 {"a . b . c", "a.b.c"},
    };
    // Spaces around dots are dropped, and only the part after the last '/' or '\\' is kept. '..'
    // or a trailing separator leaves an empty name.
    for (const auto& c : cases) EXPECT_EQ(AppendixFileName(c.stored), c.name) << c.stored;
}

TEST(AppendixIndex, DataFileOfASection) {
    // Sections with 1, 3 and 2 data files (highest numbers 0, 2, 1).
    const std::vector<std::uint16_t> highest{0, 2, 1};
    const struct {
        std::uint16_t section, dataFile;
        std::optional<std::size_t> index;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {1, 2, 3}, {2, 1, 5}, {1, 3, std::nullopt}, {3, 0, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(AttachmentFileIndex(highest, c.section, c.dataFile, 6), c.index) << c.section << "/" << c.dataFile;
    // With 5 files in all, index 5 is past the table.
    EXPECT_EQ(AttachmentFileIndex(highest, 2, 1, 5), std::nullopt);  // the table lacks that file
}
