// The book text views in a window: painting with page separators, going to
// a place, the footnote and commentary views following the main text's page,
// the position in status pane 4.
#include "app/core/style_objects.h"
#include "app/core/ui_string_numbers.h"
#include "tests/reader/book_window_fixture.h"

#include <QLabel>
#include <QStatusBar>

namespace {

using vlm::test::BookWindows;

// A book with at least three pages and footnotes and commentary entries on
// more than one page.
int sampleBookWithEntries(BookWindows& w) {
    return w.FindBook([&](const _BooksInf& b) {
        return b.pageCount1 + b.pageCount2 >= 3 && b.footnoteCount >= 2 && b.commentaryCount >= 2;
    });
}

void activate(BookWindows& w, CStudy* view) {
    QApplication::setActiveWindow(w.frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.frame.get()));
    view->setFocus();
    BookWindows::Settle();
}

// Rows of the image where a dashed line of the colour runs across.
int linesOf(const QImage& image, QColor colour, int from, int to) {
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        int n = 0;
        for (int x = from; x < to; ++x) n += image.pixelColor(x, y) == colour;
        rows += n > (to - from) * 3 / 10;
    }
    return rows;
}

TEST(BookView, ArabicBookAtAPageShowsItsTextRightToLeftWithSeparators) {
    BookWindows w("arabic");
    const int book = sampleBookWithEntries(w);
    ASSERT_GT(book, 0);
    CStudy* main = w.Open(book);
    ASSERT_TRUE(main);
    CPageA& index = main->PageIndex();
    // The second page's start, so the first page's end and a separator show.
    const int place = static_cast<int>(index.m_aPages[1].firstChar);
    w.app->m_bookWindows.goToPosition(0, place);
    BookWindows::Settle();
    ASSERT_GT(main->LineCountLaidOut(), 1);
    EXPECT_LT(main->m_nFirstShown, place) << "realigned to the paragraph before";

    const QImage window = w.frame->grab().toImage();
    ASSERT_TRUE(window.save(vlm::test::screenshotPath(QStringLiteral("book_window_arabic.png"))));
    const QImage text = main->grab().toImage();
    const QColor separator = main->Frame() ? vlm::colorOf(w.app->TextStyles.styles[4].textColor) : QColor();
    const QRect r = main->m_rcText;
    EXPECT_GE(linesOf(text, separator, r.left() + 2, r.right() - 2), 1) << "page separator";
    // Right to left: lines start at the right edge of the text.
    const CTextline* line = main->LineAt(0);
    ASSERT_TRUE(line);
    const QColor back = vlm::colorOf(main->Style(0)->backColor);
    int rightmost = -1;
    for (int y = line->y; y < line->y + line->height; ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (text.pixelColor(x, y) != back) rightmost = std::max(rightmost, x);
    EXPECT_GT(rightmost, r.right() - 12);
    // The footnote view shows its entries of the page with their separators.
    CStudy* footnotes = main->Frame()->View(2);
    EXPECT_EQ(footnotes->m_nFirstShown, index.LookupKeyA(1));
}

TEST(BookView, FootnotesAndCommentaryFollowTheMainTextsPage) {
    BookWindows w;
    const int book = sampleBookWithEntries(w);
    ASSERT_GT(book, 0);
    CStudy* main = w.Open(book);
    ASSERT_TRUE(main);
    activate(w, main);
    CSplitfrm* f = main->Frame();
    CStudy* commentary = f->View(1);
    CStudy* footnotes = f->View(2);
    CPageA& index = main->PageIndex();
    const auto goToPage = [&](int page, int offset) {
        const int p = static_cast<int>(index.m_aPages[static_cast<std::size_t>(page)].firstChar) + offset;
        main->GoTo(p, p, 0);
        BookWindows::Settle();
        EXPECT_EQ(main->m_nCurrentPage, page);
    };
    for (int page = 0; page < static_cast<int>(index.m_aPages.size()); ++page) {
        if (index.LookupKeyA(page) < 0 || index.LookupKeyB(page) < 0) continue;
        goToPage(page, 0);
        EXPECT_EQ(footnotes->m_nFirstShown, index.LookupKeyA(page)) << page;
        EXPECT_EQ(commentary->m_nFirstShown, index.LookupKeyB(page)) << page;
        // Moving within the page leaves them where the user put them.
        footnotes->GoTo(0, 0, 0);
        commentary->GoTo(0, 0, 0);
        goToPage(page, 2);
        EXPECT_EQ(footnotes->m_nFirstShown, 0) << page;
        EXPECT_EQ(commentary->m_nFirstShown, 0) << page;
    }
    // The main view's place in status pane 4.
    main->setFocus();
    main->repaint();
    const std::string label = index.m_aLabels[static_cast<std::size_t>(main->m_nCurrentPage)];
    EXPECT_EQ(w.frame->StatusPaneText(4), w.app->UiString(vlm::ui_string::kPage) + ":" + label);
}

TEST(BookView, GoToRealignsToTheParagraphOfThePlace) {
    BookWindows w;
    const int book = w.FindBook([](const _BooksInf& b) { return b.pageCount1 + b.pageCount2 > 20; });
    ASSERT_GT(book, 0);
    CStudy* main = w.Open(book);
    ASSERT_TRUE(main);
    const int length = main->m_nPartLength;
    const int place = length / 2;
    main->GoTo(place, place, 1);
    EXPECT_EQ(main->m_nCaretPos, place);
    const int first = main->m_nFirstShown;
    EXPECT_LE(first, place);
    EXPECT_TRUE(first == 0 || main->m_text[static_cast<std::size_t>(first) - 1] == u'\n' ||
                main->m_text[static_cast<std::size_t>(first) - 1] == u' ');
    EXPECT_EQ(first, vlm::text::RealignedFirstShown(place, [&](int p) { return main->m_text[static_cast<std::size_t>(p)]; }));
    EXPECT_GE(main->m_nLastShown, place);
    // A negative place is refused as an internal error and shows nothing new.
    main->GoTo(-1, 0, 0);
    EXPECT_EQ(main->m_nFirstShown, first);
    EXPECT_EQ(w.asker.askedNumbers(), std::vector<int>{0});
}

}  // namespace
