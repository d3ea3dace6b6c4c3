// A start whose wiring lost one of its registrations stops before any window
// is made and names what is missing: nothing falls back quietly to English
// texts, plain dialogs, a store that forgets the layout, a frame that logs
// its messages, note sources nobody sees, lists that cannot find or filter,
// or ranges exported without their book text.
#include "controls/core/control_services.h"
#include "controls/core/frame_link.h"
#include "controls/core/main_frame_registration.h"
#include "controls/core/layout_record_store.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/page_export.h"
#include "notes/core/note_sources_registration.h"
#include "platform/asker.h"
#include "program/program.h"
#include "tests/support/test_kit_host.h"
#include "tests/support/stub_frame.h"
#include "tests/support/test_kit_services.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A host that has everything but the interface texts.
class HostWithoutTexts : public vlm::test::TestKitHost {
public:
    const vlm::InterfaceTexts* texts() override { return nullptr; }
};

struct MissingRegistration {
    const char* named;  // as the start names it
    std::function<void()> unregister;
};

TEST(WiringRegistrations, AStartWithoutOneOfItsRegistrationsFailsAndNamesIt) {
    vlm::test::TempFolder folder;
    vlm::test::buildTestLibrary(folder.path(), "english");
    HostWithoutTexts hostWithoutTexts;
    const MissingRegistration cases[] = {
        {"the control kit's host", [] { vlm::controls::registerHost(nullptr); }},
        {"the interface texts", [&] { vlm::controls::registerHost(&hostWithoutTexts); }},
        {"the list dialogs", [] { vlm::controls::setListDialogs(nullptr); }},
        {"the find dialog", [] { vlm::controls::setFindDialogRunner(nullptr); }},
        {"the record filter", [] { vlm::controls::setRecordFilterRunner(nullptr); }},
        {"the range lists' export", [] { setRangeListExport(nullptr); }},
        {"the layout records of the settings file", [] { setLayoutRecords(nullptr); }},
        {"the main frame's messages", [] { vlm::controls::setMainFrame(nullptr); }},
        {"the note sources", [] { vlm::notes::setNoteSources(nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        vlm::ScriptedAsker asker;
        vlm::program::ProgramOptions options;
        options.folder = folder.path();
        options.asker = &asker;
        auto program = vlm::program::BuildProgram(options);
        ASSERT_TRUE(program);
        c.unregister();
        testing::internal::CaptureStderr();
        const bool started = program->Start();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(started);
        EXPECT_EQ(program->frame(), nullptr);
        EXPECT_NE(said.find(std::string(c.named) + " is not registered"), std::string::npos) << said;
    }
    // The wiring gives back what it found: the test programs' own services.
    EXPECT_EQ(&vlm::controls::host(), &vlm::test::kitHost());
    EXPECT_EQ(&vlm::controls::listDialogs(), &vlm::test::plainListDialogs());
    EXPECT_EQ(&layoutRecords(), &vlm::test::memoryLayoutRecords());
    EXPECT_EQ(&vlm::controls::mainFrame(), &vlm::test::stubFrame());
    EXPECT_TRUE(vlm::notes::noteSourcesRegistered());
}

}  // namespace
