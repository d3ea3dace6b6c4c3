// A large picture in a fitting view is decoded at the size the view shows
// it, and what the view shows looks like the whole picture scaled down;
// the zoom factors, an operation and printing get the whole picture.
#include "app/core/command_numbers.h"
#include "reader/core/demo_doc.h"
#include "reader/core/picture_zoom.h"
#include "reader/ui/demo_view.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A photograph-like picture: soft gradients with a few sharp blocks.
std::string plateJpeg(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(200, 40, 40));
    g.setColorAt(0.5, QColor(40, 200, 90));
    g.setColorAt(1, QColor(30, 60, 220));
    p.fillRect(image.rect(), g);
    p.fillRect(w / 8, h / 8, w / 4, h / 4, Qt::white);
    p.fillRect(w / 2, h / 2, w / 3, h / 5, Qt::black);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 92);
    return bytes.toStdString();
}

// Mean difference per colour channel over the top-left size of two pictures.
double meanDifference(const QImage& a, const QImage& b, QSize size) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < size.height(); ++row)
        for (int col = 0; col < size.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * size.width() * size.height());
}

TEST(PictureViewFit, TheFittedPictureIsDecodedAtItsShownSizeAndLooksLikeTheWholeOne) {
    const std::string jpeg = plateJpeg(1600, 1200);
    struct Case {
        const char* name;
        int mode;
    };
    for (const Case c : {Case{"fit width", vlm::reader::kFitWidth}, Case{"fit height", vlm::reader::kFitHeight},
                         Case{"stretch", vlm::reader::kStretch}}) {
        SCOPED_TRACE(c.name);
        CDemoDoc doc(c.mode);
        CDemoView view(doc);
        view.resize(420, 300);
        view.show();
        QApplication::processEvents();
        ASSERT_TRUE(doc.LoadImageData(jpeg.data(), jpeg.size(), "plate.jpg"));
        QApplication::processEvents();
        EXPECT_EQ(doc.PictureDimensions(), QSize(1600, 1200));
        EXPECT_EQ(doc.Picture(), nullptr) << "nothing asked for the whole picture yet";
        const QSize shown = doc.Shown().size();
        const QSize client = view.viewport()->size();
        // The view's factor arithmetic may lose a pixel to rounding.
        if (c.mode != vlm::reader::kFitHeight) EXPECT_NEAR(shown.width(), client.width(), 1);
        if (c.mode != vlm::reader::kFitWidth) EXPECT_NEAR(shown.height(), client.height(), 1);

        // The same picture decoded whole and scaled to the shown size.
        CDemoDoc whole(c.mode);
        ASSERT_TRUE(whole.LoadImageData(jpeg.data(), jpeg.size(), "plate.jpg"));
        ASSERT_EQ(whole.Shown().size(), QSize(1600, 1200)) << "a document without a view decodes it whole";
        const QImage reference = whole.Shown().scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage painted = view.viewport()->grab().toImage();
        EXPECT_LT(meanDifference(painted, reference, shown.boundedTo(client)), 3.0);
        EXPECT_EQ(doc.PictureType(), whole.PictureType());
    }
}

TEST(PictureViewFit, ZoomOperationsAndPrintingUseTheWholePicture) {
    const std::string jpeg = plateJpeg(1600, 1200);
    CDemoDoc doc(vlm::reader::kFitWidth);
    CDemoView view(doc);
    view.resize(420, 300);
    view.show();
    QApplication::processEvents();
    ASSERT_TRUE(doc.LoadImageData(jpeg.data(), jpeg.size(), "plate.jpg"));
    ASSERT_LT(doc.Shown().width(), 1600);
    EXPECT_EQ(doc.FullImage().size(), QSize(1600, 1200)) << "printing gets every pixel";

    // An operation turns the whole picture; the view fits the new one again.
    ASSERT_TRUE(doc.RunOperation(vlm::command::kRotateRight));
    doc.WaitForOperation();
    for (int i = 0; i < 20 && doc.Shown().height() < doc.Shown().width(); ++i) QApplication::processEvents();
    EXPECT_EQ(doc.PictureDimensions(), QSize(1200, 1600));
    EXPECT_EQ(doc.Shown().width(), view.viewport()->width());
    EXPECT_GT(doc.Shown().height(), doc.Shown().width());

    // Undo brings back the picture as it came, still fitted.
    doc.Undo();
    EXPECT_EQ(doc.PictureDimensions(), QSize(1600, 1200));
    EXPECT_EQ(doc.Shown().width(), view.viewport()->width());

    // The zoom factors show the picture's own pixels.
    doc.ZoomIn();
    EXPECT_EQ(doc.Shown().size(), QSize(1600, 1200));
    doc.SetViewMode(vlm::reader::kFitWidth);
    EXPECT_EQ(doc.Shown().width(), view.viewport()->width());
}

}  // namespace
