#pragma once
// What the wiring hands the navigation sheets: the owners of the program's
// state that their pages read and change. A page keeps only the ones it uses;
// one that needs two or three takes those alone.
#include "app/core/owner_declarations.h"
#include "app/core/user_file_services.h"

namespace vlm::nav {

struct NavigationOwners {
    CShare& share;               // interface texts, messages, trace, file paths, stop checks
    LibraryData& library;        // the book tables and the books' texts
    SettingsValues& settings;    // the pages' switches and remembered choices
    StatusLine& status;          // status pane 1 and the start-up trace
    BookOpening& opening;        // a book window opened at a place
    LibraryText& libraryText;    // descriptions, contents entries, the close on a damaged file
    ProgramLists& lists;         // the range page's group choice
    UserFileServices userFiles;  // the user's files under their write protocol
};

}  // namespace vlm::nav
