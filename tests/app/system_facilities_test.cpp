/*
 * Exercises the application's system-facing services through the shared SampleShareTest fixture:
 * local dates in each interface language, finding a running program by name and working folder,
 * free disk space, starting programs with their arguments kept whole, messages for missing
 * programs and unopened files, the system version text, window captions, and the screen DPI.
 * System messages and desktop opening go through hooks that a test sets, reads and clears again.
 * Prompts go to a ScriptedAsker while a ScopedAsker is alive. The DPI test starts the test program
 * again, with an offscreen screen, and checks the result in that child run.
 */
#include "app/ui/draw_caption.h"
#include "platform/asker.h"
#include "platform/desktop_services.h"
#include "platform/process_list.h"
#include "platform/system_message.h"
#include "tests/app/sample_share.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QString>
#include <QWidget>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace vlm::test {
namespace {

class SystemFacilitiesTest : public SampleShareTest {
protected:
    // The date test leaves UiLanguage on a non-English value, and the messages checked in the
    // other tests are in English, so each test ends with English restored.
    void TearDown() override { app().UiLanguage = kLangEnglish; }
};

TEST_F(SystemFacilitiesTest, LocalDateInTheInterfaceLanguage) {
    // Minutes 3 and seconds 9 check the zero padding in "14:03:09". The date is a Tuesday in
    // March, so the day name and the month name are both checked.
    const QDateTime time(QDate(2024, 3, 5), QTime(14, 3, 9));
    struct Case {
        std::uint8_t language;
        const char16_t* expected;
    };
    const Case cases[] = {
        {kLangArabic, u"الثلاثاء 5 مارس 2024 - 14:03:09"},
        {kLangFarsi, u"سه شنبه 5 مارس 2024 - 14:03:09"},
        {kLangEnglish, u"Tuesday, March 5, 2024 14:03:09"},
    };
    for (const Case& c : cases) {
        app().UiLanguage = c.language;
        // The string starts as "before", so an exact match below shows that FormatLocalDate
        // replaces the contents rather than appending to them.
        std::string result = "before";
        app().FormatLocalDate(result, time);
        // The result is in the code-page form, so it is turned into Unicode before being compared
        // with the UTF-16 literals. The language is printed as an int because a uint8_t would
        // print as a character.
        EXPECT_EQ(app().CodeToUnicode(result), QString::fromUtf16(c.expected)) << int(c.language);
    }
    // Every day and month name has its code: no replacement codes in a year of dates.
    for (const std::uint8_t language : {kLangArabic, kLangFarsi}) {
        app().UiLanguage = language;
        // Stepping one day at a time until the year changes covers all seven weekdays and all
        // twelve months in each language.
        for (QDate d(2023, 1, 1); d.year() == 2023; d = d.addDays(1)) {
            std::string result;
            app().FormatLocalDate(result, QDateTime(d, QTime(0, 0)));
            EXPECT_EQ(result.find('?'), std::string::npos) << d.toString().toStdString();
        }
    }
    // Value 3 is not among the three languages above, and the check shows that FormatLocalDate
    // then leaves the string exactly as it was.
    app().UiLanguage = 3;
    std::string untouched = "before";
    app().FormatLocalDate(untouched, time);
    EXPECT_EQ(untouched, "before");
}

TEST_F(SystemFacilitiesTest, FindsARunningSiblingProgramByName) {
    // A copy of sleep named like a sibling program (the one no other test runs for real).
    const std::string program = folder().file("vlm2uni");
    // The copy of sleep gives the child an executable whose file name is vlm2uni.
    // overwrite_existing keeps copy_file from throwing when the file is already there.
    std::filesystem::copy_file("/bin/sleep", program, std::filesystem::copy_options::overwrite_existing);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // It works in its folder, as the collection maker works in its library's.
        if (chdir(folder().path().c_str()) != 0) _exit(126);
        // argv[0] is the sibling's name and the argument keeps it alive for 30 seconds. execl's
        // argument list must end with a null pointer cast to char*.
        execl(program.c_str(), "vlm2uni", "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The child has become the program once its executable is ours.
    for (int i = 0; i < 200; ++i) {
        std::error_code ec;
        // The error_code overload returns an empty path instead of throwing while the /proc entry
        // cannot be read.
        if (std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec).filename() == "vlm2uni") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::vector<std::pair<std::string, std::string>> shown;
    // The hook collects captions and texts instead of showing them, so the messages from the calls
    // below can be counted.
    setSystemMessageHook([&](const std::string& caption, const std::string& text) { shown.emplace_back(caption, text); });
    EXPECT_TRUE(app().IsProgramRunning(pid, "vlm2uni"));
    // The name match ignores letter case.
    EXPECT_TRUE(app().IsProgramRunning(pid, "VLM2UNI"));
    // A right pid with a different name does not count as that program running.
    EXPECT_FALSE(app().IsProgramRunning(pid, "vlm2Shvn"));
    EXPECT_EQ(app().FindRunningProgram("vlm2uni"), pid);
    EXPECT_FALSE(app().IsOwnProcess(pid));
    EXPECT_TRUE(app().IsOwnProcess(static_cast<int>(getpid())));
    // Only a sibling working in a library's folder keeps that library's program from starting.
    EXPECT_TRUE(vlm::processWorksIn(pid, folder().path()));
    // A trailing "/." still matches, so the folder comparison does not depend on the exact
    // spelling of the path.
    EXPECT_TRUE(vlm::processWorksIn(pid, folder().path() + "/."));
    EXPECT_FALSE(vlm::processWorksIn(pid, "/"));
    kill(pid, SIGKILL);
    // waitpid reaps the killed child. Without it a zombie would keep its /proc entry, and the
    // checks below could still see it.
    waitpid(pid, nullptr, 0);
    EXPECT_FALSE(app().IsProgramRunning(pid, "vlm2uni")) << "a process that is gone does not run";
    // Pid 0 never counts as a running program.
    EXPECT_FALSE(app().IsProgramRunning(0, "vlm2uni"));
    EXPECT_EQ(app().FindRunningProgram("vlm2uni"), 0);
    // The hook captures the local vector by reference, so it is cleared before any ASSERT can
    // leave the test with it still set.
    setSystemMessageHook(nullptr);
    std::filesystem::remove(program);
    // Three messages were shown by the calls above; only the wording of the first is checked.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].first, "Warning");
    EXPECT_EQ(shown[0].second, "Warning : vlm2uni is running, Close the application then run this program.");
}

TEST_F(SystemFacilitiesTest, FreeSpaceOfTheFolderItself) {
    EXPECT_GT(app().GetFreeSpace(folder().path()), 0u);
    // A missing folder gives 0 rather than the free space of an existing parent folder. An empty
    // path also gives 0.
    EXPECT_EQ(app().GetFreeSpace(folder().file("no such folder")), 0u);
    EXPECT_EQ(app().GetFreeSpace(""), 0u);
}

TEST_F(SystemFacilitiesTest, ProgramsStartWithTheirArgumentsAsGiven) {
    // The blanks, the ';' and "$(...)" would split the name or run a command if it passed through
    // a shell. The file exists under this exact name only if the argument reaches touch as one
    // argv entry.
    const std::string marker = folder().file("argument with blanks; and $(no shell)");
    // RunProgram returns once the program is started, so the test polls up to 2 s for the file to
    // appear.
    ASSERT_TRUE(app().RunProgram("touch", {marker}));
    for (int i = 0; i < 200 && !std::filesystem::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(marker));
}

TEST_F(SystemFacilitiesTest, MissingProgramsAndHandlersGetAClearMessage) {
    // A sibling program that is not installed, whichever test ran before in this library.
    const std::string missing = folder().file("vlm2uni");
    std::filesystem::remove(missing);
    ScriptedAsker asker;
    std::vector<std::string> opened;
    // Each opened path is recorded, and only paths that contain "handled" count as opened:
    // handled.txt and the handled/ folder succeed, and nothing.xyz fails.
    setDesktopOpenHook([&](const std::string& path) {
        opened.push_back(path);
        return path.find("handled") != std::string::npos;
    });
    {
        ScopedAsker scope(asker);
        EXPECT_FALSE(app().RunProgram(missing, {"x"}));
        EXPECT_FALSE(app().RunProgram("no-such-program-of-velmora", {}));
        EXPECT_TRUE(app().ShellOpenFile(folder().file("handled.txt")));
        EXPECT_FALSE(app().ShellOpenFile(folder().file("nothing.xyz")));
        // ExploreFolder goes through the same hook as ShellOpenFile. The two RunProgram calls
        // never reach it, which leaves exactly three opened paths.
        EXPECT_TRUE(app().ExploreFolder(folder().file("handled/")));
    }
    setDesktopOpenHook(nullptr);
    EXPECT_EQ(opened.size(), 3u);
    const auto asked = asker.asked();
    // The asker hears once for each failure: the two missing programs and the unhandled file.
    // Successful opens ask nothing.
    ASSERT_EQ(asked.size(), 3u);
    // The expected text follows the full path immediately, with the byte given in the literal in
    // between.
    EXPECT_NE(asked[0].body.find(missing + "\xFD was not found"), std::string::npos) << asked[0].body;
    EXPECT_NE(asked[1].body.find("no-such-program-of-velmora"), std::string::npos);
    EXPECT_NE(asked[2].body.find("nothing.xyz"), std::string::npos);
}

TEST_F(SystemFacilitiesTest, VersionTextHasItsLines) {
    // DetectSystem fills OsVersionText and the two MiddleEast flags that are checked below.
    app().DetectSystem();
    const std::string& t = app().OsVersionText;
    // The text is a fixed layout of padded labels on lines separated by "\r\n". Only fragments are
    // checked, because the kernel part varies from system to system.
    EXPECT_NE(t.find(" \r\ndwPlatformId         : 2 \r\nlatest Service Pack  : "), std::string::npos) << t;
    EXPECT_NE(t.find("Linux "), std::string::npos) << t;
    EXPECT_NE(t.find("wSuiteMask           : 0"), std::string::npos);
    EXPECT_EQ(app().MiddleEastSupport, 1);
    EXPECT_EQ(app().MiddleEastComposition, 1);
}

}  // namespace
}  // namespace vlm::test

