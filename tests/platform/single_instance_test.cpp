// One instance per library folder, whatever path leads to the folder.
#include "platform/single_instance.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Both the directory symlink and the "/./" spelling resolve to the held folder and are refused. A
// separate folder is accepted, so the hold is per resolved folder and does not cover every
// library.
TEST(SingleInstance, AnotherPathToTheSameFolderIsRefused) {
    vlm::test::TempFolder folder;
    const std::string library = folder.file("library");
    std::filesystem::create_directory(library);
    std::filesystem::create_directory_symlink(library, folder.file("link"));
    std::filesystem::create_directory(folder.file("other"));

    // first stays alive until the test ends, so its hold covers every later acquire.
    vlm::SingleInstance first(library);
    ASSERT_TRUE(first.acquire());
    vlm::SingleInstance throughLink(folder.file("link"));
    EXPECT_FALSE(throughLink.acquire()) << "a symbolic link reaches the running library";
    vlm::SingleInstance withSlash(library + "/./");
    EXPECT_FALSE(withSlash.acquire());
    vlm::SingleInstance other(folder.file("other"));
    EXPECT_TRUE(other.acquire()) << "another library runs beside it";
}

}  // namespace
