/*
 * Decodes JPEG, PNG and BMP through Qt's image reader, either for the header size alone or
 * straight to a requested size; every other type returns nothing, so callers use the full kit
 * decode.
 */
#include "platform/image/scaled_decode.h"

#include "platform/image/picture_types.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace vlm::image {

namespace {

// Qt's own name of the format, for the types its readers decode to the same
// pixels as the image kit (first frame, no orientation or colour change).
const char* QtFormatOf(int type) {
    switch (type) {
    case kTypeJpg: return "jpeg";
    case kTypePng: return "png";
    case kTypeBmp: return "bmp";
    default: return nullptr;
    }
}

}  // namespace

std::optional<QSize> HeaderSize(const void* data, std::size_t size, int type) {
    const char* format = QtFormatOf(type);
    if (!format || !data || size == 0) return std::nullopt;
    // The buffer wraps the caller's bytes without copying, so data must stay alive until the
    // reader is done, which happens before return.
    QByteArray bytes = QByteArray::fromRawData(static_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(false);
    const QSize s = reader.size();
    if (!s.isValid() || s.isEmpty()) return std::nullopt;
    return s;
}

QImage DecodeScaled(const void* data, std::size_t size, int type, QSize target) {
    const char* format = QtFormatOf(type);
    if (!format || !data || size == 0 || target.isEmpty()) return {};
    QByteArray bytes = QByteArray::fromRawData(static_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(false);
    reader.setScaledSize(target);
    QImage image;
    if (!reader.read(&image)) return {};
    // When the reader's result is not exactly target, a smooth rescale forces it, so callers get
    // either target or a null image.
    if (image.size() != target) image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

}  // namespace vlm::image
