#pragma once
// The owners of the program's state the main frame reads and changes, handed
// to it by the wiring that makes it. References only: the wiring owns them.
#include <functional>

class CShare;
class LibraryData;
class CSplitfrm;
class CSrchWin;
class QWidget;
namespace vlm {
class BookOpening;
class LibraryText;
class ProgramSettings;
class StatusLine;
class UserFiles;
struct ProgramLists;
struct ProgramStatus;
}
namespace vlm::reader {
class AttachmentSource;
}
namespace vlm::search {
class SearchResultsHost;
}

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
    // The picture commands of a book window (print, save, copy, ...).
    std::function<bool(QWidget* picture, int command)> runPictureCommand;
    // The search-results window, made with the frame.
    std::function<CSrchWin*(vlm::search::SearchResultsHost* host, QWidget* parent)> makeSearchResults;
    // A book window, its attachments pane reading source.
    std::function<CSplitfrm*(vlm::reader::AttachmentSource* source)> makeBookWindow;
};

}  // namespace vlm::frame
