/*
 * The control kit's services reach the rest of the program through one registered host. That host
 * supplies texts and languages, style looks, key codes, file paths, stop checks, messages, export
 * header and footer, and status output. registerHost stores the host in a global pointer. host()
 * and hostTexts() report a missing registration when it or its texts are absent, while style
 * queries without a host fall back to a built-in table. Messages go to the host's asker when it
 * has one, otherwise to the platform's current asker. The export type lives in a local integer
 * until bindExportType points it at a settings field.
 */
#include "controls/core/control_services.h"

#include "app/core/filea.h"
#include "app/core/interface_texts.h"
#include "app/core/message_asker.h"
#include "app/core/message_numbers.h"
#include "app/core/share.h"
#include "app/core/style_objects.h"
#include "app/core/ui_string_numbers.h"
#include "platform/asker.h"
#include "platform/checked_format.h"
#include "platform/missing_registration.h"
#include "platform/key_layer.h"
#include "platform/long_operation.h"
#include "platform/message_icons.h"

#include <QFontMetrics>
#include <QKeyEvent>


namespace vlm::controls {

namespace {

// Built-in look of a text style, used only when no host answers for that style.
struct StyleLook {
    int pointSize;
    bool bold;
    QRgb text;
    QRgb background;
};

// Styles 15 and 17 to 22 have their own entries; any other number, negatives included, gets the
// default 11-point black on white.
StyleLook styleLook(int n) {
    switch (n) {
    case 15: return {11, false, 0xFFFFFF, 0x0A246A};  // selection
    case 17: return {10, false, 0x000000, 0xF0F0F0};  // menus
    case 18: return {10, true, 0x000000, 0xF0F0F0};   // captions
    case 19: return {10, false, 0x000000, 0xF0F0F0};  // buttons
    case 20: return {10, false, 0x000000, 0xF0F0F0};  // status bar
    case 21: return {12, false, 0x000000, 0xF0F0F0};  // message text
    case 22: return {10, false, 0x000000, 0xF0F0F0};  // static texts
    default: return {11, false, 0x000000, 0xFFFFFF};
    }
}

}  // namespace

namespace {
// Null until registerHost; hostStyle tolerates null, every other use goes through host().
KitHost* g_host = nullptr;

// A host without interface texts is a fault of the wiring: no caption or
// message quietly shows empty or in English.
const InterfaceTexts& hostTexts() {
    const InterfaceTexts* t = host().texts();
    if (!t) vlm::missingRegistration("the interface texts");
    return *t;
}
}  // namespace

std::uint8_t uiLanguage() { return hostTexts().InterfaceLanguage(); }

std::uint8_t typingLanguage() { return hostTexts().TypingLanguage(); }

bool englishInterface() { return uiLanguage() == kLangEnglish; }

const std::string& uiString(int n) { return hostTexts().UiString(n); }

const std::string& caption(int n) { return hostTexts().Caption(n); }

const std::string& englishCaption(int n) { return hostTexts().EnglishCaption(n); }

QString toWide(std::string_view code) { return hostTexts().CodeToUnicode(code); }

QString uiText(int n) { return toWide(uiString(n)); }

// Line height 19 serves as the sign for all styles, so a positive value there is needed before any
// style is read; for example n equal to kTextStyleCount gives nullopt.
std::optional<TextStyleLook> textStyleOf(const CShare& s, int n) {
    // The shared services' fonts exist once the program's fonts were loaded.
    if (n < 0 || n >= vlm::kTextStyleCount || s.StyleObjects.lineHeights[19] <= 0) return std::nullopt;
    const auto i = static_cast<std::size_t>(n);
    TextStyleLook look;
    look.font = s.StyleObjects.textFonts[i];
    look.text = vlm::colorOf(s.TextStyles.styles[i].textColor);
    look.background = vlm::colorOf(s.TextStyles.styles[i].backColor);
    look.lineHeight = s.StyleObjects.lineHeights[i];
    return look;
}

namespace {

// Without a host this gives nothing instead of reporting a missing registration, so style queries
// work before any host is registered.
std::optional<TextStyleLook> hostStyle(int n) { return g_host ? g_host->textStyle(n) : std::nullopt; }

// The family list lets Qt try each family in order when the first is not installed; size and
// weight come from styleLook.
QFont fallbackFont(int n) {
    const StyleLook look = styleLook(n);
    QFont font(QStringLiteral("Noto Naskh Arabic"));
    font.setFamilies({QStringLiteral("Noto Naskh Arabic"), QStringLiteral("Noto Sans Arabic"),
                      QStringLiteral("DejaVu Sans")});
    font.setPointSize(look.pointSize);
    font.setBold(look.bold);
    return font;
}

}  // namespace

QFont textStyleFont(int n) {
    if (const auto look = hostStyle(n)) return look->font;
    return fallbackFont(n);
}

QColor textStyleColor(int n) {
    if (const auto look = hostStyle(n)) return look->text;
    return QColor::fromRgb(styleLook(n).text);
}

QColor textStyleBackground(int n) {
    if (const auto look = hostStyle(n)) return look->background;
    return QColor::fromRgb(styleLook(n).background);
}

// The host's line height counts only when positive; otherwise it is measured from textStyleFont,
// which is itself the host's font or the fallback.
int textStyleLineHeight(int n) {
    if (const auto look = hostStyle(n); look && look->lineHeight > 0) return look->lineHeight;
    return QFontMetrics(textStyleFont(n)).height();
}

std::uint16_t virtualKeyOf(const QKeyEvent& event) { return vlm::keys::virtualKeyOf(event); }

char16_t characterOfKey(std::uint16_t virtualKey) { return vlm::keys::charOfKey(virtualKey); }

// With English typing, ASCII passes through unchanged and anything from 128 up gives 0: 'a' gives
// 97, U+00E9 gives 0; other languages use the texts' own table.
std::uint8_t latinToLocal(char16_t latin) {
    const InterfaceTexts& t = hostTexts();
    if (t.TypingLanguage() == kLangEnglish) return latin < 128 ? static_cast<std::uint8_t>(latin) : 0;
    return t.LatinToLocal(latin);
}

// The whole keyboard state is saved and restored around KeyToCode, so the caller's Shift is seen
// during the lookup and the global state is left as it was.
std::uint8_t keyToCode(std::uint16_t virtualKey, bool shift) {
    const InterfaceTexts& t = hostTexts();
    // The keyboards read Shift from the key layer; the event's own state holds here.
    vlm::keys::KeyboardState& state = vlm::keys::keyboardState();
    const vlm::keys::KeyboardState saved = state;
    state.shift = shift;
    const std::uint8_t code = t.KeyToCode(virtualKey);
    state = saved;
    return code;
}

std::string toCode(const QString& wide) { return hostTexts().UnicodeToCode(wide); }

void trace(const std::string& line) { host().trace(line); }

std::string filePath(int entry) { return host().filePath(entry); }

// True when the long-operation check, asking the host, requests a stop, or when the host's stop
// flag is nonzero.
bool stopRequested() {
    KitHost& h = host();
    return vlm::longop::peekAndCheckStop([&h] { return h.askStop(); }) || h.stopFlag() != 0;
}

std::atomic<int>& stopFlag() { return host().stopFlag(); }

bool listsFilling() { return vlm::controls::g_bFillingList != 0; }

// Returns the host it replaces so the caller can restore it; passing null unregisters, after which
// host() reports a missing registration.
KitHost* registerHost(KitHost* h) {
    KitHost* previous = g_host;
    g_host = h;
    return previous;
}

bool hostRegistered() { return g_host != nullptr; }

KitHost& host() {
    if (!g_host) vlm::missingRegistration("the control kit's host");
    return *g_host;
}

// Returns the first entry with that command id, pointing into the host's menu list, or null when
// none matches.
const MenuText* findMenuText(int commandId) {
    for (const auto& m : host().menuStrings())
        if (m.commandId == commandId) return &m;
    return nullptr;
}

}  // namespace vlm::controls

