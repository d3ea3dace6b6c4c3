#include "controls/core/control_services.h"

#include "app/core/filea.h"
#include "app/core/share.h"
#include "app/core/style_objects.h"
#include "platform/asker.h"
#include "platform/end_program.h"
#include "platform/key_layer.h"

#include <QFontMetrics>
#include <QKeyEvent>

#include <array>
#include <cstdio>

namespace vlm::kit {

namespace {

const std::string& emptyText() {
    static const std::string empty;
    return empty;
}

struct StyleLook {
    int pointSize;
    bool bold;
    QRgb text;
    QRgb background;
};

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

std::uint8_t uiLanguage() {
    const CShare* s = CShare::Instance();
    return s ? s->UiLanguage : std::uint8_t{kLangEnglish};
}

std::uint8_t typingLanguage() {
    const CShare* s = CShare::Instance();
    return s ? s->TypingLanguage : std::uint8_t{kLangEnglish};
}

bool englishInterface() { return uiLanguage() == kLangEnglish; }

const std::string& uiString(int n) {
    const CShare* s = CShare::Instance();
    return s ? s->UiString(n) : emptyText();
}

const std::string& caption(int n) {
    const CShare* s = CShare::Instance();
    return s ? s->Caption(n) : emptyText();
}

const std::string& englishCaption(int n) {
    const CShare* s = CShare::Instance();
    return s ? s->EnglishCaption(n) : emptyText();
}

QString toWide(std::string_view code) {
    if (const CShare* s = CShare::Instance()) return s->CodeToUnicode(code);
    return QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
}

QString uiText(int n) { return toWide(uiString(n)); }

namespace {

// The shared services' fonts exist once the program's fonts were loaded.
const CShare* styledShare(int n) {
    const CShare* s = CShare::Instance();
    if (!s || n < 0 || n >= vlm::kTextStyleCount || s->StyleObjects.lineHeights[19] <= 0) return nullptr;
    return s;
}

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
    if (const CShare* s = styledShare(n)) return s->StyleObjects.textFonts[static_cast<std::size_t>(n)];
    return fallbackFont(n);
}

QColor textStyleColor(int n) {
    if (const CShare* s = styledShare(n)) return vlm::colorOf(s->TextStyles.styles[static_cast<std::size_t>(n)].textColor);
    return QColor::fromRgb(styleLook(n).text);
}

QColor textStyleBackground(int n) {
    if (const CShare* s = styledShare(n)) return vlm::colorOf(s->TextStyles.styles[static_cast<std::size_t>(n)].backColor);
    return QColor::fromRgb(styleLook(n).background);
}

int textStyleLineHeight(int n) {
    if (const CShare* s = styledShare(n)) {
        const int h = s->StyleObjects.lineHeights[static_cast<std::size_t>(n)];
        if (h > 0) return h;
    }
    return QFontMetrics(textStyleFont(n)).height();
}

std::uint16_t virtualKeyOf(const QKeyEvent& event) { return vlm::keys::virtualKeyOf(event); }

char16_t characterOfKey(std::uint16_t virtualKey) { return vlm::keys::charOfKey(virtualKey); }

std::uint8_t latinToLocal(char16_t latin) {
    const CShare* s = CShare::Instance();
    if (!s) return latin < 128 ? static_cast<std::uint8_t>(latin) : 0;
    if (s->TypingLanguage == kLangEnglish) return latin < 128 ? static_cast<std::uint8_t>(latin) : 0;
    return s->LatinToLocal(latin);
}

std::uint8_t keyToCode(std::uint16_t virtualKey, bool shift) {
    const CShare* s = CShare::Instance();
    if (!s) return 0;
    // The keyboards read Shift from the key layer; the event's own state holds here.
    vlm::keys::KeyboardState& state = vlm::keys::keyboardState();
    const vlm::keys::KeyboardState saved = state;
    state.shift = shift;
    const std::uint8_t code = s->KeyToCode(virtualKey);
    state = saved;
    return code;
}

std::string toCode(const QString& wide) {
    if (const CShare* s = CShare::Instance()) return s->UnicodeToCode(wide);
    return wide.toLatin1().toStdString();
}

bool listsFilling() { return vlm::controls::g_bFillingList != 0; }

namespace {
KitHost* g_host = nullptr;
}  // namespace

KitHost* registerHost(KitHost* h) {
    KitHost* previous = g_host;
    g_host = h;
    return previous;
}

bool hostRegistered() { return g_host != nullptr; }

KitHost& host() {
    if (!g_host) {
        std::fputs("velmora2: the control kit is used before the program registered its host\n", stderr);
        vlm::endProgram();
    }
    return *g_host;
}

const MenuText* findMenuText(int commandId) {
    for (const auto& m : host().menuStrings())
        if (m.commandId == commandId) return &m;
    return nullptr;
}

}  // namespace vlm::kit

namespace vlm::controls {

int g_bFillingList = 0;

bool& printExport() {
    static bool on = false;
    return on;
}

namespace {
std::int32_t*& boundExportType() {
    static std::int32_t* field = nullptr;
    return field;
}
}  // namespace

std::int32_t& exportType() {
    static std::int32_t own = 0;
    return boundExportType() ? *boundExportType() : own;
}

void bindExportType(std::int32_t* settingsField) { boundExportType() = settingsField; }

bool exportHtml() { return exportType() == 1; }

int askMessage(int number, const std::string& text) {
    if (CShare* share = CShare::Instance()) return share->MessBox(number, text, {}, 0, 0, 1);
    vlm::AskRequest r;
    r.number = number;
    r.firstText = text;
    r.body = text;
    return vlm::currentAsker().ask(r);
}

void errorMessage(const std::string& text) { askMessage(14, text); }

void internalError(const std::string& source, const std::string& line) {
    if (CShare* share = CShare::Instance()) {
        share->InternalErrorMess(source, line);
        return;
    }
    vlm::AskRequest r;
    r.body = "Internal error in" + source + ", line" + line + ".";
    r.firstText = r.body;
    vlm::currentAsker().ask(r);
}

std::string uiString(int n) { return vlm::kit::uiString(n); }

QString codeToWide(std::string_view code) { return vlm::kit::toWide(code); }

std::string wideToCode(const QString& text) { return vlm::kit::toCode(text); }

bool plainWrite(const std::string& path, const std::string& bytes) {
    CFileA file;
    if (!file.Open(path, CFileA::modeCreate | CFileA::modeReadWrite | CFileA::shareDenyWrite, 1, 1)) return false;
    file.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    file.Flush();
    file.Close();
    return true;
}

bool SafeWrite(const std::string& path, const std::string& bytes) { return vlm::kit::host().safeWrite(path, bytes); }

std::string exportHeader(bool html) { return vlm::kit::host().exportHeader(html); }
std::string exportFooter(bool html) { return vlm::kit::host().exportFooter(html); }

const std::vector<MenuStringEntry>& menuStrings() { return vlm::kit::host().menuStrings(); }

void sendToMainFrame(int message, long long wParam) { vlm::kit::host().frameMessage(message, wParam); }

void setStatusPane1(const std::string& text) { vlm::kit::host().statusPane1(text); }

}  // namespace vlm::controls
