// The application object's library members: damaged data is reported as
// message 5 naming the file, OpenBookAt refuses a place beyond the book.
#include "app/core/ui_string_numbers.h"
#include "app/core/data_file_entries.h"
#include "app/ui/vlm1_app.h"
#include "platform/asker.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from a freshly built test library and an application that has loaded it. The
// ScriptedAsker, installed through the ScopedAsker member, records the numbers of the messages the
// code asks, and the tests compare those numbers.
class AppLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        vlm::test::buildTestLibrary(folder.path());
        app = std::make_unique<Cvlm1App>(folder.path());
        ASSERT_EQ(app->ConstructionPending, 0);
        app->GetAddedFilenames();
        ASSERT_TRUE(app->LoadAll(*app, true, app->UiString(vlm::ui_string::kReferenceVolume)));
    }

    vlm::test::TempFolder folder;
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scoped{asker};
    // Members are destroyed in reverse order of declaration, so the application is destroyed
    // before scoped, asker and folder.
    std::unique_ptr<Cvlm1App> app;
};

TEST_F(AppLibrary, ACodeOutsideTheDictionaryIsMessageFive) {
    const std::vector<std::uint8_t> codes{0xFF, 0xFF, 0xFF};
    // The output buffer holds 10 bytes plus one word of the longest length the dictionary has.
    std::string out(10 + static_cast<std::size_t>(app->LargestWordLength()), '\0');
    EXPECT_FALSE(app->ExpandText(out.data(), 10, codes.data(), codes.size(), 1));
    ASSERT_EQ(asker.askedNumbers(), std::vector<int>{5});
    EXPECT_EQ(asker.asked()[0].shownName, app->FilePath(vlm::entry::kDictionary));
    // The program is closing for the damaged file: a second find says nothing more.
    EXPECT_FALSE(app->ExpandText(out.data(), 10, codes.data(), codes.size(), 1));
    EXPECT_EQ(asker.askedNumbers(), std::vector<int>{5});
    // An empty code list still returns true, even after the failure above.
    EXPECT_TRUE(app->ExpandText(out.data(), 0, codes.data(), 0, 1));

    // A personal book's dictionary is the collection's: message 87.
    app.reset();
    // The new application starts without the old one's closing state, while the asker keeps its
    // record, so the next number is appended after the 5.
    app = std::make_unique<Cvlm1App>(folder.path());
    app->GetAddedFilenames();
    ASSERT_TRUE(app->LoadAll(*app, true, app->UiString(vlm::ui_string::kReferenceVolume)));
    // g_nLibraryBooks + 1 is the first book past the library's, and its failure reports 87 rather
    // than 5.
    EXPECT_FALSE(app->ExpandText(out.data(), 10, codes.data(), codes.size(), app->g_nLibraryBooks + 1));
    EXPECT_EQ(asker.askedNumbers(), (std::vector<int>{5, 87}));
}

TEST_F(AppLibrary, DescriptionUsesTheInterfaceTexts) {
    std::string text;
    app->GetBookDescription(text, 1);
    EXPECT_EQ(text.rfind(app->UiString(vlm::ui_string::kBookNumber) + " : 1\r\n", 0), 0u);
    app->GetBookFields(text, 1);
    EXPECT_EQ(text.rfind(app->g_aBookTable[0][1] + "|", 0), 0u);
    app->ReadContentItem(text, 1, 0x8000);
    EXPECT_EQ(text, "1" + app->UiString(vlm::ui_string::kCommentarySuffix));
}

TEST_F(AppLibrary, OpenBookAtGoesToThePlaceOrRefusesIt) {
    std::vector<std::pair<int, int>> moves;
    int notified = 0;
    // The start-up's reopening left a normal placement behind.
    app->m_lastPlacement.showCmd = vlm::WindowPlacement::kShowNormal;
    app->m_lastPlacement.length = 0;
    std::vector<std::uint32_t> placements;
    std::vector<int> books;
    app->m_bookWindows.openBookWindow = [&](const vlm::BookOpenRequest& request) {
        books.push_back(request.book);
        // A placement whose length is not kSize is recorded as 0, so the expectation below shows
        // that OpenBookAt passed a full placement with the maximized command, although the last
        // placement was normal.
        placements.push_back(request.placement.length == vlm::WindowPlacement::kSize ? request.placement.showCmd : 0);
        return true;
    };
    app->m_bookWindows.mainTextLength = [] { return 500; };
    app->m_bookWindows.goToPosition = [&](int part, int position) {
        moves.emplace_back(part, position);
        return true;
    };
    app->m_bookWindows.activeBookChanged = [&] { ++notified; };

    // The call opens book 2 once, moves to 120 in part 0 and then to 7 in part 1, and notifies the
    // change once.
    app->OpenBookAt(2, 120, 7, 1, 1);
    EXPECT_EQ(books, std::vector<int>{2});
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{0, 120}, {1, 7}}));
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(placements, std::vector<std::uint32_t>{vlm::WindowPlacement::kShowMaximized});

    moves.clear();
    // 500 is not below mainTextLength, which is 500, so nothing moves, no change is notified and
    // message 95 is asked.
    app->OpenBookAt(3, 500, 0, 0, 1);
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(asker.askedNumbers(), std::vector<int>{95});
    EXPECT_EQ(notified, 1);
}

}  // namespace
