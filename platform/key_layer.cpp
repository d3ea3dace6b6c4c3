/*
 * Turns Qt key events into virtual key codes, turns virtual keys back into characters, and keeps
 * one shared record of Shift and Caps Lock. virtualKeyOf tries the native scan code first on xcb
 * and Wayland, where it names the physical key whatever the layout, and falls back to Qt's key
 * code. installKeyStateTracker adds an application-wide filter that passes each key press and
 * release to trackKeyEvent, which updates the record.
 */
#include "platform/key_layer.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QObject>

#include <array>
#include <utility>

namespace vlm::keys {
namespace {

// evdev codes of the character keys, by virtual key.
constexpr std::pair<std::uint16_t, std::uint16_t> kScanCodes[] = {
    {2, '1'}, {3, '2'}, {4, '3'}, {5, '4'}, {6, '5'}, {7, '6'}, {8, '7'}, {9, '8'}, {10, '9'}, {11, '0'},
    {12, kOemMinus}, {13, kOemPlus}, {16, 'Q'}, {17, 'W'}, {18, 'E'}, {19, 'R'}, {20, 'T'}, {21, 'Y'},
    {22, 'U'}, {23, 'I'}, {24, 'O'}, {25, 'P'}, {26, kOem4}, {27, kOem6}, {30, 'A'}, {31, 'S'},
    {32, 'D'}, {33, 'F'}, {34, 'G'}, {35, 'H'}, {36, 'J'}, {37, 'K'}, {38, 'L'}, {39, kOem1},
    {40, kOem7}, {41, kOem3}, {43, kOem5}, {44, 'Z'}, {45, 'X'}, {46, 'C'}, {47, 'V'}, {48, 'B'},
    {49, 'N'}, {50, 'M'}, {51, kOemComma}, {52, kOemPeriod}, {53, kOem2}, {57, kSpace}, {86, kOem102},
    {58, kCapital},
};

// Letters, digits, F-keys and shifted digits are handled in keyOfQtKey before this table is
// searched, so it lists only the remaining keys.
constexpr std::pair<int, std::uint16_t> kQtKeys[] = {
    {Qt::Key_Space, kSpace}, {Qt::Key_Backspace, kBack}, {Qt::Key_Tab, kTab}, {Qt::Key_Backtab, kTab},
    {Qt::Key_Return, kReturn}, {Qt::Key_Enter, kReturn}, {Qt::Key_Shift, kShift}, {Qt::Key_Control, kControl},
    {Qt::Key_Alt, kMenu}, {Qt::Key_CapsLock, kCapital}, {Qt::Key_Escape, kEscape}, {Qt::Key_PageUp, kPrior},
    {Qt::Key_PageDown, kNext}, {Qt::Key_End, kEnd}, {Qt::Key_Home, kHome}, {Qt::Key_Left, kLeft},
    {Qt::Key_Up, kUp}, {Qt::Key_Right, kRight}, {Qt::Key_Down, kDown}, {Qt::Key_Insert, kInsert},
    {Qt::Key_Delete, kDelete}, {Qt::Key_Menu, kApps},
    // Unshifted and shifted symbols of the US layout name their key.
    {Qt::Key_Semicolon, kOem1}, {Qt::Key_Colon, kOem1}, {Qt::Key_Equal, kOemPlus}, {Qt::Key_Plus, kOemPlus},
    {Qt::Key_Comma, kOemComma}, {Qt::Key_Less, kOemComma}, {Qt::Key_Minus, kOemMinus},
    {Qt::Key_Underscore, kOemMinus}, {Qt::Key_Period, kOemPeriod}, {Qt::Key_Greater, kOemPeriod},
    {Qt::Key_Slash, kOem2}, {Qt::Key_Question, kOem2}, {Qt::Key_QuoteLeft, kOem3}, {Qt::Key_AsciiTilde, kOem3},
    {Qt::Key_BracketLeft, kOem4}, {Qt::Key_BraceLeft, kOem4}, {Qt::Key_Backslash, kOem5}, {Qt::Key_Bar, kOem5},
    {Qt::Key_BracketRight, kOem6}, {Qt::Key_BraceRight, kOem6}, {Qt::Key_Apostrophe, kOem7},
    {Qt::Key_QuoteDbl, kOem7},
};

// Shifted digits of the US layout, from 0 to 9.
constexpr char16_t kShiftedDigits[] = u")!@#$%^&*(";

// Only on these platforms is nativeScanCode an xkb keycode; elsewhere it is a different code and
// goes unused.
bool scanCodesAreEvdev() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

class KeyStateTracker : public QObject {
public:
    using QObject::QObject;
    // The filter only watches: returning the base result lets each key event go on to its target.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            trackKeyEvent(*static_cast<QKeyEvent*>(event));
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

// Shift is not applied, so kOem1 gives ';' and never ':'; numpad digits give '0' plus their offset
// from kNumpad0, and keys with no character give 0.
char16_t charOfKey(std::uint16_t vk) {
    if ((vk >= kKey0 && vk <= kKey9) || (vk >= kKeyA && vk <= kKeyZ)) return vk;
    if (vk >= kNumpad0 && vk <= kNumpad9) return static_cast<char16_t>('0' + (vk - kNumpad0));
    switch (vk) {
    case kBack: case kTab: case kReturn: case kEscape: case kSpace: return vk;
    case kMultiply: return '*';
    case kAdd: return '+';
    case kSubtract: return '-';
    case kDecimal: return '.';
    case kDivide: return '/';
    case kOem1: return ';';
    case kOemPlus: return '=';
    case kOemComma: return ',';
    case kOemMinus: return '-';
    case kOemPeriod: return '.';
    case kOem2: return '/';
    case kOem3: return '`';
    case kOem4: return '[';
    case kOem5: case kOem102: return '\\';
    case kOem6: return ']';
    case kOem7: return '\'';
    default: return 0;
    }
}

// xkb keycodes are evdev codes plus 8: native 38 is evdev 30, which the table maps to 'A';
// anything below 8 gives 0.
std::uint16_t keyOfScanCode(std::uint32_t nativeScanCode) {
    if (nativeScanCode < 8) return 0;
    const std::uint32_t evdev = nativeScanCode - 8;
    for (const auto& [code, vk] : kScanCodes)
        if (code == evdev) return vk;
    return 0;
}

// F-keys map by offset, so Key_F5 gives kF1 + 4. Qt's key for a shifted digit is its character, so
// Key_Exclam, '!', matches the second entry and gives kKey0 + 1.
std::uint16_t keyOfQtKey(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<std::uint16_t>(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return static_cast<std::uint16_t>(kF1 + (qtKey - Qt::Key_F1));
    for (int d = 0; d < 10; ++d)
        if (qtKey == kShiftedDigits[d]) return static_cast<std::uint16_t>(kKey0 + d);
    for (const auto& [key, vk] : kQtKeys)
        if (key == qtKey) return vk;
    return 0;
}

// A scan code the table does not know, such as an arrow or an F-key, gives 0 and falls through to
// Qt's key.
std::uint16_t virtualKeyOf(const QKeyEvent& event) {
    if (event.nativeScanCode() != 0 && scanCodesAreEvdev())
        if (const std::uint16_t vk = keyOfScanCode(event.nativeScanCode())) return vk;
    return keyOfQtKey(event.key());
}

KeyboardState& keyboardState() {
    static KeyboardState state;
    return state;
}

// Shift is refreshed from the modifiers on both press and release, while Caps Lock flips on each
// press of its own key.
void trackKeyEvent(const QKeyEvent& event) {
    KeyboardState& state = keyboardState();
    state.shift = event.modifiers().testFlag(Qt::ShiftModifier);
    if (event.type() != QEvent::KeyPress) return;
    if (event.key() == Qt::Key_CapsLock) {
        state.capsLock = !state.capsLock;
        return;
    }
    const QString text = event.text();
    // A typed ASCII letter whose case differs from Shift means Caps Lock is on: 'A' without Shift
    // sets it true, and 'A' with Shift sets it false.
    if (text.size() == 1 && text[0].isLetter() && text[0].unicode() < 0x80 && event.key() >= Qt::Key_A &&
        event.key() <= Qt::Key_Z)
        state.capsLock = text[0].isUpper() != state.shift;
}

void installKeyStateTracker(QObject* application) {
    static const QString name = QStringLiteral("vlm-key-state-tracker");
    // The named direct child makes repeated calls do nothing; the tracker is owned by the
    // application object.
    if (!application || application->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* tracker = new KeyStateTracker(application);
    tracker->setObjectName(name);
    application->installEventFilter(tracker);
}

}  // namespace vlm::keys
