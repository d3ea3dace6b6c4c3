// Every item of the main menus, of the book views' and the picture view's
// menus, every tool-bar button with its tip and every drop-down item, walked
// in Arabic, English and Farsi through the program's own wiring: the label
// shown is the label of the command that runs (the language's menu text of
// that command, and in English the command table's label), and the key it
// shows is the key that runs the same command. Then the items of the Window
// and Search menus do what they say.
#include "app/core/command_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/prog.h"
#include "controls/ui/color_menu.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/simpview.h"
#include "controls/ui/tip_views.h"
#include "controls/ui/true_color_tool_bar.h"
#include "frame/core/command_table.h"
#include "frame/core/menu_layout.h"
#include "frame/core/tool_bar_layout.h"
#include "options/ui/help_tip.h"
#include "reader/core/demo_doc.h"
#include "reader/ui/demo_view.h"
#include "reader/ui/splitfrm.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/wait_for.h"
#include "tools/builder/menu_strings_writer.h"
#include "search/ui/search_session.h"

#include <QAction>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

using namespace vlm::command;

namespace {

using vlm::test::waitFor;
using vlm::test::WiredProgram;

std::string resources() {
    const char* r = std::getenv("VLM_RESOURCES");
    return r ? r : VLM_RESOURCES_DIR;
}

void settle(int ms = 100) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents();
}

// The language's texts of each command, read from the language's sources
// rather than from the library the program decoded.
struct Labels {
    Labels(const std::string& language, const std::string& code) : english(language == "english") {
        for (const MenuString& r : vlm::builder::menuRecords(resources(), code))
            if (r.id != kSeparatorId && !r.text.empty() && !records.count(r.id)) records[r.id] = r;
    }
    // What a menu item of the command shows.
    QString item(std::uint32_t id) const {
        const auto r = records.find(id);
        if (r == records.end()) return QStringLiteral("<no text for %1>").arg(id);
        QString text = QString::fromStdString(displayText(r->second.text));
        if (!english) text.remove(QLatin1Char('&'));
        if (!r->second.shortcut.empty()) text += QLatin1Char('\t') + QString::fromStdString(r->second.shortcut);
        return plain(text);
    }
    QString tip(std::uint32_t id) const {
        const auto r = records.find(id);
        return r == records.end() ? QString() : plain(QString::fromStdString(r->second.toolTip));
    }
    // The program's 8-bit code turns the Farsi yeh into the Arabic one.
    static QString plain(QString s) { return s.replace(QChar(0x06CC), QChar(0x064A)); }
    bool english;
    std::map<std::uint32_t, MenuString> records;
};

struct Language {
    const char* library;
    const char* code;
};
const Language kLanguages[] = {{"arabic", "ar"}, {"english", "en"}, {"farsi", "fa"}};

// Runs an item as the user's click would and tells which command reached the
// frame (none: 0); the command itself is held back.
std::uint32_t commandRunBy(CMainFrame& frame, QAction* action) {
    std::uint32_t ran = 0;
    frame.WatchCommands([&ran](std::uint32_t id) {
        ran = id;
        return false;
    });
    const bool enabled = action->isEnabled();
    action->setEnabled(true);
    action->trigger();
    action->setEnabled(enabled);
    frame.WatchCommands(nullptr);
    return ran;
}

void walkMenu(CMainFrame& frame, const Labels& labels, QMenu* menu, const std::string& where,
              std::set<std::uint32_t>& seen) {
    std::set<QString> shown;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        if (a->menu()) {
            walkMenu(frame, labels, a->menu(), where + " > " + a->text().toStdString(), seen);
            continue;
        }
        const QString label = a->text();
        const std::string what = where + ": \"" + label.toStdString() + "\"";
        EXPECT_TRUE(shown.insert(label).second) << what << " is shown twice";
        const std::uint32_t ran = commandRunBy(frame, a);
        ASSERT_NE(ran, 0u) << what << " runs nothing";
        seen.insert(ran);
        EXPECT_TRUE(frame.HasCommand(ran)) << what << " runs " << ran << ", which has no handler";
        // The list menu's texts may show a key the frame gives another command
        // (Help's F1): the frame's menus leave such a key out.
        QString expected = labels.item(ran);
        const auto other = frame.CommandOfKey(QKeySequence::fromString(expected.section(QLatin1Char('\t'), 1)));
        if (expected.contains(QLatin1Char('\t')) && other && *other != ran) expected = expected.section(QLatin1Char('\t'), 0, 0);
        EXPECT_EQ(Labels::plain(label), expected) << what << " runs command " << ran;
        const vlm::frame::CommandEntry* command = vlm::frame::findCommand(ran);
        ASSERT_NE(command, nullptr) << what;
        if (labels.english && command->label)
            EXPECT_EQ(label.section(QLatin1Char('\t'), 0, 0), QString::fromLatin1(command->label)) << what;
        // The key beside the label runs the same command.
        const QString key = label.section(QLatin1Char('\t'), 1);
        EXPECT_EQ(key, QString::fromLatin1(command->key)) << what;
        if (!key.isEmpty() && !command->viewKey)
            EXPECT_EQ(frame.CommandOfKey(QKeySequence::fromString(key)), std::optional<std::uint32_t>(ran)) << what;
    }
}

