/*
 * Checks the progress windows, the true-colour tool bar, the status bar and the kit's dialogs,
 * each under a KitLibrary set to one interface language. Worker threads call the bar, line and
 * pane setters, and the tests check that nothing changes until the GUI thread runs its event loop.
 * The tool bar is built from image strips and menu id lists supplied by lambdas, and its drop-down
 * menus take their texts from the host's menu records. The screenshot tests render a message box,
 * a demo dialog, the search progress window and a property sheet in Arabic, Farsi and English, and
 * save each as a PNG. The status bar test compares grabs against an empty one to find where each
 * pane's text paints.
 */
#include "app/core/ui_string_numbers.h"
#include "controls/ui/all_controls_sheet.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_kit_host.h"
#include "controls/ui/color_combo_box.h"
#include "controls/ui/color_menu.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/custom_buttons.h"
#include "controls/core/control_services.h"
#include "controls/ui/mess.h"
#include "controls/ui/n_status.h"
#include "controls/ui/prog.h"
#include "controls/ui/proppnew.h"
#include "controls/ui/true_color_tool_bar.h"
#include "tests/controls/kit_fixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <thread>

using vlm::test::screenshotFolder;

TEST(ProgressTest, WorkerUpdatesArriveOnTheGuiThread) {
    // The library object lives for the whole test; every test here opens one for a single
    // interface language.
    vlm::test::KitLibrary lib("english");
    QWidget owner;
    // The dialog is given this state by pointer, and the test reads it back after Stop and Cancel:
    // it starts at 2, Stop writes 1, and a 3 set beforehand survives Cancel.
    std::atomic<std::uint32_t> searchState{2};
    CProg prog(&owner, &searchState);
    // Every setter runs on a worker thread that is joined before any check, so the first check
    // shows the updates were queued rather than applied on the spot.
    std::thread worker([&] {
        prog.setBarRange(CProg::BarBooks, 0, 50);
        prog.setBarPos(CProg::BarBooks, 20);
        prog.setBarRange(CProg::BarCombine, 0, 10);
        prog.setBarPos(CProg::BarCombine, 7);
        prog.setLine(0, "Searching");
        prog.showFromAnyThread(true);
    });
    worker.join();
    // Right after the join the bar still reads 0 because the queued updates wait for the GUI event
    // loop.
    EXPECT_EQ(prog.bar(CProg::BarBooks)->value(), 0) << "nothing changes before the GUI thread runs";
    // Running the event loop for 20 ms lets the queued range, position, line and show requests
    // take effect.
    QTest::qWait(20);
    EXPECT_EQ(prog.bar(CProg::BarBooks)->value(), 20);
    EXPECT_EQ(prog.bar(CProg::BarCombine)->value(), 7);
    // BarStatements was never touched, so its 0 shows one bar's updates do not spill into another.
    EXPECT_EQ(prog.bar(CProg::BarStatements)->value(), 0) << "the bars are independent";
    EXPECT_EQ(prog.line(0)->caption(), "Searching");
    EXPECT_TRUE(prog.isVisible());

    prog.reject();  // Esc acts as Stop
    // Stop writes "Stopped" on all four lines (0 to 3) and sets the state to 1, but it leaves the
    // window open.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(prog.line(i)->caption(), "Stopped");
    EXPECT_EQ(searchState.load(), 1u);
    EXPECT_TRUE(prog.isVisible());
    // Presetting 3 checks that Cancel does not overwrite a state that is already past Stop.
    searchState = 3;
    prog.OnCancel();
    EXPECT_EQ(searchState.load(), 3u) << "Stop leaves a close already asked for";
    // OnOK is the step here that hides the window.
    prog.OnOK();
    EXPECT_FALSE(prog.isVisible());
}

TEST(ProgressTest, PublicProgressCounter) {
    vlm::test::KitLibrary lib("farsi");
    CPublicProg prog;
    // The same queued pattern for the public progress window, under Farsi; the temporary thread is
    // joined at once.
    std::thread([&] {
        prog.setRange(0, 4);
        prog.setPos(3);
        prog.setCounterText("3 / 4");
    }).join();
    QTest::qWait(20);
    EXPECT_EQ(prog.progressBar()->value(), 3);
    EXPECT_EQ(prog.counter()->caption(), "3 / 4");
}

