#pragma once
// What the My Library commands are handed: the shared services (files,
// messages, folders, trace), the loaded library and its group counts, the
// status values an installation at the next start is written into, the user
// files with their free-space check, the interface texts, and the removal of
// the user's data, which no owner holds.
#include <functional>

class CShare;
class LibraryData;

namespace vlm {
class InterfaceTexts;
struct ProgramLists;
struct ProgramStatus;
class UserFiles;
}  // namespace vlm

namespace vlm::import {

struct PersonalLibraryOwners {
    CShare& share;
    LibraryData& library;
    ProgramLists& lists;
    ProgramStatus& status;
    UserFiles& files;
    const InterfaceTexts& texts;
    // Removes the user's data of the collection between two writes of the
    // status file's purge byte (flag 1: the collection's own files too).
    std::function<void(int flag)> deleteUserData;
};

}  // namespace vlm::import
