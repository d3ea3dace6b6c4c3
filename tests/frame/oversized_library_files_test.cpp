// Library files longer than their formats allow: the frame's readers size
// their reads from the header and counts, name the file as damaged and never
// read the rest (a sparse file of gigabytes costs nothing here).
#include "app/ui/vlm1_app.h"
#include "frame/ui/frame_library_sources.h"
#include "frame/core/frame_tags.h"
#include "app/core/group_file.h"
#include "platform/asker.h"
#include "tests/support/test_library.h"
#include "tests/support/hosted_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Entry numbers of the tag file and the English group file, passed to FilePath.
constexpr int kTags = 45;
constexpr int kEnglishGroups = 25;

TEST(OversizedLibraryFiles, AreNamedAsDamagedWithoutBeingRead) {
    struct Case {
        const char* name;
        int entry;
        std::uint64_t extra;  // bytes added past the file's end
        std::function<bool(Cvlm1App&)> read;
    };
    const Case cases[] = {
        {"tag file longer than its counts", kTags, 23 * 4,
         [](Cvlm1App& app) {
             vlm::frame::FrameTags tags;
             vlm::frame::FrameTagFiles files;
             return vlm::frame::ReadTags(vlm::frame::librarySourcesOf(app, app, app, app), tags, files);
         }},
        {"tag file padded to 4 GiB", kTags, 4ull << 30,
         [](Cvlm1App& app) {
             vlm::frame::FrameTags tags;
             vlm::frame::FrameTagFiles files;
             return vlm::frame::ReadTags(vlm::frame::librarySourcesOf(app, app, app, app), tags, files);
         }},
        {"group file padded to 4 GiB", kEnglishGroups, 4ull << 30,
         [](Cvlm1App& app) { return vlm::frame::ReadGroups(vlm::frame::librarySourcesOf(app, app, app, app)); }},
        {"group file past what its offsets reach", kEnglishGroups, vlm::kMaxGroupFileBytes,
         [](Cvlm1App& app) { return vlm::frame::ReadGroups(vlm::frame::librarySourcesOf(app, app, app, app)); }},
    };
    // Each case gets a fresh library, app and folder, so no resize carries over.
    for (const auto& c : cases) {
        vlm::test::TempFolder folder;
        vlm::test::buildTestLibrary(folder.path(), "english");
        vlm::test::HostedApp app(folder.path());
        ASSERT_EQ(app.ConstructionPending, 0);
        const std::string path = app.FilePath(c.entry);
        // The file must first read as built, so the later failure comes only from its extra
        // length.
        ASSERT_TRUE(c.read(app)) << c.name << ": the built file reads";
        // resize_file pads with zero bytes past the old end.
        fs::resize_file(path, fs::file_size(path) + c.extra);
        vlm::ScriptedAsker asker;
        // The scripted asker answers only within this scope, for the second read.
        vlm::ScopedAsker scope(asker);
        EXPECT_FALSE(c.read(app)) << c.name;
        // Exactly one question, number 5, naming the resized file's path.
        ASSERT_EQ(asker.askedNumbers(), std::vector<int>{5}) << c.name;
        EXPECT_EQ(asker.asked()[0].shownName, path) << c.name;
    }
}

}  // namespace
