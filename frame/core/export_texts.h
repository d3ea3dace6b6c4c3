#pragma once
// The export texts as the Options sheet's OK leaves them: a switched-on
// header, splitter or footer text ends with a line break, and with the
// splitter switch off the splitter text is a bare line break.
#include "app/core/style_defaults.h"

namespace vlm::frame {

void normaliseExportTexts(DialogStyleSet& styles);

}  // namespace vlm::frame
