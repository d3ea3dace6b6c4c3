// The kit without its host or one of its services: a clear end of the
// program, never a menu, caption or export that quietly comes out empty or
// English, nor layout records or frame messages that go nowhere.
#include "app/core/message_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "app/core/command_numbers.h"
#include "controls/core/frame_link.h"
#include "controls/core/main_frame_registration.h"
#include "controls/core/layout_record_store.h"
#include "controls/ui/list_owner.h"
#include "platform/end_program.h"
#include "tests/support/test_kit_host.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Takes the host away with registerHost(nullptr), which hands back the one it replaces, then
// checks that the listed kit calls throw ProgramEnded instead of returning an empty or default
// result.
TEST(KitHost, UsingTheKitWithoutItsHostEndsTheProgram) {
    vlm::controls::KitHost* previous = vlm::controls::registerHost(nullptr);
    // The test program has to have registered a host already. Without one there would be nothing
    // to put back, and later tests would fail.
    ASSERT_TRUE(previous) << "the test programs register a host as the program's wiring does";
    EXPECT_FALSE(vlm::controls::hostRegistered());
    EXPECT_THROW(vlm::controls::menuStrings(), vlm::ProgramEnded);
    EXPECT_THROW(vlm::controls::exportHeader(true), vlm::ProgramEnded);
    EXPECT_THROW(vlm::controls::SafeWrite("x", "y"), vlm::ProgramEnded);
    EXPECT_THROW(vlm::controls::remarkCards(true), vlm::ProgramEnded);
    EXPECT_THROW(vlm::controls::uiString(vlm::ui_string::kCancel), vlm::ProgramEnded);
    EXPECT_THROW(vlm::controls::askMessage(vlm::message::kErrorOccurred, "x"), vlm::ProgramEnded);
    // A trace line, a data file's path or a long loop's stop never go quietly nowhere.
    EXPECT_THROW(vlm::controls::trace("x"), vlm::ProgramEnded);
    EXPECT_THROW(vlm::controls::filePath(104), vlm::ProgramEnded);
    EXPECT_THROW(vlm::controls::stopRequested(), vlm::ProgramEnded);
    EXPECT_THROW(vlm::controls::stopFlag(), vlm::ProgramEnded);
    // Putting the previous host back returns nullptr, because none was registered in between. This
    // has to come last, since the following tests use that host.
    EXPECT_EQ(vlm::controls::registerHost(previous), nullptr);
    EXPECT_TRUE(vlm::controls::hostRegistered());
}

// A host that is registered but gives no interface texts. Every call in the next test needs those
// texts, so it should throw rather than fall back on built-in strings.
class HostWithoutTexts : public vlm::test::TestKitHost {
public:
    const vlm::InterfaceTexts* texts() override { return nullptr; }
};

TEST(KitHost, AHostWithoutInterfaceTextsEndsTheProgramInsteadOfShowingEnglish) {
    HostWithoutTexts host;
    vlm::controls::KitHost* previous = vlm::controls::registerHost(&host);
    const std::function<void()> uses[] = {
        [] { vlm::controls::uiString(vlm::ui_string::kCancel); },      [] { vlm::controls::caption(1); },
        [] { vlm::controls::uiLanguage(); },     [] { vlm::controls::toWide("a"); },
        [] { vlm::controls::toCode("a"); },      [] { vlm::controls::keyToCode(0x41, false); },
        [] { vlm::controls::latinToLocal(u'a'); },
    };
    // Each lambda runs in its own EXPECT_THROW, so one call that throws cannot hide another that
    // quietly returns.
    for (const auto& use : uses) EXPECT_THROW(use(), vlm::ProgramEnded);
    vlm::controls::registerHost(previous);
}

TEST(KitServices, EachUnregisteredServiceEndsTheProgramAndCanBeRestored) {
    struct Service {
        const char* name;
        std::function<void()> unregisterAndUse;
    };
    const Service services[] = {
        {"list dialogs",
         [] {
             // The current service is taken by address before unregistering, so the same object
             // can be put back once the throw has been checked.
             auto* previous = &vlm::controls::listDialogs();
             vlm::controls::setListDialogs(nullptr);
             EXPECT_FALSE(vlm::controls::listDialogsRegistered());
             EXPECT_THROW(vlm::controls::listDialogs(), vlm::ProgramEnded);
             vlm::controls::setListDialogs(previous);
         }},
        {"layout records",
         [] {
             auto* previous = &layoutRecords();
             setLayoutRecords(nullptr);
             EXPECT_THROW(layoutRecords(), vlm::ProgramEnded);
             setLayoutRecords(previous);
         }},
        {"main frame",
         [] {
             auto* previous = &vlm::controls::mainFrame();
             vlm::controls::setMainFrame(nullptr);
             EXPECT_THROW(vlm::controls::frameSheetEvent(vlm::controls::SheetEvent::Closed, 0, 0), vlm::ProgramEnded);
             EXPECT_THROW(vlm::controls::frameCommand(vlm::command::kContextHelp), vlm::ProgramEnded);
             vlm::controls::setMainFrame(previous);
         }},
    };
    for (const auto& s : services) {
        SCOPED_TRACE(s.name);
        // Capture starts before the use, because the kit writes its message to stderr before
        // ending the program, and the check below looks for that text.
        testing::internal::CaptureStderr();
        s.unregisterAndUse();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("used before the program registered it"),
                  std::string::npos);
    }
    // These run after the loop and show that each lambda put its service back, so later tests find
    // all three registered.
    EXPECT_TRUE(vlm::controls::listDialogsRegistered());
    EXPECT_TRUE(layoutRecordsRegistered());
    EXPECT_TRUE(vlm::controls::mainFrameRegistered());
}

}  // namespace
