#pragma once
// The status bar's program panes and the progress of long operations: what
// a window that reports its work is handed.
#include <functional>
#include <string>

namespace vlm {

class StatusLine {
public:
    // Status panes 1 and 3; the frame connects them to its status bar once it
    // exists, and until then they are empty.
    std::function<void(const std::string& text)> m_statusPane1;
    std::function<void(const std::string& text)> m_statusPane3;

    int m_nProgressCurrent = 0;
    int m_nProgressCount = 0;
    std::string m_strStatusText;

    // One progress step of a long operation: the text (or UI string 276 with
    // the progress counters) in pane 1, one key press taken (Esc asks to
    // stop), the windows kept alive.
    virtual void ShowProgress(const std::string& text, int kind) = 0;
    // Steps the typing language and shows the new one in pane 3.
    virtual void NextLanguage() = 0;
    // One line of the start-up's step trace, with a step of the splash bar.
    virtual void StartupTrace(const std::string& text) = 0;

protected:
    StatusLine() = default;
    ~StatusLine() = default;
};

}  // namespace vlm
