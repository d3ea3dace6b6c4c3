// The idle work before the first book shows nothing and changes nothing the
// book window shows.
#include "reader/ui/first_open_warm_up.h"
#include "tests/reader/book_window_fixture.h"

#include <QGuiApplication>
#include <QWindow>

namespace {

using vlm::test::BookWindows;

QImage shownBookWindow(BookWindows& w, int book) {
    CStudy* view = w.Open(book);
    EXPECT_NE(view, nullptr);
    if (!view) return {};
    BookWindows::Settle();
    return w.frame->ActiveBookFrame()->grab().toImage();
}

int shownWindows() {
    int n = 0;
    for (const QWindow* window : QGuiApplication::topLevelWindows()) n += window->isVisible();
    return n;
}

TEST(FirstOpenWarmUp, TheBookWindowLooksTheSameWithAndWithoutIt) {
    for (const char* language : {"arabic", "farsi", "english"}) {
        SCOPED_TRACE(language);
        BookWindows w(language);
        BookWindows::Settle();
        // Each test runs in a process of its own: this is the window drawn
        // with nothing warmed up.
        const QImage cold = shownBookWindow(w, 1);
        ASSERT_FALSE(cold.isNull());
        w.frame->OnCloseAllWindows();
        BookWindows::Settle();

        const int windowsBefore = shownWindows();
        auto* warmUp = new vlm::reader::FirstOpenWarmUp(*w.frame, *w.app, *w.app);
        while (warmUp->RunStep()) {
        }
        EXPECT_TRUE(warmUp->Done());
        EXPECT_EQ(shownWindows(), windowsBefore);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

        const QImage warm = shownBookWindow(w, 1);
        EXPECT_EQ(warm, cold) << "the first book window differs after the warm-up";
        w.frame->OnCloseAllWindows();
        BookWindows::Settle();
    }
}

}  // namespace
