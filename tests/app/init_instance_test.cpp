// The start-up sequence in-process, with a recording frame in place of the
// main window.
#include "app/core/main_frame_interface.h"
#include "app/core/data_file_entries.h"
#include "app/core/image_lists.h"
#include "app/ui/check_crc.h"
#include "app/ui/vlm1_app.h"
#include "platform/asker.h"
#include "platform/system_message.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Stands in for the main window: it logs the placement and active-book calls by name, keeps the
// book and caret of each opened window in order, and stores status pane texts by pane. Every
// opening reports success.
class RecordingFrame : public vlm::MainFrameInterface {
public:
    explicit RecordingFrame(Cvlm1App& app) : app_(app) {}
    void ApplySavedPlacement() override { calls.push_back("placement"); }
    bool OpenBookWindow(const vlm::BookOpenRequest& request) override {
        opened.push_back(request.book);
        caretPositions.push_back(request.caretPos);
        return true;
    }
    void ActiveBookChanged() override { calls.push_back("active book changed"); }
    void SetStatusPaneText(int pane, const std::string& text) override { panes[pane] = text; }
    void ShowRunning() override {}
    void CloseFrame() override {}

    std::vector<std::string> calls;
    std::vector<int> opened;
    std::vector<int> caretPositions;
    std::map<int, std::string> panes;

private:
    Cvlm1App& app_;
};

// SetUp builds an English test library in a fresh folder. start returns false without calling
// InitInstance when construction is pending; otherwise it installs a frame factory that keeps the
// new frame in frame_ and then runs the start-up. TearDown calls ExitInstance whenever an app was
// made.
class InitInstance : public ::testing::Test {
protected:
    void SetUp() override { vlm::test::buildTestLibrary(folder_.path(), "english"); }
    // Runs the start-up; the frame it made, or null.
    bool start() {
        app_ = std::make_unique<Cvlm1App>(folder_.path());
        if (app_->ConstructionPending) return false;
        app_->m_steps.CreateMainFrame = [this]() -> vlm::MainFrameInterface* { return frame_ = new RecordingFrame(*app_); };
        const bool started = app_->InitInstance();
        return started;
    }
    void TearDown() override {
        if (app_) app_->ExitInstance();
    }
    std::string path(int entry) const { return app_->FilePath(entry); }

    vlm::test::TempFolder folder_;
    std::unique_ptr<Cvlm1App> app_;
    RecordingFrame* frame_ = nullptr;
    // asker_ is declared before scope_, so it exists when scope_ installs it and is still alive
    // when scope_, destroyed first, lets it go.
    vlm::ScriptedAsker asker_;
    vlm::ScopedAsker scope_{asker_};
};

// The saved windows list book 3 twice. The run opens 7, 5, then 3 once and last as the active
// book, with caret 4 from book 3's first record rather than 9 from its second.
TEST_F(InitInstance, ReopensSavedWindowsWithTheActiveOneLast) {
    {
        Cvlm1App writer(folder_.path());
        writer.m_settings.g_pSavedWindows = {{7, 0, 1, 2, {}}, {3, 0, 3, 4, {}}, {5, 0, 5, 6, {}}, {3, 0, 9, 9, {}}};
        writer.m_settings.g_nActiveBook = 3;
        vlm::test::writeFile(writer.FilePath(vlm::entry::kSettings), vlm::serialiseSettings(writer.m_settings));
    }
    ASSERT_TRUE(start());
    ASSERT_TRUE(frame_);
    EXPECT_EQ(frame_->opened, (std::vector<int>{7, 5, 3})) << "book 3 listed twice opens once, last";
    EXPECT_EQ(frame_->caretPositions.back(), 4) << "the first record of the active book";
    EXPECT_EQ(frame_->calls, (std::vector<std::string>{"placement", "active book changed"}));
    EXPECT_EQ(frame_->panes[3], "Arabic") << "typing language 1";
    // The splash is hidden, and kept until the run ends for a close queued to it.
    EXPECT_TRUE(!app_->g_pSplash || !app_->g_pSplash->isVisible());
    EXPECT_TRUE(asker_.asked().empty());
}

// With the write-state and status files removed, the start opens no window, writes entries 106 and
// 98 back as 2 and 32 zero bytes, and leaves the settings unloaded.
TEST_F(InitInstance, FirstStartOpensNoWindowAndShowsTheTypingLanguage) {
    Cvlm1App probe(folder_.path());
    fs::remove(probe.FilePath(vlm::entry::kWriteState));
    fs::remove(probe.FilePath(vlm::entry::kStatus));
    ASSERT_TRUE(start());
    EXPECT_TRUE(frame_->opened.empty());
    EXPECT_EQ(frame_->calls, std::vector<std::string>{"placement"}) << "no active-book message without windows";
    EXPECT_EQ(vlm::test::readFile(path(106)), std::string(2, '\0'));
    EXPECT_EQ(vlm::test::readFile(path(98)), std::string(32, '\0'));
    EXPECT_FALSE(app_->g_bSettingsLoaded);
}