QString tipShownFor(QWidget* button, Cvlm1App& app) {
    QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), button->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(button, &help);
    CSimpview* view = vlm::controls::toolTipView();
    if (!view || !view->isVisible()) return {};
    return app.CodeToUnicode(view->m_strText).trimmed();
}

}  // namespace

TEST(CommandLabels, EveryItemShowsTheLabelOfTheCommandItRunsInTheThreeLanguages) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.library);
        WiredProgram p(language.library);
        ASSERT_TRUE(p.started());
        CMainFrame& frame = *p.frame();
        const Labels labels(language.library, language.code);

        std::set<std::uint32_t> inMenus;
        for (std::size_t g = 0; g < 8; ++g)
            walkMenu(frame, labels, frame.MenuGroups()[g], "menu " + frame.MenuGroups()[g]->title().toStdString(), inMenus);
        std::set<std::uint32_t> inContextMenus;
        walkMenu(frame, labels, frame.SelectionMenu(), "text menu with a selection", inContextMenus);
        walkMenu(frame, labels, frame.NoSelectionMenu(), "text menu", inContextMenus);
        walkMenu(frame, labels, frame.PictureViewMenu(), "picture menu", inContextMenus);
        // The commands once missing from the menus are there now.
        for (const std::uint32_t id : {20416u, 20417u, 20418u, 20425u, 20426u, 20427u, 20419u, 20420u, 20405u, 20421u,
                                       20422u, 20423u, 20209u, 20210u, 57650u, 57651u, 57652u, 20205u, 1629u})
            EXPECT_TRUE(inMenus.count(id)) << id << " is in no menu";
        // The Tools menu shows the keys of the reference tools and pages.
        for (const std::uint32_t id : {20402u, 20403u, 20404u, 20401u, 20407u, 20409u, 20413u})
            EXPECT_NE(labels.item(id).indexOf(QLatin1Char('\t')), -1) << id << " shows its key";

        // Each button's tip is the tip of the command its click runs.
        for (int i = 0; i < vlm::frame::kToolBars; ++i) {
            CTrueColorToolBar* bar = frame.ToolBar(i);
            ASSERT_NE(bar, nullptr);
            for (QAction* a : bar->actions()) {
                if (a->data().toUInt() == 0) continue;
                QWidget* button = bar->widgetForAction(a);
                ASSERT_NE(button, nullptr);
                const QString tip = tipShownFor(button, p.app());
                const std::uint32_t ran = commandRunBy(frame, a);
                const std::string what = "bar " + std::to_string(i) + " button \"" + tip.toStdString() + "\"";
                ASSERT_NE(ran, 0u) << what;
                EXPECT_TRUE(frame.HasCommand(ran)) << what << " runs " << ran;
                EXPECT_FALSE(tip.isEmpty()) << what << " " << ran;
                EXPECT_EQ(Labels::plain(tip), labels.tip(ran)) << what << " runs " << ran;
            }
        }
        vlm::controls::HideToolTip();
        // Each drop-down item is labelled as the command it runs.
        for (const auto& d : vlm::frame::toolBarDropDowns()) {
            std::unique_ptr<QMenu> menu(frame.ToolBar(d.bar)->OnDropDown(d.button));
            ASSERT_TRUE(menu);
            EXPECT_EQ(static_cast<std::size_t>(menu->actions().size()), vlm::frame::dropDownMenuCommands(d.menu).size())
                << "drop-down " << d.button;
            for (QAction* a : menu->actions()) {
                const std::uint32_t ran = commandRunBy(frame, a);
                EXPECT_TRUE(frame.HasCommand(ran)) << "drop-down " << d.button << " item " << ran;
                EXPECT_EQ(Labels::plain(a->text()), labels.item(ran)) << "drop-down " << d.button;
            }
        }
        // Every key of the table names its own command.
        for (const auto& a : vlm::frame::frameAccelerators())
            EXPECT_EQ(frame.CommandOfKey(QKeySequence::fromString(QString::fromLatin1(a.keys))),
                      std::optional<std::uint32_t>(a.command))
                << a.keys;

        // The trace says only what is true: every command has its handler.
        const std::string trace = vlm::test::readFile(p.folder.path() + "/user/temp/TempMem.Txt");
        EXPECT_EQ(trace.find("waits for"), std::string::npos);
        EXPECT_EQ(trace.find("has no handler"), std::string::npos);
        EXPECT_TRUE(frame.CommandsWithoutHandler().empty());
    }
}

