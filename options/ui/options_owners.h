#pragma once
// What the options sheet's pages are handed: the shared services (texts,
// files, fonts and styles), the settings values the pages change and the
// lists naming the style files.
#include "app/core/owner_declarations.h"

namespace vlm::options {

struct OptionsOwners {
    CShare& share;               // texts, files, fonts and styles
    SettingsValues& settings;    // the values the pages change
    const ProgramLists& lists;   // the style files' names
};

}  // namespace vlm::options
