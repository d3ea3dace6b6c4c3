/*
 * Gives the control kit the shared services' texts, languages, text-style looks and keyboard
 * mapping, with a fallback for each when no shared instance exists: English, empty texts and
 * Latin-1 conversion. Key events go through virtualKeyOf, characterOfKey and keyToCode to reach a
 * typed code, with latinToLocal using the letter table for other typing languages. The menu-string
 * table is replaced by setMenuTexts and searched by findMenuText.
 */
#include "controls/ui/kit_services.h"

#include "app/core/share.h"

#include <QFontMetrics>
#include <QKeyEvent>

#include <array>

namespace vlm::kit {

namespace {

const std::string& emptyText() {
    // A function-local static, so the returned reference outlives every call.
    static const std::string empty;
    return empty;
}

// Code page 1256 letters of the Arabic and Farsi keyboards by the Latin
// character of the same key; a 0 means the key has no single letter there.
struct KeyLetter {
    char latin;
    std::uint8_t arabic;
    std::uint8_t farsi;
};
// latinToLocal searches this table from the start, and the first entry with the key wins.
constexpr std::array<KeyLetter, 34> kKeyLetters{{
    {'q', 0xD6, 0xD6}, {'w', 0xD5, 0xD5}, {'e', 0xCB, 0xCB}, {'r', 0xDE, 0xDE}, {'t', 0xDD, 0xDD},
    {'y', 0xDB, 0xDB}, {'u', 0xDA, 0xDA}, {'i', 0xE5, 0xE5}, {'o', 0xCE, 0xCE}, {'p', 0xCD, 0xCD},
    {'[', 0xCC, 0xCC}, {']', 0xCF, 0x8D}, {'a', 0xD4, 0xD4}, {'s', 0xD3, 0xD3}, {'d', 0xED, 0xED},
    {'f', 0xC8, 0xC8}, {'g', 0xE1, 0xE1}, {'h', 0xC7, 0xC7}, {'j', 0xCA, 0xCA}, {'k', 0xE4, 0xE4},
    {'l', 0xE3, 0xE3}, {';', 0xDF, 0x98}, {'\'', 0xD8, 0x90}, {'z', 0xC6, 0xD9}, {'x', 0xC1, 0xD8},
    {'c', 0xC4, 0xD2}, {'v', 0xD1, 0xD1}, {'b', 0x00, 0xD0}, {'n', 0xEC, 0xCF}, {'m', 0xC9, 0x81},
    {',', 0xE6, 0xE6}, {'.', 0xD2, 0x00}, {'/', 0xD9, 0x00}, {'`', 0xD0, 0x00},
}};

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
    // Styles without a case, such as 0, take 11 points on white.
    default: return {11, false, 0x000000, 0xFFFFFF};
    }
}

}  // namespace

std::uint8_t uiLanguage() {
    const CShare* s = CShare::Instance();
    // Before the shared instance exists, the interface counts as English.
    return s ? s->UiLanguage : kLangEnglish;
}

std::uint8_t typingLanguage() {
    const CShare* s = CShare::Instance();
    return s ? s->TypingLanguage : kLangEnglish;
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
    // Without the shared instance the bytes are read as Latin-1.
    return QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
}

QString uiText(int n) { return toWide(uiString(n)); }

QFont textStyleFont(int n) {
    const StyleLook look = styleLook(n);
    QFont font(QStringLiteral("Noto Naskh Arabic"));
    // The families are tried in order for glyphs that a font lacks.
    font.setFamilies({QStringLiteral("Noto Naskh Arabic"), QStringLiteral("Noto Sans Arabic"),
                      QStringLiteral("DejaVu Sans")});
    font.setPointSize(look.pointSize);
    font.setBold(look.bold);
    return font;
}

QColor textStyleColor(int n) { return QColor::fromRgb(styleLook(n).text); }
QColor textStyleBackground(int n) { return QColor::fromRgb(styleLook(n).background); }
int textStyleLineHeight(int n) { return QFontMetrics(textStyleFont(n)).height(); }

