#pragma once
// Shaping a piece of text with one face, as the shaper sees it: no
// fallback, no caret stops. The building block of ScriptShape.
#include "platform/script/analysis.h"
#include "platform/script/font.h"

#include <hb.h>

#include <memory>
#include <string_view>

namespace vlm {

struct ShapedText;

// Whether a character is invisible: controls and default-ignorable characters.
bool isIgnorable(char32_t cp);

// The script the shaper gives text whose item script is undefined: that of
// its first character of a real script, or none (HB_SCRIPT_INVALID).
hb_script_t guessedScript(std::u16string_view text);

// Shapes text with font in the analysis's script (guessed from the text when
// undefined); returns whether every visible character had a glyph. When the
// shaper removes every character, one empty glyph stands for them and
// emptied (when given) is set.
bool shapeWithFace(const std::shared_ptr<const ScriptFont>& font, std::u16string_view text,
                   const ScriptAnalysis& analysis, ShapedText& out, bool* emptied = nullptr);
// The same in a script given outright (HB_SCRIPT_INVALID included).
bool shapeWithFaceAs(const std::shared_ptr<const ScriptFont>& font, std::u16string_view text,
                     const ScriptAnalysis& analysis, hb_script_t script, ShapedText& out, bool* emptied = nullptr);

}  // namespace vlm
