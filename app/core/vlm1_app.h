#pragma once
// The application object: the shared services plus what the parts reach each
// other through. Constructed right after the QApplication.
#include "app/core/book_window_access.h"
#include "app/core/library_data.h"
#include "app/core/share.h"

#include <functional>
#include <string>

class Cvlm1App : public CShare, public LibraryData {
public:
    explicit Cvlm1App(const std::string& folder = {}) : CShare(folder) {}

    // Library data (engine in library_data, book_description, word_dictionary).
    // output holds length + the larger word length bytes; false after message
    // 5 or 87 about a damaged file.
    bool ExpandText(char* output, int length, const std::uint8_t* coded, std::size_t codedSize, int book);
    bool Read_BTbl(int library);
    void GetBookDescription(std::string& text, int book) const;
    void GetBookFields(std::string& text, int book) const;
    void ReadContentItem(std::string& text, int book, std::uint16_t pageValue);
    void OpenBookAt(int book, int position, int partPosition, int part, int notify);
    BookWindowAccess m_bookWindows;
    int g_nOpenBook = 0, g_nOpenTopPos = 0, g_nOpenCaretPos = 0;

    // One progress step of a long operation: the text (or UI string 276 with the
    // progress counters) in status pane 1, one key press taken (Esc asks to
    // stop), the windows kept alive, then the progress step of the kind.
    void ShowProgress(const std::string& text, int kind);
    int ProgressStep1() { return 0; }
    int ProgressStep2() { return 0; }
    int ProgressStep3() { return 0; }
    int ProgressStepNone() { return 0; }

    int m_nProgressCurrent = 0;
    int m_nProgressCount = 0;
    std::string m_strStatusText;

    // Steps the typing language English, Arabic, Farsi, English and shows the
    // new one in status pane 3; any other value stays and nothing is shown.
    void NextLanguage();

    // Status panes 1 and 3 (program code); the frame connects them to its
    // status bar once it exists.
    std::function<void(const std::string& text)> m_statusPane1;
    std::function<void(const std::string& text)> m_statusPane3;
};
