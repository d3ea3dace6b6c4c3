#pragma once
// The two style files of the user: the text style file (u32 FontSmoothing,
// then the 24 text style records: 1,636 bytes) and the dialog style file (16
// dialog style records, three u32 export switches, then four export texts,
// each a u32 length and that many bytes). Little-endian, no header.
#include "app/core/style_defaults.h"

#include <string>

namespace vlm {

inline constexpr std::size_t kTextStyleFileSize = 4 + kTextStyleCount * StyleRecord::kSize;

enum class StyleFileState { Missing, Read, Damaged };

// Read over sets that already hold the defaults: a damaged file (short, too
// long, a length beyond its end) is refused whole and the set keeps them.
StyleFileState parseTextStyleFile(const std::string& bytes, TextStyleSet& set);
StyleFileState parseDialogStyleFile(const std::string& bytes, DialogStyleSet& set);
StyleFileState readTextStyleFile(const std::string& path, TextStyleSet& set);
StyleFileState readDialogStyleFile(const std::string& path, DialogStyleSet& set);

std::string textStyleFileBytes(const TextStyleSet& set);
std::string dialogStyleFileBytes(const DialogStyleSet& set);

// Writes a style file whole: a new file beside it, then renamed over it, so a
// failed write leaves the old file as it was.
bool writeStyleFile(const std::string& path, const std::string& bytes);

}  // namespace vlm
