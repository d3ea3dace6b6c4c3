#pragma once
// What the help windows are handed: the shared services (texts, file table,
// trace), the settings values that keep the zoom and the lists' rows, the
// lists naming the interface language's help files, and the user files the
// found topics are written through.
class CShare;
struct SettingsValues;

namespace vlm {
struct ProgramLists;
class UserFiles;
}  // namespace vlm

namespace vlm::options {

struct HelpOwners {
    CShare& share;
    SettingsValues& settings;
    const ProgramLists& lists;
    UserFiles& files;
};

}  // namespace vlm::options
