/*
 * Draws sample pictures in code with QPainter and encodes them through CxImage as PNG or JPEG.
 * drawPlate decides every pixel from the size and seed alone, with antialiasing off, so equal
 * arguments draw equal images. encoded hands the image to CxImage and throws with its last error
 * when making or encoding the picture fails.
 */
#include "tools/builder/sample_pictures.h"

#include "platform/image/cx_image.h"
#include "platform/image/picture_types.h"

#include <QImage>
#include <QPainter>

#include <stdexcept>

namespace vlm::builder {

namespace {

QImage drawPlate(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(244, 236, 216));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor ink(122, 92, 46);
    p.setPen(QPen(ink, 4));
    // The frame is inset 6 pixels; width - 13 keeps its 4-pixel pen inside the image.
    p.drawRect(6, 6, width - 13, height - 13);
    // Bands that a viewer can follow down the picture.
    for (int i = 0; i < 6; ++i) {
        // The hue moves 47 degrees a seed and 40 degrees a band: seed 1 gives band 0 hue 47 and
        // band 5 hue 247.
        const QColor band = QColor::fromHsv((seed * 47 + i * 40) % 360, 90, 230);
        // Six bands (height - 40) / 6 apart, each half that tall: height 200 gives bands 26 apart
        // and 13 tall.
        p.fillRect(20, 20 + i * (height - 40) / 6, width - 40, (height - 40) / 12, band);
    }
    p.setBrush(QColor::fromHsv((seed * 83) % 360, 160, 200));
    p.setPen(QPen(ink, 2));
    p.drawEllipse(QPoint(width / 2, height / 2), width / 6, height / 6);
    p.end();
    return image;
}

std::string encoded(const QImage& image, int type) {
    vlm::image::CxImage picture;
    if (!picture.CreateFromImage(image)) throw std::runtime_error("a sample picture cannot be made: " + picture.GetLastError());
    picture.SetJpegQualityF(85.0f);
    auto bytes = picture.Encode(type);
    if (!bytes) throw std::runtime_error("a sample picture cannot be encoded: " + picture.GetLastError());
    return *bytes;
}

}  // namespace

std::string samplePng(int width, int height, int seed) { return encoded(drawPlate(width, height, seed), vlm::image::kTypePng); }
std::string sampleJpeg(int width, int height, int seed) { return encoded(drawPlate(width, height, seed), vlm::image::kTypeJpg); }

}  // namespace vlm::builder
