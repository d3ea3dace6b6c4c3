#pragma once
// What the options sheet's pages are handed: the shared services (texts,
// files, fonts and styles), the settings values the pages change and the
// lists naming the style files.
class CShare;
struct SettingsValues;

namespace vlm {
struct ProgramLists;
}  // namespace vlm

namespace vlm::options {

struct OptionsOwners {
    CShare& share;
    SettingsValues& settings;
    const ProgramLists& lists;
};

}  // namespace vlm::options
