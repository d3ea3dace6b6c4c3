// Installing a prepared personal collection: the files copied block by
// block, a failed copy kept at its source and reported, and the code
// counter of backup names.
#include "app/core/collection_install.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace vlm;

TEST(CollectionInstall, IncrementCode) {
    const struct {
        const char *in, *out;
    } cases[] = {{"0009", "000A"}, {"00AZ", "00B0"}, {"ZZZ", "0000"}, {"0", "1"}, {"Z", "00"}, {"A9", "AA"}};
    for (const auto& c : cases) {
        std::string code = c.in;
        IncrementCode(code);
        EXPECT_EQ(code, c.out) << c.in;
    }
}

TEST(CollectionInstall, CopiesInBlocksOfTenMillionBytes) {
    test::TempFolder folder;
    for (const std::uint64_t size : {kCopyBlock, kCopyBlock + 1, std::uint64_t{0}}) {
        const std::string source = folder.file("source"), target = folder.file("target");
        test::writeFile(source, std::string(static_cast<std::size_t>(size), 'q'));
        CopyProgress progress;
        progress.bytesPerPercent = std::max<std::uint64_t>(1, size / 100);
        int steps = 0;
        progress.step = [&](int, std::uint32_t, std::uint32_t) { ++steps; };
        EXPECT_EQ(CopyLargeFile(source, target, progress), size);
        EXPECT_EQ(steps, static_cast<int>((size + kCopyBlock - 1) / kCopyBlock)) << size;
        EXPECT_EQ(fs::file_size(target), size);
    }
    CopyProgress progress;
    EXPECT_FALSE(CopyLargeFile(folder.file("missing"), folder.file("target"), progress));
}

TEST(CollectionInstall, StoredFolderIsCopied) {
    test::TempFolder stored, attach;
    // 300 bytes: three per percent, so the last block reaches 100.
    for (const char* name : {"add_F1000", "add_F1012", "add_F2000"}) test::writeFile(stored.file(name), std::string(100, name[6]));
    test::writeFile(stored.file("notes.txt"), "not part of a collection");
    CopyProgress progress;
    int lastPercent = -1;
    progress.step = [&](int percent, std::uint32_t, std::uint32_t) { lastPercent = percent; };
    const InstallResult r = InstallCollectionFiles(2, "unused/", stored.path() + "/", attach.path() + "/", progress);
    EXPECT_TRUE(r.ok);
    for (const char* name : {"add_F1000", "add_F1012", "add_F2000"}) {
        EXPECT_EQ(test::readFile(attach.file(name)), std::string(100, name[6]));
        EXPECT_TRUE(fs::exists(stored.file(name)));  // a stored folder keeps its files
    }
    EXPECT_FALSE(fs::exists(attach.file("notes.txt")));
    EXPECT_EQ(lastPercent, 100);
}

TEST(CollectionInstall, FailedCopyKeepsItsSourceAndFailsTheInstallation) {
    test::TempFolder coding, attach;
    fs::create_directories(coding.file("data"));
    for (const char* name : {"add_F1000", "add_F1012", "add_F1041"}) test::writeFile(coding.file(std::string("data/") + name), name);
    // A folder where one file should go: its copy cannot be written.
    fs::create_directories(attach.file("add_F1012"));
    CopyProgress progress;
    const InstallResult r = InstallCollectionFiles(1, coding.path() + "/", {}, attach.path() + "/", progress);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.failed.size(), 1u);
    EXPECT_EQ(fs::path(r.failed[0]).filename(), "add_F1012");
    // The others were copied, and every prepared file stays for the next start.
    EXPECT_EQ(test::readFile(attach.file("add_F1041")), "add_F1041");
    for (const char* name : {"add_F1000", "add_F1012", "add_F1041"})
        EXPECT_TRUE(fs::exists(coding.file(std::string("data/") + name))) << name;
}

// The prepared files of mode 1 stay until the caller has recorded the
// installation (a start cut short before then installs them all again),
// and go with their folder after it.
TEST(CollectionInstall, PreparedFilesGoOnlyOnceTheInstallationIsRecorded) {
    test::TempFolder coding, attach;
    fs::create_directories(coding.file("data"));
    for (const char* name : {"add_F1000", "add_F2000", "add_F3000"}) test::writeFile(coding.file(std::string("data/") + name), name);
    CopyProgress progress;
    ASSERT_TRUE(InstallCollectionFiles(1, coding.path() + "/", {}, attach.path() + "/", progress).ok);
    for (const char* name : {"add_F1000", "add_F2000", "add_F3000"}) {
        EXPECT_EQ(test::readFile(attach.file(name)), name);
        EXPECT_TRUE(fs::exists(coding.file(std::string("data/") + name))) << name;
    }
    RemoveInstalledSources(1, coding.path() + "/");
    EXPECT_FALSE(fs::exists(coding.file("data")));
    for (const char* name : {"add_F1000", "add_F2000", "add_F3000"}) EXPECT_EQ(test::readFile(attach.file(name)), name);
}

TEST(CollectionInstall, EmptyFolderClearsTheDataFolder) {
    test::TempFolder coding, attach;
    fs::create_directories(coding.file("data"));
    CopyProgress progress;
    std::vector<std::pair<int, std::uint32_t>> steps;
    progress.step = [&](int percent, std::uint32_t, std::uint32_t total) { steps.push_back({percent, total}); };
    const InstallResult r = InstallCollectionFiles(1, coding.path() + "/", {}, attach.path() + "/", progress);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(progress.bytesPerPercent, 1u);
    EXPECT_EQ(steps, (std::vector<std::pair<int, std::uint32_t>>{{0, 0}}));
    RemoveInstalledSources(1, coding.path() + "/");
    EXPECT_FALSE(fs::exists(coding.file("data")));
}

