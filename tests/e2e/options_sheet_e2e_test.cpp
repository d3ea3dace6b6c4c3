// The Options sheet in the running program: F12 opens it, Cancel puts back
// what its pages changed in place and OK keeps it, a style change asks for a
// restart, a new interface language is written into the ini and comes up
// after the restart, fonts are added and removed, stored word results are
// deleted, and each page is photographed in Arabic.
#include "app/core/command_numbers.h"
#include "app/ui/vlm1_app.h"
#include "app/core/data_file_entries.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/color_combo_box.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "frame/ui/main_frame.h"
#include "options/ui/config1.h"
#include "options/ui/config2.h"
#include "options/ui/config3.h"
#include "options/ui/config4.h"
#include "options/ui/config5.h"
#include "options/ui/config6.h"
#include "options/ui/del_font.h"
#include "options/ui/option_page_kit.h"
#include "options/ui/style_editor.h"
#include "platform/asker.h"
#include "program/program.h"
#include "navigation/ui/subject_sheet.h"
#include "notes/ui/subject_page.h"
#include "reader/core/view_styles.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "search/core/library_header_values.h"
#include "search/core/search_archive.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_library.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace vlm::command;

namespace fs = std::filesystem;

namespace vlm::test {
namespace {

// The Options sheet's six pages, cast by index in the sheet's order 0 to 5.
struct Pages {
    CAllControlsSheet& sheet;
    CConfig1* styles;
    CConfig2* keyboard;
    CConfig3* general;
    CConfig4* exports;
    CConfig5* attachments;
    CConfig6* disk;
};

// F12 in the main window (or the given menu command), then work in the
// modal sheet once it shows; a sheet the work left open is cancelled.
bool withOptionsSheet(CMainFrame& frame, const std::function<void(Pages&)>& work, std::uint32_t command = 0) {
    // A 10 ms timer looks for the modal "OptionsSheet" while the key press or command runs. When
    // it finds it, it stops, hands the pages to work, and cancels the sheet if work left it open.
    bool shown = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* sheet = qobject_cast<CAllControlsSheet*>(QApplication::activeModalWidget());
        if (!sheet || sheet->objectName() != QStringLiteral("OptionsSheet")) return;
        poll.stop();
        shown = true;
        Pages pages{*sheet,
                    static_cast<CConfig1*>(sheet->page(0)),
                    static_cast<CConfig2*>(sheet->page(1)),
                    static_cast<CConfig3*>(sheet->page(2)),
                    static_cast<CConfig4*>(sheet->page(3)),
                    static_cast<CConfig5*>(sheet->page(4)),
                    static_cast<CConfig6*>(sheet->page(5))};
        work(pages);
        if (sheet->isVisible()) sheet->OnButtonCancel();
    });
    poll.start();
    // The frame is made active first, so that it takes the F12 press.
    frame.activateWindow();
    QApplication::setActiveWindow(&frame);
    if (command != 0) frame.OnCommand(command);
    else QTest::keyClick(&frame, Qt::Key_F12);
    // Stopped here too, in case the sheet never showed; shown then stays false.
    poll.stop();
    return shown;
}

// The options changeEverything touches, compared as a whole through the defaulted ==.
struct Watched {
    std::int32_t maxBooks, background, share;
    std::uint64_t quota;
    std::uint32_t smoothing;
    std::int32_t pictureRows;
    std::int32_t firstPictureMode1, firstFileOption, jpegQuality;
    bool operator==(const Watched&) const = default;
};

Watched watched(const Cvlm1App& app) {
    const SettingsValues& s = app.m_settings;
    return {s.g_nMaxOpenBooks, s.g_nBackgroundPicture, s.archiveShare, s.archiveQuota, app.TextStyles.fontSmoothing,
            s.pictureRowMode, s.firstPictureMode1, s.firstFileOption, static_cast<std::int32_t>(s.jpegQuality)};
}

