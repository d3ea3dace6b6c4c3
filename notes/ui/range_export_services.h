#pragma once
// What the export of a list of book ranges is handed: the texts and the stop
// check, the library it reads the ranges from, the books' fields for the list
// of books used, and the settings that keep the export's switches.
// References only: the program owns each part for the whole run.
#include "app/core/owner_declarations.h"

namespace vlm::notes {

struct RangeExportServices {
    CShare& share;                   // texts, messages and the stop check
    LibraryData& library;            // the books' texts the ranges are read from
    const LibraryText& libraryText;  // the books' fields for the list of books used
    SettingsValues& settings;        // the export's switches
};

}  // namespace vlm::notes
