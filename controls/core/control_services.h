#pragma once
// The control kit's one way to the rest of the program: the program's host,
// registered by the wiring (as a document model knows its views) and made
// of the program's services, gives the interface texts, languages, text
// code, keyboard tables, style fonts and the asker, the paths of the data
// files, the trace, the stop of long operations and the few settings the
// kit's windows read, and takes the safe rewrites of user files, the export
// frame, the menu strings, messages to the main frame and status pane 1.
// Using the kit without a registered host ends the program with a clear
// message: a menu or an export never goes quietly empty.
#include "platform/script/analysis.h"

#include <atomic>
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
class MessageCatalogue;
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



// Font, colours and line height of one text style.
struct TextStyleLook {
    QFont font;
    QColor text, background;
    int lineHeight = 0;
};

// Text style n (0-23) of the shared services once their fonts were made;
// nothing before.
std::optional<TextStyleLook> textStyleOf(const CShare& share, int n);

// The numbered messages of the interface language and the user's switches:
// "show this message" (one byte a message, 1 shown) and option "show all
// messages", cleared when one is switched off.
struct NumberedMessages {
    const MessageCatalogue& catalogue;
    std::vector<std::uint8_t>& showFlags;
    int& showAllMessages;
};

// What the kit needs of the running program's services, windows and files.
class KitHost {
public:
    virtual ~KitHost() = default;
    // The interface texts (UI strings, captions, text code, keyboards); a host
    // without them is a fault: the kit ends the program, naming them.
    virtual const InterfaceTexts* texts() = 0;
    // Text style n of the program's styles; nothing before its fonts exist.
    virtual std::optional<TextStyleLook> textStyle(int n) = 0;
    // The shared services the kit's text lines and text views are made with
    // (text code, script defaults, styles, messages); null without them.
    virtual CShare* share() = 0;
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
    // The cards or their choice changed: the main frame marks the chosen
    // cards again in every book view (hideList: the card list hides while it fills).
    virtual void remarkCards(bool hideList) = 0;
    // Status pane 1 of the main frame (program code).
    virtual void statusPane1(const std::string& text) = 0;
    // A user file was refused as damaged at this start: its backup is the
    // last good copy (CShare::MarkDamagedUserFile).
    virtual void damagedUserFile(const std::string& path) = 0;

    // The program's step trace.
    virtual void trace(const std::string& line) = 0;
    // The path of data-file entry n.
    virtual std::string filePath(int entry) = 0;
    // False, after its message, when the file system of folder has not the room.
    virtual bool checkFreeSpace(std::uint64_t required, const std::string& folder) = 0;
    // The desktop's default program on file, its file manager on folder.
    virtual bool shellOpen(const std::string& file) = 0;
    virtual bool exploreFolder(const std::string& folder) = 0;

    // The stop flag of long operations: set once the user confirmed a stop,
    // or by a window that ends the operation.
    virtual std::atomic<int>& stopFlag() = 0;
    // The question after an Esc in a long operation (when the user wants to
    // be asked); sets the stop flag; true when the operation stops.
    virtual bool askStop() = 0;
    // Option "confirm stop".
    virtual bool confirmStop() = 0;

    // The script control of cells: stored texts keep their digits, interface
    // texts follow the interface language.
    virtual ScriptControl scriptControl(bool storedText) = 0;
    // The typing keyboard as UTF-16 (Shift and Caps Lock from the key layer):
    // 0xFFFF when the key gives nothing; else key gets the first unit and the
    // answer is the second unit of a two-letter key, or 0.
    virtual std::uint16_t keyToUnicode(std::uint16_t& key) = 0;
    // The auto-scroll step of lists, in milliseconds.
    virtual int scrollDelay() = 0;
    // The numbered messages; nothing before the language files were read
    // (a question then shows the caller's own text).
    virtual std::optional<NumberedMessages> messages() = 0;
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

// The step trace of the program.
void trace(const std::string& line);
// The path of data-file entry n.
std::string filePath(int entry);

// The one stop check of a long loop on the GUI thread: lets the windows run,
// then true when Esc was pressed and the stop confirmed, or the stop flag is
// set.
bool stopRequested();
std::atomic<int>& stopFlag();

// A list or tree is being filled: sheets then do not report losing activation.
bool listsFilling();

// The menu-string record of a command (menu text, status-bar text); null
// when the table has none.
using MenuText = controls::MenuStringEntry;
const MenuText* findMenuText(int commandId);



// Message n through the host's asker (or the installed asker when the host
// has none); answers the button code.
int askMessage(int number, const std::string& text = {});
// Message n with a name in UTF-8 on a line of its own, as the user sees it
// (a file name the program's code cannot hold).
int askMessageNaming(int number, const std::string& utf8Name);
// Message 14 with a text.
void errorMessage(const std::string& text);
// UI string 1200 as message 0: " lstctlex " " (1568) " and the like.
void internalError(const std::string& source, const std::string& line);

// Rewrites a user file through the host.
bool SafeWrite(const std::string& path, const std::string& bytes);
// Creates the file and writes the bytes through CFileA.
bool plainWrite(const std::string& path, const std::string& bytes);

// Export header and footer of the main frame.
std::string exportHeader(bool html);
std::string exportFooter(bool html);

const std::vector<MenuStringEntry>& menuStrings();

// The main frame marks the chosen cards again (KitHost::remarkCards).
void remarkCards(bool hideList);

// Status pane 1 of the main frame.
void setStatusPane1(const std::string& text);

// A user file refused as damaged, told to the host (KitHost::damagedUserFile).
void markDamagedUserFile(const std::string& path);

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