namespace vlm::test {
namespace {

TEST_F(SystemFacilitiesTest, CaptionsBecomeWindowTitlesExceptOnMinimisedWindows) {
    QWidget window;
    // The window is shown first, so the later showMinimized is a real change of state that
    // DrawCaption can observe.
    window.show();
    // The caption is given in the code-page form, and DrawCaption sets the window title to its
    // Unicode form.
    DrawCaption(app(), &window, "\xC7\xE1\xDF\xCA\xC7\xC8", 3, true);
    EXPECT_EQ(window.windowTitle(), QString::fromUtf16(u"الكتاب"));
    window.showMinimized();
    DrawCaption(app(), &window, "other", 3, true);
    // On a minimised window, DrawCaption leaves the earlier title in place.
    EXPECT_EQ(window.windowTitle(), QString::fromUtf16(u"الكتاب"));
    // A null window, with the default arguments, must return without touching any widget.
    DrawCaption(app(), nullptr, "nothing");
}

// The shared services take the screen's own DPI, so the system styles get
// the sizes of the screen the program runs on. The test runs itself again on
// an offscreen screen of 144 DPI.
TEST(ScreenDpi, IsTheScreensLogicalDpi) {
    const QByteArray expected = qgetenv("VLM_EXPECTED_DPI");
    // VLM_EXPECTED_DPI is set only in the environment of the child started below, so its presence
    // marks the child run.
    if (!expected.isEmpty()) {
        TempFolder folder;
        buildTestLibrary(folder.path(), "english");
        Cvlm1App app(folder.path());
        EXPECT_EQ(app.ScreenDpi, expected.toInt());
        return;
    }
    TempFolder folder;
    const std::string config = folder.path() + "/screen.json";
    {
        std::ofstream out(config);
        // The offscreen screen has a logical DPI of 144, different from the base of 96, so a
        // program that fell back to the base value would fail in the child.
        out << R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1600, "height": 900, "logicalDpi": 144,)"
               R"( "logicalBaseDpi": 96, "dpr": 1}]})";
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM selects the offscreen platform plugin and points it at the screen file
    // written above.
    env.insert("QT_QPA_PLATFORM", QString::fromStdString("offscreen:configfile=" + config));
    env.insert("VLM_EXPECTED_DPI", "144");
    // Without scaling the screen's DPI reaches the program as it is.
    env.insert("QT_ENABLE_HIGHDPI_SCALING", "0");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The filter makes the child run only this test, and the child takes the first branch because
    // VLM_EXPECTED_DPI is set.
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ScreenDpi.IsTheScreensLogicalDpi"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // With a filter that matched nothing, gtest would also exit with 0 but report 0 tests.
    // Checking for "1 test" proves the child really ran the check.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

}  // namespace
}  // namespace vlm::test
