/*
 * Converts a key and shift state into the text the program's keyboard maps give it, setting the
 * shared keyboard state's shift only for the conversion and restoring it right after.
 */
#include "controls/ui/typed_key.h"

#include "controls/core/control_services.h"
#include "platform/key_layer.h"

QString TypedText(std::uint16_t virtualKey, bool shift) {
    vlm::keys::KeyboardState& state = vlm::keys::keyboardState();
    const vlm::keys::KeyboardState saved = state;
    state.shift = shift;
    std::uint16_t first = virtualKey;
    const std::uint16_t second = vlm::controls::host().keyToUnicode(first);
    state = saved;
    if (second == 0xFFFF || first == 0) return {};
    QString typed{QChar(first)};
    if (second != 0) typed += QChar(second);
    return typed;
}
