#pragma once
// What the help windows are handed: the shared services (texts, file table,
// trace), the settings values that keep the zoom and the lists' rows, the
// lists naming the interface language's help files, and the user files the
// found topics are written through.
#include "app/core/owner_declarations.h"

namespace vlm::options {

struct HelpOwners {
    CShare& share;               // texts, the file table and the trace
    SettingsValues& settings;    // the zoom and the lists' rows
    const ProgramLists& lists;   // the interface language's help files
    UserFiles& files;            // the found topics are written through them
};

}  // namespace vlm::options
