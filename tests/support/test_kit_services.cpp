#include "tests/support/test_kit_services.h"
#include "tests/support/stub_frame.h"

#include <gtest/gtest.h>

vlm::controls::ListDialogs& vlm::test::plainListDialogs() {
    static vlm::controls::ListDialogs dialogs;
    return dialogs;
}

vlm::controls::MemoryLayoutRecords& vlm::test::memoryLayoutRecords() {
    static vlm::controls::MemoryLayoutRecords records;
    return records;
}

namespace {

// Registers the doubles for whatever is not registered: at the start, and
// before each test, since a fixture may end by unregistering its own.
void registerTestDoubles() {
    if (!vlm::controls::listDialogsRegistered()) vlm::controls::setListDialogs(&vlm::test::plainListDialogs());
    if (!layoutRecordsRegistered()) setLayoutRecords(&vlm::test::memoryLayoutRecords());
    if (!vlm::controls::mainFrameRegistered()) vlm::controls::setMainFrame(&vlm::test::stubFrame());
}

class TestDoublesEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { registerTestDoubles(); }
};

[[maybe_unused]] const bool registered = (registerTestDoubles(),
                                          testing::UnitTest::GetInstance()->listeners().Append(new TestDoublesEachTest),
                                          true);

}  // namespace
