/*
 * Checks font loading and the two style files of the suite-wide app. LoadFonts registers the
 * program fonts and those of the font folder, reads the text and dialog style files or falls back
 * to their defaults, and builds StyleObjects. SaveStyleFiles writes both files and UnloadFonts
 * removes what was registered. SetUp deletes both style files and TearDown unloads, so each test
 * loads from defaults unless it writes a file of its own. This lets one app be loaded many times
 * in a row.
 */
#include "app/core/export_text_defaults.h"
#include "app/core/data_file_entries.h"
#include "app/core/style_files.h"
#include "app/core/ui_string_numbers.h"
#include "platform/asker.h"
#include "platform/system_message.h"
#include "tests/app/sample_share.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <filesystem>

namespace vlm::test {
namespace {

// Each test loads the fonts over a fresh copy of the sample library's style files.
class ShareStylesTest : public SampleShareTest {
protected:
    void SetUp() override {
        // The base SetUp clears the keyboard state and sets the typing language before the style
        // files are removed.
        SampleShareTest::SetUp();
        std::filesystem::remove(app().FilePath(vlm::entry::kTextStyles));
        std::filesystem::remove(app().FilePath(vlm::entry::kDialogStyles));
    }
    // Unloading here also runs after a failed assertion, so a test cannot leave fonts registered
    // for the next one.
    void TearDown() override { app().UnloadFonts(); }
    std::string textStylePath() { return app().FilePath(vlm::entry::kTextStyles); }
    std::string dialogStylePath() { return app().FilePath(vlm::entry::kDialogStyles); }
};

TEST_F(ShareStylesTest, ProgramFontsAreKnownAndStyleZeroDrawsWithItsFace) {
    ASSERT_TRUE(app().LoadFonts());
    const QStringList families = QFontDatabase::families();
    for (const char* face : kProgramFaces) EXPECT_TRUE(families.contains(QString(face))) << face;
    // The four program fonts are listed by file name, in this order.
    EXPECT_EQ(app().FontFileNames, (std::vector<std::string>{"F1050", "F1051", "F1052", "F1053"}));

    const QFont& style0 = app().StyleObjects.textFonts[0];
    EXPECT_EQ(QFontInfo(style0).family(), QString(kFaceSmp));
    // The face chosen for Arabic script is the program face itself, not a substitute.
    EXPECT_EQ(QRawFont::fromFont(style0, QFontDatabase::Arabic).familyName(), QString(kFaceSmp));
    // Style 0's stored height of 140 appears here as 14 points.
    EXPECT_DOUBLE_EQ(style0.pointSizeF(), 14.0);
    // The text is drawn: some pixels of the image change.
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setFont(style0);
        p.drawText(image.rect(), Qt::AlignCenter, QString::fromUtf16(u"بسم الله"));
    }
    bool inked = false;
    // The scan stops at the first pixel that is not white.
    for (int y = 0; y < image.height() && !inked; ++y)
        for (int x = 0; x < image.width() && !inked; ++x) inked = image.pixelColor(x, y) != Qt::white;
    EXPECT_TRUE(inked);

