#include "platform/script/digit_substitution.h"

#include "platform/script/script_id.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace vlm {
namespace {

bool isEuropeanDigit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }

constexpr UChar32 kLeftToRightIsolate = 0x2066, kRightToLeftIsolate = 0x2067, kFirstStrongIsolate = 0x2068,
                  kPopDirectionalIsolate = 0x2069;

// An isolate open at a point of the text: whether its digits stay as written
// (it or one around it is left to right) and the context before it.
struct OpenIsolate {
    bool keepsDigits;
    bool arabicContextBefore;
};

}  // namespace

int nativeDigitScript(const ScriptControl& control) {
    return control.defaultLanguage() == kScriptLanguageFarsi ? kScriptPersianDigits : kScriptArabicDigits;
}

std::vector<bool> substitutedDigits(QStringView text, const ScriptState& state) {
    const int n = static_cast<int>(text.size());
    std::vector<bool> shown(static_cast<std::size_t>(n), false);
    if (!state.digitSubstitute()) return shown;
    const auto* units = reinterpret_cast<const UChar*>(text.utf16());
    bool arabicContext = state.arabicNumContext();
    // A left-to-right isolate is a path named in a sentence: its digits are
    // part of a name and stay as written. To the text around it, an isolate
    // is one neutral character.
    std::vector<OpenIsolate> isolates;
    for (int i = 0; i < n;) {
        UChar32 cp;
        const int start = i;
        U16_NEXT(units, i, n, cp);
        if (cp == kLeftToRightIsolate || cp == kRightToLeftIsolate || cp == kFirstStrongIsolate) {
            const bool inside = !isolates.empty() && isolates.back().keepsDigits;
            isolates.push_back({inside || cp == kLeftToRightIsolate, arabicContext});
            continue;
        }
        if (cp == kPopDirectionalIsolate && !isolates.empty()) {
            arabicContext = isolates.back().arabicContextBefore;
            isolates.pop_back();
            continue;
        }
        const UCharDirection dir = u_charDirection(cp);
        if (dir == U_RIGHT_TO_LEFT_ARABIC) arabicContext = true;
        else if (dir == U_LEFT_TO_RIGHT || dir == U_RIGHT_TO_LEFT) arabicContext = false;
        const bool keepsDigits = !isolates.empty() && isolates.back().keepsDigits;
        if (arabicContext && !keepsDigits && isEuropeanDigit(units[start])) shown[static_cast<std::size_t>(start)] = true;
    }
    return shown;
}

QString withNativeDigits(QStringView text, const ScriptControl& control, const ScriptState& state) {
    QString out = text.toString();
    const char16_t zero = nativeZeroDigit(nativeDigitScript(control));
    const std::vector<bool> shown = substitutedDigits(text, state);
    for (qsizetype i = 0; i < out.size(); ++i)
        if (shown[static_cast<std::size_t>(i)]) out[i] = QChar(static_cast<char16_t>(zero + (out[i].unicode() - u'0')));
    return out;
}

}  // namespace vlm
