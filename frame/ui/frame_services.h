#pragma once
// The owners of the program's state the main frame reads and changes, handed
// to it by the wiring that makes it. References only: the wiring owns them.
#include "app/core/owner_declarations.h"

namespace vlm::frame {

struct FrameServices {
    // Interface texts, messages, trace, styles, fonts and the data-file paths.
    CShare& share;
    // The book tables and the books' records.
    LibraryData& library;
    // A book's description and fields as the exports and reports write them.
    LibraryText& libraryText;
    // The user's files under the backup-and-write-state protocol.
    UserFiles& files;
    // The settings file's values and its write.
    ProgramSettings& settings;
    // The status panes the frame connects to its status bar, and the typing language.
    StatusLine& statusLine;
    // The open-book request, the window slots and the view count.
    BookOpening& opening;
    // The menu strings and the book groups' counts.
    ProgramLists& lists;
    // Whether the library passed its checks and a search result is loaded.
    ProgramStatus& status;
    // The interface texts the book windows' panes show.
    const InterfaceTexts& texts;
};

}  // namespace vlm::frame
