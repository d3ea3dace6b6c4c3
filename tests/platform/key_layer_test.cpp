/*
 * Tests the key layer, which names keys by uint16 codes such as kOem1. keyOfScanCode maps X
 * keycodes of character keys, and keyOfQtKey maps Qt keys as a US layout produces them. charOfKey
 * gives the US character of a key code, and virtualKeyOf picks a code for a whole event.
 * trackKeyEvent updates a shared keyboardState of Shift and Caps Lock learnt from events, so the
 * test that uses it clears that state before and after.
 */
#include "platform/key_layer.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace vlm::keys {
namespace {

// X keycodes (evdev code + 8) of a US keyboard's character keys.
TEST(KeyLayer, ScanCodesNameThePhysicalKey) {
    // Each pair is an X keycode and the expected key code; 0 means no character key, as for 0, 7,
    // Esc at 9 and 300 past the table.
    const std::pair<std::uint32_t, std::uint16_t> cases[] = {
        {38, 'A'},        {56, 'B'},        {54, 'C'},       {52, 'Z'},        {24, 'Q'},      {10, '1'},
        {19, '0'},        {18, '9'},        {47, kOem1},     {21, kOemPlus},   {59, kOemComma}, {20, kOemMinus},
        {60, kOemPeriod}, {61, kOem2},      {49, kOem3},     {34, kOem4},      {51, kOem5},    {35, kOem6},
        {48, kOem7},      {94, kOem102},    {65, kSpace},    {66, kCapital},
        {0, 0},           {7, 0},           {9, 0} /* Esc is not a character key */, {300, 0},
    };
    for (const auto& [scan, vk] : cases) EXPECT_EQ(keyOfScanCode(scan), vk) << scan;
}

TEST(KeyLayer, QtKeysOfAUsLayoutNameTheirKey) {
    // Shifted symbols map to the key that types them on a US layout, so ! gives '1' and : gives
    // kOem1 like ; does. Enter and Return share kReturn, and a code with no US key gives 0.
    const std::pair<int, std::uint16_t> cases[] = {
        {Qt::Key_A, 'A'},           {Qt::Key_Z, 'Z'},           {Qt::Key_0, '0'},           {Qt::Key_Exclam, '1'},
        {Qt::Key_At, '2'},          {Qt::Key_ParenLeft, '9'},   {Qt::Key_ParenRight, '0'},  {Qt::Key_Colon, kOem1},
        {Qt::Key_Semicolon, kOem1}, {Qt::Key_Plus, kOemPlus},   {Qt::Key_Less, kOemComma},  {Qt::Key_Underscore, kOemMinus},
        {Qt::Key_Greater, kOemPeriod}, {Qt::Key_Question, kOem2}, {Qt::Key_AsciiTilde, kOem3}, {Qt::Key_BraceLeft, kOem4},
        {Qt::Key_Bar, kOem5},       {Qt::Key_BraceRight, kOem6}, {Qt::Key_QuoteDbl, kOem7}, {Qt::Key_Apostrophe, kOem7},
        {Qt::Key_Space, kSpace},    {Qt::Key_F1, kF1},          {Qt::Key_F2, kF1 + 1},      {Qt::Key_Escape, kEscape},
        {Qt::Key_Left, kLeft},      {Qt::Key_Delete, kDelete},  {Qt::Key_Return, kReturn},  {Qt::Key_Enter, kReturn},
        {0x0627, 0},                {Qt::Key_unknown, 0},
    };
    for (const auto& [key, vk] : cases) EXPECT_EQ(keyOfQtKey(key), vk) << std::hex << key;
}

TEST(KeyLayer, CharactersOfKeysAsTheUsLayoutGivesThem) {
    // Keys with no character, such as function, arrow and Shift keys, give 0; numpad keys give
    // their digit and Return gives a carriage return.
    const std::pair<std::uint16_t, char16_t> cases[] = {
        {'A', 'A'}, {'7', '7'},  {kOem1, ';'}, {kOem5, '\\'}, {kOem102, '\\'}, {kOem7, '\''}, {kSpace, ' '},
        {kReturn, '\r'}, {kNumpad0 + 3, '3'}, {kDivide, '/'}, {kF1, 0}, {kLeft, 0}, {kShift, 0},
    };
    for (const auto& [vk, ch] : cases) EXPECT_EQ(charOfKey(vk), ch) << vk;
}

TEST(KeyLayer, EventsOnThisPlatformUseTheQtKey) {
    // The offscreen platform's scan codes are not evdev codes.
    const QKeyEvent e(QEvent::KeyPress, Qt::Key_Colon, Qt::ShiftModifier, 47, 0, 0, ":");
    EXPECT_EQ(virtualKeyOf(e), kOem1);
}

TEST(KeyLayer, ShiftAndCapsLockFollowTheEvents) {
    // keyboardState() returns shared, assignable state, so it is cleared here to keep earlier
    // tests from affecting these results.
    keyboardState() = {};
    const auto press = [](int key, Qt::KeyboardModifiers mods, const QString& text) {
        trackKeyEvent(QKeyEvent(QEvent::KeyPress, key, mods, text));
    };
    press(Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_FALSE(keyboardState().capsLock);
    EXPECT_FALSE(keyboardState().shift);
    press(Qt::Key_CapsLock, Qt::NoModifier, "");
    EXPECT_TRUE(keyboardState().capsLock);
    // Caps Lock is inferred by comparing a letter's case with Shift. Lower case with Shift held
    // agrees with Caps Lock being on, so the flag stays set.
    press(Qt::Key_A, Qt::ShiftModifier, "a");  // Shift with Caps Lock types lower case
    EXPECT_TRUE(keyboardState().capsLock);
    EXPECT_TRUE(keyboardState().shift);
    // Upper case with Shift held contradicts Caps Lock being on, so the tracker clears the flag.
    press(Qt::Key_A, Qt::ShiftModifier, "A");  // Caps Lock was turned off elsewhere
    EXPECT_FALSE(keyboardState().capsLock);
    // Upper case without Shift sets Caps Lock again, even though no Caps Lock press was seen.
    press(Qt::Key_B, Qt::NoModifier, "B");
    EXPECT_TRUE(keyboardState().capsLock);
    // Only letters carry case, so a digit's text leaves the Caps Lock flag unchanged.
    press(Qt::Key_1, Qt::NoModifier, "1");  // not a letter: nothing learnt
    EXPECT_TRUE(keyboardState().capsLock);
    // The platform reports the state before the release; the event's modifiers are those after it.
    trackKeyEvent(QKeyEvent(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier));
    EXPECT_FALSE(keyboardState().shift);
    // The state is cleared again so it does not leak into later tests.
    keyboardState() = {};
}

}  // namespace
}  // namespace vlm::keys
