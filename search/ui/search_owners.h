#pragma once
// What the search's windows read and write of the program's state: the
// interface texts and messages, the book tables and result files, the user's
// files and their protocol, the settings, the status line and values, and
// the books' texts. References only: the program's wiring owns them.
#include "app/core/user_file_services.h"

class CShare;
class LibraryData;

namespace vlm {
class UserFiles;
class ProgramSettings;
class StatusLine;
struct ProgramStatus;
class LibraryText;
}  // namespace vlm

namespace vlm::search {

struct SearchOwners {
    CShare& share;
    LibraryData& library;
    vlm::UserFiles& files;
    vlm::UserFileServices fileServices;
    vlm::ProgramSettings& program;
    vlm::StatusLine& status;
    vlm::ProgramStatus& programStatus;
    vlm::LibraryText& texts;
};

}  // namespace vlm::search