    app().UnloadFonts();
    // After unloading, the program face is gone from the font database.
    EXPECT_FALSE(QFontDatabase::families().contains(QString(kFaceSmp)));
}

TEST_F(ShareStylesTest, MissingStyleFilesGiveTheDefaultsAndAreWrittenBackByteExact) {
    ASSERT_TRUE(app().LoadFonts());
    EXPECT_EQ(app().TextStyles.fontSmoothing, 1u);
    const auto& t = app().TextStyles.styles;
    EXPECT_EQ(t[0].font.face(), kFaceSmp);
    EXPECT_EQ(t[0].font.height, 140);
    EXPECT_EQ(t[5].font.face(), kFaceTrd);
    EXPECT_EQ(t[5].textColor, rgb(0, 0, 100));
    EXPECT_EQ(t[14].backColor, rgb(193, 210, 238));
    EXPECT_EQ(t[13].font.face(), kFaceCur);
    // With smoothing on, style 0 has quality 4 while style 19 has 3.
    EXPECT_EQ(t[0].font.quality, 4);
    EXPECT_EQ(t[19].font.quality, 3);
    EXPECT_EQ(t[0].font.weight, 400);
    EXPECT_EQ(t[0].font.pitchAndFamily, 2);
    EXPECT_EQ(t[0].font.outPrecision, 4);
    const auto& d = app().DialogStyles;
    EXPECT_EQ(d.styles[5].font.underline, 1);
    EXPECT_EQ(d.styles[4].font.underline, 0);
    EXPECT_EQ(d.styles[0].font.quality, 0);
    EXPECT_EQ(d.styles[11].textColor, rgb(255, 128, 0));
    EXPECT_EQ(d.styles[1].backColor, rgb(221, 221, 221));
    EXPECT_EQ((std::array{d.exportHeaderOn, d.exportSplitterOn, d.exportFooterOn}), (std::array{1u, 1u, 1u}));
    // Each default export text is a UI string of the interface language; header, splitter and
    // footer also end in CRLF.
    EXPECT_EQ(d.exportHeaderText, app().UiString(vlm::ui_string::kIslamicLibraryHeader) + "\r\n");
    EXPECT_EQ(d.exportSplitterText, app().UiString(vlm::ui_string::kDashedLine) + "\r\n");
    EXPECT_EQ(d.exportFooterText, app().UiString(vlm::ui_string::kMadeWithVelmora) + "\r\n");
    EXPECT_EQ(d.exportSpacingText, app().UiString(vlm::ui_string::kExportSpacing));

    ASSERT_TRUE(app().SaveStyleFiles());
    const std::string text = readFile(textStylePath());
    ASSERT_EQ(text.size(), 1636u);
    EXPECT_EQ(text, textStyleFileBytes(app().TextStyles));
    // The text style file begins with the four-byte value 1.
    EXPECT_EQ(text.substr(0, 4), std::string("\x01\0\0\0", 4));
    EXPECT_EQ(readFile(dialogStylePath()), dialogStyleFileBytes(app().DialogStyles));

    // Read back at the next start: the same styles, the same bytes.
    const TextStyleSet textBefore = app().TextStyles;
    const DialogStyleSet dialogBefore = app().DialogStyles;
    app().UnloadFonts();
    ASSERT_TRUE(app().LoadFonts());
    EXPECT_EQ(app().TextStyles, textBefore);
    EXPECT_EQ(app().DialogStyles, dialogBefore);
    ASSERT_TRUE(app().SaveStyleFiles());
    EXPECT_EQ(readFile(textStylePath()), text);
}

TEST_F(ShareStylesTest, EditedStylesSurviveTheFilesButSystemColoursAndSizesFollowTheSystem) {
    ASSERT_TRUE(app().LoadFonts());
    app().TextStyles.fontSmoothing = 0;
    app().TextStyles.styles[2].font.setFace(kFaceTrd);
    app().TextStyles.styles[2].font.weight = 700;
    app().TextStyles.styles[2].textColor = rgb(1, 2, 3);
    // Style 16's text colour and style 23's height are taken from the system on loading, so the
    // values written here do not come back.
    app().TextStyles.styles[16].textColor = rgb(4, 5, 6);  // follows the system
    app().TextStyles.styles[23].font.height = 999;          // follows the system
    app().DialogStyles.exportSplitterOn = 0;
    app().DialogStyles.exportFooterText.clear();
    ASSERT_TRUE(app().SaveStyleFiles());
    app().UnloadFonts();
    ASSERT_TRUE(app().LoadFonts());
    const auto& t = app().TextStyles.styles;
    EXPECT_EQ(app().TextStyles.fontSmoothing, 0u);
    EXPECT_EQ(t[2].font.face(), kFaceTrd);
    EXPECT_EQ(t[2].textColor, rgb(1, 2, 3));
    // With smoothing off, an edited style is reloaded with quality 3.
    EXPECT_EQ(t[2].font.quality, 3) << "smoothing off";
    // The stored weight of 700 makes the built font bold.
    EXPECT_TRUE(app().StyleObjects.textFonts[2].bold());
    EXPECT_NE(t[16].textColor, rgb(4, 5, 6));
    EXPECT_NE(t[23].font.height, 999);
    EXPECT_EQ(app().DialogStyles.exportSplitterOn, 0u);
    EXPECT_EQ(app().DialogStyles.exportFooterText, "");
}

TEST_F(ShareStylesTest, DamagedStyleFilesAreNamedAndKeepTheirDefaults) {
    // The text file is 100 bytes of 0x07; the dialog file is 16 * 68 + 12 zero bytes followed by
    // four 0xFF bytes.
    writeFile(textStylePath(), std::string(100, '\x07'));
    std::string dialog(16 * 68 + 12, '\0');
    dialog += std::string("\xFF\xFF\xFF\xFF", 4);
    writeFile(dialogStylePath(), dialog);
    ScriptedAsker asker;
    {
        // Questions go to the scripted asker only within this block.
        ScopedAsker scope(asker);
        ASSERT_TRUE(app().LoadFonts());
    }
    const auto asked = asker.asked();
    // Each damaged file is named in its own question, text file first.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[0].body.find(textStylePath()), std::string::npos);
    EXPECT_NE(asked[1].body.find(dialogStylePath()), std::string::npos);
    // Nothing is taken from either file.
    EXPECT_EQ(app().TextStyles.styles[0].font.face(), kFaceSmp);
    EXPECT_EQ(app().TextStyles.styles[5].font.face(), kFaceTrd);
    EXPECT_EQ(QFontInfo(app().StyleObjects.textFonts[0]).family(), QString(kFaceSmp));
    EXPECT_EQ(app().DialogStyles.styles[3].font.face(), kFaceThm);
    EXPECT_EQ(app().DialogStyles.exportHeaderText, app().UiString(vlm::ui_string::kIslamicLibraryHeader) + "\r\n");
    // Nothing on disk was changed.
    EXPECT_EQ(readFile(textStylePath()), std::string(100, '\x07'));
}

TEST_F(ShareStylesTest, AMissingProgramFontStopsTheStart) {
    const std::string font = app().FilePath(vlm::entry::kFirstProgramFont + 2);
    const std::string kept = font + ".kept";
    // The program font is moved aside and put back before any assertion, so the shared library is
    // whole again even if the test fails.
    std::filesystem::rename(font, kept);
    std::vector<std::string> shown;
    setSystemMessageHook([&](const std::string&, const std::string& text) { shown.push_back(text); });
    const bool loaded = app().LoadFonts();
    setSystemMessageHook(nullptr);
    std::filesystem::rename(kept, font);
    EXPECT_FALSE(loaded);
    ASSERT_EQ(shown.size(), 1u);
    // A missing program font is reported as a single system message, and LoadFonts returns false.
    EXPECT_EQ(shown[0], "File " + font + " not found");
}

TEST_F(ShareStylesTest, FontsOfTheFontFolderAreAddedAndAFontThatCannotBeAddedStopsTheStart) {
    const std::string fontFolder = app().m_folders.pathfont;
    // A copy of the fourth program font serves as an extra font; the text file beside it is not a
    // font.
    writeFile(fontFolder + "Extra.ttf", readFile(app().FilePath(vlm::entry::kFirstProgramFont + 3)));
    writeFile(fontFolder + "notes.txt", "not a font");
    ASSERT_TRUE(app().LoadFonts());
    // A font added from the folder comes after the program fonts, named in capitals.
    EXPECT_EQ(app().FontFileNames.back(), "EXTRA.TTF");
    app().UnloadFonts();

    writeFile(fontFolder + "Broken.ttf", "not a font at all");
    std::vector<std::string> shown;
    setSystemMessageHook([&](const std::string&, const std::string& text) { shown.push_back(text); });
    EXPECT_FALSE(app().LoadFonts());
    app().UnloadFonts();  // removes what was added, without a warning
    setSystemMessageHook(nullptr);
    EXPECT_FALSE(QFontDatabase::families().contains(QString(kFaceSmp)));
    // The added files are removed so that later tests load only the program fonts.
    std::filesystem::remove(fontFolder + "Broken.ttf");
    std::filesystem::remove(fontFolder + "Extra.ttf");
    std::filesystem::remove(fontFolder + "notes.txt");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "can not add " + fontFolder + "Broken.ttf font . Please restart your computer");
}