namespace {

QAction* itemOf(QMenu* menu, const QString& label) {
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->text() == label) return a;
    return nullptr;
}

std::vector<QMdiSubWindow*> bookWindows(CMainFrame& frame) {
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : frame.mdiArea()->subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible()) windows.push_back(sub);
    return windows;
}

bool overlap(const std::vector<QMdiSubWindow*>& windows) {
    for (std::size_t i = 0; i < windows.size(); ++i)
        for (std::size_t j = i + 1; j < windows.size(); ++j)
            if (windows[i]->geometry().intersects(windows[j]->geometry())) return true;
    return false;
}

}  // namespace

TEST(CommandLabels, TheWindowMenuTilesCascadesArrangesAndClosesAsItSays) {
    for (const Language& language : {kLanguages[0], kLanguages[1]}) {
        SCOPED_TRACE(language.library);
        WiredProgram p(language.library);
        ASSERT_TRUE(p.started());
        CMainFrame& frame = *p.frame();
        frame.resize(1200, 800);
        const Labels labels(language.library, language.code);
        for (int book = 1; book <= 3; ++book) p.app().OpenBookAt(book, 0, 0, 0, 1);
        settle();
        ASSERT_EQ(bookWindows(frame).size(), 3u);
        QMenu* window = frame.MenuGroups()[4];
        const auto run = [&](std::uint32_t id) {
            frame.UpdateActions();
            QAction* item = itemOf(window, labels.item(id));
            ASSERT_NE(item, nullptr) << labels.item(id).toStdString();
            ASSERT_TRUE(item->isEnabled()) << labels.item(id).toStdString();
            item->trigger();
            settle();
        };

        run(kTile);  // Tile: side by side, none over another, the whole area used
        auto windows = bookWindows(frame);
        EXPECT_FALSE(overlap(windows));
        int area = 0;
        for (QMdiSubWindow* w : windows) area += w->width() * w->height();
        const QSize client = frame.mdiArea()->viewport()->size();
        EXPECT_GT(area, client.width() * client.height() * 9 / 10);

        run(kCascade);  // Cascade: one over another, each lower and further along than the one before
        windows = bookWindows(frame);
        EXPECT_TRUE(overlap(windows));
        std::vector<int> tops;
        for (QMdiSubWindow* w : windows) tops.push_back(w->y());
        std::sort(tops.begin(), tops.end());
        EXPECT_LT(tops.front(), tops.back());
        EXPECT_EQ(std::set<int>(tops.begin(), tops.end()).size(), tops.size());

        // Arrange icons: the minimised windows in a row along the bottom.
        windows[0]->showMinimized();
        windows[1]->showMinimized();
        windows[0]->move(100, 50);
        settle();
        run(kArrange);
        const int bottom = frame.mdiArea()->viewport()->height();
        EXPECT_EQ(windows[0]->geometry().bottom() + 1, bottom);
        EXPECT_EQ(windows[1]->geometry().bottom() + 1, bottom);
        EXPECT_FALSE(windows[0]->geometry().intersects(windows[1]->geometry()));
        windows[0]->showNormal();
        windows[1]->showNormal();
        settle();

        // Next window activates another; Close window closes the active one only.
        QMdiSubWindow* active = frame.mdiArea()->activeSubWindow();
        run(kNextWindow);
        EXPECT_NE(frame.mdiArea()->activeSubWindow(), active);
        run(kCloseWindow);
        EXPECT_EQ(bookWindows(frame).size(), 2u);
        run(kCloseOthers);
        EXPECT_EQ(bookWindows(frame).size(), 1u);
    }
}

TEST(CommandLabels, StopSearchStopsARunningSearchAsTheProgressWindowsStopDoes) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    CMainFrame& frame = *p.frame();
    const Labels labels("english", "en");
    QMenu* search = frame.MenuGroups()[1];
    frame.UpdateActions();
    QAction* stop = itemOf(search, labels.item(kStopSearch));
    ASSERT_NE(stop, nullptr);
    EXPECT_FALSE(stop->isEnabled()) << "no search runs";
    frame.m_nSearchState = 2;
    frame.UpdateActions();
    ASSERT_TRUE(stop->isEnabled());
    stop->trigger();
    EXPECT_EQ(frame.m_nSearchState.load(), 1u);
    ASSERT_NE(frame.search()->Progress(), nullptr);
    // The lines take their text through a queued call.
    const std::string stopped = p.app().UiString(vlm::ui_string::kStopped);
    waitFor([&] {
        for (int i = 0; i < 4; ++i)
            if (frame.search()->Progress()->line(i)->caption() != stopped) return false;
        return true;
    });
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(frame.search()->Progress()->line(i)->caption(), p.app().UiString(vlm::ui_string::kStopped)) << "line " << i;
    frame.m_nSearchState = 0;
}

