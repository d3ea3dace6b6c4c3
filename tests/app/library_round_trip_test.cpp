/*
 * Builds the sample library once for the whole suite, loads it, and checks each thing read back
 * against the corpus the builder wrote it from. Books are numbered from 1, library books first and
 * personal books after them, and Book() maps a number back to its source. One test expands every
 * page, footnote and commentary from its own codes offset and compares it with that slice of the
 * source text. Others check that blocks taken as views of shared whole-file mappings hold the same
 * bytes as separately read blocks, and that views outside a mapped file come back empty. The rest
 * cover record sizes, catalogue fields and titles, and contents labels.
 */
#include "app/core/book_description.h"
#include "app/core/page_index.h"
#include "tests/app/library_fixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

namespace {

using vlm::builder::CorpusBook;

class SampleLibrary : public ::testing::Test {
protected:
    // The library is built and loaded once for all the suite's tests. If that load fails, SetUp
    // fails each test and shows the damage report's text.
    static void SetUpTestSuite() {
        s_library = new vlm::test::LoadedLibrary();
        s_loaded = s_library->Load();
    }
    static void TearDownTestSuite() {
        delete s_library;
        s_library = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_loaded) << s_library->data.m_damaged.text(); }

    // Numbers past the library's size go to the personal list. For example, with four library
    // books, book 5 is personal[0].
    static const CorpusBook& Book(int book) {
        const auto& c = s_library->corpus;
        const std::size_t l = c.library.size();
        return book <= static_cast<int>(l) ? c.library[static_cast<std::size_t>(book) - 1]
                                           : c.personal[static_cast<std::size_t>(book) - 1 - l];
    }

    static vlm::test::LoadedLibrary* s_library;
    static bool s_loaded;
};

vlm::test::LoadedLibrary* SampleLibrary::s_library = nullptr;
bool SampleLibrary::s_loaded = false;

TEST_F(SampleLibrary, CountsBothCollections) {
    const auto& d = s_library->data;
    EXPECT_EQ(d.g_nLibraryBooks, static_cast<int>(s_library->corpus.library.size()));
    EXPECT_EQ(d.g_nCollectionBooks, static_cast<int>(s_library->corpus.personal.size()));
    EXPECT_GE(d.g_nLibraryBooks, 4);
    EXPECT_GE(d.g_nCollectionBooks, 1);
    // Each record size is the collection's word length plus a fixed part, 276 bytes for archive
    // records and 4 for index records.
    EXPECT_EQ(d.g_nArchiveRecordSize, d.g_nWordLength + 276);
    EXPECT_EQ(d.g_nIndexRecordSize, d.g_nWordLength + 4);
    EXPECT_EQ(d.g_nUserIndexRecordSize, d.g_nUserWordLength + 4);
}

TEST_F(SampleLibrary, EveryPartOfEveryBookExpandsToItsSource) {
    auto& d = s_library->data;
    for (int book = 1; book <= d.g_nAllBooks; ++book) {
        for (int part = 0; part < 3; ++part) {
            std::string text;
            ASSERT_TRUE(d.ReadPartText(book, part, text)) << "book " << book << " part " << part;
            EXPECT_TRUE(text == Book(book).parts[static_cast<std::size_t>(part)])
                << "book " << book << " part " << part;
        }
    }
}

TEST_F(SampleLibrary, EveryPageAndEntryExpandsFromItsCodesOffset) {
    auto& d = s_library->data;
    CPageA index(d);
    for (int book = 1; book <= d.g_nAllBooks; ++book) {
        ASSERT_EQ(index.ReadBook(book), 1);
        const CorpusBook& source = Book(book);
        ASSERT_EQ(index.m_aPages.size(), source.pages.size()) << book;
        for (std::size_t p = 0; p < source.pages.size(); ++p) EXPECT_EQ(index.m_aLabels[p], source.pages[p].label);
        for (int part = 0; part < 3; ++part) {
            std::vector<std::uint8_t> codes;
            const auto status = d.ReadCodedBlock(book, part, codes);
            ASSERT_NE(status, vlm::LibraryData::BlockStatus::Damaged);
            const std::string& text = source.parts[static_cast<std::size_t>(part)];
            // Part 0 is cut into pages, part 1 into commentary entries and part 2 into footnote
            // entries. Each unit is recorded as its first character and the offset of its codes in
            // the part's coded block.
            std::vector<std::pair<std::uint32_t, std::uint32_t>> units;  // first char, codes offset
            if (part == 0)
                for (const auto& p : index.m_aPages) units.emplace_back(p.firstChar, p.codesOffset);
            else
                for (const auto& e : part == 2 ? index.m_aFootnotes : index.m_aCommentaries)
                    units.emplace_back(e.firstChar, e.codesOffset);
            for (std::size_t u = 0; u < units.size(); ++u) {
                // A unit runs to the next unit's first character, and the last one runs to the end
                // of the text. An empty page, which starts where the next one does, has length 0
                // and is skipped.
                const std::uint32_t end = u + 1 < units.size() ? units[u + 1].first : static_cast<std::uint32_t>(text.size());
                const std::size_t length = end - units[u].first;
                if (length == 0) continue;
                ASSERT_LE(units[u].second, codes.size());
                // The output buffer leaves room for one more largest word past length. Only the
                // first length characters are compared.
                std::string out(length + static_cast<std::size_t>(d.LargestWordLength()), '\0');
                ASSERT_TRUE(d.ExpandCodes(out.data(), length, codes.data() + units[u].second, codes.size() - units[u].second, book));
                EXPECT_EQ(out.substr(0, length), text.substr(units[u].first, length))
                    << "book " << book << " part " << part << " unit " << u;
            }
        }
    }
}

