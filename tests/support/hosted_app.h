#pragma once
// The application object of a test that makes one without the wiring, handed
// to the tests' kit host while it lives.
#include "app/ui/vlm1_app.h"
#include "tests/support/test_kit_host.h"

namespace vlm::test {

using HostedApp = Hosted<Cvlm1App>;

}  // namespace vlm::test