namespace vlm::controls {

int g_bFillingList = 0;

bool& printExport() {
    static bool on = false;
    return on;
}

namespace {
// Settings field that exportType reads and writes once bound; null means the local value is used.
std::int32_t*& boundExportType() {
    static std::int32_t* field = nullptr;
    return field;
}
}  // namespace

// A reference, so assignments go to the bound settings field when there is one and to the local
// integer otherwise.
std::int32_t& exportType() {
    static std::int32_t own = 0;
    return boundExportType() ? *boundExportType() : own;
}

void bindExportType(std::int32_t* settingsField) { boundExportType() = settingsField; }

// Only export type 1 counts as HTML.
bool exportHtml() { return exportType() == 1; }

namespace {
MessageAsker* hostAsker() { return vlm::controls::host().asker(); }
}  // namespace

// Without a host asker, the text fills both the first text and the body of the platform request.
int askMessage(int number, const std::string& text) {
    if (MessageAsker* asker = hostAsker()) return asker->MessBox(number, text, {}, 0, 0, 1);
    vlm::AskRequest r;
    r.number = number;
    r.firstText = text;
    r.body = text;
    return vlm::currentAsker().ask(r);
}

int askMessageNaming(int number, const std::string& utf8Name) {
    if (MessageAsker* asker = hostAsker()) return asker->MessBoxNaming(number, utf8Name);
    vlm::AskRequest r;
    r.number = number;
    r.shownName = utf8Name;
    return vlm::currentAsker().ask(r);
}

void errorMessage(const std::string& text) { askMessage(vlm::message::kErrorOccurred, text); }

// An empty format string falls back to the built-in English wording; the host's message box uses
// the error icon.
void internalError(const std::string& source, const std::string& line) {
    if (MessageAsker* asker = hostAsker()) {
        // UI string 1200, "Internal Error in %s line %s!", as message 0.
        const std::string& format = vlm::controls::uiString(vlm::ui_string::kInternalError);
        const std::string text = format.empty() ? "Internal Error in " + source + " line " + line + "!"
                                                : vlm::formatChecked(format, {source, line});
        asker->MessBox(vlm::message::kGivenText, text, {}, 0, vlm::message_icon::kError, 1);
        return;
    }
    vlm::AskRequest r;
    r.body = "Internal error in" + source + ", line" + line + ".";
    r.firstText = r.body;
    vlm::currentAsker().ask(r);
}

// Returns false only when Open fails; the bytes are then written, flushed and closed in that
// order.
bool plainWrite(const std::string& path, const std::string& bytes) {
    CFileA file;
    if (!file.Open(path, CFileA::modeCreate | CFileA::modeReadWrite | CFileA::shareDenyWrite, 1, 1)) return false;
    file.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    file.Flush();
    file.Close();
    return true;
}

// Unlike plainWrite, the write is left entirely to the host.
bool SafeWrite(const std::string& path, const std::string& bytes) { return vlm::controls::host().safeWrite(path, bytes); }

std::string exportHeader(bool html) { return vlm::controls::host().exportHeader(html); }
std::string exportFooter(bool html) { return vlm::controls::host().exportFooter(html); }

const std::vector<MenuStringEntry>& menuStrings() { return vlm::controls::host().menuStrings(); }

void remarkCards(bool hideList) { vlm::controls::host().remarkCards(hideList); }

void setStatusPane1(const std::string& text) { vlm::controls::host().statusPane1(text); }

void markDamagedUserFile(const std::string& path) { vlm::controls::host().damagedUserFile(path); }

}  // namespace vlm::controls
