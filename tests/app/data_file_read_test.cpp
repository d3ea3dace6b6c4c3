// The language and message files are read whole through the platform's one
// reader: a missing or unreadable file is "not found", one larger than any
// data file can be is "damaged" before a byte of it is read, and so is one
// whose layout does not hold.
#include "app/core/indexed_strings.h"
#include "platform/le_bytes.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Two strings, "ab" and "c", in the indexed layout.
std::string twoStrings() {
    std::string b;
    vlm::appendU32(b, 12);
    vlm::appendU32(b, 14);
    vlm::appendU32(b, 15);
    return b + "abc";
}

TEST(DataFileRead, MissingUnreadableOversizedAndMalformedFilesAreToldApart) {
    vlm::test::TempFolder folder;
    vlm::test::writeFile(folder.file("good"), twoStrings());
    vlm::test::writeFile(folder.file("bad offsets"), twoStrings().substr(0, 13));
    std::filesystem::create_directory(folder.file("a folder"));
    // Sparse: the size is refused before anything is read.
    vlm::test::writeFile(folder.file("huge"), "");
    std::filesystem::resize_file(folder.file("huge"), vlm::kMaxDataFileBytes + 1);
    struct Case {
        const char* name;
        vlm::LoadResult result;
        std::size_t strings;
    };
    const Case cases[] = {
        {"good", vlm::LoadResult::Ok, 2},
        {"missing", vlm::LoadResult::NotFound, 0},
        {"a folder", vlm::LoadResult::NotFound, 0},
        {"huge", vlm::LoadResult::Damaged, 0},
        {"bad offsets", vlm::LoadResult::Damaged, 0},
    };
    for (const Case& c : cases) {
        vlm::IndexedStrings out;
        EXPECT_EQ(vlm::loadIndexedStrings(folder.file(c.name), out), c.result) << c.name;
        EXPECT_EQ(out.strings.size(), c.strings) << c.name;
    }
}

}  // namespace
