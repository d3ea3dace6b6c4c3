#pragma once
// How texts the program writes itself (captions, counts, page labels, status
// texts) are itemised: in the interface's reading direction and with its
// digits (Persian in Farsi, Arabic-Indic in Arabic, European in English).
// Stored texts (book text, titles, names) keep the library's defaults in
// every interface.
#include "platform/script/analysis.h"

class CShare;

namespace vlm {

ScriptControl interfaceScriptControl(const CShare& share);
ScriptState interfaceScriptState(const CShare& share);

}  // namespace vlm
