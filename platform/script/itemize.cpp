/*
 * Splits text into items. ICU's bidi pass gives each unit a level, rawScripts gives each unit a
 * script (a digit script for the digits substitutedDigits marks), and resolveNeutralScripts gives
 * common and inherited units a neighbour's script. A new item starts wherever the level or script
 * changes, and a closing item at the text's length ends the list. Each item carries the caller's
 * state with its own level, and items at odd levels are flagged right to left.
 */
#include "platform/script/itemize.h"

#include "platform/script/digit_substitution.h"
#include "platform/script/script_id.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <memory>

namespace vlm {
namespace {

struct BidiDeleter {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

// Per unit of text: the digit script when the digit is shown natively, else
// the ICU script with common and inherited characters left for resolving.
std::vector<int> rawScripts(QStringView text, const ScriptControl& control, const ScriptState& state) {
    const int n = static_cast<int>(text.size());
    const auto* units = reinterpret_cast<const UChar*>(text.utf16());
    const int digitScript = nativeDigitScript(control);
    const std::vector<bool> native = substitutedDigits(text, state);
    std::vector<int> scripts(static_cast<std::size_t>(n), -1);
    for (int i = 0; i < n;) {
        UChar32 cp;
        const int start = i;
        U16_NEXT(units, i, n, cp);
        int script;
        if (native[static_cast<std::size_t>(start)]) {
            script = digitScript;
        } else {
            UErrorCode status = U_ZERO_ERROR;
            const UScriptCode code = uscript_getScript(cp, &status);
            // Common and inherited characters, and failed lookups, stay -1 for
            // resolveNeutralScripts to fill.
            script = U_FAILURE(status) || code == USCRIPT_COMMON || code == USCRIPT_INHERITED ? -1
                                                                                            : scriptFromIcu(code);
        }
        // Both units of a surrogate pair get the code point's script.
        for (int k = start; k < i; ++k) scripts[static_cast<std::size_t>(k)] = script;
    }
    return scripts;
}

// Common and inherited characters take the script of the letters around
// them on the same level: the one before, else the one after; a text of only
// such characters is Common.
void resolveNeutralScripts(std::vector<int>& scripts, const UBiDiLevel* levels) {
    const int n = static_cast<int>(scripts.size());
    for (int a = 0; a < n;) {
        if (scripts[static_cast<std::size_t>(a)] >= 0) {
            ++a;
            continue;
        }
        int b = a;
        while (b < n && scripts[static_cast<std::size_t>(b)] < 0) ++b;
        // a to b is one stretch of unresolved units; before and after are the resolved scripts on
        // either side, -1 at the ends of the text.
        const int before = a > 0 ? scripts[static_cast<std::size_t>(a - 1)] : -1;
        const int after = b < n ? scripts[static_cast<std::size_t>(b)] : -1;
        for (int i = a; i < b; ++i) {
            int script = before >= 0 ? before : after;
            // The stretch takes the script before it, except where a unit's level differs from the
            // unit before the stretch but matches the unit after, so a neutral at a level change
            // joins the side whose level it shares. For example, Arabic, space, Latin in a
            // left-to-right paragraph puts the space at level 0 beside the Latin, so it gets
            // Latin.
            if (before >= 0 && after >= 0 && levels[i] != levels[a - 1] && levels[i] == levels[b]) script = after;
            // A text with no resolved letter ends up entirely Common.
            scripts[static_cast<std::size_t>(i)] = script >= 0 ? script : scriptFromIcu(USCRIPT_COMMON);
        }
        a = b;
    }
}

}  // namespace

ScriptStatus ScriptItemize(QStringView text, int maxItems, const ScriptControl& control, const ScriptState& state,
                           std::vector<ScriptItem>& items) {
    items.clear();
    const int n = static_cast<int>(text.size());
    if (n <= 0 || maxItems < 1) return ScriptStatus::InvalidArgument;

    UErrorCode status = U_ZERO_ERROR;
    // Sized for n units; the deleter closes the object on every return path.
    std::unique_ptr<UBiDi, BidiDeleter> bidi(ubidi_openSized(n, 0, &status));
    if (!bidi || U_FAILURE(status)) return ScriptStatus::OutOfMemory;
    // An Arabic letter before the text makes leading digits Arabic numbers.
    static const UChar kArabicPrologue[] = {0x0627};
    // The context has to be set before ubidi_setPara to take effect; a failure here leaves status
    // failed and is caught by the check after setPara.
    if (state.arabicNumContext()) ubidi_setContext(bidi.get(), kArabicPrologue, 1, nullptr, 0, &status);
    // Clamped so no paragraph level is above the highest explicit level ICU allows.
    const auto paraLevel = static_cast<UBiDiLevel>(std::min(state.bidiLevel(), UBIDI_MAX_EXPLICIT_LEVEL));
    ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(text.utf16()), n, paraLevel, nullptr, &status);
    if (U_FAILURE(status)) return ScriptStatus::Failed;
    const UBiDiLevel* levels = ubidi_getLevels(bidi.get(), &status);
    if (U_FAILURE(status) || !levels) return ScriptStatus::Failed;

    std::vector<int> scripts = rawScripts(text, control, state);
    resolveNeutralScripts(scripts, levels);

    for (int i = 0; i < n; ++i) {
        const int level = levels[i];
        const int script = scripts[static_cast<std::size_t>(i)];
        // Runs of equal level and script extend the current item. For example, Latin letters at
        // level 0 followed by Hebrew at level 1 give two items, at 0 and at the first Hebrew unit.
        if (i > 0 && level == levels[i - 1] && script == scripts[static_cast<std::size_t>(i - 1)]) continue;
        // On overflow no partial list is left: items are cleared before OutOfMemory is returned.
        if (static_cast<int>(items.size()) >= maxItems) {
            items.clear();
            return ScriptStatus::OutOfMemory;
        }
        ScriptItem item;
        item.charPos = i;
        item.analysis.state = state;
        item.analysis.state.setBidiLevel(level);
        item.analysis.setScript(script);
        // Odd levels are right to left, and both the run and its layout are marked that way.
        if (level & 1) item.analysis.flags |= ScriptAnalysis::kRtl | ScriptAnalysis::kLayoutRtl;
        items.push_back(item);
    }
    // The end item only marks the text's length, so every item ends at the next item's charPos;
    // its analysis is left at the default.
    ScriptItem end;
    end.charPos = n;
    items.push_back(end);
    return ScriptStatus::Ok;
}

}  // namespace vlm