TEST(ToolBarTest, BuiltFromAStripWithDropDownMenus) {
    vlm::test::KitLibrary lib("english");
    // Menu records keyed by command id; the drop-down menu takes its texts from them and the
    // status bar its help text, as shownText("3") shows below.
    vlm::test::kitHost().menu = {{20402, "&Open", 'o', "", "Opens a book"},
                                 {20403, "&Close", 'c', "", "Closes the book"},
                                 {20405, "Pr&int", 'i', "", "Prints"},
                                 {3, "Three", 't', "", "Status of three"}};
    // A 480 by 24 strip cut into 24-pixel squares gives 20 images; the single red pixel at x 30
    // lands in image 1 at x 6 (30 - 24).
    QImage strip(480, 24, QImage::Format_RGB32);
    strip.fill(QColor(192, 192, 192));
    strip.setPixel(30, 5, qRgb(255, 0, 0));
    const QImage hot = strip;
    CTrueColorToolBar bar;
    // Strip source: id 1 gives the normal strip, id 2 the hot copy, any other id a null image.
    // Menu source: menu 1334 lists four command ids, every other menu is empty.
    bar.setSources(
        [&](int id) { return id == 1 ? strip : id == 2 ? hot : QImage(); },
        [](int menuId) { return menuId == 1334 ? std::vector<int>{20402, 20403, 20404, 20405} : std::vector<int>{}; });

    // With strips 1 and 2 both present the load returns 1 and fills the Normal and Hot lists.
    EXPECT_EQ(bar.LoadTrueColorToolBar(24, 1, 2, 0), 1);
    EXPECT_EQ(bar.images(CTrueColorToolBar::Normal).size(), 20u);  // 480 / 24
    EXPECT_EQ(bar.images(CTrueColorToolBar::Hot).size(), 20u);
    EXPECT_EQ(bar.LoadTrueColorToolBar(24, 1, 9, 2), 0) << "a hot strip that fails stops before the disabled one";
    // The disabled list stays empty because the load gave up at the missing hot strip 9.
    EXPECT_TRUE(bar.images(CTrueColorToolBar::Disabled).empty());
    // The bottom-left pixel's colour is transparent; the red dot is not.
    const QImage first = bar.images(CTrueColorToolBar::Normal)[1].toImage();
    EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0);
    // Image 1 covers strip columns 24 to 47, so the red pixel at (30, 5) sits at (6, 5) in it.
    EXPECT_EQ(first.pixel(6, 5), qRgb(255, 0, 0));

    // Command 20402 gets image 0 and 20500 image 1; only 20402 is given a drop-down menu
    // afterwards.
    bar.addButton(20402, 0);
    bar.addButton(20500, 1);
    EXPECT_FALSE(bar.dropDownArrowsEnabled());
    // Adding the first drop-down button switches the arrows on and puts that button into
    // menu-button popup mode.
    bar.AddDropDownButton(&bar, 20402, 1334);
    EXPECT_TRUE(bar.dropDownArrowsEnabled());
    EXPECT_EQ(bar.buttonOf(20402)->popupMode(), QToolButton::MenuButtonPopup);
    // A button with no drop-down menu yields no menu.
    EXPECT_EQ(bar.OnDropDown(20500), nullptr);
    // The caller owns the returned menu, so it is held in a unique_ptr.
    std::unique_ptr<CColorMenu> menu(bar.OnDropDown(20402));
    ASSERT_TRUE(menu);
    QStringList texts;
    for (QAction* a : menu->actions()) texts << a->text();
    EXPECT_EQ(texts, (QStringList{"&Open", "&Close", "Pr&int"}));  // 20404 has no record
    int chosen = 0;
    QObject::connect(&bar, &CTrueColorToolBar::commandChosen, [&](int c) { chosen = c; });
    // Action 2 is "Pr&int", so the chosen command reported is 20405.
    menu->actions()[2]->trigger();
    EXPECT_EQ(chosen, 20405);

    CNStatus status;
    // The pane text set from another thread reads empty until the event loop runs, just like the
    // progress bars.
    std::thread([&] { status.SetPaneText(1, "3"); }).join();
    EXPECT_EQ(status.paneText(1), "");
    QTest::qWait(10);
    EXPECT_EQ(status.paneText(1), "3");
    // A pane text that is a command id with a menu record is shown as that record's help text;
    // "0", an id without a record such as "77", and plain words stay as they are.
    EXPECT_EQ(CNStatus::shownText(status.paneText(1)), "Status of three");
    EXPECT_EQ(CNStatus::shownText("3"), "Status of three");
    EXPECT_EQ(CNStatus::shownText("0"), "0");
    EXPECT_EQ(CNStatus::shownText("77"), "77");
    EXPECT_EQ(CNStatus::shownText("Ready"), "Ready");
    // Clearing the host's menu records keeps them from leaking into later tests.
    vlm::test::kitHost().reset();
}