// Free space is stubbed at 35,000,000,000 bytes, so the 50 percent typed gives a quota of 350 × 50
// = 17500. The disk test's 20 percent gives 7000 the same way.
void changeEverything(Pages& p) {
    p.general->maxBooksEdit()->typeText("12");
    p.general->OnPictureChange(0);
    p.styles->OnFontSmoothing();
    p.disk->freeSpace = [](const std::string&) { return 35'000'000'000ull; };
    p.disk->percentEdit()->typeText("50");
    p.attachments->OnWindowState(2);
    p.attachments->qualityEdit()->typeText("75");
}

TEST(OptionsSheet, CancelPutsBackWhatThePagesChangedAndOkKeepsIt) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    CMainFrame& frame = *p.frame();
    const Watched before = watched(p.app());
    ASSERT_NE(before.maxBooks, 12);

    ASSERT_TRUE(withOptionsSheet(frame, [&](Pages& pages) {
        changeEverything(pages);
        // The two attachment values the pane keeps come back with the rest.
        p.app().m_settings.firstPictureMode1 = 1 - p.app().m_settings.firstPictureMode1;
        p.app().m_settings.firstFileOption = 1 - p.app().m_settings.firstFileOption;
        EXPECT_EQ(p.app().m_settings.g_nMaxOpenBooks, 12) << "the general page changes the option at once";
        // Like the book count, the quota is already changed while the sheet is open. Cancel must
        // restore it.
        EXPECT_EQ(p.app().m_settings.archiveQuota, 350u * 50u);
        pages.sheet.OnButtonCancel();
    }));
    EXPECT_EQ(watched(p.app()), before);

    // Only the questions asked from here on are counted; the queued No answers question 25.
    const std::size_t asked = p.asker.askedNumbers().size();
    p.asker.push(kNo);  // the restart question the attachments page asks (the smoothing applies at once)
    ASSERT_TRUE(withOptionsSheet(frame, [&](Pages& pages) {
        changeEverything(pages);
        pages.sheet.OnButtonOk();
    }));
    const Watched after = watched(p.app());
    EXPECT_EQ(after.maxBooks, 12);
    EXPECT_EQ(after.background, 0);
    EXPECT_EQ(after.share, 50);
    EXPECT_EQ(after.quota, 17500u);
    EXPECT_NE(after.smoothing, before.smoothing);
    EXPECT_EQ(after.pictureRows, 2);
    EXPECT_EQ(after.jpegQuality, 75);
    ASSERT_EQ(p.asker.askedNumbers().size(), asked + 1);
    EXPECT_EQ(p.asker.askedNumbers().back(), 25);
    EXPECT_FALSE(p.program->RestartRequested()) << "No to the restart question";
}