// A run over many books (an export) reads its blocks as views of the whole
// coded-text files: each must hold what the book's own mapping holds, and
// stay readable after the run lets go of the files.
TEST_F(SampleLibrary, BlocksCutFromTheWholeFileMappingsMatchTheirOwnMappings) {
    auto& d = s_library->data;
    vlm::CodedTextMappings maps;
    vlm::CodedBlock last;
    std::vector<std::uint8_t> lastBytes;
    for (int book = 1; book <= d.g_nAllBooks; ++book)
        for (int part = 0; part < 3; ++part) {
            SCOPED_TRACE(testing::Message() << "book " << book << " part " << part);
            vlm::CodedBlock alone, viewed;
            const auto status = d.ReadCodedBlock(book, part, alone);
            ASSERT_EQ(d.ReadCodedBlock(book, part, viewed, std::numeric_limits<std::size_t>::max(), maps), status);
            ASSERT_EQ(std::vector<std::uint8_t>(viewed.data(), viewed.data() + viewed.size()),
                      std::vector<std::uint8_t>(alone.data(), alone.data() + alone.size()));
            // The last non-empty view and a copy of its bytes are kept, so the block can be
            // checked after the mappings are released.
            if (!viewed.empty()) {
                lastBytes.assign(viewed.data(), viewed.data() + viewed.size());
                last = std::move(viewed);
            }
        }
    EXPECT_NE(maps.library, nullptr);
    EXPECT_NE(maps.personal, nullptr);
    EXPECT_NE(maps.library, maps.personal);
    // Clearing maps drops the run's hold on both files. The kept block must still read its bytes,
    // so it keeps its own mapping alive.
    maps = {};
    ASSERT_FALSE(lastBytes.empty());
    EXPECT_EQ(std::vector<std::uint8_t>(last.data(), last.data() + last.size()), lastBytes);
}

TEST_F(SampleLibrary, AViewOutsideTheMappedFileIsEmpty) {
    auto& d = s_library->data;
    const auto file = vlm::CodedFileMapping::Map(d.g_fileBookText.Descriptor(), d.g_fileBookText.GetLength());
    ASSERT_NE(file, nullptr);
    const std::uint64_t size = file->size();
    struct Case {
        const char* name;
        std::uint64_t offset;
        std::size_t count;
        bool empty;
    };
    // A view must lie wholly inside the file. For example, at offset size - 1, one byte is allowed
    // and two are not. An offset of 8 plus a count of SIZE_MAX overflows and must give an empty
    // view, as do a zero count and a null file.
    const Case cases[] = {
        {"the whole file", 0, static_cast<std::size_t>(size), false},
        {"its last byte", size - 1, 1, false},
        {"one byte past the end", size - 1, 2, true},
        {"starting past the end", size + 1, 1, true},
        {"a count that wraps the offset", 8, std::numeric_limits<std::size_t>::max(), true},
        {"nothing", 0, 0, true},
    };
    for (const Case& c : cases) {
        const vlm::CodedBlock block = vlm::CodedBlock::View(file, c.offset, c.count);
        EXPECT_EQ(block.empty(), c.empty) << c.name;
        if (!c.empty) EXPECT_EQ(block.data(), file->data() + c.offset) << c.name;
    }
    EXPECT_TRUE(vlm::CodedBlock::View(nullptr, 0, 1).empty());
}

TEST_F(SampleLibrary, TheSampleDictionariesUseCodesOfEveryWidth) {
    auto& d = s_library->data;
    for (const bool personal : {false, true}) {
        const vlm::CollectionData& c = personal ? d.m_personal : d.m_library;
        // For both collections, the dictionary must hold more entries than it keeps in memory.
        EXPECT_GT(c.dictionary.EntryCount(), c.dictionary.Ranges().entriesInMemory) << personal;
    }
}

TEST_F(SampleLibrary, CatalogueFieldsAndTitlesComeBack) {
    const auto& d = s_library->data;
    for (int book = 1; book <= d.g_nAllBooks; ++book) {
        const BookTable& t = d.g_aBookTable[static_cast<std::size_t>(book) - 1];
        for (std::size_t j = 0; j < 50; ++j) EXPECT_EQ(t[j], Book(book).fields[j]) << book << " field " << j;
        const std::string& volume = t[3];
        // Column 50 is the display title: field 1 alone when the volume, field 3, is empty or "0",
        // otherwise field 1 followed by " VOL " and the volume.
        EXPECT_EQ(t[50], volume.empty() || volume == "0" ? t[1] : t[1] + " VOL " + volume);
    }
}

TEST_F(SampleLibrary, ContentsLabelsNameTheirPages) {
    auto& d = s_library->data;
    const auto ui = [](int n) -> const std::string& {
        static std::map<int, std::string> texts;
        return texts.emplace(n, "<" + std::to_string(n) + ">").first->second;
    };
    for (int book = 1; book <= d.g_nAllBooks; ++book) {
        const CorpusBook& source = Book(book);
        for (const auto& c : source.contents) {
            std::string label;
            ASSERT_TRUE(vlm::readContentItem(d, book, c.page, ui, label));
            // Lettered pages (the second page table) are named as numbered ones are.
            const auto v = vlm::decodePageValue(c.page);
            // A kind-2 value takes the "<254>" suffix and a kind-1 value "<255>". The label must
            // be the decoded page's own label plus that suffix, in both page tables.
            const std::string suffix = v.kind == 2 ? "<254>" : v.kind == 1 ? "<255>" : "";
            EXPECT_EQ(label, source.pages[static_cast<std::size_t>(v.page)].label + suffix) << book;
        }
    }
}

}  // namespace
