#include "platform/script/digit_substitution.h"

#include "platform/script/script_id.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace vlm {
namespace {

bool isEuropeanDigit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }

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
    for (int i = 0; i < n;) {
        UChar32 cp;
        const int start = i;
        U16_NEXT(units, i, n, cp);
        const UCharDirection dir = u_charDirection(cp);
        if (dir == U_RIGHT_TO_LEFT_ARABIC) arabicContext = true;
        else if (dir == U_LEFT_TO_RIGHT || dir == U_RIGHT_TO_LEFT) arabicContext = false;
        if (arabicContext && isEuropeanDigit(units[start])) shown[static_cast<std::size_t>(start)] = true;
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
