#pragma once
// Script numbers of an analysis: 0 is undefined, Unicode scripts are ICU's
// code plus one, and two numbers name digit runs shown as native digits.
#include <hb.h>

#include <QString>

namespace vlm {

constexpr int kScriptUndefined = 0;
constexpr int kScriptArabicDigits = 1000;   // 0-9 shown as U+0660-U+0669
constexpr int kScriptPersianDigits = 1001;  // 0-9 shown as U+06F0-U+06F9

// The script number of an ICU script code, and back (-1 for none).
int scriptFromIcu(int icuCode);
int scriptToIcu(int script);
// Script numbers by short name ("Arab", "Latn"); 0 for unknown names.
int scriptByName(const char* shortName);
// The four-letter name ("Arab", "Zyyy"), "Digits-Arab", "Digits-Fa" or "Undefined".
QString scriptName(int script);
// The HarfBuzz script that shapes items of this script.
hb_script_t scriptToHarfBuzz(int script);
// First native digit of a digit script, 0 for other scripts.
char16_t nativeZeroDigit(int script);

}  // namespace vlm