namespace {

class DemoPage : public CProppnew {
public:
    // One property page per caption number: its id is 1500 plus the caption, and it stacks a
    // static, a checked box and a radio button above a stretch.
    DemoPage(int caption, const char* label1, const char* label2) : CProppnew(1500 + caption, 0) {
        m_nCaptionNumber = caption;
        auto* layout = new QVBoxLayout(this);
        auto* text = new CustomStatic(this, 1801);
        text->m_nAlignment = 2;
        text->SetText(label1);
        auto* check = new CCustomCheck(this, 1802);
        check->SetText(label2);
        check->setChecked(true);
        auto* radio = new CCustomRadio(this, 1803);
        radio->SetText(label1);
        layout->addWidget(text);
        layout->addWidget(check);
        layout->addWidget(radio);
        layout->addStretch();
    }
};

// A dialog with the kit's controls: a static text, a combo box, two radio
// buttons, a check box and image buttons.
class DemoDialog : public CDialogNw {
public:
    // Every text comes from the library's UI strings, so the same dialog renders in each language;
    // only English is laid out left to right.
    explicit DemoDialog(const CShare& s) : CDialogNw(1300, nullptr, false) {
        m_nCaptionNumber = 0;
        auto* layout = new QVBoxLayout(this);
        auto* label = new CustomStatic(this, 1801);
        label->m_nAlignment = vlm::controls::englishInterface() ? 0 : 2;
        label->SetText(s.UiString(vlm::ui_string::kDialogText));
        label->setMinimumHeight(28);
        // The combo box is filled with three UI strings through addCodeItem.
        auto* combo = new CColorComboBox(this, 1978);
        for (int n : {vlm::ui_string::kHighlightedMainText, vlm::ui_string::kButtons, vlm::ui_string::kSelectedText})
            combo->addCodeItem(s.UiString(n));
        auto* radio1 = new CCustomRadio(this, 1852);
        radio1->SetText(s.UiString(vlm::ui_string::kCardInMainText));
        radio1->setChecked(true);
        auto* radio2 = new CCustomRadio(this, 1853);
        radio2->SetText(s.UiString(vlm::ui_string::kProgressText));
        auto* check = new CCustomCheck(this, 1849);
        check->SetText(s.UiString(vlm::ui_string::kDontShowAgain));
        auto* buttons = new QHBoxLayout;
        auto* ok = new CImageButtonWithStyle(this, 1);
        ok->setImageIndex(0);
        ok->SetText(s.UiString(vlm::ui_string::kOk));
        auto* cancel = new CImageButtonWithStyle(this, 2);
        cancel->setImageIndex(1);
        cancel->SetText(s.UiString(vlm::ui_string::kCancel));
        // OK and Cancel share a minimum size of 96 by 28 in a horizontal row added below the
        // column.
        for (auto* b : {ok, cancel}) {
            b->setMinimumSize(96, 28);
            buttons->addWidget(b);
        }
        for (QWidget* w : std::initializer_list<QWidget*>{label, combo, radio1, radio2, check}) layout->addWidget(w);
        layout->addLayout(buttons);
        setLayoutDirection(vlm::controls::englishInterface() ? Qt::LeftToRight : Qt::RightToLeft);
    }
};

}  // namespace

// Each language gets its own KitLibrary for one loop pass; if its fonts fail to load the whole
// test stops.
TEST(ScreenshotTest, MessageDialogAndSheetInEachLanguage) {
    for (const char* language : {"arabic", "farsi", "english"}) {
        vlm::test::KitLibrary lib(language);
        ASSERT_TRUE(lib.fontsLoaded);
        CShare& s = *lib.share;
        {
            CMess m(36, {}, {}, 0, 0, 1);
            // The message window is initialised before it is shown and grabbed.
            m.ensureInitialised();
            m.show();
            // The short wait lets the window paint before it is grabbed, so the screenshot is not
            // blank.
            QTest::qWait(10);
            const QImage shot = m.grab().toImage();
            EXPECT_FALSE(shot.isNull());
            EXPECT_TRUE(shot.save(screenshotFolder() + QStringLiteral("/message-%1.png").arg(language)));
        }
        {
            DemoDialog demo(s);
            demo.show();
            QTest::qWait(10);
            // The title is caption 0: the English caption in English, otherwise the library's
            // caption converted to Unicode.
            EXPECT_EQ(demo.windowTitle(), s.CodeToUnicode(std::string(language) == "english" ? s.EnglishCaption(0) : s.Caption(0)));
            EXPECT_TRUE(demo.grab().save(screenshotFolder() + QStringLiteral("/dialog-%1.png").arg(language)));
            QWidget owner;
            // This progress window is given no search state; only its first line is set for the
            // screenshot.
            CProg prog(&owner);
            prog.setLine(0, s.UiString(vlm::ui_string::kHighlightedMainText));
            prog.show();
            QTest::qWait(10);
            EXPECT_TRUE(prog.grab().save(screenshotFolder() + QStringLiteral("/search-progress-%1.png").arg(language)));
        }
        {
            // Three demo pages with captions 94 to 96 are added before initialisation, and the
            // sheet is resized once shown.
            CAllControlsSheet sheet({}, true, nullptr, 0);
            sheet.m_nCaptionNumber = 10;
            sheet.AddPage(new DemoPage(94, s.UiString(vlm::ui_string::kHighlightedMainText).c_str(),
                                       s.UiString(vlm::ui_string::kDontShowAgain).c_str()));
            sheet.AddPage(new DemoPage(95, s.UiString(vlm::ui_string::kButtons).c_str(),
                                       s.UiString(vlm::ui_string::kSelectedText).c_str()));
            sheet.AddPage(new DemoPage(96, s.UiString(vlm::ui_string::kCardInMainText).c_str(),
                                       s.UiString(vlm::ui_string::kProgressText).c_str()));
            sheet.ensureInitialised();
            sheet.show();
            sheet.resize(560, 360);
            QTest::qWait(10);
            EXPECT_TRUE(sheet.grab().save(screenshotFolder() + QStringLiteral("/sheet-%1.png").arg(language)));
            // The sheet turns right to left for Arabic and Farsi, matching the demo dialog.
            EXPECT_EQ(sheet.layoutDirection(), std::string(language) == "english" ? Qt::LeftToRight : Qt::RightToLeft);
        }
    }
}

