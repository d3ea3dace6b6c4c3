/*
 * Tests the keyboard maps through the app of SampleShareTest. It covers what KeyToUnicode yields
 * for each virtual key under Arabic, Farsi and English with Shift and Caps Lock, and how lam-alef
 * keys give two letters yet one code. It also covers how LatinToLocal maps a typed Latin character
 * to a code-table byte through the key that types it, that Qt key events arrive as virtual keys,
 * and how NextLanguage cycles. Each check sets TypingLanguage and the keyboard state itself before
 * calling into the app.
 */
#include "app/core/key_maps.h"
#include "tests/app/sample_share.h"

#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QWidget>

namespace vlm::test {
namespace {

using namespace vlm::keys;

// The keyboards as a typist sees them: what each key gives, in letters. An
// empty text is the key's own character.
struct KeyCase {
    // The virtual key, then its text under Arabic and Farsi, each without and with Shift.
    std::uint16_t key;
    const char16_t* arabic;
    const char16_t* arabicShift;
    const char16_t* farsi;
    const char16_t* farsiShift;
};

// One row per key: letters, the OEM punctuation keys, digits and space. kOem5 and kOem102 carry
// the same texts, and some rows, such as B, hold two-letter lam-alef texts.
const KeyCase kKeys[] = {
    {'A', u"ش", u"\u0650", u"ش", u"\u064E"},
    {'B', u"لا", u"لآ", u"ذ", u"إ"},
    {'C', u"ؤ", u"{", u"ز", u"ژ"},
    {'D', u"ي", u"[", u"ي", u"\u0650"},
    {'E', u"ث", u"\u064F", u"ث", u"\u064D"},
    {'F', u"ب", u"]", u"ب", u"\u0651"},
    {'G', u"ل", u"لأ", u"ل", u"ه"},
    {'H', u"ا", u"أ", u"ا", u"آ"},
    {'I', u"ه", u"÷", u"ه", u"["},
    {'J', u"ت", u"\u0640", u"ت", u"\u0640"},
    {'K', u"ن", u"\u060C", u"ن", u"«"},
    {'L', u"م", u"/", u"م", u"»"},
    {'M', u"ة", u"\u2019", u"ئ", u"ء"},
    {'N', u"ى", u"آ", u"د", u"أ"},
    {'O', u"خ", u"×", u"خ", u"]"},
    {'P', u"ح", u"\u061B", u"ح", u"\\"},
    {'Q', u"ض", u"\u064E", u"ض", u"\u064B"},
    {'R', u"ق", u"\u064C", u"ق", u"ر"},
    {'S', u"س", u"\u064D", u"س", u"\u064F"},
    {'T', u"ف", u"لإ", u"ف", u"\u060C"},
    {'U', u"ع", u"\u2018", u"ع", u","},
    {'V', u"ر", u"}", u"ر", u"ؤ"},
    {'W', u"ص", u"\u064B", u"ص", u"\u064C"},
    {'X', u"ء", u"\u0652", u"ط", u"ى"},
    {'Y', u"غ", u"إ", u"غ", u"\u061B"},
    {'Z', u"ئ", u"~", u"ظ", u"ة"},
    {kOem1, u"ك", u":", u"ك", u":"},
    {kOemPlus, u"=", u"+", u"=", u"+"},
    {kOemComma, u"و", u",", u"و", u"<"},
    {kOemMinus, u"-", u"_", u"-", u"_"},
    {kOemPeriod, u"ز", u".", u".", u">"},
    {kOem2, u"ظ", u"؟", u"/", u"؟"},
    {kOem3, u"ذ", u"\u0651", u"÷", u"×"},
    {kOem4, u"ج", u"<", u"ج", u"{"},
    {kOem5, u"\\", u"|", u"پ", u"|"},
    {kOem102, u"\\", u"|", u"پ", u"|"},
    {kOem6, u"د", u">", u"چ", u"}"},
    {kOem7, u"ط", u"\"", u"گ", u"\""},
    {'0', u"0", u"(", u"0", u")"},
    {'1', u"1", u"!", u"1", u"!"},
    {'2', u"2", u"@", u"2", u"@"},
    {'3', u"3", u"#", u"3", u"#"},
    {'4', u"4", u"$", u"4", u"$"},
    {'5', u"5", u"%", u"5", u"%"},
    {'6', u"6", u"^", u"6", u"^"},
    {'7', u"7", u"&", u"7", u"&"},
    {'8', u"8", u"*", u"8", u"*"},
    {'9', u"9", u")", u"9", u"("},
    {kSpace, u" ", u"\u200C", u" ", u"\u200C"},
};

class KeyboardsTest : public SampleShareTest {
protected:
    // What KeyToUnicode gives for a key: one or two units, or nothing.
    QString typed(std::uint8_t language, std::uint16_t key, bool shift, bool caps = false) {
        // Both the language and the {shift, caps} state are set on every call, so a result never
        // depends on an earlier call.
        app().TypingLanguage = language;
        keyboardState() = {shift, caps};
        std::uint16_t word = key;
        // KeyToUnicode overwrites word with the first UTF-16 unit and returns the second: 0xFFFF
        // for a key with no character, or 0 when there is only one unit. For B under Arabic, word
        // becomes lam and alef is returned, giving a two-unit string.
        const std::uint16_t second = app().KeyToUnicode(word);
        if (second == 0xFFFF) {
            EXPECT_EQ(word, key) << "a key without a character keeps its word";
            return {};
        }
        QString s{QChar(word)};
        if (second != 0) s += QChar(second);
        return s;
    }
};

// Each key is tried with Caps Lock off and on, and the same expected texts must come back both
// times.
TEST_F(KeyboardsTest, EveryKeyOfTheArabicAndFarsiKeyboards) {
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(testing::Message() << "key 0x" << std::hex << c.key);
        for (const bool caps : {false, true}) {  // Caps Lock is not consulted
            EXPECT_EQ(typed(kLangArabic, c.key, false, caps), QString::fromUtf16(c.arabic));
            EXPECT_EQ(typed(kLangArabic, c.key, true, caps), QString::fromUtf16(c.arabicShift));
            EXPECT_EQ(typed(kLangFarsi, c.key, false, caps), QString::fromUtf16(c.farsi));
            EXPECT_EQ(typed(kLangFarsi, c.key, true, caps), QString::fromUtf16(c.farsiShift));
        }
    }
}

// For the four lam-alef presses, KeyToUnicode leaves lam in word and returns the alef form.
// KeyToCode and ArabicKey yield only the code 0xE1, the latter in its high byte.
TEST_F(KeyboardsTest, LamAlefKeysGiveTwoLettersButOneCode) {
    struct Case {
        std::uint16_t key;
        bool shift;
        char16_t second;
    };
    for (const Case c : {Case{'B', false, u'ا'}, Case{'B', true, u'آ'}, Case{'G', true, u'أ'}, Case{'T', true, u'إ'}}) {
        keyboardState() = {c.shift, false};
        app().TypingLanguage = kLangArabic;
        std::uint16_t word = c.key;
        EXPECT_EQ(app().KeyToUnicode(word), c.second);
        EXPECT_EQ(word, u'ل');
        EXPECT_EQ(app().KeyToCode(c.key), 0xE1) << "KeyToCode gives lam alone";
        std::uint16_t raw = c.key;
        app().ArabicKey(raw);
        EXPECT_EQ(raw >> 8, 0xE1);
    }
}

// Letters flip case once for Shift and once for Caps Lock, so both together give lower case, while
// digits and punctuation follow Shift only. For A the results are a, A, A, a.
TEST_F(KeyboardsTest, EnglishKeyboardFollowsShiftAndCapsLock) {
    struct Case {
        std::uint16_t key;
        const char16_t* plain;
        const char16_t* caps;
        const char16_t* shift;
        const char16_t* shiftCaps;
    };
    const Case cases[] = {
        {'A', u"a", u"A", u"A", u"a"},       {'Z', u"z", u"Z", u"Z", u"z"},       {'0', u"0", u"0", u")", u")"},
        {'1', u"1", u"1", u"!", u"!"},       {'2', u"2", u"2", u"@", u"@"},       {'3', u"3", u"3", u"#", u"#"},
        {'4', u"4", u"4", u"$", u"$"},       {'5', u"5", u"5", u"%", u"%"},       {'6', u"6", u"6", u"^", u"^"},
        {'7', u"7", u"7", u"&", u"&"},       {'8', u"8", u"8", u"*", u"*"},       {'9', u"9", u"9", u"(", u"("},
        {kOem1, u";", u";", u":", u":"},     {kOemPlus, u"=", u"=", u"+", u"+"},  {kOemComma, u",", u",", u"<", u"<"},
        {kOemMinus, u"-", u"-", u"_", u"_"}, {kOemPeriod, u".", u".", u">", u">"}, {kOem2, u"/", u"/", u"?", u"?"},
        {kOem3, u"`", u"`", u"~", u"~"},     {kOem4, u"[", u"[", u"{", u"{"},     {kOem5, u"\\", u"\\", u"|", u"|"},
        {kOem102, u"\\", u"\\", u"|", u"|"}, {kOem6, u"]", u"]", u"}", u"}"},     {kOem7, u"'", u"'", u"\"", u"\""},
        {kSpace, u" ", u" ", u" ", u" "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key 0x" << std::hex << c.key);
        EXPECT_EQ(typed(kLangEnglish, c.key, false, false), QString::fromUtf16(c.plain));
        EXPECT_EQ(typed(kLangEnglish, c.key, false, true), QString::fromUtf16(c.caps));
        EXPECT_EQ(typed(kLangEnglish, c.key, true, false), QString::fromUtf16(c.shift));
        EXPECT_EQ(typed(kLangEnglish, c.key, true, true), QString::fromUtf16(c.shiftCaps));
    }
    // Covers every letter key, not just A and Z: lower case unshifted, upper case shifted.
    for (char16_t letter = 'A'; letter <= 'Z'; ++letter) {
        EXPECT_EQ(typed(kLangEnglish, letter, false, false), QString(QChar(letter)).toLower());
        EXPECT_EQ(typed(kLangEnglish, letter, true, false), QString(QChar(letter)));
    }
}

// Function, arrow, Delete, Shift and Caps Lock keys give 0xFFFF in every language, which typed
// turns into an empty string.
TEST_F(KeyboardsTest, KeysWithoutACharacterGiveNothing) {
    for (const std::uint8_t language : {kLangArabic, kLangFarsi, kLangEnglish})
        for (const std::uint16_t key : {kF1, kLeft, kDelete, kShift, kCapital})
            EXPECT_TRUE(typed(language, key, false).isEmpty()) << int(language) << " " << key;
}

// Language 7 is none of the three, so the key value itself is taken as the code: A stays A even
// with Shift, and kOem1 goes through the code table.
TEST_F(KeyboardsTest, OtherTypingLanguagesTakeTheKeyAsTheCode) {
    EXPECT_EQ(typed(7, 'A', true), QString("A"));
    EXPECT_EQ(typed(7, kOem1, false), QString(QChar(0x061B)));  // code 0xBA of the code table
    app().TypingLanguage = 7;
    EXPECT_EQ(app().KeyToCode('Q'), 'Q');
}

// Latin characters typed on a Latin keyboard: the key list in order with
// Arabic and Farsi results.
TEST_F(KeyboardsTest, LatinCharactersMapToTheLetterOfTheSameKey) {
    // typed is the character a Latin keyboard produces; the expected texts are what that same key
    // gives in Arabic and Farsi, and are empty for characters outside the key list.
    struct Case {
        char16_t typed;
        const char16_t* arabic;
        const char16_t* farsi;
    };
    const Case cases[] = {
        {' ', u" ", u" "},   {'-', u"-", u"-"},   {'=', u"=", u"="},   {'\\', u"\\", u"پ"}, {'~', u"\u0651", u"×"},
        {'!', u"!", u"!"},   {'@', u"@", u"@"},   {'#', u"#", u"#"},   {'$', u"$", u"$"},   {'%', u"%", u"%"},
        {'^', u"^", u"^"},   {'&', u"&", u"&"},   {'*', u"*", u"*"},   {'(', u")", u"("},   {')', u"(", u")"},
        {'_', u"_", u"_"},   {'+', u"+", u"+"},   {'|', u"|", u"|"},   {'0', u"0", u"0"},   {'5', u"5", u"5"},
        {'9', u"9", u"9"},   {'a', u"ش", u"ش"},   {'b', u"ل", u"ذ"},   {'c', u"ؤ", u"ز"},   {'g', u"ل", u"ل"},
        {'m', u"ة", u"ئ"},   {'n', u"ى", u"د"},   {'x', u"ء", u"ط"},   {'z', u"ئ", u"ظ"},   {'`', u"ذ", u"÷"},
        {'[', u"ج", u"ج"},   {']', u"د", u"چ"},   {';', u"ك", u"ك"},   {'\'', u"ط", u"گ"},  {',', u"و", u"و"},
        {'.', u"ز", u"."},   {'/', u"ظ", u"/"},   {'{', u"چ", u"{"},   {'}', u">", u"}"},   {':', u"گ", u":"},
        {'"', u"\"", u"\""}, {'<', u",", u"<"},   {'>', u".", u">"},   {'?', u"؟", u"؟"},
        // Not in the key list.
        {'A', u"", u""},     {'Z', u"", u""},     {0x0627, u"", u""},  {'\t', u"", u""},
    };
    // A code of 0 means the character is not in the list, and it becomes an empty string instead
    // of being passed to CodeToUnicode.
    const auto asText = [&](std::uint8_t code) { return code ? app().CodeToUnicode(std::string(1, char(code))) : QString(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "typed " << int(c.typed));
        app().TypingLanguage = kLangArabic;
        EXPECT_EQ(asText(app().LatinToLocal(c.typed)), QString::fromUtf16(c.arabic));
        app().TypingLanguage = kLangFarsi;
        EXPECT_EQ(asText(app().LatinToLocal(c.typed)), QString::fromUtf16(c.farsi));
        // LatinToFarsi must agree with LatinToLocal while Farsi is the typing language.
        EXPECT_EQ(app().LatinToFarsi(c.typed), app().LatinToLocal(c.typed));
    }
    // Every unshifted letter is its key's letter (lam for the lam-alef key).
    for (char16_t l = 'a'; l <= 'z'; ++l) {
        // Maps the lower-case letter to its key. Lam-alef keys give arabicKey a value above 0xFF,
        // and its high byte is the single code that latinToArabic must return.
        const std::uint16_t key = static_cast<std::uint16_t>(l - 'a' + 'A');
        EXPECT_EQ(vlm::keymap::latinToArabic(l, false), vlm::keymap::arabicKey(key, false) > 0xFF
                                                            ? vlm::keymap::arabicKey(key, false) >> 8
                                                            : vlm::keymap::arabicKey(key, false));
        EXPECT_EQ(vlm::keymap::latinToFarsi(l, false), vlm::keymap::farsiKey(key, false));
    }
}

TEST_F(KeyboardsTest, LowerCaseLettersWithShiftTakeTheShiftedLetters) {
    // The strings hold, in a to z order, the first letter each key gives with Shift; lam-alef keys
    // such as B contribute only lam.
    const char16_t* arabic = u"\u0650ل{[\u064F]لأ÷\u0640\u060C/\u2019آ×\u061B\u064E\u064C\u064Dل\u2018}\u064B\u0652إ~";
    const char16_t* farsi = u"\u064Eإژ\u0650\u064D\u0651هآ[\u0640«»ءأ]\\\u064Bر\u064F\u060C,ؤ\u064Cى\u061Bة";
    // Shift and Caps Lock are both on, so lower-case letters take their shifted letters, while
    // upper case still gives 0.
    keyboardState() = {true, true};
    for (int i = 0; i < 26; ++i) {
        const char16_t l = static_cast<char16_t>('a' + i);
        app().TypingLanguage = kLangArabic;
        EXPECT_EQ(app().CodeToUnicode(std::string(1, char(app().LatinToLocal(l))))[0], QChar(arabic[i])) << char(l);
        app().TypingLanguage = kLangFarsi;
        EXPECT_EQ(app().CodeToUnicode(std::string(1, char(app().LatinToLocal(l))))[0], QChar(farsi[i])) << char(l);
        EXPECT_EQ(app().LatinToLocal(static_cast<char16_t>('A' + i)), 0) << "upper case is not in the key list";
    }
}

// A key pressed in any window of the program reaches the keyboards with its Shift state.
TEST_F(KeyboardsTest, KeyEventsOfTheApplicationCarryTheirShiftState) {
    // A Shift+colon press reaches the filter as kOem1, and KeyToUnicode then gives a colon,
    // Arabic's shifted kOem1. After the release, an unshifted semicolon key gives kaf, so the
    // Shift state must follow the events.
    QWidget window;
    std::vector<std::uint16_t> keys;
    struct Recorder : QObject {
        std::vector<std::uint16_t>* keys;
        // Returns false so that the event still reaches the window after being recorded.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress) keys->push_back(virtualKeyOf(*static_cast<QKeyEvent*>(e)));
            return false;
        }
    } recorder;
    recorder.keys = &keys;
    window.installEventFilter(&recorder);
    app().TypingLanguage = kLangArabic;
    QTest::keyPress(&window, Qt::Key_Colon, Qt::ShiftModifier);
    ASSERT_FALSE(keys.empty());  // the Shift key itself comes first
    std::uint16_t word = keys.back();
    EXPECT_EQ(word, kOem1);
    EXPECT_EQ(app().KeyToUnicode(word), 0);
    EXPECT_EQ(word, u':');
    QTest::keyRelease(&window, Qt::Key_Colon, Qt::ShiftModifier);
    QTest::keyPress(&window, Qt::Key_Semicolon, Qt::NoModifier);
    word = keys.back();
    EXPECT_EQ(app().KeyToUnicode(word), 0);
    EXPECT_EQ(word, u'ك');
}

// NextLanguage steps from English to Arabic to Farsi and back, sending each new name to pane 3. A
// language outside the three stays as it is with nothing shown, and with no pane callback the step
// still happens.
TEST_F(KeyboardsTest, NextLanguageCyclesAndShowsTheName) {
    std::vector<std::string> shown;
    app().m_statusPane3 = [&](const std::string& t) { shown.push_back(t); };
    app().TypingLanguage = kLangEnglish;
    app().NextLanguage();
    EXPECT_EQ(app().TypingLanguage, kLangArabic);
    app().NextLanguage();
    EXPECT_EQ(app().TypingLanguage, kLangFarsi);
    app().NextLanguage();
    EXPECT_EQ(app().TypingLanguage, kLangEnglish);
    EXPECT_EQ(shown, (std::vector<std::string>{"Arabic", "Farsi", "English"}));
    app().TypingLanguage = 5;
    app().NextLanguage();
    EXPECT_EQ(app().TypingLanguage, 5);
    EXPECT_EQ(shown.size(), 3u);
    app().m_statusPane3 = nullptr;
    app().TypingLanguage = kLangEnglish;
    app().NextLanguage();  // no status bar yet
    EXPECT_EQ(app().TypingLanguage, kLangArabic);
}

}  // namespace
}  // namespace vlm::test
