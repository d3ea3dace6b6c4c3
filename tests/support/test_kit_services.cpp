#include "tests/support/test_kit_services.h"

vlm::controls::ListDialogs& vlm::test::plainListDialogs() {
    static vlm::controls::ListDialogs dialogs;
    return dialogs;
}

MemoryLayoutRecords& vlm::test::memoryLayoutRecords() {
    static MemoryLayoutRecords records;
    return records;
}

namespace {
[[maybe_unused]] const bool registered = (vlm::controls::setListDialogs(&vlm::test::plainListDialogs()),
                                          setLayoutRecords(&vlm::test::memoryLayoutRecords()),
                                          vlm::kit::setMainFrame(&vlm::kit::stubFrame()), true);
}  // namespace
