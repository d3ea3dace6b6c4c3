#pragma once
// What the export of a list of book ranges is handed: the texts and the stop
// check, the library it reads the ranges from, the books' fields for the list
// of books used, and the settings that keep the export's switches.
// References only: the program owns each part for the whole run.
class CShare;
class LibraryData;
struct SettingsValues;

namespace vlm {
class LibraryText;
}  // namespace vlm

namespace vlm::notes {

struct RangeExportServices {
    CShare& share;
    LibraryData& library;
    const LibraryText& libraryText;
    SettingsValues& settings;
};

}  // namespace vlm::notes
