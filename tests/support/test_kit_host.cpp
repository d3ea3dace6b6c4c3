// The test programs of the kit and of everything above it register their
// kit host before any test runs, as the wiring does for the program.
#include "tests/support/test_kit_host.h"

vlm::test::TestKitHost& vlm::test::kitHost() {
    static TestKitHost host;
    return host;
}

namespace {
[[maybe_unused]] const bool registered = (vlm::kit::registerHost(&vlm::test::kitHost()), true);
}  // namespace
