#pragma once
// What the subject page is handed: the texts, messages and trace, the
// card-title switch of the settings, the book counts a card is checked
// against, the opening of a card's place, and the subject files with their
// backups. References only: the program owns each part for the whole run.
#include "app/core/user_file_services.h"

class CShare;
class LibraryData;
struct SettingsValues;

namespace vlm {
class BookOpening;
}  // namespace vlm

namespace vlm::notes {

struct SubjectPageServices {
    CShare& share;
    SettingsValues& settings;
    const LibraryData& library;
    BookOpening& opening;
    UserFileServices files;
};

}  // namespace vlm::notes
