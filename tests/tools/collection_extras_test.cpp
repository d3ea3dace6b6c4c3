// A collection made again over an installed one whose books were removed or
// reordered: the reference-tool entries and the rulings answers of each
// installed book follow it to its new number, and those of a book that went
// go with it.
#include "app/core/books_inf.h"
#include "platform/le_bytes.h"
#include "tests/support/test_library.h"
#include "tests/support/wizard_books_table.h"
#include "tools/builder/personal_collection_writer.h"
#include "tools/collection_maker/collection_extras.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

namespace {

using vlm::maker::WizardBookTexts;

constexpr std::size_t kTitle = 1, kTextFileName = 14;

WizardBookTexts book(const std::string& title, const std::string& text) {
    WizardBookTexts b;
    b[kTitle] = title;
    b[kTextFileName] = text;
    return b;
}

std::string answer(std::uint16_t question, std::uint32_t book, std::uint32_t start) {
    std::string r;
    vlm::appendU16(r, question);
    vlm::appendU32(r, book);
    vlm::appendU32(r, start);
    vlm::appendU32(r, start + 5);
    r += '\0';
    return r;
}

std::vector<std::pair<int, int>> answerBooks(const std::string& bytes) {
    std::vector<std::pair<int, int>> out;  // question, book
    for (std::size_t at = 0; at + 15 <= bytes.size(); at += 15)
        out.emplace_back(vlm::LeReader(bytes, at).u16(), static_cast<int>(vlm::LeReader(bytes, at + 2).u32()));
    return out;
}

struct Reference {
    std::uint32_t key, book;
};

std::string referenceBytes(const Reference& r) {
    std::string b;
    vlm::appendU32(b, r.key);
    vlm::appendU32(b, r.book);
    vlm::appendU32(b, 10);
    vlm::appendU32(b, 20);
    b += '\0';
    return b;
}

// A tools file of eight kinds with 16-byte names; kind 0 holds refs (in key
// order), the others none. The tools-book file holds the same by book.
vlm::maker::ToolsFilesBytes toolsFiles(const std::vector<Reference>& refs) {
    std::string tools;
    vlm::appendU16(tools, 1);
    vlm::appendU16(tools, 16);
    const std::size_t records = 4 + 8 * (16 + 12);
    for (int k = 0; k < 8; ++k) {
        tools += std::string(16, static_cast<char>('a' + k));
        vlm::appendU32(tools, k == 0 ? static_cast<std::uint32_t>(refs.size()) : 0);
        vlm::appendU32(tools, 0);
        vlm::appendU32(tools, static_cast<std::uint32_t>(records));
    }
    std::vector<Reference> byBook = refs;
    std::stable_sort(byBook.begin(), byBook.end(), [](auto& a, auto& b) { return a.book < b.book; });
    std::string books;
    for (const auto& r : refs) tools += referenceBytes(r);
    for (const auto& r : byBook) books += referenceBytes(r);
    return {tools, books};
}

std::vector<std::pair<int, int>> references(const std::string& bytes, std::size_t at, std::uint32_t count) {
    std::vector<std::pair<int, int>> out;  // key, book
    for (std::uint32_t r = 0; r < count; ++r)
        out.emplace_back(static_cast<int>(vlm::LeReader(bytes, at + 17 * r).u32()),
                         static_cast<int>(vlm::LeReader(bytes, at + 17 * r + 4).u32()));
    return out;
}

}  // namespace

