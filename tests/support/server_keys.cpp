/*
 * Sends key chords through XTest on a display opened once per object and closed with it; without a
 * display, press does nothing.
 */
#include "tests/support/server_keys.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <sstream>
#include <vector>

namespace vlm::test {

ServerKeys::ServerKeys() : m_display(XOpenDisplay(nullptr)) {}

ServerKeys::~ServerKeys() {
    if (m_display) XCloseDisplay(m_display);
}

void ServerKeys::press(const std::string& chord) {
    if (!m_display) return;
    std::vector<KeyCode> codes;
    std::stringstream names(chord);
    // "ctrl" is the only alias: every other part must already be an X keysym name, and an unknown
    // name gives keycode 0.
    for (std::string name; std::getline(names, name, '+');) {
        if (name == "ctrl") name = "Control_L";
        codes.push_back(XKeysymToKeycode(m_display, XStringToKeysym(name.c_str())));
    }
    for (const KeyCode code : codes) XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    // Release runs in reverse, so for "ctrl+b" Control_L stays down until b is up; XFlush sends
    // all the events at once.
    for (auto it = codes.rbegin(); it != codes.rend(); ++it) XTestFakeKeyEvent(m_display, *it, False, CurrentTime);
    XFlush(m_display);
}

}  // namespace vlm::test
