#pragma once
// Whether a window's picture shows a small image: every opaque pixel of the
// image has its colour there (the see-through ones show what lies below, and
// the window's edge may cut off a blank margin).
#include <QImage>
#include <QPoint>

#include <optional>

namespace vlm::test {

inline bool showsImageAt(const QImage& shot, const QImage& image, QPoint at) {
    if (image.isNull() || !shot.rect().contains(at)) return false;
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) != 255) continue;
            if (!shot.rect().contains(at.x() + x, at.y() + y)) return false;
            ++opaque;
            if ((shot.pixel(at.x() + x, at.y() + y) & 0xFFFFFF) != (p & 0xFFFFFF)) return false;
        }
    return opaque > 0;
}

// The first place, row by row, where shot shows image.
inline std::optional<QPoint> findImage(const QImage& shot, const QImage& image) {
    const QImage rgb = shot.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y + image.height() <= rgb.height(); ++y)
        for (int x = 0; x + image.width() <= rgb.width(); ++x)
            if (showsImageAt(rgb, image, QPoint(x, y))) return QPoint(x, y);
    return std::nullopt;
}

}  // namespace vlm::test