// A new size of the book text applies at once to every open book view, and
// card-marked text takes it with the line around it; OK asks for no restart
// for it. A style of the windows made at start (lists, menus, dialogs, the
// status bar) waits for a restart, so OK asks then, and No keeps the style.
TEST(OptionsSheet, ATextSizeAppliesAtOnceToMarkedTextAndOnlyWindowStylesAskForARestart) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    // A book view is open before the sheet, so a size applied at once is visible in it.
    p.app().OpenBookAt(1, 0, 0, 0, 1);
    QApplication::processEvents();
    CSplitfrm* window = p.frame()->ActiveBookFrame();
    ASSERT_TRUE(window && window->MainView());
    auto* subjects = static_cast<vlm::nav::SubjectSheetDock*>(p.frame()->SubjectDock());
    ASSERT_EQ(subjects->subjectPage()->cards().AddCard(1, 0, 0, 10, 20, "marked"), 1);
    const int oldHeight = p.app().TextStyles.styles[0].font.height;
    // Heights are in tenths of a point (the view's point size is height / 10.0). A text at 120
    // gets 180 here, typed below as "18".
    const int newHeight = oldHeight + 60;
    ASSERT_EQ(p.app().TextStyles.styles[2].font.height, oldHeight) << "the card style stands at the text's size";

    std::size_t asked = 0;
    ASSERT_TRUE(withOptionsSheet(*p.frame(), [&](Pages& pages) {
        vlm::options::NumberEdit* size = pages.styles->editor()->sizeEdit();
        struct Case {
            const char* typed;
            const char* shown;
        } cases[] = {{"0", "1"}, {"2000", "1638"}};
        for (const Case& c : cases) {
            const std::size_t before = p.asker.askedNumbers().size();
            size->typeText(c.typed);
            EXPECT_EQ(size->edit()->text().toStdString(), c.shown) << c.typed;
            ASSERT_EQ(p.asker.askedNumbers().size(), before + 1) << c.typed;
            EXPECT_EQ(p.asker.asked().back().body.find("1638") != std::string::npos, true) << c.typed;
        }
        EXPECT_FALSE(pages.styles->m_bChanged) << "a refused size changes nothing";
        size->typeText(QString::number(newHeight / 10));
        EXPECT_EQ(pages.styles->m_aStyles[0].font.height, newHeight);
        EXPECT_EQ(pages.styles->m_aStyles[1].font.height, newHeight) << "style 1 follows style 0";
        EXPECT_EQ(pages.styles->m_aStyles[2].font.height, newHeight) << "the card style follows the text";
        EXPECT_EQ(pages.styles->m_aStyles[3].font.height, newHeight) << "the hit style follows the text";
        // Style 6 keeps the program's own height, not the text's.
        EXPECT_EQ(pages.styles->m_aStyles[6].font.height, p.app().TextStyles.styles[6].font.height)
            << "the commentary's marks follow the commentary";
        EXPECT_EQ(p.app().TextStyles.styles[0].font.height, oldHeight) << "the program's styles change on OK only";
        // Counted just before OK, so any question asked by OK alone would show below.
        asked = p.asker.askedNumbers().size();
        pages.sheet.OnButtonOk();
    }));
    EXPECT_EQ(p.asker.askedNumbers().size(), asked) << "no restart question for a change already applied";
    EXPECT_FALSE(p.program->RestartRequested());
    CStudy* view = window->MainView();
    QApplication::processEvents();
    // The text at 10 carries the card style of style 0.
    ASSERT_EQ(view->StyleAt(10), reader::cardStyleOf(0));
    const QFont plain = view->Style(0)->font, marked = view->Style(view->StyleAt(10))->font;
    EXPECT_DOUBLE_EQ(plain.pointSizeF(), newHeight / 10.0) << "the open view shows the new size";
    EXPECT_DOUBLE_EQ(marked.pointSizeF(), plain.pointSizeF()) << "card-marked text in the size of its line";
    window->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/card_mark_new_size_arabic.png"));

    // A window style: the restart question; No keeps the new style without a restart.
    const int statusPoints = p.app().TextStyles.styles[20].font.height / 10 + 2;
    p.asker.push(kNo);
    ASSERT_TRUE(withOptionsSheet(*p.frame(), [&](Pages& pages) {
        pages.styles->editor()->SelectStyle(20);
        pages.styles->editor()->sizeEdit()->typeText(QString::number(statusPoints));
        asked = p.asker.askedNumbers().size();
        pages.sheet.OnButtonOk();
    }));
    ASSERT_EQ(p.asker.askedNumbers().size(), asked + 1);
    EXPECT_EQ(p.asker.askedNumbers().back(), 25);
    EXPECT_EQ(p.app().TextStyles.styles[20].font.height, statusPoints * 10);
    EXPECT_FALSE(p.program->RestartRequested());
}

// Options opens on its first page; "Interface Language..." on the page
// that holds the language.
TEST(OptionsSheet, EachOpeningCommandShowsItsPage) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    const struct {
        std::uint32_t command;
        int page;
    } cases[] = {{kOptions, 0}, {kInterfaceLanguage, 2}, {kOptions, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        int shownPage = -1;
        bool languageShown = false;
        ASSERT_TRUE(withOptionsSheet(*p.frame(), [&](Pages& pages) {
            QApplication::processEvents();
            shownPage = pages.sheet.activeIndex();
            languageShown = pages.general->languageList()->isVisible();
            if (c.page == 2) saveScreenshot(&pages.sheet, QStringLiteral("options_interface_language_english.png"));
        }, c.command));
        EXPECT_EQ(shownPage, c.page);
        EXPECT_EQ(languageShown, c.page == 2) << "the language box is in view";
    }
}

