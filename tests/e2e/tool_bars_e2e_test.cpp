// The main window's tool bars as the program builds them: the first start's
// row, the tool-bar dialog run from its command, the choices kept over a
// restart and the buttons' tips; screenshots of the bars in English and Arabic.
#include "app/core/command_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/color_combo_box.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/simpview.h"
#include "controls/ui/tip_views.h"
#include "controls/ui/true_color_tool_bar.h"
#include "frame/core/tool_bar_layout.h"
#include "navigation/ui/tool_dlg.h"
#include "reader/ui/splitfrm.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"

#include <QDialog>
#include <QDir>
#include <QHelpEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace vlm::command;

using vlm::test::screenshotFolder;

namespace {

using vlm::test::WiredProgram;


// The bars in reading order: by row, then across the row from its start.
std::vector<int> barsInReadingOrder(CMainFrame& frame) {
    // Each bar is sorted by (top, x), where x is its left edge, or its negated right edge in
    // right-to-left layout so the rightmost bar comes first. Example: two right-to-left bars on
    // one row with right edges 1500 and 1200 get keys -1500 and -1200, so the 1500 bar comes
    // first.
    std::vector<std::pair<std::pair<int, int>, int>> placed;
    const bool rtl = frame.layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < 9; ++i) {
        const QRect r = frame.ToolBar(i)->geometry();
        placed.push_back({{r.top(), rtl ? -r.right() : r.left()}, i});
    }
    std::sort(placed.begin(), placed.end());
    std::vector<int> order;
    for (const auto& p : placed) order.push_back(p.second);
    return order;
}

// Runs the tool-bar command and lets change() work on the dialog before OK.
void runToolBarDialog(CMainFrame& frame, const std::function<void(CToolDlg&)>& change) {
    bool seen = false;
    // The zero-delay timer fires inside the modal loop that OnCommand starts. An ASSERT failing in
    // the lambda only leaves the lambda, so seen stays false and the EXPECT after the command
    // reports it.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CToolDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        seen = true;
        change(*dialog);
        dialog->accept();
    });
    EXPECT_TRUE(frame.OnCommand(kToolBarOptions));
    EXPECT_TRUE(seen);
}

// Same start as the subject sheet's ProgramRun, but ownership goes to the caller, who must close
// and End the program itself. Returns null if any step fails.
std::unique_ptr<vlm::program::Program> startOn(const std::string& folder, vlm::ScriptedAsker& asker) {
    vlm::program::ProgramOptions options;
    options.folder = folder;
    options.asker = &asker;
    auto program = vlm::program::BuildProgram(options);
    if (!program || !program->Start() || !program->frame()) return nullptr;
    program->frame()->show();
    QApplication::processEvents();
    return program;
}

}  // namespace

TEST(ToolBars, FirstStartDocksTheNineBarsAtTheTopInTheirOrder) {
    for (const char* language : {"english", "arabic"}) {
        WiredProgram p(language);
        ASSERT_TRUE(p.started()) << language;
        CMainFrame& frame = *p.frame();
        // The expected first-start order, with bar 5 placed before bar 4.
        const std::vector<int> order{0, 1, 2, 3, 5, 4, 6, 7, 8};
        for (int i = 0; i < 9; ++i) {
            CTrueColorToolBar* bar = frame.ToolBar(i);
            ASSERT_TRUE(bar);
            EXPECT_EQ(frame.toolBarArea(bar), Qt::TopToolBarArea) << i;
            EXPECT_TRUE(bar->isVisible()) << i;
            EXPECT_EQ(bar->iconSize(), QSize(24, 24)) << "default icon size 1";
            // Each bar has one action per button in the layout table, and every one has an icon.
            EXPECT_EQ(bar->actions().size(), static_cast<qsizetype>(vlm::frame::toolBarButtons()[i].buttons.size()));
            for (QAction* a : bar->actions()) EXPECT_FALSE(a->icon().isNull()) << a->data().toInt();
        }
        EXPECT_EQ(barsInReadingOrder(frame), order) << language;

        // On a frame of usual width the bars continue in further rows, in the same order.
        frame.showNormal();
        frame.resize(1500, 700);
        // Processing events after redocking lets the bar geometry settle before it is read.
        const auto redock = [&frame] {
            frame.RedockToolBars();
            QApplication::processEvents();
        };
        redock();
        EXPECT_EQ(barsInReadingOrder(frame), order) << language;
        // A book window is opened before the screenshot so the buttons that wait for one show as
        // enabled.
        p.app().OpenBookAt(1, 0, 0, 0, 1);
        frame.UpdateToolBarButtons();
        QApplication::processEvents();
        frame.grab().save(screenshotFolder() + QStringLiteral("/tool_bars_%1.png").arg(language));

        // A frame wide enough holds them all in one row.
        frame.resize(4000, 700);
        redock();
        const int top = frame.ToolBar(0)->geometry().top();
        for (int i = 1; i < 9; ++i) EXPECT_EQ(frame.ToolBar(i)->geometry().top(), top) << language << " bar " << i;
        EXPECT_EQ(barsInReadingOrder(frame), order) << language;
    }
}

