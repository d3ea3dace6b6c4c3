#pragma once
// What the control kit takes from the shared services: interface texts,
// languages, the fonts and colours of the text styles and the keyboard
// mapping. Each function is the one place the kit reaches that service.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QColor>
#include <QFont>
#include <QString>

class QKeyEvent;

namespace vlm::kit {

std::uint8_t uiLanguage();      // 1 Arabic, 9 English, 41 Farsi
std::uint8_t typingLanguage();
bool englishInterface();

const std::string& uiString(int n);
const std::string& caption(int n);         // in the interface language
const std::string& englishCaption(int n);  // the window title
QString toWide(std::string_view code);
QString uiText(int n);  // uiString(n) as UTF-16

// Font, text colour and background colour of text style n (0-23) of the
// shared services.
QFont textStyleFont(int n);
QColor textStyleColor(int n);
QColor textStyleBackground(int n);
int textStyleLineHeight(int n);

// The virtual key of a key event (letters 0x41-0x5A, digits, OEM keys).
std::uint16_t virtualKeyOf(const QKeyEvent& event);
// The unshifted character of a virtual key, upper case for letters; 0 for none.
char16_t characterOfKey(std::uint16_t virtualKey);
// The code a key types in the current typing language (the shared services'
// keyboard tables); 0 for none.
std::uint8_t keyToCode(std::uint16_t virtualKey, bool shift);
// The Arabic or Farsi letter (program code) of the key that types latin on a
// Latin keyboard, in the current typing language; 0 for none.
std::uint8_t latinToLocal(char16_t latin);

}  // namespace vlm::kit

namespace vlm::kit {
std::string toCode(const QString& wide);  // program code of a UTF-16 text
}  // namespace vlm::kit

namespace vlm::kit {
// A list or tree is being filled: sheets then do not report losing activation.
bool listsFilling();
}  // namespace vlm::kit

namespace vlm::kit {
// The menu-string records (command id, menu text, status-bar text) the tool
// bar and status bar show; the start-up gives the application's table.
struct MenuText {
    int commandId = 0;
    std::string menuText;    // program code, '&' before the mnemonic
    std::string statusText;  // program code
};
const MenuText* findMenuText(int commandId);
void setMenuTexts(std::vector<MenuText> table);
}  // namespace vlm::kit
