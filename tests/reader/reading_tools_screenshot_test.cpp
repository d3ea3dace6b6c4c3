// A book's main text in a text view with the view's own 24 styles and a
// saved card marked, beside the book's contents pane, drawn offscreen for a
// person to look at (screenshots/ beside the test program).
#include "app/core/page_index.h"
#include "reader/core/study_marks.h"
#include "reader/core/view_styles.h"
#include "reader/ui/contents_pane.h"
#include "tests/reader/app_book_window_services.h"
#include "tests/reader/reading_tools_fixture.h"
#include "tests/support/screenshot.h"
#include "text/ui/styled_text_view.h"

#include <QDir>
#include <QImage>

using ReadingToolsScreenshot = vlm::test::ReadingToolsTest;

TEST_F(ReadingToolsScreenshot, TextViewWithCardMarkBesideTheContentsPane) {
    ASSERT_TRUE(app->LoadFonts());
    QWidget window;
    window.resize(960, 420);
    vlm::text::CStyledTextView view(app.get(), &window);
    view.setGeometry(0, 0, 640, 420);
    CContents pane(vlm::test::bookWindowServicesOf(*app), 1, &window);
    pane.setGeometry(644, 0, 316, 420);

    std::string code;
    ASSERT_TRUE(app->ReadPartText(1, 0, code));
    view.SetPlainText(app->CodeToUnicode(code));
    vlm::reader::buildViewStyles(view, *app, 1, &view);
    ASSERT_EQ(view.StyleCount(), vlm::reader::kViewStyleCount);
    EXPECT_EQ(view.Style(0)->styleNumber, 5);
    EXPECT_EQ(view.Style(6)->styleNumber, 6);
    EXPECT_EQ(view.m_nLineHeight, view.Style(0)->height + view.m_nLineSpacing);
    EXPECT_EQ(view.Runs().Total(), view.m_nTextLength);

    // The main text in the main text's styles, with a card over its second line.
    vlm::reader::buildViewStyles(view, *app, 0, &view);
    CPageA pages(*app);
    ASSERT_EQ(pages.ReadBook(1), 1);
    const std::u16string_view text(view.m_text.data(), static_cast<std::size_t>(view.m_nTextLength));
    const int lineEnd = static_cast<int>(text.find(u'\n'));
    ASSERT_GT(lineEnd, 0);
    const int end = std::min(view.m_nTextLength, lineEnd + 60);
    vlm::reader::StudyMarks marks(vlm::test::studyMarkServicesOf(*app), 1, 0);
    const vlm::reader::ViewText viewText{text, {}, [&](int style, int start, int count) { view.SetRangeStyle(style, start, count); }};
    ASSERT_TRUE(marks.SaveSelectionAsCard(viewText, pages, lineEnd + 1, end));
    EXPECT_EQ(view.StyleAt(lineEnd + 1), vlm::reader::cardStyleOf(0));
    EXPECT_EQ(view.StyleAt(lineEnd), 0);
    EXPECT_EQ(view.Runs().Total(), view.m_nTextLength);

    window.show();
    const QImage shot = window.grab().toImage();
    EXPECT_TRUE(shot.save(vlm::test::screenshotPath(QStringLiteral("book_text_card_and_contents.png"))));
}
