// The image kit and the picture document: decoding by type, each operation
// on a small picture against the expected pixels, undo and redo across a new
// picture, saving without losing an existing file, and attachments extracted
// and offered only for allowed types.
#include "app/core/command_numbers.h"
#include "platform/image/cx_image.h"
#include "platform/image/picture_types.h"
#include "reader/core/attachment_offer.h"
#include "reader/core/demo_doc.h"
#include "tests/support/test_library.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

using namespace vlm::command;

using vlm::image::CxImage;

namespace {

// 4 x 2: red, green, blue, white over black, grey 100, grey 200, yellow.
QImage fixture() {
    QImage image(4, 2, QImage::Format_RGB32);
    const QRgb top[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
    const QRgb bottom[] = {qRgb(0, 0, 0), qRgb(100, 100, 100), qRgb(200, 200, 200), qRgb(255, 255, 0)};
    for (int x = 0; x < 4; ++x) {
        image.setPixel(x, 0, top[x]);
        image.setPixel(x, 1, bottom[x]);
    }
    return image;
}

std::string fixturePng() {
    CxImage p;
    EXPECT_TRUE(p.CreateFromImage(fixture()));
    return *p.Encode(vlm::image::kTypePng);
}

int channelGap(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

}  // namespace

TEST(ImageKit, DecodesByTypeOnly) {
    const std::string png = fixturePng();
    CxImage ok(png.data(), png.size(), vlm::image::kTypePng);
    ASSERT_TRUE(ok.IsValid()) << ok.GetLastError();
    EXPECT_EQ(ok.GetWidth(), 4);
    EXPECT_EQ(ok.GetHeight(), 2);
    // PNG bytes named as JPEG go to the JPEG decoder alone, which refuses them.
    CxImage wrong(png.data(), png.size(), vlm::image::kTypeJpg);
    EXPECT_FALSE(wrong.IsValid());
    EXPECT_FALSE(wrong.GetLastError().empty());
    // An SVG (a coder the kit leaves off) is not read through any type.
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";
    CxImage unknown(svg.data(), svg.size(), vlm::image::kTypeUnknown);
    EXPECT_FALSE(unknown.IsValid());
    const std::string garbage = "\x89PNG\r\n\x1a\n broken";
    CxImage broken(garbage.data(), garbage.size(), vlm::image::kTypePng);
    EXPECT_FALSE(broken.IsValid());
    // SKA round trip through its hand-written codec.
    auto ska = ok.Encode(vlm::image::kTypeSka);
    ASSERT_TRUE(ska);
    CxImage back(ska->data(), ska->size(), vlm::image::kTypeSka);
    ASSERT_TRUE(back.IsValid()) << back.GetLastError();
    EXPECT_EQ(back.ToQImage().pixel(2, 0), qRgb(0, 0, 255));
}

TEST(ImageKit, OperationsOnAFixture) {
    const QImage in = fixture();
    const auto at = [&](int x, int y) { return in.pixel(x, y); };
    const auto light = [](QRgb c, int b, int k) {
        const auto f = [&](int v) { return std::clamp(static_cast<int>((v - 128) * (100 + k) / 100.0 + 128 + b + 0.5), 0, 255); };
        return qRgb(f(qRed(c)), f(qGreen(c)), f(qBlue(c)));
    };
    struct Case {
        const char* what;
        std::function<bool(CxImage&)> op;
        int width;
        // expected pixel (x, y) of the result; tolerance per channel
        std::function<QRgb(int, int)> expected;
        int tolerance;
    };
    const Case cases[] = {
        {"rotate left", [](CxImage& p) { return p.RotateLeft(); }, 2, [&](int x, int y) { return at(3 - y, x); }, 0},
        {"rotate right", [](CxImage& p) { return p.RotateRight(); }, 2, [&](int x, int y) { return at(y, 1 - x); }, 0},
        {"mirror", [](CxImage& p) { return p.Mirror(); }, 4, [&](int x, int y) { return at(3 - x, y); }, 0},
        {"flip", [](CxImage& p) { return p.Flip(); }, 4, [&](int x, int y) { return at(x, 1 - y); }, 0},
        {"negative", [](CxImage& p) { return p.Negative(); }, 4, [&](int x, int y) { return at(x, y) ^ 0x00FFFFFFu; }, 0},
        {"grey scale", [](CxImage& p) { return p.GrayScale(); }, 4,
         [&](int x, int y) {
             const QRgb c = at(x, y);
             const int g = (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
             return qRgb(g, g, g);
         }, 1},
        {"brighter", [](CxImage& p) { return p.Light(10, 0); }, 4, [&](int x, int y) { return light(at(x, y), 10, 0); }, 1},
        {"darker", [](CxImage& p) { return p.Light(-10, 0); }, 4, [&](int x, int y) { return light(at(x, y), -10, 0); }, 1},
        {"more contrast", [](CxImage& p) { return p.Light(0, 10); }, 4, [&](int x, int y) { return light(at(x, y), 0, 10); }, 1},
        {"less contrast", [](CxImage& p) { return p.Light(0, -10); }, 4, [&](int x, int y) { return light(at(x, y), 0, -10); }, 1},
        // A 3 x 3 minimum and maximum, clamped at the edges.
        {"erode", [](CxImage& p) { return p.Erode(3); }, 4,
         [&](int x, int) {
             int r = 255, g = 255, b = 255;
             for (int dx = -1; dx <= 1; ++dx)
                 for (int yy = 0; yy < 2; ++yy) {
                     const QRgb c = at(std::clamp(x + dx, 0, 3), yy);
                     r = std::min(r, qRed(c)), g = std::min(g, qGreen(c)), b = std::min(b, qBlue(c));
                 }
             return qRgb(r, g, b);
         }, 0},
        {"dilate", [](CxImage& p) { return p.Dilate(3); }, 4,
         [&](int x, int) {
             int r = 0, g = 0, b = 0;
             for (int dx = -1; dx <= 1; ++dx)
                 for (int yy = 0; yy < 2; ++yy) {
                     const QRgb c = at(std::clamp(x + dx, 0, 3), yy);
                     r = std::max(r, qRed(c)), g = std::max(g, qGreen(c)), b = std::max(b, qBlue(c));
                 }
             return qRgb(r, g, b);
         }, 0},
    };
    for (const Case& c : cases) {
        CxImage p;
        ASSERT_TRUE(p.CreateFromImage(in));
        ASSERT_TRUE(c.op(p)) << c.what << ": " << p.GetLastError();
        const QImage out = p.ToQImage();
        ASSERT_EQ(out.width(), c.width) << c.what;
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                EXPECT_LE(channelGap(out.pixel(x, y), c.expected(x, y)), c.tolerance) << c.what << " at " << x << "," << y;
    }
    // Blur and sharpen keep the size and run to the end; a flat picture stays flat.
    for (int op = 0; op < 2; ++op) {
        QImage flat(8, 8, QImage::Format_RGB32);
        flat.fill(qRgb(90, 120, 150));
        CxImage p;
        ASSERT_TRUE(p.CreateFromImage(flat));
        ASSERT_TRUE(op == 0 ? p.SelectiveBlur(1.0f, 25) : p.UnsharpMask(5.0f, 0.5f, 0)) << p.GetLastError();
        EXPECT_LE(channelGap(p.ToQImage().pixel(4, 4), qRgb(90, 120, 150)), 1) << op;
    }
    // A set escape flag stops an operation and says so.
    QImage big(600, 600, QImage::Format_RGB32);
    big.fill(qRgb(10, 20, 30));
    CxImage p;
    ASSERT_TRUE(p.CreateFromImage(big));
    p.SetEscape(1);
    EXPECT_FALSE(p.UnsharpMask(5.0f, 0.5f, 0));
}

TEST(PictureDocument, UndoRedoAndANewPicture) {
    CDemoDoc doc;
    std::vector<std::string> messages;
    doc.m_showMessage = [&](const std::string& m) { messages.push_back(m); };
    const std::string png = fixturePng();
    ASSERT_TRUE(doc.LoadImageData(png.data(), png.size(), "plate.png"));
    const auto run = [&](int command) {
        ASSERT_TRUE(doc.RunOperation(command));
        doc.WaitForOperation();
        QCoreApplication::processEvents();
    };
    run(kNegative);
    run(kMirror);
    run(kRotateLeft);
    EXPECT_EQ(doc.UndoCount(), 3);
    EXPECT_EQ(doc.Shown().width(), 2);
    doc.Undo();
    doc.Undo();
    EXPECT_EQ(doc.UndoCount(), 1);
    EXPECT_TRUE(doc.CanRedo());
    EXPECT_EQ(doc.Shown().pixel(0, 0), qRgb(0, 255, 255)) << "the negative picture is back";
    doc.Redo();
    EXPECT_EQ(doc.UndoCount(), 2);
    run(kGreyScale);  // a new operation drops what redo could bring back
    EXPECT_EQ(doc.UndoCount(), 3);
    EXPECT_FALSE(doc.CanRedo());
    // Undone to the start, the old picture's steps wait for redo; a new
    // picture drops them all, so nothing of the old one comes back.
    while (doc.CanUndo()) doc.Undo();
    EXPECT_EQ(doc.UndoCount(), 0);
    ASSERT_TRUE(doc.CanRedo());
    ASSERT_TRUE(doc.LoadImageData(png.data(), png.size(), "other.png"));
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());
    // 31 operations keep 30 undo steps.
    for (int i = 0; i < 31; ++i) run(kNegative);
    EXPECT_EQ(doc.UndoCount(), 30);
    // Bytes the kit cannot decode: a message and no picture.
    ASSERT_FALSE(doc.LoadImageData("not a picture", 13, "broken.png"));
    EXPECT_FALSE(doc.HasPicture());
    EXPECT_FALSE(messages.empty());
    EXPECT_TRUE(doc.LoadImageData(nullptr, 0, {}));
    EXPECT_TRUE(doc.Shown().isNull());
}

TEST(PictureDocument, SaveKeepsAnExistingFileWhenItFails) {
    vlm::test::TempFolder folder;
    CDemoDoc doc;
    const std::string png = fixturePng();
    ASSERT_TRUE(doc.LoadImageData(png.data(), png.size(), "plate.png"));
    std::string error;
    const std::string jpg = folder.file("plate.jpg");
    ASSERT_TRUE(doc.OnSaveDocument(jpg, error)) << error;
    EXPECT_EQ(vlm::test::readFile(jpg).substr(0, 2), "\xFF\xD8");
    EXPECT_FALSE(doc.OnSaveDocument(folder.file("plate"), error)) << "no extension, no type";
    // WMF cannot be written: the file the user chose stays as it was.
    const std::string wmf = folder.file("keep.wmf");
    vlm::test::writeFile(wmf, "older");
    EXPECT_FALSE(doc.OnSaveDocument(wmf, error));
    EXPECT_EQ(vlm::test::readFile(wmf), "older");
    EXPECT_FALSE(doc.WantsGifWarning("x.gif")) << "eight colours fit a GIF";
    // A picture of many colours gets the warning before a GIF is written.
    QImage many(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) many.setPixel(x, y, qRgb(x * 8, y * 8, (x + y) * 4));
    CxImage colours;
    ASSERT_TRUE(colours.CreateFromImage(many));
    const std::string bytes = *colours.Encode(vlm::image::kTypeBmp);
    ASSERT_TRUE(doc.LoadImageData(bytes.data(), bytes.size(), "many.bmp"));
    EXPECT_TRUE(doc.WantsGifWarning("x.gif"));
}

TEST(AttachmentOffer, AllowedAndRefusedTypes) {
    vlm::test::TempFolder folder;
    const std::string extraction = folder.file("F5105");
    const struct {
        const char* stored;
        bool offered;
    } cases[] = {{"summary.pdf", true}, {"sources . txt", true}, {"figure.PNG", true},
                 {"setup.sh", false},   {"run.desktop", false},  {"tool.exe", false}, {"noextension", false}};
    for (const auto& c : cases) {
        std::string error;
        const std::string offered = vlm::reader::OfferAttachment("bytes", extraction, c.stored, error);
        EXPECT_EQ(!offered.empty(), c.offered) << c.stored;
        if (offered.empty()) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(offered.substr(0, extraction.size() + 1), extraction + ".");
        const auto permissions = QFile::permissions(QString::fromStdString(offered));
        EXPECT_FALSE(permissions & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther)) << c.stored;
        EXPECT_EQ(vlm::test::readFile(offered), "bytes");
        // Written once: the file without the extension is not made.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(extraction))) << c.stored;
    }
    EXPECT_EQ(vlm::reader::AttachmentExtension("sources . txt"), "txt");
    // A failed extraction leaves no extraction file to offer.
    std::string error;
    EXPECT_FALSE(vlm::reader::ExtractAttachment("bytes", folder.file("missing/F5105"), error));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder.file("missing/F5105"))));
}
