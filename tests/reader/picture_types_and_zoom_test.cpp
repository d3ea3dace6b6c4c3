// The picture file-type table and its dialog lookups, the zoom steps of the
// wheel and the commands, and the scroll target that keeps a picture beside
// the text.
#include "platform/image/picture_types.h"
#include "reader/core/picture_file_types.h"
#include "reader/core/picture_save_name.h"
#include "reader/core/picture_zoom.h"

#include <gtest/gtest.h>

using namespace vlm;
using namespace vlm::reader;

TEST(PictureFileTypes, ListsAndRememberedTypes) {
    // The open list has two more entries than the save list, since types 10 (WMF) and 19 (RAW) are
    // left out for saving.
    EXPECT_EQ(PictureTypeList(true).size(), 19u);
    EXPECT_EQ(PictureTypeList(false).size(), 17u);
    EXPECT_EQ(PictureTypePosition(false, 10), -1) << "WMF cannot be saved";
    EXPECT_EQ(PictureTypePosition(false, 19), -1) << "RAW cannot be saved";
    const struct {
        bool open;
        int remembered;
        int filter;
        const char* extension;
    } cases[] = {
        {false, 3, 3, "jpg"},  // "JPG files", the fourth line
        {false, 10, 0, "wmf"}, // not listed for saving: the first line
        {false, -1, 0, "bmp"}, // "Supported files" chosen before
        {false, 0, 1, "bmp"},  // none yet: BMP
        {true, 10, 11, "wmf"},
    };
    for (const auto& c : cases) {
        // The remembered type picks the dialog's starting filter. For saving, 3 maps to filter 3
        // ("jpg"), while 10 is not savable and falls back to filter 0. Both -1 and 0 start on
        // "bmp", at filters 0 and 1. For opening, 10 maps to filter 11.
        const auto start = PictureDialogStartFor(c.open, c.remembered);
        EXPECT_EQ(start.filter, c.filter) << c.remembered;
        EXPECT_EQ(start.defaultExtension, c.extension) << c.remembered;
    }
    bool ok = true;
    // Row 0 of the save list is not a single type, so it gives -1 with ok left true. Row 17 is
    // past the last of the 17 rows (0 to 16), so ok becomes false.
    EXPECT_EQ(PictureTypeAt(false, 0, &ok), -1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(PictureTypeAt(false, 17, &ok), -1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(PictureTypeFilters(false)[3], "JPG files (*.jpg *.jpeg)");
    // In the interface language: the type's name stays, the words around it are translated.
    const auto arabic = PictureTypeFilters(true, "\u0643\u0644 \u0627\u0644\u0635\u0648\u0631", "\u0645\u0644\u0641\u0627\u062A %s");
    ASSERT_EQ(arabic.size(), PictureTypeFilters(true).size());
    EXPECT_TRUE(arabic[0].starts_with("\u0643\u0644 \u0627\u0644\u0635\u0648\u0631 (*.bmp *.gif"));
    EXPECT_EQ(arabic[6], "\u0645\u0644\u0641\u0627\u062A ICO CUR (*.ico *.cur)");
}

TEST(PictureFileTypes, ExtensionsToTypes) {
    const struct {
        const char* name;
        int type;
    } cases[] = {{"a.JPG", 3}, {"a.jpeg ", 3}, {"b.png", 4}, {"c.cur", 5}, {"d.tiff", 6}, {"e.nef", 19},
                 {"f.ska", 18}, {"g.jng", 17}, {"h.txt", 0}, {"noextension", 0}, {"x.ppm", 14}};
    // Extensions match regardless of case, and a trailing space is ignored; an unknown extension
    // or none gives 0.
    for (const auto& c : cases) EXPECT_EQ(image::TypeOfFileName(c.name), c.type) << c.name;
}

TEST(PictureZoom, WheelAndCommandSteps) {
    Zoom z;
    int in = 0;
    while (ZoomIn(z)) ++in;
    EXPECT_EQ(in, 32);
    EXPECT_GT(z.x, 20.0f);
    z = {};
    int out = 0;
    while (ZoomOut(z)) ++out;
    EXPECT_EQ(out, 29);
    z = {};
    // 360 wheel units give 1.331, which is 1.1 cubed, so each 120 multiplies by 1.1. The 60 units
    // stay below one step, while -240 gives 0.81, which is 0.9 squared.
    WheelZoom(z, 360);
    EXPECT_NEAR(z.x, 1.331f, 1e-4);
    Zoom same;
    WheelZoom(same, 60);
    EXPECT_EQ(same.x, 1.0f);
    WheelZoom(same, -240);
    EXPECT_NEAR(same.y, 0.81f, 1e-5);
    // For a 200 x 100 picture in a 400 x 50 area, fitting the width sets both factors to 400 / 200
    // = 2, and fitting the height sets both to 50 / 100 = 0.5. Stretch keeps them apart.
    EXPECT_NEAR(FitZoom(kFitWidth, {}, 200, 100, 400, 50).y, 2.0f, 1e-6);
    EXPECT_NEAR(FitZoom(kFitHeight, {}, 200, 100, 400, 50).x, 0.5f, 1e-6);
    const Zoom stretch = FitZoom(kStretch, {}, 200, 100, 400, 50);
    EXPECT_NEAR(stretch.x, 2.0f, 1e-6);
    EXPECT_NEAR(stretch.y, 0.5f, 1e-6);
}

TEST(PictureZoom, FractionScroll) {
    // With 1000 and 200, 0.5 gives 400 and 0.3 gives 300; each result is the raised fraction of
    // 1000 less half of 200.
    EXPECT_EQ(FractionScrollTarget(0.3f, 1000, 200), 300);  // raised to 0.4
    EXPECT_EQ(FractionScrollTarget(0.5f, 1000, 200), 400);
    EXPECT_EQ(FractionScrollTarget(0.5f, 150, 200), std::nullopt) << "the picture fits";
    EXPECT_EQ(FractionScrollTarget(0.0f, 1000, 400), std::nullopt) << "a target above the top";
}

TEST(PictureSaveName, DescriptiveNamesStayOneFileName) {
    // Fields are title, author, volume number, volume word, page word, page number and name. An
    // empty volume number drops the volume part.
    EXPECT_EQ(DescriptiveSaveName({"Title", "Author", "", "Volume", "Page", "12", "plate"}),
              "Title - Author - Page 12 - plate");
    EXPECT_EQ(DescriptiveSaveName({"Title", "Author", "2", "Volume", "Page", "12", "plate"}),
              "Title - Author - Volume 2 Page 12 - plate");
    // Book fields with separators cannot lead the file elsewhere.
    EXPECT_EQ(DescriptiveSaveName({"../../etc", "a/b", "", "V", "P", "1:2", "x"}), "___.._etc - a_b - P 1_2 - x");
    EXPECT_EQ(FileNameSafe(".."), "__");
}
