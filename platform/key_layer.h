#pragma once
// The key layer: turns Qt key events into the Windows virtual-key codes the
// keyboard tables are written in, and keeps the Shift and Caps Lock state the
// tables consult. Physical keys are taken from the native scan code where the
// platform gives one (xcb, wayland), so a system keyboard layout other than
// US still finds the key the user pressed; elsewhere from Qt::Key as it would
// come from a US layout.
#include <cstdint>

#include <Qt>

class QKeyEvent;
class QObject;

namespace vlm::keys {

// Virtual-key codes used by the tables and the callers.
enum VirtualKey : std::uint16_t {
    kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kShift = 0x10, kControl = 0x11, kMenu = 0x12,
    kCapital = 0x14, kEscape = 0x1B, kSpace = 0x20, kPrior = 0x21, kNext = 0x22, kEnd = 0x23,
    kHome = 0x24, kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28, kInsert = 0x2D,
    kDelete = 0x2E, kKey0 = 0x30, kKey9 = 0x39, kKeyA = 0x41, kKeyZ = 0x5A, kApps = 0x5D,
    kNumpad0 = 0x60, kNumpad9 = 0x69, kMultiply = 0x6A, kAdd = 0x6B, kSubtract = 0x6D,
    kDecimal = 0x6E, kDivide = 0x6F, kF1 = 0x70, kF24 = 0x87,
    kOem1 = 0xBA,       // ";" key
    kOemPlus = 0xBB,    // "=" key
    kOemComma = 0xBC,
    kOemMinus = 0xBD,
    kOemPeriod = 0xBE,
    kOem2 = 0xBF,       // "/" key
    kOem3 = 0xC0,       // "`" key
    kOem4 = 0xDB,       // "[" key
    kOem5 = 0xDC,       // "\" key
    kOem6 = 0xDD,       // "]" key
    kOem7 = 0xDE,       // "'" key
    kOem102 = 0xE2,     // the 102nd key beside the left Shift
};

// The character a key gives unshifted on the US layout (upper case for the
// letters), 0 for a key without one.
char16_t charOfKey(std::uint16_t virtualKey);

// The virtual key of a native scan code (X keycode: evdev code + 8), 0 when
// the scan code is not one of the character keys.
std::uint16_t keyOfScanCode(std::uint32_t nativeScanCode);
// The virtual key of a Qt key as a US layout reports it (shifted symbols name
// their physical key), 0 when there is none.
std::uint16_t keyOfQtKey(int qtKey);
// Both together: the scan code where the platform's scan codes are evdev
// codes, else the Qt key.
std::uint16_t virtualKeyOf(const QKeyEvent& event);

// The keyboard state the tables consult.
struct KeyboardState {
    bool shift = false;
    bool capsLock = false;
};
KeyboardState& keyboardState();

// Updates the state from one key event: Shift from its modifiers, Caps Lock
// toggled by its own key and re-learnt from the case of a typed letter.
void trackKeyEvent(const QKeyEvent& event);
// An application-wide filter that tracks every key event; installed once.
void installKeyStateTracker(QObject* application);

}  // namespace vlm::keys
