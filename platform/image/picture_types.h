#pragma once
// The picture types of the image kit: their ids (stored in the settings as
// the last save type, so the numbers stay), the type of a file extension,
// and the decoder each type goes to.
#include <string>
#include <string_view>

namespace vlm::image {

enum PictureType : int {
    kTypeUnknown = 0,
    kTypeBmp = 1,
    kTypeGif = 2,
    kTypeJpg = 3,
    kTypePng = 4,
    kTypeIco = 5,
    kTypeTif = 6,
    kTypeTga = 7,
    kTypePcx = 8,
    kTypeWbmp = 9,
    kTypeWmf = 10,
    kTypeJp2 = 11,
    kTypeJpc = 12,
    kTypePgx = 13,
    kTypePnm = 14,
    kTypeRas = 15,
    kTypeJbg = 16,
    kTypeMng = 17,
    kTypeSka = 18,
    kTypeRaw = 19,
};

// The type of an extension (without the dot, any case); kTypeUnknown when
// the kit does not know it.
int GetTypeIdFromName(std::string_view extension);
// The type of a file name's extension (the text after its last '.').
int TypeOfFileName(std::string_view name);
// The ImageMagick coder that reads and writes a type, empty for none (SKA
// and the camera RAW formats have their own decoders, unknown types none).
std::string CoderOf(int type, std::string_view extension = {});

}  // namespace vlm::image