std::uint16_t virtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    // Qt's codes for letters, digits and space equal their ASCII values, which the virtual keys
    // share, so they pass through unchanged.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Space)
        return static_cast<std::uint16_t>(key);
    switch (key) {
    case Qt::Key_Return: case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_F1: return 0x70;
    case Qt::Key_F2: return 0x71;
    // The shifted and unshifted signs of one key give the same virtual key.
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 0xBA;
    case Qt::Key_Comma: case Qt::Key_Less: return 0xBC;
    case Qt::Key_Period: case Qt::Key_Greater: return 0xBE;
    case Qt::Key_Slash: case Qt::Key_Question: return 0xBF;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 0xC0;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 0xDB;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 0xDD;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 0xDE;
    default: return 0;
    }
}

char16_t characterOfKey(std::uint16_t vk) {
    // Letters come back upper case: virtual key 0x51 gives 'Q'.
    if ((vk >= 0x41 && vk <= 0x5A) || (vk >= 0x30 && vk <= 0x39) || vk == 0x20) return vk;
    switch (vk) {
    case 0xBA: return u';';
    case 0xBC: return u',';
    case 0xBE: return u'.';
    case 0xBF: return u'/';
    case 0xC0: return u'`';
    case 0xDB: return u'[';
    case 0xDD: return u']';
    case 0xDE: return u'\'';
    default: return 0;
    }
}

std::uint8_t latinToLocal(char16_t latin) {
    const std::uint8_t language = typingLanguage();
    // English typing passes ASCII through and gives 0 for anything above 127.
    if (language == kLangEnglish) return latin < 128 ? static_cast<std::uint8_t>(latin) : 0;
    // Farsi reads the table's farsi column, and any other language reads the arabic column.
    for (const auto& k : kKeyLetters)
        if (k.latin == latin) return language == kLangFarsi ? k.farsi : k.arabic;
    return 0;
}

std::uint8_t keyToCode(std::uint16_t virtualKey, bool shift) {
    char16_t c = characterOfKey(virtualKey);
    if (c == 0) return 0;
    // In English, letters are lower case unless shift is held, and every other key gives its
    // unshifted sign even with shift. So 0x51 gives 'q' and Shift+0x51 gives 'Q'.
    if (typingLanguage() == kLangEnglish) {
        if (c >= u'A' && c <= u'Z' && !shift) c = static_cast<char16_t>(c - u'A' + u'a');
        return static_cast<std::uint8_t>(c);
    }
    // In any other typing language a shifted key types nothing.
    if (shift) return 0;
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    // Digits keep their ASCII code; letters and signs are looked up by their lower-case Latin
    // character.
    if (c >= u'0' && c <= u'9') return static_cast<std::uint8_t>(c);
    return latinToLocal(c);
}

}  // namespace vlm::kit

namespace vlm::kit {

std::string toCode(const QString& wide) {
    if (const CShare* s = CShare::Instance()) return s->UnicodeToCode(wide);
    // Without the shared instance the text is converted to Latin-1.
    return wide.toLatin1().toStdString();
}

}  // namespace vlm::kit

namespace vlm::kit {
// Answers false in every case.
bool listsFilling() { return false; }
}  // namespace vlm::kit

namespace vlm::kit {

namespace {
std::vector<MenuText>& menuTexts() {
    static std::vector<MenuText> table;
    return table;
}
}  // namespace

// The pointer points into the table, so setMenuTexts invalidates it.
const MenuText* findMenuText(int commandId) {
    // A linear search; with duplicate ids the first record wins.
    for (const auto& m : menuTexts())
        if (m.commandId == commandId) return &m;
    return nullptr;
}

// The whole table is replaced, not merged.
void setMenuTexts(std::vector<MenuText> table) { menuTexts() = std::move(table); }

}  // namespace vlm::kit