TEST(ToolBars, ButtonsRunTheirCommandsAndFollowTheirState) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    CMainFrame& frame = *p.frame();
    frame.UpdateToolBarButtons();
    QToolButton* jump = frame.ToolBar(0)->buttonOf(kJumpToPage);
    ASSERT_TRUE(jump);
    // Buttons are enabled only after UpdateToolBarButtons runs; go to page needs an open book
    // window.
    EXPECT_FALSE(jump->isEnabled()) << "go to page waits for a book window";
    p.app().OpenBookAt(1, 0, 0, 0, 1);
    frame.UpdateToolBarButtons();
    EXPECT_TRUE(jump->isEnabled());

    QToolButton* contents = frame.ToolBar(0)->buttonOf(kToggleContents);
    ASSERT_TRUE(contents && contents->isEnabled());
    CSplitfrm* window = frame.ActiveBookFrame();
    ASSERT_TRUE(window);
    bool ran = false;
    // Clicking the button emits commandChosen with its command. ran becomes true only for
    // kToggleContents.
    QObject::connect(frame.ToolBar(0), &CTrueColorToolBar::commandChosen, [&](int c) { ran = c == kToggleContents; });
    contents->click();
    EXPECT_TRUE(ran);
}

TEST(ToolBars, DialogChoicesAreKeptOverARestart) {
    vlm::test::TempFolder folder;
    vlm::test::buildTestLibrary(folder.path(), "english");
    // Queues one No answer for the restart question that the icon size change raises.
    vlm::ScriptedAsker asker({vlm::kNo});  // message 25: restart later
    {
        auto program = startOn(folder.path(), asker);
        ASSERT_TRUE(program);
        CMainFrame& frame = *program->frame();
        runToolBarDialog(frame, [](CToolDlg& dialog) {
            // On a first start all nine bars are on.
            EXPECT_EQ(dialog.m_abBars, (std::array<int, 9>{1, 1, 1, 1, 1, 1, 1, 1, 1}));
            dialog.barCheck(3)->click();
            // Icon size index 2 becomes 32×32 at the next start, as the checks after the restart
            // show.
            dialog.iconSizeBox()->setCurrentIndex(2);
            dialog.OnIconSize();
        });
        // Hiding a bar takes effect at once, while the icon size stays 24 until the restart.
        EXPECT_TRUE(frame.ToolBar(3)->isHidden());
        EXPECT_FALSE(frame.ToolBar(2)->isHidden());
        EXPECT_EQ(asker.askedNumbers(), std::vector<int>{25}) << "a new icon size asks for a restart";
        EXPECT_EQ(frame.ToolBar(0)->iconSize(), QSize(24, 24)) << "the size changes at the next start";
        // Closing before End writes the bar choices that the second start reads.
        frame.close();
        program->End();
    }
    {
        auto program = startOn(folder.path(), asker);
        ASSERT_TRUE(program);
        CMainFrame& frame = *program->frame();
        EXPECT_TRUE(frame.ToolBar(3)->isHidden()) << "bar 3 stays hidden";
        EXPECT_TRUE(frame.ToolBar(4)->isVisible());
        EXPECT_EQ(frame.ToolBar(0)->iconSize(), QSize(32, 32));
        EXPECT_EQ(frame.ToolBar(0)->buttonOf(kBookSheet)->iconSize(), QSize(32, 32));

        // Cancel leaves the bars as they were.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<CToolDlg*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            dialog->barCheck(0)->click();
            dialog->reject();
        });
        frame.OnCommand(kToolBarOptions);
        EXPECT_TRUE(frame.ToolBar(0)->isVisible());
        frame.close();
        program->End();
    }
}

