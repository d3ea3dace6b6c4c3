#pragma once
// The control kit's one way to the rest of the program: the program's host,
// registered by the wiring (as a document model knows its views) and made
// of the program's services, gives the interface texts, languages, text
// code, keyboard tables, style fonts and the asker, and takes the safe
// rewrites of user files, the export frame, the menu strings, messages to
// the main frame and status pane 1. Using the kit without a registered host
// ends the program with a clear message: a menu or an export never goes
// quietly empty.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QColor>
#include <QFont>
#include <QString>

class QKeyEvent;
class CShare;

namespace vlm {
class InterfaceTexts;
class MessageAsker;
}  // namespace vlm

namespace vlm::controls {

// One entry of the menu-string file.
struct MenuStringEntry {
    int commandId = 0;
    std::string text;      // program code, '&' before the mnemonic
    char mnemonic = 0;
    std::string shortcut;
    std::string statusText;  // program code
};

}  // namespace vlm::controls

namespace vlm::kit {

// Font, colours and line height of one text style.
struct TextStyleLook {
    QFont font;
    QColor text, background;
    int lineHeight = 0;
};

// Text style n (0-23) of the shared services once their fonts were made;
// nothing before.
std::optional<TextStyleLook> textStyleOf(const CShare& share, int n);

// What the kit needs of the running program's services, windows and files.
class KitHost {
public:
    virtual ~KitHost() = default;
    // The interface texts (UI strings, captions, text code, keyboards); null
    // while the program has none yet: the kit then shows its own English look.
    virtual const InterfaceTexts* texts() = 0;
    // Text style n of the program's styles; nothing before its fonts exist.
    virtual std::optional<TextStyleLook> textStyle(int n) = 0;
    // The one asker of numbered messages; null: the installed asker directly.
    virtual MessageAsker* asker() = 0;
    // Rewrites a user file (the backup-and-write-state protocol for the
    // program's read-write files); false when it could not be written.
    virtual bool safeWrite(const std::string& path, const std::string& bytes) = 0;
    // The main frame's export header and footer.
    virtual std::string exportHeader(bool html) = 0;
    virtual std::string exportFooter(bool html) = 0;
    // The menu-string table of the interface language.
    virtual const std::vector<controls::MenuStringEntry>& menuStrings() = 0;
    // A private message to the main frame (UM_REHIGHLIGHT and the like).
    virtual void frameMessage(int message, long long wParam) = 0;
    // Status pane 1 of the main frame (program code).
    virtual void statusPane1(const std::string& text) = 0;
};

// nullptr unregisters; the previous host is answered so a scope can restore it.
KitHost* registerHost(KitHost* host);
bool hostRegistered();
// The registered host; ends the program (names what is missing) without one.
KitHost& host();

std::uint8_t uiLanguage();      // 1 Arabic, 9 English, 41 Farsi
std::uint8_t typingLanguage();
bool englishInterface();

const std::string& uiString(int n);
const std::string& caption(int n);         // in the interface language
const std::string& englishCaption(int n);  // the window title
QString toWide(std::string_view code);
QString uiText(int n);  // uiString(n) as UTF-16
std::string toCode(const QString& wide);  // program code of a UTF-16 text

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

// A list or tree is being filled: sheets then do not report losing activation.
bool listsFilling();

// The menu-string record of a command (menu text, status-bar text); null
// when the table has none.
using MenuText = controls::MenuStringEntry;
const MenuText* findMenuText(int commandId);

}  // namespace vlm::kit

namespace vlm::controls {

// Message n through the host's asker (or the installed asker when there is
// none yet); answers the button code.
int askMessage(int number, const std::string& text = {});
// Message 14 with a text.
void errorMessage(const std::string& text);
// UI string 1200 as message 0: " lstctlex " " (1568) " and the like.
void internalError(const std::string& source, const std::string& line);
// A UI string by number; empty when there is none.
std::string uiString(int n);

QString codeToWide(std::string_view code);
std::string wideToCode(const QString& text);

// Rewrites a user file through the host.
bool SafeWrite(const std::string& path, const std::string& bytes);
// Creates the file and writes the bytes through CFileA.
bool plainWrite(const std::string& path, const std::string& bytes);

// Export header and footer of the main frame.
std::string exportHeader(bool html);
std::string exportFooter(bool html);

const std::vector<MenuStringEntry>& menuStrings();

// A private message to the main frame.
void sendToMainFrame(int message, long long wParam);
constexpr int kUmRehighlight = 0x0400 + 5;

// Status pane 1 of the main frame.
void setStatusPane1(const std::string& text);

// Set around the modal questions and dialogs so owners ignore row changes.
extern int g_bFillingList;

// g_bPrintExport: 1 while an export for printing runs (to data-file entry 104).
bool& printExport();

// g_nExportType, settings field 15: 0 plain text, 1 HTML. The application
// binds it to its settings so the choice outlives the run; unbound (tests,
// nullptr) the kit keeps its own value.
std::int32_t& exportType();
void bindExportType(std::int32_t* settingsField);
bool exportHtml();

}  // namespace vlm::controls
