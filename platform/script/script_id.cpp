/*
 * Converts between the program's script numbers, ICU script codes, four-letter names, HarfBuzz
 * scripts and the native zero digit of the two digit scripts.
 */
#include "platform/script/script_id.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

namespace vlm {

// Negative codes, and codes whose number would reach kScriptArabicDigits, map to 0, so no ICU
// script collides with the digit scripts.
int scriptFromIcu(int icuCode) { return icuCode < 0 || icuCode + 1 >= kScriptArabicDigits ? 0 : icuCode + 1; }

int scriptToIcu(int script) {
    // Both digit scripts map to Arabic, so they shape through scriptToHarfBuzz and pick fallback
    // fonts as Arabic text.
    if (script == kScriptArabicDigits || script == kScriptPersianDigits) return USCRIPT_ARABIC;
    if (script <= 0 || script > USCRIPT_CODE_LIMIT) return -1;
    return script - 1;
}

int scriptByName(const char* shortName) {
    const int code = u_getPropertyValueEnum(UCHAR_SCRIPT, shortName);
    return code == UCHAR_INVALID_CODE ? 0 : scriptFromIcu(code);
}

QString scriptName(int script) {
    if (script == kScriptArabicDigits) return QStringLiteral("Digits-Arab");
    if (script == kScriptPersianDigits) return QStringLiteral("Digits-Fa");
    const int icu = scriptToIcu(script);
    if (icu < 0) return QStringLiteral("Undefined");
    return QString::fromLatin1(uscript_getShortName(static_cast<UScriptCode>(icu)));
}

hb_script_t scriptToHarfBuzz(int script) {
    const int icu = scriptToIcu(script);
    // Undefined, Common and inherited scripts give HB_SCRIPT_INVALID instead of a named script.
    if (icu < 0 || icu == USCRIPT_COMMON || icu == USCRIPT_INHERITED) return HB_SCRIPT_INVALID;
    return hb_script_from_string(uscript_getShortName(static_cast<UScriptCode>(icu)), -1);
}

char16_t nativeZeroDigit(int script) {
    if (script == kScriptArabicDigits) return u'\u0660';
    if (script == kScriptPersianDigits) return u'\u06F0';
    return 0;
}

}  // namespace vlm
