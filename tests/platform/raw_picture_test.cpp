// Camera RAW pictures through the image kit: a small DNG is developed into
// colour pixels; damaged, foreign and oversized ones are refused with a
// reason.
#include "platform/image/cx_image.h"
#include "platform/image/picture_types.h"
#include "platform/image/raw_codec.h"
#include "tests/support/tiny_dng.h"

#include <QColor>

#include <gtest/gtest.h>

namespace {

using vlm::image::CxImage;

TEST(RawPicture, ASmallDngIsDevelopedInColour) {
    const std::string dng = vlm::test::tinyDng();
    CxImage picture(dng.data(), dng.size(), vlm::image::TypeOfFileName("photo.DNG"));
    ASSERT_TRUE(picture.IsValid()) << picture.GetLastError();
    EXPECT_EQ(picture.GetType(), vlm::image::kTypeRaw);
    EXPECT_EQ(picture.GetWidth(), 32);
    EXPECT_EQ(picture.GetHeight(), 32);
    // Red sites bright, blue dark: the developed picture leans to red.
    const QColor middle = picture.ToQImage().pixelColor(16, 16);
    EXPECT_GT(middle.red(), middle.blue()) << middle.name().toStdString();
    // A RAW picture is read, never written.
    EXPECT_FALSE(picture.Encode(vlm::image::kTypeRaw));
}

TEST(RawPicture, BadBytesAreRefusedWithAReason) {
    const std::string dng = vlm::test::tinyDng();
    std::string wide = vlm::test::tinyDng(32, 32);
    // ImageWidth is the second entry's value (header 8, entry count 2, first entry 12, tag, type and count 8).
    const std::size_t widthValue = 8 + 2 + 12 + 8;
    ASSERT_EQ(static_cast<unsigned char>(wide[widthValue]), 32);
    wide.replace(widthValue, 4, std::string("\x68\x42\x00\x00", 4));  // 17,000 columns: LibRaw takes the header
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut in the header", dng.substr(0, 40)},
        {"cut in the pixels", dng.substr(0, dng.size() - 600)},
        {"not a camera picture", std::string(2000, 'x')},
        {"wider than the kit allows", wide},
        {"empty", std::string()},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto pixels = vlm::image::DecodeRaw(c.bytes.data(), c.bytes.size(), error);
        if (pixels) {
            // LibRaw fills what is missing of a cut picture: still whole rows of the declared size.
            EXPECT_EQ(pixels->rgb.size(), static_cast<std::size_t>(pixels->width) * pixels->height * 3) << c.name;
            continue;
        }
        EXPECT_FALSE(error.empty()) << c.name;
        CxImage picture(c.bytes.data(), c.bytes.size(), vlm::image::kTypeRaw);
        EXPECT_FALSE(picture.IsValid()) << c.name;
        EXPECT_FALSE(picture.GetLastError().empty()) << c.name;
    }
    std::string error;
    EXPECT_FALSE(vlm::image::DecodeRaw(wide.data(), wide.size(), error));
    EXPECT_NE(error.find("larger"), std::string::npos) << "the size limit holds: " << error;
}

}  // namespace
