#pragma once
// What the search's windows read and write of the program's state: the
// interface texts and messages, the book tables and result files, the user's
// files and their protocol, the settings, the status line and values, and
// the books' texts. References only: the program's wiring owns them.
#include "app/core/owner_declarations.h"
#include "app/core/user_file_services.h"

namespace vlm::search {

struct SearchOwners {
    CShare& share;                  // interface texts and messages
    LibraryData& library;           // the book tables and the result files
    UserFiles& files;               // the user's files
    UserFileServices fileServices;  // the same files with their write protocol
    ProgramSettings& program;       // the settings and their write
    StatusLine& status;             // the status panes
    ProgramStatus& programStatus;   // whether a search result is loaded
    LibraryText& texts;             // the books' descriptions and fields
};

}  // namespace vlm::search
