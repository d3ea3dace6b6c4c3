// Leaving the import wizard or the Check Text Files page under a real window
// manager gives the keyboard back to the main window at once: F1 pressed
// right after opens the help, every time. The keys go through the X server
// (XTest) as the user's keyboard sends them, and the questions are the real
// message dialogs, so the window manager sees every window come and go.
// A headless run has no window manager: the test runs itself again on a
// virtual display with openbox (tests/support/window_manager_run.h).
#include "app/core/command_numbers.h"
#include "controls/ui/mess.h"
#include "frame/ui/main_frame.h"
#include "import/ui/karbar_d1.h"
#include "import/ui/karbar_d3_1.h"
#include "import/ui/karbar_d4_1.h"
#include "import/ui/personal_library_commands.h"
#include "options/ui/hlp_cont.h"
#include "program/program.h"
#include "tests/support/server_keys.h"
#include "tests/support/test_library.h"
#include "tests/support/wait_for.h"
#include "tests/support/window_manager_run.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using vlm::test::ServerKeys;

namespace {

// The window the keyboard now reaches, as far as the program knows it.
template <class Window>
bool activeIs() {
    return qobject_cast<Window*>(QApplication::activeWindow()) != nullptr;
}

// A step of what the user does: once `ready` holds, the keys are pressed.
struct Step {
    std::function<bool()> ready;
    std::vector<std::string> keys;
};

// Presses each step's keys as soon as its window has the keyboard, also
// while a page runs modally; done() once the last keys are pressed. A key is
// only sent here: what it starts (a modal page) runs after the timer's call,
// so the next step can still be taken from inside it.
class UserAtTheKeyboard {
public:
    UserAtTheKeyboard(ServerKeys& keys, std::vector<Step> steps) : m_keys(keys), m_steps(std::move(steps)) {
        // A user's keys come one by one.
        m_poll.setInterval(80);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (done()) return m_poll.stop();
            const Step& step = m_steps[m_next];
            if (m_key == 0 && !step.ready()) return;
            m_keys.press(step.keys[m_key]);
            if (++m_key < step.keys.size()) return;
            m_key = 0;
            ++m_next;
        });
        m_poll.start();
    }
    bool done() const { return m_next >= m_steps.size(); }
    std::size_t stepsDone() const { return m_next; }

private:
    ServerKeys& m_keys;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    std::size_t m_key = 0;
    QTimer m_poll;
};

// The real program with the real message dialogs, shown under the window manager.
class ProgramOnTheDisplay {
public:
    explicit ProgramOnTheDisplay(const std::string& language) {
        vlm::test::buildTestLibrary(folder.path(), language);
        vlm::program::ProgramOptions options;
        options.folder = folder.path();
        program = vlm::program::BuildProgram(options);
        if (!program || !program->Start() || !program->frame()) return;
        frame()->show();
    }
    ~ProgramOnTheDisplay() {
        if (!program) return;
        if (CMainFrame* f = program->frame()) f->close();
        program->End();
    }
    CMainFrame* frame() const { return program ? program->frame() : nullptr; }

    vlm::test::TempFolder folder;
    std::unique_ptr<vlm::program::Program> program;
};

enum class Road { BookListPage, CheckPage, CheckTextFiles };

const char* roadName(Road road) {
    switch (road) {
    case Road::BookListPage: return "Escape on the wizard's book list";
    case Road::CheckPage: return "Escape on the wizard's check page";
    case Road::CheckTextFiles: return "Escape on the Check Text Files page";
    }
    return "";
}

bool questionShown() { return activeIs<CMess>(); }

// From the main window into the road's page and out again with Escape and
// Yes on the question that follows.
std::vector<Step> leaveByEscape(Road road) {
    const std::vector<std::string> yes = {"Tab", "Return"};
    std::vector<Step> steps;
    if (road == Road::CheckTextFiles) {
        steps.push_back({activeIs<CKarbarD4_1>, {"Escape"}});
    } else {
        steps.push_back({activeIs<CMainFrame>, {"ctrl+b"}});
        steps.push_back({questionShown, yes});  // a personal collection is installed: go on?
        steps.push_back({activeIs<CKarbarD1>, {"Return"}});
        if (road == Road::BookListPage) {
            steps.push_back({activeIs<CKarbarD3_1>, {"Escape"}});
        } else {
            steps.push_back({activeIs<CKarbarD3_1>, {"Return"}});
            steps.push_back({activeIs<CKarbarD4_1>, {"Escape"}});
        }
    }
    steps.push_back({questionShown, yes});  // leave the page?
    return steps;
}

