#include "app/core/interface_script.h"

#include "app/core/share.h"

namespace vlm {

ScriptControl interfaceScriptControl(const CShare& share) {
    ScriptControl control = share.DefaultScriptControl;
    // The language bytes are the script functions' language numbers: the
    // digit items of a Farsi interface become Persian digits.
    control.setDefaultLanguage(share.UiLanguage == kLangEnglish  ? kScriptLanguageEnglish
                               : share.UiLanguage == kLangFarsi ? kScriptLanguageFarsi
                                                                : kScriptLanguageArabic);
    return control;
}

ScriptState interfaceScriptState(const CShare& share) {
    ScriptState state = share.DefaultScriptState;
    if (share.UiLanguage == kLangEnglish) state.bits &= ScriptState::kLeftToRightMask;
    return state;
}

}  // namespace vlm
