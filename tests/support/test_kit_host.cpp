// The test programs of the kit and of everything above it register their
// kit host before any test runs, as the wiring does for the program.
#include "tests/support/english_texts.h"
#include "tests/support/test_kit_host.h"

namespace {

// A test that made no shared services runs on English texts without
// numbered strings: the kit never guesses them itself.
class HostWithEnglishTexts : public vlm::test::TestKitHost {
public:
    const vlm::InterfaceTexts* texts() override {
        const vlm::InterfaceTexts* shared = TestKitHost::texts();
        return shared ? shared : &m_english;
    }

private:
    vlm::test::EnglishTexts m_english;
};

}  // namespace

vlm::test::TestKitHost& vlm::test::kitHost() {
    static HostWithEnglishTexts host;
    return host;
}

namespace {
[[maybe_unused]] const bool registered = (vlm::controls::registerHost(&vlm::test::kitHost()), true);
}  // namespace
