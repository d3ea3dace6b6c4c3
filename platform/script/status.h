#pragma once
// Results of the script functions.

namespace vlm {

enum class ScriptStatus {
    Ok,
    InvalidArgument,  // empty text, a position outside the text, buffers that do not match
    OutOfMemory,      // more items or glyphs than the caller allowed
    NotInFont,        // the font has no glyph for some character of the item
    Failed,           // a library refused the text
};

}  // namespace vlm
