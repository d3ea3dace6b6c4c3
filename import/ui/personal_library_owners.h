#pragma once
// What the My Library commands are handed: the shared services (files,
// messages, folders, trace), the loaded library and its group counts, the
// status values an installation at the next start is written into, the user
// files with their free-space check, the interface texts, and the removal of
// the user's data, which no owner holds.
#include "app/core/owner_declarations.h"

#include <functional>

namespace vlm::import {

struct PersonalLibraryOwners {
    CShare& share;                // files, messages, working folders and the trace
    LibraryData& library;         // the loaded library and the personal collection's books
    ProgramLists& lists;          // the book groups' counts
    ProgramStatus& status;        // the status values an installation at the next start is written into
    UserFiles& files;             // the user's files and the free-space check
    const InterfaceTexts& texts;  // the UI strings the commands show
    // Removes the user's data of the collection between two writes of the
    // status file's purge byte (flag 1: the collection's own files too).
    std::function<void(int flag)> deleteUserData;
};

}  // namespace vlm::import
