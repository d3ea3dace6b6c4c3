#pragma once
// What the subject page is handed: the texts, messages and trace, the
// card-title switch of the settings, the book counts a card is checked
// against, the opening of a card's place, and the subject files with their
// backups. References only: the program owns each part for the whole run.
#include "app/core/owner_declarations.h"
#include "app/core/user_file_services.h"

namespace vlm::notes {

struct SubjectPageServices {
    CShare& share;                // texts, messages and trace
    SettingsValues& settings;     // the card-title switch
    const LibraryData& library;   // the book counts a card is checked against
    BookOpening& opening;         // a book window opened at a card's place
    UserFileServices files;       // the subject files and their backups
};

}  // namespace vlm::notes
