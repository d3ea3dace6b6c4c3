#pragma once
// What a book window and its text views are handed by the frame that makes
// them: the parts of the program's state they read and change, no more.
// References only: the program owns each part for the whole run.
class CShare;
class LibraryData;
struct SettingsValues;

namespace vlm {
class BookOpening;
class InterfaceTexts;
class LibraryText;
class StatusLine;
class UserFiles;
}  // namespace vlm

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
    SettingsValues& settings;
    // The open-book request the window is made for, the frame, the view count.
    BookOpening& opening;
    // Status pane 1, where the marking of hits shows its progress.
    StatusLine& status;
    // The subject files a new card is saved to.
    UserFiles& files;
    const InterfaceTexts& texts;
    // The selected cards, comments and hits the views mark, and the subject page a new card is filed under.
    const notes::NoteSources& noteSources;
};

// What a text view's marks read and report to.
StudyMarkServices studyMarkServicesOf(const BookWindowServices& services);

}  // namespace vlm::reader