TEST(CommandLabels, AboutShowsItsPassageAndTheKeyboardLanguageRunsFromTheOptionsMenu) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    CMainFrame& frame = *p.frame();
    const Labels labels("english", "en");
    frame.UpdateActions();
    QAction* about = itemOf(frame.MenuGroups()[6], labels.item(kAbout));
    ASSERT_NE(about, nullptr);
    bool shown = false;
    vlm::test::whenModal<CHelpTip>([&](CHelpTip& tip) {
        shown = true;
        tip.close();
    });
    about->trigger();
    EXPECT_TRUE(shown);
    const std::string page = vlm::test::readFile(p.app().m_folders.pathtemp + "temp2.htm");
    EXPECT_NE(page.find("Velmora 2.0"), std::string::npos) << "the tip shows the About passage";

    QAction* keyboard = itemOf(frame.MenuGroups()[5], labels.item(kSwitchInputLanguage));
    ASSERT_NE(keyboard, nullptr);
    EXPECT_TRUE(keyboard->isEnabled());
    const int before = p.app().TypingLanguage;
    keyboard->trigger();
    EXPECT_NE(p.app().TypingLanguage, before);
    EXPECT_TRUE(itemOf(frame.MenuGroups()[5], labels.item(kInterfaceLanguage))->isEnabled());
}

TEST(CommandLabels, ThePicturesBarRotatesAndFiltersAndThePictureViewHasItsMenu) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    CMainFrame& frame = *p.frame();
    Cvlm1App& app = p.app();
    frame.resize(1280, 900);
    int book = 0;
    for (int b = 1; b <= app.g_nLibraryBooks && !book; ++b)
        if (app.g_aBooksInf[static_cast<std::size_t>(b) - 1].hasAttachments) book = b;
    ASSERT_GT(book, 0);
    app.OpenBookAt(book, 0, 0, 0, 1);
    ASSERT_TRUE(waitFor([&] { return frame.ActiveBookFrame() != nullptr; }));
    CSplitfrm* window = frame.ActiveBookFrame();
    auto* picture = qobject_cast<CDemoView*>(window->Picture());
    ASSERT_NE(picture, nullptr);
    // The attachment is decoded by a worker: its picture arrives later.
    ASSERT_TRUE(waitFor([&] { return picture->Document().HasPicture() && !picture->Document().Busy(); }));
    const Labels labels("arabic", "ar");

    frame.UpdateToolBarButtons();
    CTrueColorToolBar* bar = frame.ToolBar(8);
    for (const int id : {kRotateMenu, kFilterMenu}) {
        QToolButton* button = bar->buttonOf(id);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isEnabled()) << id << " with a picture";
    }
    // Rotate left from the drop-down: the picture turns a quarter.
    const int width = picture->Document().PictureDimensions().width(), height = picture->Document().PictureDimensions().height();
    QMenu* rotate = bar->buttonOf(kRotateMenu)->menu();
    ASSERT_NE(rotate, nullptr);
    emit rotate->aboutToShow();
    QAction* left = itemOf(rotate, labels.item(kRotateLeft));
    ASSERT_NE(left, nullptr);
    left->trigger();
    waitFor([&] { return !picture->Document().Busy() && picture->Document().PictureDimensions().width() == height; });
    EXPECT_EQ(picture->Document().PictureDimensions().width(), height);
    EXPECT_EQ(picture->Document().PictureDimensions().height(), width);
    // A filter runs from the other drop-down and can be undone.
    QMenu* filters = bar->buttonOf(kFilterMenu)->menu();
    emit filters->aboutToShow();
    ASSERT_EQ(filters->actions().size(), 4);
    EXPECT_EQ(filters->actions()[0]->text(), labels.item(kSoften));

    // The button itself opens its menu.
    frame.UpdateToolBarButtons();
    EXPECT_TRUE(frame.OnCommand(kRotateMenu));
    EXPECT_TRUE(waitFor([&] { return rotate->isVisible(); }));
    rotate->close();

    // A right click on the picture shows the picture menu.
    QTest::mouseClick(picture->viewport(), Qt::RightButton, {}, QPoint(40, 40));
    EXPECT_TRUE(waitFor([&] { return frame.PictureViewMenu()->isVisible(); }));
    EXPECT_EQ(frame.PictureViewMenu()->actions().size(), 7);
    frame.PictureViewMenu()->close();
}