TEST(CollectionExtras, EntriesFollowTheirBooksToTheirNewNumbers) {
    vlm::test::TempFolder installed, made;
    const std::string in = installed.path() + "/", out = made.path() + "/";
    // Installed: A, B, C. Made again: C first, then A (spelled in another case), D new; B went.
    vlm::test::writeFile(in + "add_F1012", vlm::test::wizardBooksTable({book("@ A", "A.TXT"), book("B", "B.TXT"), book("C", "C.TXT")}));
    const std::vector<WizardBookTexts> table{book("C", "c.txt"), book("@ A", "a.txt"), book("D", "d.txt")};
    EXPECT_EQ(vlm::maker::InstalledBookPlaces(in, table), (std::vector<int>{1, -1, 0}));

    // Answers name collection books from 0; the tools files count the library's 2 books first.
    vlm::test::writeFile(vlm::builder::personalFileIn(in, 5), answer(1, 0, 100) + answer(2, 1, 200) + answer(2, 2, 300));
    const auto tools = toolsFiles({{5, 0}, {6, 2}, {6, 3}, {7, 4}, {8, 1}});
    vlm::test::writeFile(vlm::builder::personalFileIn(in, 18), tools.tools);
    vlm::test::writeFile(vlm::builder::personalFileIn(in, 17), tools.toolBooks);
    vlm::maker::WriteCollectionExtras(out, {in, {}, {}, 2}, table);

    EXPECT_EQ(answerBooks(vlm::test::readFile(vlm::builder::personalFileIn(out, 5))),
              (std::vector<std::pair<int, int>>{{1, 1}, {2, 0}})) << "A's answer follows it, B's goes";
    const std::string keptTools = vlm::test::readFile(vlm::builder::personalFileIn(out, 18));
    const std::string keptBooks = vlm::test::readFile(vlm::builder::personalFileIn(out, 17));
    const std::uint32_t count = vlm::LeReader(keptTools, 4 + 16).u32();
    // Library books 0 and 1 stay; A (2) becomes 3, C (4) becomes 2, B (3) goes.
    EXPECT_EQ(references(keptTools, 4 + 8 * 28, count),
              (std::vector<std::pair<int, int>>{{5, 0}, {6, 3}, {7, 2}, {8, 1}})) << "key order kept";
    EXPECT_EQ(references(keptBooks, 0, count), (std::vector<std::pair<int, int>>{{5, 0}, {8, 1}, {7, 2}, {6, 3}}))
        << "the tools-book file by book";
    EXPECT_EQ(keptBooks.size(), 17u * count);
}

// A book the user retitled in the wizard keeps its rulings answers: its row
// came from it.
TEST(CollectionExtras, ARetitledBookKeepsItsEntriesByTheRowItCameFrom) {
    vlm::test::TempFolder installed, made;
    const std::string in = installed.path() + "/", out = made.path() + "/";
    vlm::test::writeFile(in + "add_F1012", vlm::test::wizardBooksTable({book("A", "A.TXT"), book("B", "B.TXT")}));
    vlm::test::writeFile(vlm::builder::personalFileIn(in, 5), answer(1, 0, 100) + answer(2, 1, 200));
    const std::vector<WizardBookTexts> table{book("@ B", "B.TXT"), book("@ A corrected", "A.TXT")};
    vlm::maker::WriteCollectionExtras(out, {in, {}, {}, 2, vlm::import::BookOrigins{2, {1, 0}}}, table);
    EXPECT_EQ(answerBooks(vlm::test::readFile(vlm::builder::personalFileIn(out, 5))),
              (std::vector<std::pair<int, int>>{{1, 1}, {2, 0}}));
}

TEST(CollectionExtras, DamagedInstalledFilesGiveWayToTheLibrarys) {
    vlm::test::TempFolder installed, made, library;
    const std::string in = installed.path() + "/", out = made.path() + "/";
    vlm::test::writeFile(in + "add_F1012", vlm::test::wizardBooksTable({book("A", "A.TXT")}));
    const std::vector<WizardBookTexts> table{book("A", "A.TXT")};
    // The tools file says its kind has more references than it holds; the answers are not whole records.
    auto tools = toolsFiles({{5, 1}});
    tools.tools.resize(tools.tools.size() - 3);
    vlm::test::writeFile(vlm::builder::personalFileIn(in, 18), tools.tools);
    vlm::test::writeFile(vlm::builder::personalFileIn(in, 17), tools.toolBooks);
    vlm::test::writeFile(vlm::builder::personalFileIn(in, 5), answer(1, 0, 100) + "xx");
    const std::string libraryTools = library.file("F1018"), libraryBooks = library.file("F1017");
    vlm::test::writeFile(libraryTools, "library tools");
    vlm::test::writeFile(libraryBooks, "library tool books");
    vlm::maker::WriteCollectionExtras(out, {in, libraryTools, libraryBooks, 1}, table);
    EXPECT_EQ(vlm::test::readFile(vlm::builder::personalFileIn(out, 18)), "library tools");
    EXPECT_EQ(vlm::test::readFile(vlm::builder::personalFileIn(out, 17)), "library tool books");
    EXPECT_EQ(vlm::test::readFile(vlm::builder::personalFileIn(out, 5)), "");
}
