// The real program reopens the book window saved at the last close, at its
// place, and saves it again when it closes.
#include "app/core/settings_file.h"
#include "platform/single_instance.h"
#include "tests/e2e/program_run.h"
#include "tests/support/test_library.h"

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using vlm::test::readFile;
using vlm::test::writeFile;

TEST(BookWindowEndToEnd, TheSavedWindowReopensAtItsPlaceAndIsSavedAgain) {
    vlm::test::TempFolder folder;
    vlm::test::buildTestLibrary(folder.path(), "arabic");
    std::string errors;
    ASSERT_TRUE(vlm::test::runProgramOnce(folder.path(), errors)) << errors;  // the first start

    const std::string settings = folder.path() + "/user/F5016";
    vlm::SettingsValues s;
    // The first run must have left a settings file that parses completely, since the values below
    // are edited and written back whole.
    ASSERT_EQ(vlm::parseSettings(readFile(settings), s).state, vlm::SettingsParse::Complete);
    WindowRecord window;
    window.book = 2;
    window.firstPos = 0;
    window.caretPos = 120;
    window.placement.showCmd = vlm::WindowPlacement::kShowMaximized;
    // Replaces whatever windows the first run saved with exactly one, so the second start has a
    // single window to reopen.
    s.g_pSavedWindows = {window};
    s.g_nActiveBook = 2;
    writeFile(settings, vlm::serialiseSettings(s));

    ASSERT_TRUE(vlm::test::runProgramOnce(folder.path(), errors)) << errors;
    // The trace file's line shows that book 2 was opened from the saved record at start, not just
    // present in the rewritten settings.
    EXPECT_NE(readFile(folder.path() + "/user/temp/TempMem.Txt").find("Mainfrm OpenBookWindow 2"), std::string::npos);
    vlm::SettingsValues after;
    ASSERT_EQ(vlm::parseSettings(readFile(settings), after).state, vlm::SettingsParse::Complete);
    ASSERT_EQ(after.g_pSavedWindows.size(), 1u);
    EXPECT_EQ(after.g_pSavedWindows[0].book, 2);
    EXPECT_EQ(after.g_pSavedWindows[0].caretPos, 120);
    // The view may scroll when reopened, so the first shown position is only bounded: it must not
    // lie past the caret at 120.
    EXPECT_LE(after.g_pSavedWindows[0].firstPos, 120);
    EXPECT_EQ(after.g_nActiveBook, 2);
}

}  // namespace
