#pragma once
// What a book window and its text views are handed by the frame that makes
// them: the parts of the program's state they read and change, no more.
// References only: the program owns each part for the whole run.
#include "app/core/owner_declarations.h"

namespace vlm::notes {
struct NoteSources;
}

namespace vlm::reader {

struct StudyMarkServices;

struct BookWindowServices {
    // Interface texts, messages, code conversion, styles, fonts and cursors.
    CShare& share;
    // The book tables and the coded texts.
    LibraryData& library;
    // Descriptions, contents labels and the close after a damaged file.
    LibraryText& libraryText;
    // The switches and remembered values of the views and their panes.
    SettingsValues& settings;
    // The frame, the book windows' slots and view count, and the openers' last placement.
    BookOpening& opening;
    // Status pane 1, where the marking of hits shows its progress.
    StatusLine& status;
    // The subject files a new card is saved to.
    UserFiles& files;
    // The interface texts the panes and the card command show.
    const InterfaceTexts& texts;
    // The selected cards, comments and hits the views mark, and the subject page a new card is filed under.
    const notes::NoteSources& noteSources;
};

// What a text view's marks read and report to.
StudyMarkServices studyMarkServicesOf(const BookWindowServices& services);

}  // namespace vlm::reader
