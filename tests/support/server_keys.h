#pragma once
// Keys pressed on the X server's keyboard (the XTest extension), as a user's
// keyboard sends them: they reach the window the window manager gave the
// focus to, not a widget the test names. Xlib stays out of the tests' own
// files (its macros clash with Qt's names).
#include <string>

struct _XDisplay;

namespace vlm::test {

class ServerKeys {
public:
    // The display of $DISPLAY; not ready without one.
    ServerKeys();
    ~ServerKeys();
    ServerKeys(const ServerKeys&) = delete;
    ServerKeys& operator=(const ServerKeys&) = delete;
    bool ready() const { return m_display != nullptr; }

    // A chord of X key names joined by "+": "ctrl+b", "Tab", "F1".
    void press(const std::string& chord);

private:
    _XDisplay* m_display;
};

}  // namespace vlm::test
