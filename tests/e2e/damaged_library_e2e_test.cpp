// A damaged library or personal-collection file never changes a user file:
// the start that finds it says so and either ends cleanly after message 5 or
// runs without the collection, and the user's search result (which names
// books of the collection) is still there, byte for byte, afterwards.
#include "platform/le_bytes.h"
#include "app/core/data_file_entries.h"
#include "controls/ui/list_ctrl_ex.h"
#include "search/core/result_files.h"
#include "search/core/statement_list_file.h"
#include "search/ui/srch_win.h"
#include "tests/e2e/wired_program.h"
#include "search/ui/search_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using vlm::test::readFile;
using vlm::test::WiredProgram;
using vlm::test::writeFile;

struct Result {
    std::string statements, hits, positions;
    bool operator==(const Result&) const = default;
};

Result resultOf(const WiredProgram& p) { return {readFile(p.userFile(95)), readFile(p.userFile(96)), readFile(p.userFile(97))}; }

// A result with a hit in the first book and one in the collection's last book.
void writeResultNamingTheCollection(WiredProgram& p) {
    ASSERT_GT(p.app().g_nAllBooks, p.app().g_nLibraryBooks) << "the sample library has a collection";
    const auto lastBookMain = static_cast<std::uint32_t>(3 * (p.app().g_nAllBooks - 1) + 1);
    const std::vector<vlm::search::SearchHitRec> records{{1, 1, 0, 1, 0}, {lastBookMain, 1, 0, 1, 4}};
    vlm::search::SearchResultHeader header;
    header.hits = 2;
    header.books = 2;
    writeFile(p.userFile(96), vlm::search::resultHeaderBytes(header) + vlm::search::hitRecordBytes(records));
    std::string positions;
    vlm::appendU32(positions, 5);
    vlm::appendU32(positions, 6);
    writeFile(p.userFile(97), positions);
    writeFile(p.userFile(95), vlm::search::statementListBytes({"word"}));
}

void flipByte(const std::string& path, std::size_t at) {
    std::string bytes = readFile(path);
    ASSERT_GT(bytes.size(), at) << path;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
    writeFile(path, bytes);
}

TEST(DamagedLibraryE2E, ADamagedDataFileLeavesTheUsersSearchResultAsItIs) {
    const struct {
        const char* name;
        std::function<void(WiredProgram&)> damage;
        bool startsWithoutCollection;  // false: the start ends after message 5
    } cases[] = {
        {"empty library offsets (data/F1004)", [](WiredProgram& p) { writeFile(p.app().FilePath(vlm::entry::kBookOffsets), ""); }, false},
        {"damaged library offsets", [](WiredProgram& p) { flipByte(p.app().FilePath(vlm::entry::kBookOffsets), 5); }, false},
        {"damaged collection offsets", [](WiredProgram& p) { flipByte(p.app().AddFilePath(vlm::entry::kBookOffsets), 5); }, true},
        {"damaged collection text", [](WiredProgram& p) { flipByte(p.app().AddFilePath(vlm::entry::kBookText), 3); }, true},
        // Sparse: the size is there, the disk space is not used.
        {"4 GiB substitution table (data/F1037)",
         [](WiredProgram& p) { std::filesystem::resize_file(p.app().FilePath(vlm::entry::kSubstitutions), 4ull << 30); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WiredProgram p("english");
        ASSERT_TRUE(p.started());
        writeResultNamingTheCollection(p);
        const Result before = resultOf(p);
        // A first restart shows the result whole: it fits the library with its collection.
        ASSERT_TRUE(p.Restart());
        ASSERT_EQ(p.frame()->search()->Results()->BookList()->GetItemCount(), 2);
        ASSERT_EQ(resultOf(p), before);

        c.damage(p);
        const std::size_t askedBefore = p.asker.asked().size();
        const bool started = p.Restart();
        EXPECT_EQ(started, c.startsWithoutCollection);
        std::vector<int> numbers;
        for (std::size_t k = askedBefore; k < p.asker.asked().size(); ++k) numbers.push_back(p.asker.asked()[k].number);
        if (c.startsWithoutCollection) {
            EXPECT_NE(std::find(numbers.begin(), numbers.end(), 87), numbers.end()) << "message 87 names the collection file";
            EXPECT_EQ(p.app().CollectionPresent, 0);
            EXPECT_EQ(p.frame()->search()->Results()->BookList()->GetItemCount(), 0) << "the result waits for the collection";
            p.frame()->close();
            QApplication::processEvents();
        } else {
            EXPECT_EQ(numbers, std::vector<int>{5}) << "message 5, and no internal error after it";
        }
        EXPECT_EQ(resultOf(p), before) << "the search result is the user's: nothing changed it";
    }
}

}  // namespace
