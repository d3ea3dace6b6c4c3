// What the frame keeps per library in the user's profile, and which text
// styles of the Options sheet wait for a restart.
#include "frame/core/library_profile_key.h"
#include "frame/core/style_restart.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

// The key must be the same for every path that reaches the same folder, and different for
// different folders.
TEST(LibraryProfileKey, OneKeyPerLibraryFolderWhateverItsSpelling) {
    vlm::test::TempFolder root;
    fs::create_directories(root.path() + "/a/user");
    fs::create_directories(root.path() + "/b");
    // A symlink to a, so the key must follow the link.
    fs::create_symlink(root.path() + "/a", root.path() + "/link");
    const QString a = vlm::frame::libraryProfileKey(root.path() + "/a");
    EXPECT_TRUE(a.startsWith(QStringLiteral("Library-")));
    EXPECT_FALSE(a.contains(QLatin1Char('/'))) << "no group separator inside the key";
    // A trailing slash, "user/..", "./" and the symlink must all give a's key.
    for (const std::string& spelling : {root.path() + "/a/", root.path() + "/a/user/..", root.path() + "/./a",
                                        root.path() + "/link/"})
        EXPECT_EQ(vlm::frame::libraryProfileKey(spelling), a) << spelling;
    EXPECT_NE(vlm::frame::libraryProfileKey(root.path() + "/b"), a);
    // A folder that does not exist still gets its own key, different from a's.
    EXPECT_NE(vlm::frame::libraryProfileKey(root.path() + "/missing"), a) << "a folder not there yet still has a key";
    // The dock-state key is the library key inside the velmora2DockState group.
    EXPECT_EQ(vlm::frame::dockStateKey(root.path() + "/a"), QStringLiteral("velmora2DockState/") + a);
}

TEST(StyleRestart, OnlyTheStylesOfWindowsMadeAtStartWaitForARestart) {
    vlm::TextStyleArray live{};
    // Every style is set to height 120, so each change below differs from the live array.
    for (auto& s : live) s.font.height = 120;
    struct Case {
        const char* name;
        int style;
        void (*change)(vlm::StyleRecord&);
        bool restart;
    };
    // Styles 0, 2 and 12, and a quality-only change to 20, apply without restart; face, weight and
    // size changes to 13, 17 and 23 need one.
    const Case cases[] = {
        {"main text size", 0, [](vlm::StyleRecord& s) { s.font.height = 200; }, false},
        {"card colour", 2, [](vlm::StyleRecord& s) { s.textColor = 0xFF; }, false},
        {"footnote separators", 12, [](vlm::StyleRecord& s) { s.textColor = 0xFF; }, false},
        {"lists face", 13, [](vlm::StyleRecord& s) { s.font.setFace("Amiri"); }, true},
        {"menus bold", 17, [](vlm::StyleRecord& s) { s.font.weight = 700; }, true},
        {"status bar size", 23, [](vlm::StyleRecord& s) { s.font.height = 100; }, true},
        {"smoothing alone", 20, [](vlm::StyleRecord& s) { s.font.quality = 3; }, false},
    };
    // Identical arrays never need a restart.
    EXPECT_FALSE(vlm::frame::textStylesNeedRestart(live, live)) << "nothing changed";
    for (const Case& c : cases) {
        // Each case changes one style in a copy and compares it with the live array.
        vlm::TextStyleArray chosen = live;
        c.change(chosen[static_cast<std::size_t>(c.style)]);
        EXPECT_EQ(vlm::frame::textStylesNeedRestart(live, chosen), c.restart) << c.name;
    }
}
