#pragma once
// What the Range sheet's search pages use of the program's state: texts and
// messages, the book tables, the user's files, the status line and the range
// groups. References only: the program's wiring owns them.
#include "app/core/owner_declarations.h"
#include "app/core/user_file_services.h"

namespace vlm::search {

struct RangePageOwners {
    CShare& share;                  // texts and messages
    LibraryData& library;           // the book tables
    UserFiles& files;               // the saved ranges' files
    UserFileServices fileServices;  // the same files with their write protocol
    StatusLine& status;             // status pane 1
    ProgramLists& lists;            // the range groups
};

}  // namespace vlm::search
