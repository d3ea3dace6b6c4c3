#include "platform/image/raw_codec.h"

#include "platform/image/image_policy.h"

#include <libraw/libraw.h>

#include <cstdint>
#include <memory>

namespace vlm::image {

namespace {

// What LibRaw may take for one picture's raw data: ample for any camera's
// sensor, and a hostile header cannot make it ask for more.
constexpr unsigned kRawMemoryMegabytes = 1024;

bool withinLimits(unsigned width, unsigned height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           static_cast<std::uint64_t>(width) * height <= kMaxPixels;
}

}  // namespace

std::optional<RawPixels> DecodeRaw(const void* data, std::size_t size, std::string& error) {
    if (!data || size == 0) {
        error = "no picture data";
        return std::nullopt;
    }
    // LibRaw's object is large (hundreds of kilobytes): on the heap, one per call.
    auto raw = std::make_unique<LibRaw>(LIBRAW_OPTIONS_NONE);
    auto& params = raw->imgdata.params;
    params.use_camera_wb = 1;
    params.output_bps = 8;
    params.max_raw_memory_mb = kRawMemoryMegabytes;
    // LibRaw reads the buffer only; its interface takes it without const.
    int status = raw->open_buffer(const_cast<void*>(data), size);
    if (status != LIBRAW_SUCCESS) {
        error = libraw_strerror(status);
        return std::nullopt;
    }
    const auto& sizes = raw->imgdata.sizes;
    if (!withinLimits(sizes.raw_width, sizes.raw_height) || !withinLimits(sizes.width, sizes.height)) {
        error = "the picture is larger than the reader allows";
        return std::nullopt;
    }
    if ((status = raw->unpack()) != LIBRAW_SUCCESS || (status = raw->dcraw_process()) != LIBRAW_SUCCESS) {
        error = libraw_strerror(status);
        return std::nullopt;
    }
    int made = LIBRAW_SUCCESS;
    std::unique_ptr<libraw_processed_image_t, void (*)(libraw_processed_image_t*)> image(
        raw->dcraw_make_mem_image(&made), &LibRaw::dcraw_clear_mem);
    if (!image || made != LIBRAW_SUCCESS) {
        error = libraw_strerror(made != LIBRAW_SUCCESS ? made : LIBRAW_UNSPECIFIED_ERROR);
        return std::nullopt;
    }
    if (image->type != LIBRAW_IMAGE_BITMAP || image->colors != 3 || image->bits != 8 ||
        !withinLimits(image->width, image->height)) {
        error = "the picture's developed pixels are not 8-bit RGB";
        return std::nullopt;
    }
    const std::size_t bytes = static_cast<std::size_t>(image->width) * image->height * 3;
    if (image->data_size < bytes) {
        error = "the picture's developed pixels are short";
        return std::nullopt;
    }
    RawPixels out;
    out.width = image->width;
    out.height = image->height;
    out.rgb.assign(reinterpret_cast<const char*>(image->data), bytes);
    return out;
}

}  // namespace vlm::image
