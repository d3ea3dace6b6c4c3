// The image kit's decoder: the first byte picks the picture type, the rest
// are the picture's bytes, as an attachment of that type would hand them over.
#include "platform/image/cx_image.h"
#include "platform/image/picture_types.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    static constexpr int kReadable[] = {
        vlm::image::kTypeBmp, vlm::image::kTypeGif, vlm::image::kTypeJpg, vlm::image::kTypePng,  vlm::image::kTypeIco,
        vlm::image::kTypeTif, vlm::image::kTypeTga, vlm::image::kTypePcx, vlm::image::kTypeWbmp, vlm::image::kTypeWmf,
        vlm::image::kTypeJp2, vlm::image::kTypeJpc, vlm::image::kTypePgx, vlm::image::kTypePnm,  vlm::image::kTypeRas,
        vlm::image::kTypeMng, vlm::image::kTypeSka, vlm::image::kTypeRaw,
    };
    const int type = kReadable[data[0] % (sizeof kReadable / sizeof kReadable[0])];
    vlm::image::CxImage picture(data + 1, size - 1, type);
    if (picture.IsValid()) {
        picture.GetBpp();
        picture.ToQImage();
    }
    return 0;
}