// No copy ever takes a file onto itself: the same path, a link to it, a hard
// link and another spelling of its folder are refused, and the file keeps
// its bytes.
TEST(CollectionInstall, CopyOntoItselfIsRefusedAndLeavesTheFile) {
    test::TempFolder folder;
    const std::string file = folder.file("add_F1000");
    test::writeFile(file, "the collection's key file");
    fs::create_symlink(file, folder.file("link"));
    fs::create_hard_link(file, folder.file("hard"));
    fs::create_directory_symlink(folder.path(), folder.file("again"));
    for (const std::string& destination :
         {file, folder.file("link"), folder.file("hard"), folder.file("again/add_F1000"), folder.path() + "/./add_F1000"}) {
        CopyProgress progress;
        EXPECT_FALSE(CopyLargeFile(file, destination, progress)) << destination;
        EXPECT_EQ(test::readFile(file), "the collection's key file") << destination;
    }
    CopyProgress progress;
    EXPECT_EQ(CopyLargeFile(file, folder.file("copy"), progress), 25u);
    EXPECT_FALSE(SameFile(file, folder.file("copy")));
    EXPECT_FALSE(SameFile(file, folder.file("missing")));
}

// An install whose source is the collection's own folder (by any spelling)
// is refused before a file is touched, in both modes.
TEST(CollectionInstall, SourceThatIsTheCollectionsOwnFolderIsRefused) {
    test::TempFolder root;
    const std::string attach = root.file("personal");
    fs::create_directories(attach);
    for (const char* name : {"add_F1000", "add_F1012", "add_F2000"}) test::writeFile(attach + "/" + name, name);
    fs::create_directory_symlink(attach, root.file("link"));
    // Mode 1 reads coding/data: a coding folder whose data folder is the collection's.
    fs::create_directories(root.file("coding"));
    fs::create_directory_symlink(attach, root.file("coding/data"));
    const struct {
        int mode;
        std::string stored;
    } cases[] = {{2, attach + "/"}, {2, root.file("link") + "/"}, {2, root.path() + "/personal/../personal/"}, {1, {}}};
    for (const auto& c : cases) {
        CopyProgress progress;
        const InstallResult r = InstallCollectionFiles(c.mode, root.file("coding") + "/", c.stored, attach + "/", progress);
        EXPECT_FALSE(r.ok) << c.stored;
        ASSERT_EQ(r.failed.size(), 1u);
        for (const char* name : {"add_F1000", "add_F1012", "add_F2000"})
            EXPECT_EQ(test::readFile(attach + "/" + name), name) << c.stored;
    }
    EXPECT_TRUE(IsCollectionFolder(root.file("link"), attach + "/"));
    EXPECT_FALSE(IsCollectionFolder(root.file("coding"), attach + "/"));
    EXPECT_FALSE(IsCollectionFolder({}, attach + "/"));
}

// A new collection with fewer attachment data files than the old one: the
// old ones it does not bring go, or the program would count them as its own.
TEST(CollectionInstall, OldDataFilesTheNewCollectionDoesNotBringGo) {
    test::TempFolder stored, attach;
    for (const char* name : {"add_F1000", "add_F2000"}) test::writeFile(stored.file(name), "new");
    for (const char* name : {"add_F1000", "add_F1041", "add_F2000", "add_F2001", "add_F3000", "add_F20xy"})
        test::writeFile(attach.file(name), "old");
    test::writeFile(attach.file("notes.txt"), "the user's");
    CopyProgress progress;
    ASSERT_TRUE(InstallCollectionFiles(2, "unused/", stored.path() + "/", attach.path() + "/", progress).ok);
    EXPECT_EQ(test::readFile(attach.file("add_F2000")), "new");
    EXPECT_FALSE(fs::exists(attach.file("add_F2001")));
    EXPECT_FALSE(fs::exists(attach.file("add_F3000")));
    EXPECT_TRUE(fs::exists(attach.file("add_F1041"))) << "only the counted data files";
    EXPECT_TRUE(fs::exists(attach.file("add_F20xy")));
    EXPECT_TRUE(fs::exists(attach.file("notes.txt")));
}

// A request that finds no prepared file (its folder emptied or gone, as an
// earlier version's start cut short after moving them all leaves it) brings
// no collection: the installed one keeps its data files.
TEST(CollectionInstall, ARequestWithoutPreparedFilesKeepsTheInstalledDataFiles) {
    for (const bool folderExists : {true, false}) {
        test::TempFolder coding, attach;
        if (folderExists) fs::create_directories(coding.file("data"));
        for (const char* name : {"add_F1000", "add_F2000", "add_F2001", "add_F3000"}) test::writeFile(attach.file(name), name);
        CopyProgress progress;
        EXPECT_TRUE(InstallCollectionFiles(1, coding.path() + "/", {}, attach.path() + "/", progress).ok);
        for (const char* name : {"add_F1000", "add_F2000", "add_F2001", "add_F3000"})
            EXPECT_EQ(test::readFile(attach.file(name)), name) << name << (folderExists ? ", empty folder" : ", no folder");
    }
}