// A status file whose first byte is 1 makes the start stop after its purge: no frame is made, the
// status bytes are zeroed and entry 100 is removed.
TEST_F(InitInstance, InterruptedPurgeIsCompletedAndTheStartEnds) {
    Cvlm1App probe(folder_.path());
    vlm::test::writeFile(probe.FilePath(vlm::entry::kStatus), std::string("\x01\x00", 2));
    vlm::test::writeFile(probe.FilePath(vlm::entry::kSettings), "old settings");
    EXPECT_FALSE(start());
    EXPECT_EQ(frame_, nullptr) << "the main window is never created";
    EXPECT_EQ(vlm::test::readFile(path(106)), std::string(2, '\0'));
    EXPECT_FALSE(fs::exists(path(100)));
}

// Each case swaps one start-up step for one that fails. InitInstance must return false and leave
// no splash behind, and ExitInstance still runs afterwards.
TEST_F(InitInstance, FailedStepsEndTheStart) {
    struct Case {
        const char* name;
        void (*breakIt)(Cvlm1App&);
    } cases[] = {
        {"library files", [](Cvlm1App& a) { a.m_steps.ReadLibraryFiles = [] { return false; }; }},
        {"book tables", [](Cvlm1App& a) { a.m_steps.ReadBookTables = [] { return false; }; }},
        {"frame cannot be made", [](Cvlm1App& a) { a.m_steps.CreateMainFrame = []() -> vlm::MainFrameInterface* { return nullptr; }; }},
    };
    for (const auto& c : cases) {
        Cvlm1App app(folder_.path());
        app.m_steps.CreateMainFrame = [&]() -> vlm::MainFrameInterface* { return new RecordingFrame(app); };
        c.breakIt(app);
        EXPECT_FALSE(app.InitInstance()) << c.name;
        EXPECT_EQ(app.g_pSplash, nullptr) << c.name;
        app.ExitInstance();
    }
}

// The 16-, 11- and 9-pixel lists hold 33, 3 and 2 images. The last index gives a square of the
// list's side, and the index one past it gives a null image.
TEST_F(InitInstance, TheImageListsHoldTheirNumberedImages) {
    ASSERT_TRUE(start());
    const vlm::ImageLists& lists = vlm::sharedImageLists();
    const struct {
        const vlm::ImageList& list;
        int side, count;
    } cases[] = {{lists.sixteen, 16, 33}, {lists.eleven, 11, 3}, {lists.nine, 9, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        EXPECT_EQ(c.list.side(), c.side);
        EXPECT_EQ(c.list.count(), c.count);
        EXPECT_EQ(c.list.image(c.count - 1).size(), QSize(c.side, c.side));
        EXPECT_TRUE(c.list.image(c.count).isNull());
    }
}

// LoadListImage returns the real resource for every number except the case's own. Both a null
// image and a 16-by-16 one for 1451 end the start with the same not-found message.
TEST_F(InitInstance, AMissingOrMisfitListImageEndsTheStartNamingIt) {
    const struct {
        int number;
        QImage given;
    } cases[] = {{1320, QImage()}, {1451, QImage(16, 16, QImage::Format_ARGB32)}, {1401, QImage()}};
    for (const auto& c : cases) {
        std::vector<std::string> shown;
        vlm::setSystemMessageHook([&](const std::string&, const std::string& text) { shown.push_back(text); });
        Cvlm1App app(folder_.path());
        app.m_steps.CreateMainFrame = [&]() -> vlm::MainFrameInterface* { return new RecordingFrame(app); };
        app.m_steps.LoadListImage = [&](int n) { return n == c.number ? c.given : vlm::imageResource(n); };
        EXPECT_FALSE(app.InitInstance()) << c.number;
        app.ExitInstance();
        vlm::setSystemMessageHook({});
        EXPECT_EQ(shown, std::vector<std::string>{"Image " + std::to_string(c.number) + " not found"});
    }
    // The image lists are shared across tests, so they are refilled from the real resources after
    // the failing runs.
    vlm::fillImageLists(vlm::sharedImageLists(), vlm::imageResource);
}

// Entry 4 of the language files is the English menu strings; removing it leaves construction
// pending, with one message naming the path.
TEST_F(InitInstance, MissingMenuStringFileStopsConstruction) {
    std::vector<std::string> shown;
    vlm::setSystemMessageHook([&](const std::string&, const std::string& text) { shown.push_back(text); });
    Cvlm1App probe(folder_.path());
    const std::string menu = probe.g_astrLanguageFiles[4];
    ASSERT_EQ(menu, probe.FilePath(vlm::entry::kMenuStringsArabic + 1)) << "the English menu strings";
    fs::remove(menu);
    Cvlm1App app(folder_.path());
    vlm::setSystemMessageHook({});
    EXPECT_EQ(app.ConstructionPending, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "File " + menu + " not found");
}

TEST_F(InitInstance, SecondInstanceIsRefusedBeforeAnyFile) {
    std::vector<std::string> shown;
    vlm::setSystemMessageHook([&](const std::string& caption, const std::string& text) { shown.push_back(caption + ": " + text); });
    // The static hook is cleared right after construction so that later apps in the process do not
    // see another instance running.
    Cvlm1App::s_otherInstanceRunning = [] { return true; };
    Cvlm1App app(folder_.path());
    Cvlm1App::s_otherInstanceRunning = {};
    vlm::setSystemMessageHook({});
    EXPECT_EQ(app.ConstructionPending, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Warning: Warning: Program is running, for this you can't run the program again.\r\n"
                        "Before run the program, make sure for closing program completely.");
}

}  // namespace
