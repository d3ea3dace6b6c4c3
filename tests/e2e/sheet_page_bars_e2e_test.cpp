// The bars the user moves on the docked sheets' pages (the Rulings page's
// two bars, the rulings cards' bar, the commentary, tools and comments
// pages' splitters) come back where they were left after Exit and a start,
// whichever sheet was on top at Exit, over several starts.
#include "app/core/command_numbers.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/proppnew.h"
#include "controls/ui/splitter_bar.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/ah_card_sl_page.h"
#include "navigation/ui/ahk_tree_page.h"
#include "navigation/ui/ahkam_sheet.h"
#include "navigation/ui/comment_page.h"
#include "navigation/ui/tafsir_page.h"
#include "navigation/ui/tools_page.h"
#include "navigation/ui/tools_sheet.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"
#include "tests/support/wait_for.h"

#include <QApplication>
#include <QDockWidget>
#include <QMouseEvent>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace vlm::command;

namespace {

using vlm::test::waitFor;
using vlm::test::WiredProgram;

// A reader's pause between a start and the first click, well past the time
// the main window takes to settle its docks.
constexpr int kReaderPauseMs = 2500;

// A press, a move and a release on w with the left button, in w's coordinates.
void drag(QWidget* w, QPoint from, QPoint to) {
    const auto send = [w](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
}

// The sheet's pages that keep bars, each raised as the user raises it: the
// command brings its sheet on top, a click on the page's tab the page.
struct SheetPage {
    const char* name;
    std::uint32_t command;
    int tab;
    std::function<QDockWidget*(CMainFrame&)> dock;
    std::function<CProppnew*(QDockWidget*)> page;
};

const SheetPage kPages[] = {
    {"rulings", kAhkamSheet, 0, [](CMainFrame& f) { return f.AhkamDock(); },
     [](QDockWidget* d) -> CProppnew* { return static_cast<vlm::nav::AhkamSheetDock*>(d)->treePage(); }},
    {"rulings cards", kAhkamSheet, 1, [](CMainFrame& f) { return f.AhkamDock(); },
     [](QDockWidget* d) -> CProppnew* { return static_cast<vlm::nav::AhkamSheetDock*>(d)->cardsPage(); }},
    {"commentary", kTafsir, -1, [](CMainFrame& f) { return f.ToolsDock(); },
     [](QDockWidget* d) -> CProppnew* { return static_cast<vlm::nav::ToolsSheetDock*>(d)->tafsirPage(); }},
    {"tools", kWords, -1, [](CMainFrame& f) { return f.ToolsDock(); },
     [](QDockWidget* d) -> CProppnew* { return static_cast<vlm::nav::ToolsSheetDock*>(d)->toolsPage(); }},
    {"comments", kComments, -1, [](CMainFrame& f) { return f.ToolsDock(); },
     [](QDockWidget* d) -> CProppnew* { return static_cast<vlm::nav::ToolsSheetDock*>(d)->commentPage(); }},
};

CAllControlsSheet* sheetOf(QWidget* page) {
    for (QWidget* w = page; w; w = w->parentWidget())
        if (auto* sheet = dynamic_cast<CAllControlsSheet*>(w)) return sheet;
    return nullptr;
}

CProppnew* raise(WiredProgram& p, const SheetPage& s) {
    p.frame()->OnCommand(s.command);
    CProppnew* page = s.page(s.dock(*p.frame()));
    if (s.tab >= 0) sheetOf(page)->setActivePage(s.tab);
    waitFor([&] { return page->isVisible() && !page->visibleRegion().isEmpty(); });
    return page;
}

// What the user sees of a page's bars: where each bar stands and how large
// each splitter's panes are, on a page of that size.
struct Bars {
    QSize page;
    std::vector<QRect> bars;
    std::vector<QList<int>> panes;
    bool operator==(const Bars&) const = default;
};

Bars barsOf(CProppnew* page) {
    Bars b{page->size(), {}, {}};
    for (const auto* bar : page->findChildren<vlm::controls::SplitterBar*>()) b.bars.push_back(bar->geometry());
    for (const auto* splitter : page->findChildren<QSplitter*>()) b.panes.push_back(splitter->sizes());
    return b;
}

std::string describe(const Bars& b) {
    std::ostringstream out;
    out << "page " << b.page.width() << "x" << b.page.height() << ";";
    for (const QRect& r : b.bars) out << " bar " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ";";
    for (const QList<int>& sizes : b.panes) {
        out << " panes";
        for (const int size : sizes) out << " " << size;
        out << ";";
    }
    return out.str();
}

// Drags every bar of the page: its splitter bars inside their limits, the
// handles of its pane splitters.
void moveBars(CProppnew* page) {
    for (auto* bar : page->findChildren<vlm::controls::SplitterBar*>()) {
        const vlm::controls::SplitterLimits limits = bar->m_limits();
        int target = std::clamp(bar->Position() - 70, limits.low, limits.high);
        if (target == bar->Position()) target = std::clamp(bar->Position() + 70, limits.low, limits.high);
        const int by = target - bar->Position();
        const QPoint grab = bar->rect().center();
        drag(bar, grab, grab + (bar->orientation() == Qt::Vertical ? QPoint(by, 0) : QPoint(0, by)));
    }
    for (auto* splitter : page->findChildren<QSplitter*>()) {
        QWidget* handle = splitter->handle(1);
        const QPoint grab = handle->rect().center();
        drag(handle, grab, grab + (splitter->orientation() == Qt::Horizontal ? QPoint(-60, 0) : QPoint(0, 40)));
    }
}

}  // namespace

// English and Arabic, the sheets at their width or widened: each page's bars
// moved, the Book sheet (F6) raised over the sheets, Exit, a start, each page
// raised: its bars are where they were left, over three starts.
TEST(SheetPageBarsE2E, MovedBarsComeBackWithAnotherSheetOnTopAtExit) {
    for (const char* language : {"english", "arabic"}) {
        for (const bool widened : {false, true}) {
            SCOPED_TRACE(std::string(language) + (widened ? ", widened sheets" : ", sheets at their width"));
            WiredProgram p(language);
            ASSERT_TRUE(p.started());
            p.frame()->resize(1280, 900);
            QApplication::processEvents();
            if (widened) {
                raise(p, kPages[0]);
                p.frame()->resizeDocks({p.frame()->AhkamDock()}, {p.frame()->AhkamDock()->width() + 180}, Qt::Horizontal);
                QApplication::processEvents();
            }
            std::vector<Bars> left;
            for (const SheetPage& s : kPages) {
                SCOPED_TRACE(s.name);
                CProppnew* page = raise(p, s);
                ASSERT_TRUE(page->isVisible());
                const Bars before = barsOf(page);
                ASSERT_FALSE(before.bars.empty() && before.panes.empty()) << "the page has bars";
                moveBars(page);
                left.push_back(barsOf(page));
                ASSERT_NE(left.back(), before) << "the drags moved the bars: " << describe(before);
            }
            p.frame()->OnCommand(kBookSheet);
            QApplication::processEvents();

            for (int start = 1; start <= 3; ++start) {
                SCOPED_TRACE("start " + std::to_string(start));
                ASSERT_TRUE(p.Restart());
                // The reader looks at the window a while before raising a
                // sheet: longer than the program lets its docks settle.
                QTest::qWait(kReaderPauseMs);
                for (std::size_t i = 0; i < std::size(kPages); ++i) {
                    SCOPED_TRACE(kPages[i].name);
                    CProppnew* page = raise(p, kPages[i]);
                    waitFor([&] { return barsOf(page) == left[i]; }, 5000);
                    EXPECT_EQ(describe(barsOf(page)), describe(left[i]));
                    if (start == 1 && i == 0)
                        vlm::test::saveScreenshot(p.frame(), QStringLiteral("sheet_bars_kept_%1%2.png")
                                                                 .arg(language)
                                                                 .arg(widened ? "_widened" : ""));
                }
                // Another sheet on top at Exit again.
                p.frame()->OnCommand(kBookSheet);
                QApplication::processEvents();
            }
        }
    }
}