TEST(ToolBars, ToolTipsFollowTheirSwitch) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    CMainFrame& frame = *p.frame();
    EXPECT_TRUE(frame.ToolBar(1)->toolTipsShown());
    // Clicking the tips box once turns off the tips on every bar and clears the stored switch,
    // without hiding any bar.
    runToolBarDialog(frame, [](CToolDlg& dialog) { dialog.toolTipsCheck()->click(); });
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(frame.ToolBar(i)->toolTipsShown()) << i;
    EXPECT_EQ(frame.m_barSettings.m_bToolBarTips, 0u);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(frame.ToolBar(i)->isVisible()) << "only the tips changed";
}

namespace {

// The dark (text) pixels of a picture, inside a 2-pixel border.
QRect inkBox(const QImage& image) {
    // Skips a 2-pixel border and counts a pixel as ink when its gray value is below 110. Returns
    // the bounding box of the ink, or a null QRect when no pixel qualifies.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = 2; x < image.width() - 2; ++x)
            if (qGray(image.pixel(x, y)) < 110) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

// The first button ("Open book") stands at the screen's right edge in Arabic
// and Farsi: its tip must come up moved left, with its text inside the
// screen, and the tip must go with the pointer, the window and a dialog.
TEST(ToolBars, AButtonsTipShowsItsTextAtTheScreenEdgeAndGoesWithThePointer) {
    // A fresh program per language; SCOPED_TRACE tags each failure with its language.
    for (const char* language : {"arabic", "farsi", "english"}) {
        SCOPED_TRACE(language);
        WiredProgram p(language);
        ASSERT_TRUE(p.started());
        CMainFrame& frame = *p.frame();
        QToolButton* open = frame.ToolBar(0)->buttonOf(kBookSheet);
        ASSERT_TRUE(open && open->isVisible());
        std::string expected;
        // The expected text is the tool tip of the last menu record for kBookSheet.
        for (const MenuString& r : p.app().m_menu.records)
            if (r.id == kBookSheet) expected = r.toolTip;
        ASSERT_FALSE(expected.empty());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Sends a ToolTip help event to the button at a global point. It returns the shared tip
        // view only if it became visible.
        const auto hover = [&](QPoint global) {
            QHelpEvent help(QEvent::ToolTip, open->mapFromGlobal(global), global);
            QApplication::sendEvent(open, &help);
            QApplication::processEvents();
            CSimpview* tip = vlm::controls::toolTipView();
            return tip && tip->isVisible() ? tip : nullptr;
        };

        // The point is 3 pixels inside the screen's right edge, so a tip at the pointer would run
        // off the screen unless it is moved left.
        CSimpview* tip = hover(QPoint(screen.right() - 3, screen.top() + 40));
        ASSERT_TRUE(tip) << "the tip shows";
        // The tip may carry more after the menu text, so only its start is compared.
        EXPECT_EQ(tip->m_strText.substr(0, expected.size()), expected);
        EXPECT_LE(tip->geometry().right(), screen.right()) << "moved left to end at the screen edge";
        EXPECT_GE(tip->geometry().left(), screen.left());
        EXPECT_LT(tip->width(), 160) << "as wide as its text, not a fixed box";
        // The window must be at least as wide as the help tip's widest line.
        EXPECT_GE(tip->width(), vlm::controls::helpTipView()->m_nWidestLine) << "the text fits the window";
        const QImage shot = tip->grab().toImage();
        shot.save(screenshotFolder() + QStringLiteral("/tool_tip_edge_%1.png").arg(language));
        const QRect ink = inkBox(shot);
        ASSERT_FALSE(ink.isNull()) << "the tip shows its text, not an empty box";
        EXPECT_GE(ink.left(), 0);
        EXPECT_LT(ink.right(), shot.width());
        EXPECT_GT(ink.width(), 10) << "a word, not a stray pixel";

        struct Case {
            const char* what;
            // Each act returns whether the tip was already hidden when its event was handled.
            std::function<bool()> act;  // answers whether the tip was gone at the moment that counts
        };
        const Case cases[] = {
            {"the pointer leaves the button",
             [&] {
                 QEvent leave(QEvent::Leave);
                 QApplication::sendEvent(open, &leave);
                 return !vlm::controls::toolTipView()->isVisible();
             }},
            {"the button is pressed",
             [&] {
                 QTest::mousePress(open, Qt::LeftButton, {}, QPoint(3, 3));
                 // Checked between press and release, so the tip must go on the press itself.
                 const bool gone = !vlm::controls::toolTipView()->isVisible();
                 QTest::mouseRelease(open, Qt::LeftButton, {}, QPoint(3, 3));
                 // Book sheet's button: the sheet comes up; nothing else to undo.
                 return gone;
             }},
            {"the window deactivates",
             [&] {
                 QEvent deactivate(QEvent::WindowDeactivate);
                 QApplication::sendEvent(&frame, &deactivate);
                 return !vlm::controls::toolTipView()->isVisible();
             }},
            {"a dialog opens",
             [&] {
                 bool gone = false;
                 // This fires inside the dialog's modal loop, reads the tip state while the dialog
                 // is up, then rejects the dialog so OnCommand returns.
                 QTimer::singleShot(0, [&gone] {
                     gone = !vlm::controls::toolTipView()->isVisible();
                     if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
                 });
                 frame.OnCommand(kToolBarOptions);
                 return gone;
             }},
        };
        for (const Case& c : cases) {
            // The tip is shown again before every case, so each case starts with a visible tip.
            ASSERT_TRUE(hover(open->mapToGlobal(QPoint(4, 4)))) << c.what;
            EXPECT_TRUE(c.act()) << "the tip stays after " << c.what;
            EXPECT_FALSE(vlm::controls::toolTipView()->isVisible()) << c.what;
        }
    }
}

TEST(ToolBarDialog, ClearingEveryBarDisablesTheToolTipsBox) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    // The dialog is built directly with one bar on and icon size 3. The size box offers four
    // sizes, indexes 0 to 3.
    CToolDlg dialog(p.frame());
    dialog.m_abBars = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    dialog.m_nIconSize = 3;
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.toolTipsCheck()->isEnabled());
    EXPECT_EQ(dialog.iconSizeBox()->currentIndex(), 3);
    EXPECT_EQ(dialog.iconSizeBox()->count(), 4);
    dialog.barCheck(0)->click();
    EXPECT_EQ(dialog.m_abBars[0], 0);
    // Unchecking the only shown bar disables the tips box, and checking bar 7 enables it again.
    EXPECT_FALSE(dialog.toolTipsCheck()->isEnabled()) << "no bar shown: no tips to switch";
    dialog.barCheck(7)->click();
    EXPECT_TRUE(dialog.toolTipsCheck()->isEnabled());
    EXPECT_EQ(dialog.m_abBars[7], 1);
    dialog.grab().save(screenshotFolder() + QStringLiteral("/tool_bar_dialog_arabic.png"));
}