TEST_F(ShareStylesTest, InitFontRestoresTheDefaultLogFontButKeepsColours) {
    ASSERT_TRUE(app().LoadFonts());
    auto& r = app().TextStyles.styles[9];
    r.font.height = 300;
    r.font.italic = 1;
    r.textColor = rgb(7, 7, 7);
    app().InitTextFont(9);
    // The font is reset to StyleDefaults, but the text colour is kept.
    EXPECT_EQ(r.font, app().StyleDefaults.textFont(9));
    EXPECT_EQ(r.textColor, rgb(7, 7, 7));
    auto& d = app().DialogStyles.styles[5];
    d.font.height = 10;
    app().InitDialogFont(5);
    // Dialog style 5 returns to a height of 120, though its file default has underline 1.
    EXPECT_EQ(d.font.height, 120);
    EXPECT_EQ(d.font.underline, 0) << "the reset takes no underline, not even for style 5";
    // Index 24 for text styles and -1 for dialog styles are out of range and change nothing.
    app().InitTextFont(24);  // outside: nothing happens
    app().InitDialogFont(-1);
}

// The export texts the style file keeps from the first start's language
// become those of the interface language now; texts the user wrote stay.
TEST_F(ShareStylesTest, UnchangedExportTextsFollowTheInterfaceLanguage) {
    // One set of export defaults per language, made from its UI strings.
    const std::vector<ExportTextDefaults> languages = exportTextDefaultsOfLanguages(app());
    ASSERT_EQ(languages.size(), 3u);
    const ExportTextDefaults english = exportTextDefaults(app().UiStrings);
    const ExportTextDefaults arabic = languages[0];  // the Arabic UI strings, entry 71
    ASSERT_NE(arabic.header, english.header);
    const struct {
        const char* name;
        std::string header, footer, expectedHeader, expectedFooter;
    } cases[] = {
        {"written under the Arabic interface", arabic.header, arabic.footer, english.header, english.footer},
        {"a header of the user's", "My own header\r\n", arabic.footer, "My own header\r\n", english.footer},
        {"texts the user emptied", "", "", "", ""},
    };
    for (const auto& c : cases) {
        DialogStyleSet stored;
        // Each case starts from the default dialog styles and changes only the header and footer.
        app().DefaultDialogStyles(stored);
        stored.exportHeaderText = c.header;
        stored.exportFooterText = c.footer;
        ASSERT_TRUE(writeStyleFile(dialogStylePath(), dialogStyleFileBytes(stored)));
        ASSERT_TRUE(app().LoadFonts()) << c.name;
        // A header that matches a language's default is replaced by the interface language's; one
        // written or emptied by the user stays as stored.
        EXPECT_EQ(app().DialogStyles.exportHeaderText, c.expectedHeader) << c.name;
        EXPECT_EQ(app().DialogStyles.exportFooterText, c.expectedFooter) << c.name;
        app().UnloadFonts();
    }
}

}  // namespace
}  // namespace vlm::test