// Builds the program by hand over its own folder, so that it can be ended and started again over
// the same ini.
TEST(OptionsSheet, TheInterfaceLanguageChangesThroughTheSheetAndComesUpAfterTheRestart) {
    TempFolder folder;
    buildTestLibrary(folder.path(), "arabic");
    ScriptedAsker asker;
    vlm::program::ProgramOptions options;
    options.folder = folder.path();
    options.asker = &asker;
    std::string ini, before, arabicMenu;
    {
        auto program = vlm::program::BuildProgram(options);
        ASSERT_TRUE(program && program->Start() && program->frame());
        CMainFrame& frame = *program->frame();
        frame.show();
        QApplication::processEvents();
        ini = program->app().m_strIniPath;
        before = readFile(ini);
        arabicMenu = frame.menuBar()->actions().front()->text().toStdString();
        ASSERT_TRUE(withOptionsSheet(frame, [&](Pages& pages) {
            // Index 1 of the list is the language that is then expected in the ini.
            pages.general->languageList()->setCurrentIndex(1);
            asker.push(kYes);
            pages.sheet.OnButtonOk();
        }));
        // Yes to question 13 asks for the restart. The block then ends the program before the ini
        // is read.
        EXPECT_EQ(asker.askedNumbers().back(), 13);
        EXPECT_TRUE(program->RestartRequested());
        program->End();
    }
    // The ini must equal its old text with only the LANGUAGE line changed from arabic to farsi.
    const auto at = before.find("LANGUAGE=arabic");
    ASSERT_NE(at, std::string::npos);
    std::string expected = before;
    expected.replace(at, std::string("LANGUAGE=arabic").size(), "LANGUAGE=farsi");
    EXPECT_EQ(readFile(ini), expected) << "only the language line changes";

    auto restarted = vlm::program::BuildProgram(options);
    ASSERT_TRUE(restarted && restarted->Start() && restarted->frame());
    restarted->frame()->show();
    QApplication::processEvents();
    EXPECT_EQ(restarted->app().UiLanguage, kLangFarsi);
    const std::string farsiMenu = restarted->frame()->menuBar()->actions().front()->text().toStdString();
    EXPECT_NE(farsiMenu, arabicMenu);
    // The first menu's caption is the first menu group's title with its & marks removed.
    EXPECT_EQ(restarted->frame()->menuBar()->actions().front()->text(),
              restarted->app().CodeToUnicode(restarted->app().m_menu.groups[0].title).remove(QLatin1Char('&')));
    restarted->frame()->close();
    restarted->End();
}