// Each status pane draws its text inside its own frame, shortened when it is
// too long, and the panes keep their order from the left in Arabic too.
TEST(StatusBar, PanesKeepTheirTextsInsideTheirOwnFrames) {
    vlm::test::KitLibrary lib("arabic");
    // Turns a UTF-8 literal into the library's coded string, the form SetPaneText takes.
    const auto code = [&](const char* utf8) { return lib.share->UnicodeToCode(QString::fromUtf8(utf8)); };
    QWidget window;
    window.resize(1000, 40);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* status = new CNStatus(&window);
    layout->addWidget(status);
    // The window is 1000 wide but the panes are sized for 900, so each pane i has width int(900 *
    // kPaneShares[i]).
    status->SetPaneWidths(900);
    window.show();
    QCoreApplication::processEvents();
    // Pane 0 is not checked; the loops here and below start at pane 1.
    for (int i = 1; i < CNStatus::kPanes; ++i)
        EXPECT_EQ(status->Pane(i)->width(), static_cast<int>(900 * CNStatus::kPaneShares[static_cast<std::size_t>(i)])) << i;
    // Even with the Arabic interface, pane 1 lies to the left of pane 5.
    EXPECT_LT(status->Pane(1)->x(), status->Pane(5)->x()) << "pane 1 stays at the left";

    // Entry 0 is left empty since pane 0 is never set; the last text is longer than its pane so it
    // must be shortened.
    const std::string texts[CNStatus::kPanes] = {
        "",
        code("جاري فك ترميز الصفحة 123 من الكتاب الطويل"),
        code("موضوع البطاقات المختارة في شجرة الموضوعات الشخصية"),
        code("العربية"),
        code("صفحة:4"),
        code(" القرآن الكريم - كاتب المكتبة التجريبية - الجزء 1 مع عنوان طويل جدا يتجاوز عرض الجزء "),
    };
    // An empty grab is the reference: any pixel that differs from it counts as text.
    const QImage empty = status->grab().toImage();
    for (int i = 1; i < CNStatus::kPanes; ++i) {
        // Each round only pane i has text and the others are cleared, so every changed pixel
        // belongs to pane i.
        for (int j = 1; j < CNStatus::kPanes; ++j) status->SetPaneText(j, j == i ? texts[j] : std::string());
        QCoreApplication::processEvents();
        const QImage shot = status->grab().toImage();
        const QRect inside = status->Pane(i)->geometry();
        int ink = 0, outside = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                if (shot.pixel(x, y) == empty.pixel(x, y)) continue;
                (inside.contains(x, y) ? ink : outside) += 1;
            }
        // More than 20 changed pixels inside the pane's rectangle means the text was drawn there.
        EXPECT_GT(ink, 20) << "pane " << i << " shows its text";
        EXPECT_EQ(outside, 0) << "pane " << i << " paints over its neighbours";
    }
    // All panes filled at once for the saved screenshot.
    for (int j = 1; j < CNStatus::kPanes; ++j) status->SetPaneText(j, texts[j]);
    QCoreApplication::processEvents();
    EXPECT_TRUE(status->grab().toImage().save(vlm::test::screenshotPath(QStringLiteral("status_bar_arabic.png"))));
}
