#pragma once
// The wizard engine's services over a test's shared services, as the wiring
// hands them over in the program: their texts, asker and trace.
#include "app/core/share.h"
#include "app/core/share_texts.h"
#include "import/core/karbar_data.h"

namespace vlm::test {

struct ShareImportServices {
    explicit ShareImportServices(CShare& share) : texts(share), services{&texts, &share, &share} {}
    vlm::ShareTexts texts;
    import::ImportServices services;
};

}  // namespace vlm::test
