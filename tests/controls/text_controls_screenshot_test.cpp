// A dialog with a formatted text and two one-line inputs (one disabled), in
// Arabic and in English, drawn offscreen for a person to look at
// (screenshots/ beside the test program); and the formatted text control's
// find selecting the match.
#include "app/core/share.h"
#include "controls/core/find_options.h"
#include "controls/ui/dialog_nw.h"
#include "controls/ui/new_edit.h"
#include "controls/core/control_services.h"
#include "controls/ui/simpview.h"
#include "tests/controls/kit_fixture.h"
#include "tests/support/screenshot.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Dialog 1300 with the formatted text on top and two one-line inputs below it. The lower input is
// disabled.
class TextControlsDialog : public CDialogNw {
public:
    TextControlsDialog() : CDialogNw(1300, nullptr, false) {
        resize(420, 230);
        view = new CSimpview(this);
        view->setGeometry(10, 10, 400, 120);
        input = new CNewEdit(this);
        input->setGeometry(10, 140, 400, 26);
        disabled = new CNewEdit(this);
        disabled->setGeometry(10, 180, 400, 26);
        disabled->setEnabled(false);
    }
    CSimpview* view;
    CNewEdit* input;
    CNewEdit* disabled;
};

// Counts pixels that differ from the rectangle's top-left one, so that corner must be background.
// Zero means the whole area is one colour.
int inkIn(const QImage& image, const QRect& r) {
    const QRgb background = image.pixel(r.topLeft());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += image.pixel(x, y) != background;
    return n;
}

struct ScreenshotCase {
    const char* language;
    const char* file;
    const char* viewText;
    const char* inputText;
    bool rightToLeft;
};

}  // namespace

// Each language gets its own KitLibrary, and ensureInitialised runs before the grab so the picture
// shows the finished layout.
TEST(TextControlsScreenshot, DialogWithBothControls) {
    const ScreenshotCase cases[] = {
        {"arabic", "text_controls_arabic.png",
         "\xD8\xA8\xD8\xB3\xD9\x85 \xD8\xA7\xD9\x84\xD9\x84\xD9\x87 \xD8\xA7\xD9\x84\xD8\xB1\xD8\xAD\xD9\x85\xD9\x86 "
         "\xD8\xA7\xD9\x84\xD8\xB1\xD8\xAD\xD9\x8A\xD9\x85\n\xD8\xA7\xD9\x84\xD8\xAD\xD9\x85\xD8\xAF \xD9\x84\xD9\x84\xD9\x87",
         "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8", true},
        {"english", "text_controls_english.png", "The first line of the text.\nA second line follows.", "Search words",
         false},
    };
    for (const ScreenshotCase& c : cases) {
        SCOPED_TRACE(c.language);
        vlm::test::KitLibrary lib(c.language);
        TextControlsDialog d;
        d.view->ApplyUiLanguage();
        d.view->m_strText = lib.share->UnicodeToCode(QString::fromUtf8(c.viewText));
        d.view->UpdateText();
        d.input->SetRightToLeft(c.rightToLeft);
        d.input->SetWideText(QString::fromUtf8(c.inputText));
        d.disabled->SetRightToLeft(c.rightToLeft);
        d.disabled->SetWideText(QString::fromUtf8(c.inputText));
        d.ensureInitialised();
        const QImage image = d.grab().toImage();
        ASSERT_TRUE(image.save(vlm::test::screenshotPath(QString::fromLatin1(c.file))));
        EXPECT_GT(inkIn(image, d.view->geometry().adjusted(2, 2, -2, -2)), 50);
        // The text sits at the right edge in right-to-left input, at the left otherwise.
        const QRect input = d.input->geometry().adjusted(2, 2, -2, -2);
        // The inset input spans x 12..407 with centre 209. right covers 309..406 and left 12..109,
        // each 98 pixels wide, leaving the middle unchecked so moderately long text may cross the
        // centre.
        const QRect right(input.center().x() + 100, input.top(), input.width() / 2 - 100, input.height());
        const QRect left(input.left(), input.top(), input.width() / 2 - 100, input.height());
        EXPECT_GT(inkIn(image, c.rightToLeft ? right : left), 10);
        EXPECT_EQ(inkIn(image, c.rightToLeft ? left : right), 0);
        EXPECT_GT(inkIn(image, d.disabled->geometry().adjusted(2, 2, -2, -2)), 10);
    }
}

// GetText appends a closing line feed that the text did not have. Upper-case "BETA" still finds
// "beta" at 6, FindNext then moves on to 17, and FindAllMatches gives the matched text of both.
TEST(Simpview, FindSelectsTheMatchAndGetTextGivesTheText) {
    vlm::test::KitLibrary lib("english");
    CSimpview view;
    view.resize(300, 120);
    view.m_strText = "alpha beta\ngamma beta";
    view.UpdateText();
    std::string out;
    view.GetText(out);
    EXPECT_EQ(out, "alpha beta\ngamma beta\n");

    vlm::controls::FindOptions& o = vlm::controls::findOptions();
    const vlm::controls::FindOptions saved = o;
    o = {};
    o.phrase = "BETA";
    o.command = vlm::controls::kFindFirst;
    vlm::controls::PrepareFindText(o);
    ASSERT_TRUE(view.OnFindCommand(vlm::controls::kFindFirst));
    EXPECT_EQ(view.SelectedText(), "beta");
    EXPECT_EQ(view.m_nSelStart, 6);
    ASSERT_TRUE(view.FindNext());
    EXPECT_EQ(view.m_nSelStart, 17);
    EXPECT_EQ(view.FindAllMatches(), (std::vector<std::string>{"beta", "beta"}));

    // Find-all writes the text into the chosen file, HTML (escaped) or text
    // as the export type says.
    vlm::test::TempFolder folder;
    view.m_strText = "a < b & c\nbeta";
    view.UpdateText();
    view.m_strExportSeparator = "==";
    // The .htm name is not what makes this HTML: export type 1 does. After it returns to 0, the
    // .txt call writes plain text with CR LF and the separator before the text.
    o.outputPath = folder.path() + "/found.htm";
    vlm::controls::exportType() = 1;
    ASSERT_TRUE(view.OnFindAll());
    vlm::controls::exportType() = 0;
    EXPECT_EQ(vlm::test::readFile(o.outputPath),
              "<FONT class=\"style6\"><br><FONT class=\"style2\">==</FONT>a &lt; b &amp; c<br>beta<br><br></FONT>");
    o.outputPath = folder.path() + "/found.txt";
    ASSERT_TRUE(view.OnFindAll());
    EXPECT_EQ(vlm::test::readFile(o.outputPath), "\r\n==a < b & c\r\nbeta\r\n\r\n");
    // The phrase is prepared again after it changes. With no match, OnFindAll returns false.
    o.phrase = "absent";
    vlm::controls::PrepareFindText(o);
    EXPECT_FALSE(view.OnFindAll());
    o = saved;
}
