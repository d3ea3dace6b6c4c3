/*
 * Checks vlm::withSlash on a table: a folder gains one trailing slash unless it already ends in
 * one, and an empty folder stays empty.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>

TEST(FolderSlash, EndsAFolderInOneSlashAndLeavesNoFolderEmpty) {
    struct Case {
        const char* folder;
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},  // no folder given stays no folder, not the root
        {"/", "/"},
        {"coding", "coding/"},
        {"/home/user/coding", "/home/user/coding/"},
        {"/home/user/coding/", "/home/user/coding/"},
        {"./", "./"},
    };
    for (const Case& c : cases) EXPECT_EQ(vlm::withSlash(c.folder), c.expected) << '"' << c.folder << '"';
}
