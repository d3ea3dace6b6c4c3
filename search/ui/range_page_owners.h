#pragma once
// What the Range sheet's search pages use of the program's state: texts and
// messages, the book tables, the user's files, the status line and the range
// groups. References only: the program's wiring owns them.
#include "app/core/user_file_services.h"

class CShare;
class LibraryData;

namespace vlm {
class UserFiles;
class StatusLine;
struct ProgramLists;
}  // namespace vlm

namespace vlm::search {

struct RangePageOwners {
    CShare& share;
    LibraryData& library;
    vlm::UserFiles& files;
    vlm::UserFileServices fileServices;
    vlm::StatusLine& status;
    vlm::ProgramLists& lists;
};

}  // namespace vlm::search
