#pragma once
// The header, separator, footer and spacing texts of exports come from the
// interface texts. The style file keeps them as they were when it was first
// written, so a text the user never changed is still the default of the
// language of that time: it follows the interface language chosen now.
#include "app/core/style_defaults.h"

class Ccrc;

#include <string>
#include <vector>

namespace vlm {

// UI strings 375 (header), 380 (separator), 376 (footer), 379 (spacing) as
// the export texts use them.
struct ExportTextDefaults {
    std::string header, splitter, footer, spacing;
};

ExportTextDefaults exportTextDefaults(const std::vector<std::string>& uiStrings);
// The defaults of the Arabic, English and Farsi UI string files (data-file
// entries 71-73) that can be read.
std::vector<ExportTextDefaults> exportTextDefaultsOfLanguages(const Ccrc& files);

// Each text of set that equals the same text of one of the languages'
// defaults becomes the current language's; edited texts stay as they are.
void exportTextsFollowLanguage(DialogStyleSet& set, const std::vector<ExportTextDefaults>& languages,
                               const ExportTextDefaults& current);

}  // namespace vlm
