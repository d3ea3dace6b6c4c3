#pragma once
// A sample library of one interface language with its shared services and
// the program's fonts, and a
// stub frame and layout store cleared for each test.
#include "app/core/share.h"
#include "controls/core/frame_link.h"
#include "controls/core/layout_record_store.h"
#include "tests/support/test_library.h"
#include "tests/support/stub_frame.h"
#include "tests/support/test_kit_host.h"

#include <memory>
#include <string>

namespace vlm::test {

class KitLibrary {
public:
    explicit KitLibrary(const std::string& language) {
        buildTestLibrary(folder.path(), language);
        share = std::make_unique<vlm::test::HostedShare>(folder.path());
        fontsLoaded = share->LoadFonts();
        vlm::test::stubFrame().clear();
        setLayoutRecords(&records);
    }
    ~KitLibrary() { setLayoutRecords(nullptr); }

    TempFolder folder;
    std::unique_ptr<CShare> share;
    bool fontsLoaded = false;
    controls::MemoryLayoutRecords records;
};

}  // namespace vlm::test