TEST(OptionsSheet, AddedFontsAreOfferedForRemovalButNeverTheProgramsOwn) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    TempFolder source;
    const std::string own = p.app().FilePath(vlm::entry::kFirstProgramFont);
    // Two copies of a program font under new names act as the added fonts.
    for (const char* name : {"ExtraOne.ttf", "ExtraTwo.ttf"}) fs::copy_file(own, fs::path(source.path()) / name);
    const std::string fonts = p.app().m_folders.pathfont;
    ASSERT_TRUE(withOptionsSheet(*p.frame(), [&](Pages& pages) {
        // Stands in for the file chooser, so both copies are added at once. Message 0 reports how
        // many were added.
        pages.styles->chooseFontFiles = [&] {
            return std::vector<std::string>{source.path() + "/ExtraOne.ttf", source.path() + "/ExtraTwo.ttf"};
        };
        pages.styles->OnAddFonts();
        EXPECT_EQ(p.asker.askedNumbers().back(), 0);
        EXPECT_NE(p.asker.asked().back().body.find('2'), std::string::npos) << "the count of fonts added";
        EXPECT_TRUE(fs::exists(fs::path(fonts) / "ExtraOne.ttf"));
        // The same files again: each refused with message 43, nothing counted.
        const std::size_t asked = p.asker.askedNumbers().size();
        pages.styles->OnAddFonts();
        const std::vector<int> numbers = p.asker.askedNumbers();
        // Only the questions after the second add are compared: one 43 for each file that is
        // already there.
        EXPECT_EQ(std::vector<int>(numbers.begin() + static_cast<long>(asked), numbers.end()), (std::vector<int>{43, 43}));
        pages.sheet.OnButtonCancel();
    }));

    CDelFont dialog(p.app(), p.frame());
    // Initialised by hand, since the dialog is not shown, so its list is filled before it is read.
    dialog.ensureInitialised();
    QStringList listed;
    for (int i = 0; i < dialog.list()->count(); ++i) listed << dialog.list()->item(i)->text();
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"ExtraOne.ttf", "ExtraTwo.ttf"})) << "the program's own four are never listed";
    // OK with no row chosen deletes nothing. The later OK deletes only the first listed font.
    dialog.accept();
    EXPECT_TRUE(fs::exists(fs::path(fonts) / "ExtraOne.ttf")) << "OK with nothing chosen deletes nothing";
    ASSERT_GT(dialog.list()->count(), 0);
    dialog.list()->item(0)->setSelected(true);
    const std::string chosen = dialog.list()->item(0)->text().toStdString();
    dialog.accept();
    EXPECT_FALSE(fs::exists(fs::path(fonts) / chosen));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(fs::exists(own));
}

TEST(OptionsSheet, TheDiskUsePageSetsTheQuotaAndDeletesAStoredResultWithItsFile) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    const std::string folder = p.app().m_folders.lastsrchw;
    const std::string result = folder + "SRW7.ARS";
    { std::ofstream(result, std::ios::binary) << "hits"; }
    {
        // Writes an archive entry with 3 hits whose file is SRW7.ARS. The block ends before the
        // sheet opens, so the disk page reads the entry from the index.
        vlm::search::SearchArchive archive(p.app().FilePath(vlm::entry::kSearchArchiveIndex), folder, vlm::search::libraryHeaderValues(p.app()).wordWidth);
        archive.ReadArchive();
        vlm::search::SF6003 record;
        record.path = result;
        record.word = "\xC7\xE1\xE1\xE5";
        record.hitRecords = 3;
        archive.m_aArchive.push_back(record);
        ASSERT_TRUE(archive.WriteArchive(true));
    }
    ASSERT_TRUE(withOptionsSheet(*p.frame(), [&](Pages& pages) {
        pages.disk->freeSpace = [](const std::string&) { return 35'000'000'000ull; };
        pages.disk->percentEdit()->typeText("20");
        EXPECT_EQ(p.app().m_settings.archiveQuota, 7000u);
        EXPECT_NE(pages.disk->quotaCaption()->caption().find("7000"), std::string::npos);
        ASSERT_GE(pages.disk->list()->topLevelItemCount(), 1);
        int row = -1;
        for (int i = 0; i < pages.disk->list()->topLevelItemCount(); ++i)
            if (pages.disk->list()->topLevelItem(i)->text(0) == QStringLiteral("3")) row = i;
        ASSERT_GE(row, 0);
        const int count = pages.disk->list()->topLevelItemCount();
        pages.disk->OnDeleteRow(row);
        EXPECT_FALSE(fs::exists(result));
        EXPECT_EQ(pages.disk->list()->topLevelItemCount(), count - 1);
        pages.sheet.OnButtonCancel();
    }));
    // The file removed by the row's delete is not brought back by Cancel.
    EXPECT_FALSE(fs::exists(result)) << "a deleted result stays deleted after Cancel";
}

