// How a book window looks in the Arabic interface: laid out as in every
// language (the contents column on the right, the title bar not mirrored),
// with its own icon and a title whose fields are bidi isolates.
#include "app/core/ui_string_numbers.h"
#include "reader/core/book_window_title.h"
#include "frame/ui/program_icons.h"
#include "tests/reader/book_window_fixture.h"

#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>

namespace {

using vlm::test::BookWindows;

// Pixels near colour in a rectangle of the image.
int pixelsNear(const QImage& image, const QRect& r, QColor colour) {
    int n = 0;
    for (int y = std::max(r.top(), 0); y <= std::min(r.bottom(), image.height() - 1); ++y)
        for (int x = std::max(r.left(), 0); x <= std::min(r.right(), image.width() - 1); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue()) < 40;
        }
    return n;
}

TEST(BookWindowTitle, AVolumeOfZeroIsABookOfOneVolume) {
    BookTable t;
    t[1] = "Title";
    t[2] = "Author";
    t[3] = "0";
    EXPECT_EQ(vlm::reader::bookWindowTitle(t, "VOL"), " Title - Author ");
}

TEST(BookWindowTitle, TheCaptionIsolatesEachField) {
    BookTable t;
    t[1] = "Title";
    t[2] = "Author";
    t[3] = "2";
    const auto same = [](const std::string& s) { return QString::fromStdString(s); };
    const QString fsi(QChar(0x2068)), pdi(QChar(0x2069));
    EXPECT_EQ(vlm::reader::bookWindowCaption(t, "VOL", same, true),
              QChar(0x2067) + QStringLiteral("«  ") + fsi + "Title" + pdi + " - " + fsi + "Author" + pdi + " - " + fsi +
                  "VOL 2" + pdi + QStringLiteral("  »") + pdi);
    t[3] = "0";
    EXPECT_EQ(vlm::reader::bookWindowCaption(t, "VOL", same, false),
              QChar(0x2066) + QStringLiteral("«  ") + fsi + "Title" + pdi + " - " + fsi + "Author" + pdi +
                  QStringLiteral("  »") + pdi);
}

// Even under a right-to-left application direction the book window keeps
// the layout of the windows: text column left, contents column right, the
// title bar with the icon at its left; its title names no "volume 0".
TEST(BookWindowLook, ArabicWindowIsNotMirroredAndCarriesItsOwnIcon) {
    QApplication::setLayoutDirection(Qt::RightToLeft);
    {
        BookWindows w("arabic");
        const int book = w.FindBook([&](const _BooksInf& b) { return b.contentsCount >= 3; });
        ASSERT_GT(book, 0);
        const BookTable& table = w.app->g_aBookTable[static_cast<std::size_t>(book) - 1];
        ASSERT_EQ(table[3], "0") << "the sample's book with contents is a book of one volume";
        CStudy* main = w.Open(book);
        ASSERT_TRUE(main);
        CSplitfrm* frame = main->Frame();
        auto* sub = qobject_cast<QMdiSubWindow*>(frame->parentWidget());
        ASSERT_TRUE(sub);
        sub->showNormal();
        sub->setGeometry(10, 10, 900, 560);
        BookWindows::Settle();

        EXPECT_EQ(sub->layoutDirection(), Qt::LeftToRight);
        QSplitter* outer = frame->OuterSplitter();
        EXPECT_GT(outer->widget(1)->mapTo(frame, QPoint(0, 0)).x(), outer->widget(0)->mapTo(frame, QPoint(0, 0)).x())
            << "the contents column is on the right";
        EXPECT_GT(frame->Contents()->width(), 0);

        const QString volume = w.app->CodeToUnicode(w.app->UiString(vlm::ui_string::kReferenceVolume));
        EXPECT_FALSE(sub->windowTitle().contains(volume)) << sub->windowTitle().toStdString();
        EXPECT_TRUE(sub->windowTitle().contains(w.app->CodeToUnicode(table[1])));
        EXPECT_EQ(sub->windowTitle().front(), QChar(0x2067)) << "the whole title reads right to left";
        EXPECT_EQ(frame->m_strTitle.find(w.app->UiString(vlm::ui_string::kReferenceVolume)), std::string::npos);

        const QImage icon = vlm::frame::bookWindowIcon().pixmap(16, 16).toImage();
        ASSERT_FALSE(icon.isNull()) << "the icon is built into the program";
        EXPECT_EQ(sub->windowIcon().pixmap(16, 16).toImage(), icon);
        EXPECT_EQ(QApplication::windowIcon().pixmap(16, 16).toImage(), vlm::frame::programIcon().pixmap(16, 16).toImage());

        w.frame->repaint();
        const QImage shot = w.frame->grab().toImage();
        ASSERT_TRUE(shot.save(vlm::test::screenshotPath(QStringLiteral("book_window_layout_arabic.png"))));
        // The icon's blue at the title bar's left end, none at its right end.
        const QRect bar(sub->mapTo(w.frame.get(), QPoint(0, 0)),
                        QSize(sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub)));
        const QColor blue(40, 86, 150);
        EXPECT_GT(pixelsNear(shot, QRect(bar.left(), bar.top(), 40, bar.height()), blue), 10);
        EXPECT_EQ(pixelsNear(shot, QRect(bar.right() - 40, bar.top(), 40, bar.height()), blue), 0);
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

}  // namespace
