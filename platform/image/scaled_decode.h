#pragma once
// A picture decoded at the size a view shows it: reading a 4000 x 3000
// JPEG whole costs twenty times what reading it at a view's width does
// (the JPEG decoder scales while it decodes). Only the types Qt reads the
// same way as the image kit take this path; the rest are decoded whole.
#include <QImage>
#include <QSize>

#include <cstddef>
#include <optional>

namespace vlm::image {

// The pixel size from the picture's header, without decoding it; nothing
// when the type is not read this way or the header is unreadable.
std::optional<QSize> HeaderSize(const void* data, std::size_t size, int type);

// The picture decoded to exactly target (aspect not kept); a null image
// when the type is not read this way or the bytes are damaged.
QImage DecodeScaled(const void* data, std::size_t size, int type, QSize target);

}  // namespace vlm::image