TEST(OptionsSheet, TheKeyboardFollowsF2AndTheAttachmentPageGreysWhatDoesNotApply) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    p.app().TypingLanguage = kLangArabic;
    ASSERT_TRUE(withOptionsSheet(*p.frame(), [&](Pages& pages) {
        const std::string arabicQ = pages.keyboard->key(15)->caption();
        EXPECT_EQ(arabicQ, "\xD6");
        // The switch is sent to the main window while the sheet is open, and the open keyboard
        // page must relabel its keys.
        p.frame()->OnCommand(kSwitchInputLanguage);
        EXPECT_EQ(p.app().TypingLanguage, kLangFarsi);
        EXPECT_NE(pages.keyboard->key(15)->caption(), std::string()) << "relabelled, not emptied";
        EXPECT_EQ(pages.keyboard->key(13)->caption(), "Back Space");

        CConfig5& a = *pages.attachments;
        // The first call turns pictures off: the option and the row mode go to 0, and every
        // control but the pictures check is greyed.
        a.OnShowPictures();  // off
        EXPECT_EQ(p.app().m_settings.attachmentsOption, 0);
        EXPECT_EQ(p.app().m_settings.pictureRowMode, 0) << "always closed";
        EXPECT_FALSE(a.radio(0)->isEnabled());
        EXPECT_FALSE(a.check(CConfig5::kSync)->isEnabled());
        EXPECT_FALSE(a.sizeList()->isEnabled());
        EXPECT_TRUE(a.check(CConfig5::kShowPictures)->isEnabled());
        EXPECT_TRUE(a.caption(0)->m_bGrey);
        pages.sheet.setActivePage(4);
        QApplication::processEvents();
        EXPECT_TRUE(pages.sheet.grab().save(vlm::test::screenshotPath(QStringLiteral("options_attachments_off_arabic.png"))));
        a.OnShowPictures();  // on again
        EXPECT_EQ(p.app().m_settings.pictureRowMode, 1) << "always opened";
        // With pictures on again, open mode 1 greys the sync check and radios 2 and 4, while radio
        // 5 stays enabled.
        a.OnOpenMode(1);
        EXPECT_FALSE(a.check(CConfig5::kSync)->isEnabled());
        EXPECT_FALSE(a.radio(2)->isEnabled());
        EXPECT_FALSE(a.radio(4)->isEnabled()) << "always closed is greyed while pictures go to a file";
        EXPECT_TRUE(a.radio(5)->isEnabled());
        EXPECT_TRUE(a.m_bChanged);
    }));
}

TEST(OptionsSheet, EachPageInArabic) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(withOptionsSheet(*p.frame(), [&](Pages& pages) {
        const char* names[] = {"styles", "keyboard", "general", "export_styles", "attachments", "disk_use"};
        // Each of the six pages is made active and photographed. The sheet must lay out right to
        // left in Arabic.
        for (int i = 0; i < 6; ++i) {
            pages.sheet.setActivePage(i);
            QApplication::processEvents();
            const QString file = vlm::test::screenshotPath(QStringLiteral("options_%1_arabic.png").arg(QString::fromLatin1(names[i])));
            EXPECT_TRUE(pages.sheet.grab().save(file)) << names[i];
        }
        EXPECT_EQ(pages.sheet.layoutDirection(), Qt::RightToLeft);
    }));
}

TEST(OptionsSheet, HidingTheContentsPaneEmptiesTheOpenBooksContentsColumn) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    p.app().OpenBookAt(1, 0, 0, 0, 1);
    QApplication::processEvents();
    ASSERT_FALSE(p.frame()->BookFrames().empty());
    CSplitfrm* book = p.frame()->BookFrames().front();
    // The open book's contents column has some width before the option is changed.
    ASSERT_GT(book->OuterSplitter()->sizes().value(1), 0);
    ASSERT_TRUE(withOptionsSheet(*p.frame(), [&](Pages& pages) {
        // The click leaves the setting at 1 while the sheet is open. After OK it is 0, and the
        // open book's contents column has no width.
        pages.general->check(CConfig3::kShowContents)->click();
        EXPECT_EQ(p.app().m_settings.showContents, 1) << "the page keeps a copy until OK";
        pages.sheet.OnButtonOk();
    }));
    EXPECT_EQ(p.app().m_settings.showContents, 0);
    EXPECT_EQ(book->OuterSplitter()->sizes().value(1), 0);
}

}  // namespace
}  // namespace vlm::test
