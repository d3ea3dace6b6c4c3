// The wizard's page loop: every road through the pages, Previous back along
// the road taken, and the end each result leads to.
#include "import/core/install_request.h"
#include "import/core/wizard_loop.h"
#include "import/core/wizard_work_folders.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;
using namespace vlm::import;

namespace {

using P = WizardPage;

// One scripted walk through the wizard: the results fed to the pages in turn, the answers the two
// choice callbacks give, and the pages, result and final-step count the loop must produce.
struct Road {
    const char* name;
    std::vector<int> results;    // each page's result in turn
    bool ownFiles;               // the mode page's choice (every mode page run)
    bool addToCollection;        // the collection page's mode
    std::vector<P> pages;        // the pages run, in order
    // What RunWizardLoop must return; the road ending on a collection-page result of 9 shows an
    // unknown result is passed through as the wizard's result.
    int wizardResult;
    // Whether the finalStep callback must run exactly once; in this table it is true exactly on
    // the roads whose result is kWizardMakeCollection.
    bool finalStep;
};

// Each road lists as many results as pages, so a loop that ran past its script or stopped short
// fails the page list and count checks in PagesAndEnd.
const Road kRoads[] = {
    {"cancel on the mode page", {2}, true, false, {P::Mode}, kWizardCancelled, false},
    {"own files to the maker", {1, 1, 1}, true, false, {P::Mode, P::BookList, P::Check}, kWizardMakeCollection, true},
    {"own files, cancel on the book list", {1, 2}, true, false, {P::Mode, P::BookList}, kWizardCancelled, false},
    {"own files, cancel on the check page", {1, 1, 2}, true, false, {P::Mode, P::BookList, P::Check}, kWizardCancelled,
     false},
    {"own files, Previous on the book list goes to the mode page",
     {1, 1847, 1, 1, 1},
     true,
     false,
     {P::Mode, P::BookList, P::Mode, P::BookList, P::Check},
     kWizardMakeCollection,
     true},
    {"Previous on the check page goes to the book list",
     {1, 1, 1847, 1, 1},
     true,
     false,
     {P::Mode, P::BookList, P::Check, P::BookList, P::Check},
     kWizardMakeCollection,
     true},
    {"collection road to the maker",
     {1, 1, 1, 1},
     false,
     false,
     {P::Mode, P::Collection, P::BookList, P::Check},
     kWizardMakeCollection,
     true},
    {"collection road, Previous on the book list goes to the collection page",
     {1, 1, 1847, 1847, 2},
     false,
     false,
     {P::Mode, P::Collection, P::BookList, P::Collection, P::Mode},
     kWizardCancelled,
     false},
    {"collection road, Previous on the check page keeps the road",
     {1, 1, 1, 1847, 1847, 2},
     false,
     false,
     {P::Mode, P::Collection, P::BookList, P::Check, P::BookList, P::Collection},
     kWizardCancelled,
     false},
    {"Finish in replace mode installs", {1, 4}, false, false, {P::Mode, P::Collection}, kWizardInstall, false},
    {"Finish in add mode starts the maker", {1, 4}, false, true, {P::Mode, P::Collection}, kWizardMakeCollection, true},
    {"an unknown collection-page result ends like Finish", {1, 9}, false, false, {P::Mode, P::Collection}, 9, false},
    {"cancel on the collection page", {1, 2}, false, true, {P::Mode, P::Collection}, kWizardCancelled, false},
};

class WizardLoopRoads : public testing::TestWithParam<Road> {};

TEST_P(WizardLoopRoads, PagesAndEnd) {
    const Road& road = GetParam();
    std::vector<P> pages;
    std::size_t next = 0;
    int finalSteps = 0;
    WizardPageRunner runner;
    // Records each page run and hands it the next scripted result. Past the end of the script it
    // answers kPageCancel, so a loop that asks for one page too many ends instead of running on,
    // and the extra page shows up in the recorded list.
    runner.runPage = [&](P page) {
        pages.push_back(page);
        return next < road.results.size() ? road.results[next++] : kPageCancel;
    };
    // Each call returns the road's fixed value, so every visit to the mode page makes the same
    // choice.
    runner.ownFiles = [&] { return road.ownFiles; };
    runner.addToCollection = [&] { return road.addToCollection; };
    // Counted rather than flagged, so a second call would be caught.
    runner.finalStep = [&] { ++finalSteps; };
    EXPECT_EQ(RunWizardLoop(runner), road.wizardResult);
    EXPECT_EQ(pages, road.pages);
    // Together with the kPageCancel fallback above, this catches a loop that ends before its
    // script does.
    EXPECT_EQ(next, road.results.size()) << "every scripted result was used";
    EXPECT_EQ(finalSteps, road.finalStep ? 1 : 0);
}

// Test names come from the road names: every character that is not a letter or digit becomes an
// underscore, so "own files, cancel on the book list" becomes own_files__cancel_on_the_book_list.
// The cast to unsigned char keeps std::isalnum defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(Table, WizardLoopRoads, testing::ValuesIn(kRoads), [](const auto& info) {
    std::string name;
    for (const char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// Drives WizardLoop one step at a time with Advance, whose second argument acts here as the
// own-files answer: false leads from the mode page to Collection, true straight to BookList.
TEST(WizardLoop, TheRoadIsTakenFromTheModePageEachTime) {
    // The user goes back to the mode page and switches from a collection to own files.
    WizardLoop loop;
    loop.Advance(kPageNext, false, false);
    EXPECT_EQ(loop.page(), P::Collection);
    loop.Advance(kPagePrevious, false, false);
    loop.Advance(kPageNext, true, false);
    EXPECT_EQ(loop.page(), P::BookList);
    EXPECT_EQ(loop.road(), WizardRoad::OwnFiles);
    // Previous from the book list now returns to the mode page, not to the collection page visited
    // earlier, because the road was switched.
    loop.Advance(kPagePrevious, false, false);
    EXPECT_EQ(loop.page(), P::Mode);
}

// WizardWorkFolders is built before the folders exist, except temp, so it counts input, data and
// restore as made by the run; RemoveCreatedEmpty deletes only those of them that are empty.
TEST(WizardWorkFolders, OnlyTheEmptyFoldersTheRunMadeGo) {
    vlm::test::TempFolder temp;
    const std::string coding = temp.path() + "/coding/";
    fs::create_directories(coding + "temp");
    std::ofstream(coding + "temp/keep.txt") << "the user's";
    const WizardWorkFolders folders({coding + "input/", coding + "data/", coding + "temp/", coding + "restore/"});
    for (const char* f : {"input", "data", "temp", "restore"}) fs::create_directories(coding + f);
    // A file placed in a folder the run made keeps that folder.
    std::ofstream(coding + "data/add_F1012") << "made by the run, kept";
    folders.RemoveCreatedEmpty();
    EXPECT_FALSE(fs::exists(coding + "input"));
    EXPECT_FALSE(fs::exists(coding + "restore"));
    EXPECT_TRUE(fs::exists(coding + "data/add_F1012")) << "a folder with a file stays";
    EXPECT_TRUE(fs::exists(coding + "temp/keep.txt"));
    // Emptying temp and removing again shows the earlier folder is kept for having been there, not
    // for its content.
    fs::remove(coding + "temp/keep.txt");
    folders.RemoveCreatedEmpty();
    EXPECT_TRUE(fs::exists(coding + "temp")) << "a folder that was there before stays, even empty";
}

// The file starts as bytes 01 00. After the write, byte 0 keeps its 01, byte 1 becomes the mode
// 02, and the next two bytes hold the path's length with its terminating zero, low byte first: 13
// characters plus 1 gives 14, written 0E 00.
TEST(InstallRequest, TheStatusFileHoldsModeTwoTheCountAndThePathWithItsZero) {
    vlm::test::TempFolder temp;
    const std::string status = temp.file("status");
    std::ofstream(status, std::ios::binary) << std::string("\x01\x00", 2);
    ASSERT_TRUE(WriteInstallRequest(status, "/home/u/coll/"));
    const std::string expected = std::string("\x01\x02\x0E\x00", 4) + "/home/u/coll/" + std::string(1, '\0');
    EXPECT_EQ(vlm::test::readFile(status), expected) << "the purge flag in byte 0 stays";
    EXPECT_FALSE(WriteInstallRequest(temp.file("missing/status"), "/x/")) << "no file, no success";
    // 65535 characters plus the terminating zero make 65536, one more than the two count bytes can
    // hold, so the write is refused.
    EXPECT_FALSE(WriteInstallRequest(status, std::string(65535, 'a'))) << "the count would overflow";
}

}  // namespace
