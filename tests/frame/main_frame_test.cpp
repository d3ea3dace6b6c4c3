/*
 * Checks the main frame built over a hosted app on a freshly built test library: its menus in each
 * interface language, its context menus and status panes, the settings file written at close, and
 * a run over an invalid library. Each test builds its own Frame, which makes the library, then the
 * app, then the frame, in that order. OnCreate must succeed before menus or bars are looked at.
 */
#include "app/core/command_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/data_file_entries.h"
#include "app/ui/vlm1_app.h"
#include "tests/frame/bare_frame_parts.h"
#include "controls/ui/n_status.h"
#include "frame/ui/main_frame.h"
#include "platform/asker.h"
#include "tests/support/test_library.h"
#include "program/frame_services_wiring.h"
#include "tests/support/hosted_app.h"

#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <filesystem>

using namespace vlm::command;

namespace {

// Members are destroyed in reverse order, so the frame goes before the app it was built over, and
// the folder is removed last.
struct Frame {
    explicit Frame(const std::string& language) {
        vlm::test::buildTestLibrary(folder.path(), language);
        app = std::make_unique<vlm::test::HostedApp>(folder.path());
        frame = std::make_unique<CMainFrame>(vlm::program::frameServicesOf(*app), parts);
    }
    vlm::test::TempFolder folder;
    vlm::test::BareFrameParts parts;
    std::unique_ptr<Cvlm1App> app;
    std::unique_ptr<CMainFrame> frame;
};

TEST(MainFrame, MenusInTheInterfaceLanguage) {
    struct Case {
        const char* language;
        QString firstGroup, lastGroup;
        QString firstItem;
    } cases[] = {
        {"english", "&Study", "&My Library", "&Open Book...\tF6"},
        {"arabic", QString::fromUtf8("مطالعة"), QString::fromUtf8("مكتبتي"), QString::fromUtf8("فتح كتاب...\tF6")},
        {"farsi", QString::fromUtf8("مطالعه"), QString::fromUtf8("کتابخانه من"), QString::fromUtf8("باز کردن کتاب...\tF6")},
    };
    for (const auto& c : cases) {
        Frame f(c.language);
        ASSERT_EQ(f.app->ConstructionPending, 0) << c.language;
        ASSERT_TRUE(f.frame->OnCreate()) << c.language;
        const auto groups = f.frame->menuBar()->actions();
        // Eight groups are expected in the menu bar.
        ASSERT_EQ(groups.size(), 8) << c.language << ": the Pictures group stays out of the bar";
        // The program's 8-bit code turns the Farsi yeh into the Arabic one.
        const auto plain = [](QString s) { return s.replace(QChar(0x06CC), QChar(0x064A)); };
        EXPECT_EQ(plain(groups.first()->text()), plain(c.firstGroup)) << c.language;
        EXPECT_EQ(plain(groups.last()->text()), plain(c.lastGroup)) << c.language;
        const auto items = groups.first()->menu()->actions();
        ASSERT_FALSE(items.isEmpty());
        EXPECT_EQ(plain(items.first()->text()), plain(c.firstItem)) << c.language;
        // The first group's second entry must be a separator.
        EXPECT_TRUE(items[1]->isSeparator()) << c.language;
    }
}

TEST(MainFrame, ContextMenusAndStatusPanes) {
    Frame f("english");
    ASSERT_TRUE(f.frame->OnCreate());
    // Each action becomes its command number from data(), and each separator becomes 20000, so
    // whole menus compare as number lists.
    const auto ids = [](QMenu* m) {
        std::vector<unsigned> out;
        for (auto* a : m->actions()) out.push_back(a->isSeparator() ? 20000u : a->data().toUInt());
        return out;
    };
    // Go to page, the four attachment steps, help.
    EXPECT_EQ(ids(f.frame->PictureViewMenu()), (std::vector<unsigned>{kJumpToPage, kFirstAttachment, kNextAttachment,
                                                                       kPreviousAttachment, kLastAttachment, 20000, kContextHelp}));
    // The selection menu has 21 entries and the no-selection menu 15, separators included.
    EXPECT_EQ(f.frame->SelectionMenu()->actions().size(), 21);
    EXPECT_EQ(f.frame->NoSelectionMenu()->actions().size(), 15);
    EXPECT_EQ(ids(f.frame->SelectionMenu())[0], 1608u) << "copy";
    EXPECT_EQ(ids(f.frame->SelectionMenu())[1], 1626u) << "copy with reference";
    EXPECT_EQ(ids(f.frame->SelectionMenu())[5], 1617u) << "search the selection";

    auto* bar = qobject_cast<CNStatus*>(f.frame->statusBar());
    ASSERT_TRUE(bar) << "the kit's status bar";
    // The bar is 92% of the primary screen's available width, truncated to an int.
    const int w = static_cast<int>(QGuiApplication::primaryScreen()->availableGeometry().width() * 0.92);
    EXPECT_EQ(f.frame->StatusBarWidth(), w);
    // Share of the bar for each pane; pane 0 is hidden, and pane i is int(w × share) wide, e.g. w
    // = 1000 gives pane 2 a width of 270.
    const double shares[] = {0.0, 0.18, 0.27, 0.10, 0.15, 0.30};
    for (int i = 0; i < 6; ++i) {
        QWidget* pane = bar->Pane(i);
        ASSERT_TRUE(pane);
        if (i == 0) EXPECT_TRUE(pane->isHidden());
        else EXPECT_EQ(pane->width(), static_cast<int>(w * shares[i])) << "pane " << i;
    }
    f.frame->SetStatusPaneText(3, f.app->UiString(vlm::ui_string::kEnglish));
    EXPECT_EQ(bar->paneText(3), "English");
    // A pane number beyond the panes must not crash; nothing else is checked.
    f.frame->SetStatusPaneText(9, "no such pane");
}

TEST(MainFrame, CloseWritesTheSettingsUnderTheProtocol) {
    Frame f("english");
    ASSERT_TRUE(f.app->CheckWriteState());
    f.app->ReadSettings();
    ASSERT_TRUE(f.frame->OnCreate());
    f.frame->ApplySavedPlacement();
    // Set after ReadSettings, so the file must carry the new value and not the one read.
    f.app->m_settings.helpZoom = 130;
    f.frame->close();
    // Destroying the frame clears the write-state file before it is read.
    f.frame.reset();
    const std::string settings = f.app->FilePath(vlm::entry::kSettings);
    vlm::SettingsValues s;
    ASSERT_EQ(vlm::parseSettings(vlm::test::readFile(settings), s).state, vlm::SettingsParse::Complete);
    EXPECT_EQ(s.helpZoom, 130);
    // With no settings file at start, the frame is saved maximised.
    EXPECT_EQ(s.g_wpMainWindow.showCmd, vlm::WindowPlacement::kShowMaximized);
    EXPECT_EQ(s.g_wpMainWindow.flags, vlm::WindowPlacement::kRestoreToMaximized);
    EXPECT_EQ(vlm::test::readFile(f.app->FilePath(vlm::entry::kWriteState)), std::string(32, '\0'));
}

TEST(MainFrame, InvalidLibraryEndsTheRunWithoutClosing) {
    Frame f("english");
    // Marked invalid before OnCreate, which still succeeds.
    f.app->g_bLibraryValid = false;
    ASSERT_TRUE(f.frame->OnCreate()) << "creation goes on";
    EXPECT_EQ(f.frame->windowTitle(), "Velmorian Library 2.0");
    // The loop returns 0 at once, and no settings file exists, so no close path ran.
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the loop ends as soon as it starts";
    EXPECT_FALSE(std::filesystem::exists(f.app->FilePath(vlm::entry::kSettings)));
}

}  // namespace