bool commandPagesGone() {
    if (QApplication::activeModalWidget()) return false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (qobject_cast<CMess*>(w) || qobject_cast<CKarbarD3_1*>(w) || qobject_cast<CKarbarD4_1*>(w)))
            return false;
    return true;
}

CHlpCont* shownHelp(CMainFrame& frame) {
    auto* help = frame.findChild<CHlpCont*>();
    return help && help->isVisible() ? help : nullptr;
}

// Leaves the road's page, presses F1 as a user does right after, and answers
// whether the help opened.
bool helpOpensRightAfter(ProgramOnTheDisplay& p, ServerKeys& keys, Road road, const std::string& textFile) {
    CMainFrame& frame = *p.frame();
    if (!vlm::test::waitFor([] { return activeIs<CMainFrame>(); }, 10000)) {
        ADD_FAILURE() << "the main window did not have the keyboard before the road";
        return false;
    }
    vlm::import::PersonalLibraryDesktop desktop;
    desktop.chooseTextFiles = [&] { return std::vector<std::string>{textFile}; };
    vlm::import::setPersonalLibraryDesktop(desktop);
    UserAtTheKeyboard user(keys, leaveByEscape(road));
    if (road == Road::CheckTextFiles)
        QTimer::singleShot(0, &frame, [&frame] { frame.OnCommand(vlm::command::kCheckTextFiles); });
    const bool left = vlm::test::waitFor([&] { return user.done() && commandPagesGone(); }, 30000);
    vlm::import::setPersonalLibraryDesktop({});
    if (!left) {
        ADD_FAILURE() << "the road stopped after step " << user.stepsDone();
        return false;
    }
    // The user's pause between the question and the next key.
    QTest::qWait(300);
    keys.press("F1");
    const bool opened = vlm::test::waitFor([&] { return shownHelp(frame) != nullptr; }, 3000);
    if (CHlpCont* help = shownHelp(frame)) help->close();
    // After a failure the user clicks the main window; so does the next try.
    if (!opened) frame.activateWindow();
    return opened;
}

void leaveAndPressF1() {
    ServerKeys keys;
    ASSERT_TRUE(keys.ready()) << "no X display";
    struct Case {
        const char* language;
        Road road;
    };
    // The fault came in 1 to 4 of 5 tries: each road is tried several times.
    constexpr int kTries = 8;
    const Case cases[] = {{"english", Road::BookListPage}, {"english", Road::CheckPage},
                          {"english", Road::CheckTextFiles}, {"arabic", Road::BookListPage}};
    std::unique_ptr<ProgramOnTheDisplay> program;
    std::string language;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + roadName(c.road));
        if (language != c.language) {
            program.reset();
            program = std::make_unique<ProgramOnTheDisplay>(c.language);
            language = c.language;
        }
        ASSERT_TRUE(program->frame()) << "the program did not start";
        const std::string textFile = program->folder.path() + "/a text.txt";
        std::ofstream(textFile) << "text\n";
        int opened = 0;
        for (int t = 0; t < kTries; ++t) opened += helpOpensRightAfter(*program, keys, c.road, textFile) ? 1 : 0;
        EXPECT_EQ(opened, kTries) << "F1 right after leaving opened the help in " << opened << " of " << kTries
                                  << " tries";
    }
}

}  // namespace

TEST(WizardKeyboardE2e, F1RightAfterLeavingTheWizardOpensTheHelp) {
    if (vlm::test::underWindowManager()) {
        leaveAndPressF1();
        return;
    }
    vlm::test::runUnderWindowManager(QStringLiteral("WizardKeyboardE2e.F1RightAfterLeavingTheWizardOpensTheHelp"),
                                     600000);
}
