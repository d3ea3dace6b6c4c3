#pragma once
// The application object: the shared services plus what the parts reach each
// other through. Constructed right after the QApplication.
#include "app/core/share.h"

#include <functional>
#include <string>

class Cvlm1App : public CShare {
public:
    explicit Cvlm1App(const std::string& folder = {}) : CShare(folder) {}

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
