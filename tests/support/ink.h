#pragma once
// What a picture shows, read the way a person looks at it: where the ink of
// an area lies, and the ink's shape cut to its bounding box, so that two
// drawings of the same glyphs compare equal wherever they stand.
#include <QImage>
#include <QRect>

#include <algorithm>
#include <climits>

namespace vlm::test {

inline bool isInk(QRgb pixel) { return qGray(pixel) < 110; }

struct Ink {
    int left = INT_MAX, right = -1;
    bool any() const { return right >= 0; }
};

inline Ink inkIn(const QImage& image, const QRect& area) {
    Ink ink;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (isInk(image.pixel(x, y))) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
    return ink;
}

inline QImage inkShape(const QImage& image, const QRect& area) {
    const QRect inside = area.intersected(image.rect());
    QRect box;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (isInk(image.pixel(x, y))) box = box.united(QRect(x, y, 1, 1));
    QImage shape(box.size(), QImage::Format_Mono);
    shape.fill(0);
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            if (isInk(image.pixel(box.left() + x, box.top() + y))) shape.setPixel(x, y, 1);
    return shape;
}

}  // namespace vlm::test
