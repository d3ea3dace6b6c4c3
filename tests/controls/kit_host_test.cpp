// The kit without its host: a clear end of the program, never a menu or an
// export that quietly comes out empty.
#include "controls/core/control_services.h"
#include "platform/end_program.h"

#include <gtest/gtest.h>

namespace {

TEST(KitHost, UsingTheKitWithoutItsHostEndsTheProgram) {
    vlm::kit::KitHost* previous = vlm::kit::registerHost(nullptr);
    ASSERT_TRUE(previous) << "the test programs register a host as the program's wiring does";
    EXPECT_FALSE(vlm::kit::hostRegistered());
    EXPECT_THROW(vlm::controls::menuStrings(), vlm::ProgramEnded);
    EXPECT_THROW(vlm::controls::exportHeader(true), vlm::ProgramEnded);
    EXPECT_THROW(vlm::controls::SafeWrite("x", "y"), vlm::ProgramEnded);
    EXPECT_THROW(vlm::controls::sendToMainFrame(vlm::controls::kUmRehighlight, 1), vlm::ProgramEnded);
    EXPECT_EQ(vlm::kit::registerHost(previous), nullptr);
    EXPECT_TRUE(vlm::kit::hostRegistered());
}

}  // namespace
