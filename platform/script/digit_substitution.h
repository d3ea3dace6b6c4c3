#pragma once
// Which European digits of a text are shown as native digits: under a state
// that asks for digit substitution, those in an Arabic context, that is after
// an Arabic letter with no other strong letter between (or before any letter,
// when the state has the Arabic number context), and never inside a
// left-to-right isolate (a path named in a sentence keeps its name). The
// itemizer and the text input decide by this one rule, so an edit shows a
// number as a list does.
#include "platform/script/analysis.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace vlm {

// One flag per UTF-16 unit: true for a digit shown natively.
std::vector<bool> substitutedDigits(QStringView text, const ScriptState& state);

// text with those digits written as the native digits of the control's
// language (Persian digits for Farsi, Arabic-Indic otherwise); the length and
// every other unit stay.
QString withNativeDigits(QStringView text, const ScriptControl& control, const ScriptState& state);

// The digit script (kScriptArabicDigits or kScriptPersianDigits) of a control.
int nativeDigitScript(const ScriptControl& control);

}  // namespace vlm
