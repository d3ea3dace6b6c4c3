#pragma once
// Finding another installed face for characters a font lacks, the way the
// desktop would: fontconfig's ordering for the family and the script's
// language, first face that has every character asked for.
#include "platform/script/font.h"

#include <QString>

#include <memory>
#include <string_view>

namespace vlm {

// A face at pixelSize that has all of codePoints, or null when none has.
// Answers are remembered for the process.
std::shared_ptr<const ScriptFont> findFallbackFont(const QString& family, int script, std::u32string_view codePoints,
                                                   qreal pixelSize);

}  // namespace vlm
