// The main frame's command table through the wired program: every menu item
// runs or is visibly disabled in each state of the frame, the keys of the
// book-view text commands reach the clipboard and the print file, and the
// window keeps its minimum size.
#include "app/core/command_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/add_to_tre.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/print_destination.h"
#include "controls/ui/sel_edit.h"
#include "controls/ui/simpview.h"
#include "controls/ui/tip_views.h"
#include "controls/core/control_services.h"
#include "frame/core/command_table.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "tests/e2e/wired_program.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QFileInfo>
#include <QDockWidget>
#include <QHelpEvent>
#include <QToolButton>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vlm::command;

namespace {

using vlm::test::WiredProgram;

// Opens the book at its start and lets the window appear; it returns the main view only when the
// active book window holds the asked book, and nullptr otherwise, so callers can ASSERT on the
// result.
CStudy* openBook(WiredProgram& p, int book) {
    p.app().OpenBookAt(book, 0, 0, 0, 1);
    QApplication::processEvents();
    CSplitfrm* window = p.frame()->ActiveBookFrame();
    return window && window->m_nBook == book ? window->MainView() : nullptr;
}

// Sets the selection by writing the view's fields directly, with no mouse or keys: start and
// anchor at start; end, head and caret at end. For example, 10 and 30 give the 20-character
// selection that the copy test checks.
void select(CStudy* view, int start, int end) {
    view->setFocus();
    QApplication::processEvents();
    view->m_nSelStart = view->m_nAnchor = start;
    view->m_nSelEnd = view->m_nHead = end;
    view->m_nCaretPos = end;
}

// Gathers every leaf action of the menu bar's groups and of the three context menus, going down
// into submenus and skipping separators. An action reachable through two menus is pushed once for
// each menu.
std::vector<QAction*> menuItems(CMainFrame& frame) {
    std::vector<QAction*> items;
    // A generic lambda cannot name itself, so it is handed itself as the self argument to recurse
    // into a submenu.
    const auto collect = [&](QMenu* menu, const auto& self) -> void {
        for (QAction* a : menu->actions()) {
            if (a->menu()) self(a->menu(), self);
            else if (!a->isSeparator()) items.push_back(a);
        }
    };
    for (QMenu* m : frame.MenuGroups()) collect(m, collect);
    for (QMenu* m : {frame.SelectionMenu(), frame.NoSelectionMenu(), frame.PictureViewMenu()}) collect(m, collect);
    return items;
}

// Closes whatever modal dialog a command opens, as soon as it shows.
struct ModalCloser {
    // The timer fires inside the nested event loop that a modal dialog runs, so each dialog is
    // closed and the command that opened it returns. The timer stops when the closer is destroyed.
    ModalCloser() {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        timer.start();
    }
    // The timer is owned by the closer; the connected lambda captures nothing, so it never reaches
    // a dead object.
    QTimer timer;
};

TEST(FrameCommands, EveryMenuItemRunsOrIsVisiblyDisabled) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    CMainFrame& frame = *p.frame();
    struct State {
        const char* name;
        std::function<void()> enter;
        vlm::frame::FrameState expected;
    };
    // Each expected state copies the one before it and adds what its step brings, matching the
    // states below, which are entered in order and never undone.
    vlm::frame::FrameState none, one, selection, two, result, searching;
    // The sample library has a personal collection: its commands are on in every state.
    none.personalCollection = p.app().CollectionPresent != 0;
    one = none;
    // The tests here expect three text views for one book window and six for two.
    one.textViews = 3;
    // A book just opened has its main text pane active (add comment, add favourite).
    one.textViewActive = true;
    selection = one;
    selection.textViewActive = selection.selection = true;
    two = selection;
    two.textViews = 6;
    result = two;
    result.resultLoaded = true;
    searching = result;
    // Search state 2 here must match the value written to m_nSearchState in the "a search" step.
    searching.searchState = 2;
    // The view is shared between the steps: "a selection" uses the view that "one book" opened.
    // The array must therefore run in order, and the first step must open a book.
    CStudy* view = nullptr;
    const State states[] = {
        {"no book", [] {}, none},
        {"one book", [&] { view = openBook(p, 1); }, one},
        {"a selection", [&] { select(view, 0, 5); }, selection},
        {"two books", [&] {
             view = openBook(p, 2);
             select(view, 1, 4);
         }, two},
        {"a result", [&] { p.app().g_bSearchResultLoaded = true; }, result},
        {"a search", [&] { frame.m_nSearchState = 2; }, searching},
    };
    for (const State& state : states) {
        state.enter();
        QApplication::processEvents();
        // The actions' enabled flags are refreshed from the frame state before any is read;
        // without this they would keep the previous state's flags.
        frame.UpdateActions();
        int enabled = 0;
        for (QAction* a : menuItems(frame)) {
            // An action with no command number in its data yields 0 here. That item is then
            // expected to be disabled unless 0 is in the command table.
            const std::uint32_t id = a->data().toUInt();
            const auto* entry = vlm::frame::findCommand(id);
            const QString what = QString::number(id) + " " + a->text() + " (" + state.name + ")";
            if (!entry) {
                EXPECT_FALSE(a->isEnabled()) << what.toStdString() << ": no command of the frame";
                continue;
            }
            if (!frame.HasCommand(id)) {
                ADD_FAILURE() << what.toStdString() << ": an item whose command has no handler";
                continue;
            }
            // The frame's real enabling must equal what the table's rule gives for the hand-built
            // expected state.
            EXPECT_EQ(a->isEnabled(), vlm::frame::ruleEnabled(entry->rule, state.expected))
                << what.toStdString();
            enabled += a->isEnabled();
        }
        // More than three enabled items in every state keeps a frame with everything disabled from
        // passing this check.
        EXPECT_GT(enabled, 3) << state.name;
    }
    // The search and result flags are cleared before the items are run, so the run phase starts
    // from the "two books" state.
    frame.m_nSearchState = 0;
    p.app().g_bSearchResultLoaded = false;

    // And each enabled item runs (the exit and the window closings last).
    ModalCloser closer;
    std::vector<std::uint32_t> later;
    for (QAction* a : menuItems(frame)) {
        const std::uint32_t id = a->data().toUInt();
        // Exit is never run. The close commands, taken as the contiguous range kCloseWindow to
        // kCloseAll, are put off because they would remove the book windows that later items act
        // on.
        if (!a->isEnabled() || id == kExit) continue;
        if (id >= kCloseWindow && id <= kCloseAll) {
            later.push_back(id);
            continue;
        }
        // Each item gets a fresh selection in the active book, since an earlier command may have
        // moved or cleared it. The enabled flag is then checked again, and an item now disabled is
        // skipped.
        if (CSplitfrm* f = frame.ActiveBookFrame()) select(f->MainView(), 1, 4);
        frame.UpdateActions();
        if (!a->isEnabled()) continue;
        EXPECT_TRUE(frame.OnCommand(id)) << id << " " << a->text().toStdString();
        QApplication::processEvents();
    }
    // The close commands run last; after them no book window may remain.
    for (std::uint32_t id : later) frame.OnCommand(id);
    QApplication::processEvents();
    EXPECT_TRUE(frame.BookFrames().empty()) << "close all closed every book window";
}

TEST(FrameCommands, TheWindowKeepsItsMinimumSizeAndCaption) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    CMainFrame& frame = *p.frame();
    frame.showNormal();
    // The frame is resized below its minimum; Qt holds it at the minimum size, which the checks
    // below read back.
    frame.resize(200, 100);
    QApplication::processEvents();
    EXPECT_EQ(frame.minimumSize(), QSize(580, 260));
    EXPECT_GE(frame.width(), 580);
    EXPECT_GE(frame.height(), 260);
    const QString program = p.app().CodeToUnicode(p.app().UiString(vlm::ui_string::kProgramName));
    ASSERT_TRUE(openBook(p, 1));
    // With a book open in a normal window, the title is the program name in guillemets, closed by
    // a right-to-left mark before the closing guillemet.
    EXPECT_TRUE(frame.windowTitle().startsWith(QStringLiteral("« ") + program)) << frame.windowTitle().toStdString();
    EXPECT_TRUE(frame.windowTitle().endsWith(QStringLiteral("\u200F »"))) << frame.windowTitle().toStdString();
    p.frame()->ActiveBookFrame()->parentWidget()->showMaximized();
    // The frame is told of the change by hand so it rebuilds its title from the now maximised
    // book.
    frame.ActiveBookChanged();
    EXPECT_TRUE(frame.windowTitle().contains(program + " - ")) << "the maximised book's title follows";
}

TEST(FrameCommands, F6CopyAndCopyWithSourceFromABookWindow) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    CMainFrame& frame = *p.frame();
    CStudy* view = openBook(p, 1);
    ASSERT_TRUE(view);
    select(view, 10, 30);
    std::string selected;
    frame.GetSelectedText(selected, false);
    // Positions 10 to 30 give 20 bytes of text in the program's code.
    ASSERT_EQ(selected.size(), 20u);
    // The clipboard's lines end in CR LF.
    for (std::size_t at = selected.find('\n'); at != std::string::npos; at = selected.find('\n', at + 2))
        selected.replace(at, 1, "\r\n");

    // The Book sheet is hidden first, so its being visible afterwards can only come from F6.
    frame.BookDock()->hide();
    QTest::keyClick(view, Qt::Key_F6);
    EXPECT_TRUE(frame.BookDock()->isVisible()) << "F6 shows the Book sheet";

    // Focus is given back to the view, because the checks that follow need the key clicks to reach
    // the book view.
    view->setFocus();
    // The clipboard is cleared so that text left from earlier cannot satisfy the comparison.
    QApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), p.app().CodeToUnicode(selected));

    // Copy with source wraps the block: export header and splitter first, then the block with CR
    // LF between splitters, then the Book string, the reference and finally the book's
    // description.
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString copied = QApplication::clipboard()->text();
    const auto code = [&](const std::string& s) { return p.app().CodeToUnicode(s); };
    const std::string splitter = p.app().DialogStyles.exportSplitterText;
    EXPECT_TRUE(copied.startsWith(code(p.app().DialogStyles.exportHeaderText + splitter))) << copied.toStdString();
    EXPECT_TRUE(
        copied.contains(code(splitter + selected + "\r\n" + splitter + p.app().UiString(vlm::ui_string::kBook))))
        << copied.toStdString();
    std::string description;
    p.app().GetBookDescription(description, 1);
    EXPECT_TRUE(copied.endsWith(code(description)));
    const BookTable& table = p.app().g_aBookTable[0];
    EXPECT_TRUE(copied.contains(code(table[1] + " - " + table[2]))) << "the reference";
}

TEST(FrameCommands, SelectedTextAcrossPagesInTheCommentaryAndCutAtABlank) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    CMainFrame& frame = *p.frame();
    // The first sample book with pages and a commentary.
    CStudy* main = nullptr;
    CStudy* commentary = nullptr;
    // Books are opened one after another until one has at least two pages and a commentary pane
    // holding more than 40 characters.
    for (int book = 1; book <= static_cast<int>(p.app().g_aBookTable.size()) && !commentary; ++book) {
        main = openBook(p, book);
        if (!main || main->PageIndex().m_aPages.size() < 2) continue;
        CStudy* c = main->Frame()->View(1);
        if (c && c->m_nPartLength > 40) commentary = c;
    }
    ASSERT_TRUE(commentary) << "a sample book with a commentary";
    // The first character of the second page. A selection 15 either side of it crosses the page
    // break; max keeps the start at 0 or above.
    const int pageEnd = static_cast<int>(main->PageIndex().m_aPages[1].firstChar);
    struct Case {
        const char* name;
        CStudy* view;
        int start, end;
        bool limit;
    } cases[] = {
        {"across two pages", main, std::max(0, pageEnd - 15), pageEnd + 15, false},
        {"in the commentary", commentary, 5, 35, false},
        {"to the end of the part", main, main->m_nPartLength - 10, main->m_nPartLength, false},
    };
    for (const Case& c : cases) {
        select(c.view, c.start, c.end);
        std::string text;
        frame.GetSelectedText(text, c.limit);
        EXPECT_EQ(text, c.view->SelectedText()) << c.name;
        // The character count after conversion must equal the selection's length, so each selected
        // character comes out as exactly one character.
        EXPECT_EQ(static_cast<int>(p.app().CodeToUnicode(text).size()), c.end - c.start) << c.name;
    }
    // With the limit on, a selection of 3000 is cut to at most 1024 bytes, and the character just
    // after the cut must be a space or line end. This is only tried when the part is long enough.
    if (main->m_nPartLength > 3000) {
        select(main, 0, 3000);
        std::string text;
        frame.GetSelectedText(text, true);
        ASSERT_FALSE(text.empty());
        EXPECT_LE(text.size(), 1024u);
        const QChar after = main->TextAt(static_cast<int>(text.size()));
        EXPECT_TRUE(after == u' ' || after == u'\n') << "cut before a blank";
    }
}

TEST(FrameCommands, CtrlPWritesTheBlockWithHeadingAndFooterToThePrintFile) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    CMainFrame& frame = *p.frame();
    CStudy* view = openBook(p, 1);
    ASSERT_TRUE(view);
    select(view, 0, 12);
    std::string selected;
    frame.GetSelectedText(selected, false);
    for (std::size_t at = selected.find('\n'); at != std::string::npos; at = selected.find('\n', at + 2))
        selected.replace(at, 1, "\r\n");
    // Print goes through the export path with type 0 and with the block switches below.
    vlm::controls::exportType() = 0;
    // The bare block with its line ends and the book's identification (off by default).
    p.app().m_settings.printBlockSwitches = {0, 0, 1, 0, 0};
    const std::string pdf = p.folder.file("block.pdf");
    // The printer output is sent to a PDF file in the test folder, so no printer is needed and the
    // result can be checked by its size.
    vlm::controls::printDestination() = {vlm::controls::PrintTarget::PdfFile, pdf};
    // Format, then print-block options: each accepted as it comes.
    QTimer accept;
    // Every 50 ms whatever dialog is modal is accepted, which answers the Format dialog and then
    // the print-block options in turn.
    QObject::connect(&accept, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    accept.start(50);
    QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
    accept.stop();
    // The destination is reset so that later printing in this process does not write to the test's
    // PDF.
    vlm::controls::printDestination() = {};
    EXPECT_TRUE(QFileInfo(QString::fromStdString(pdf)).size() > 0) << "the block went to the printer";
    const std::string printed = vlm::test::readFile(p.userFile(104));
    const auto& styles = p.app().DialogStyles;
    const BookTable& table = p.app().g_aBookTable[0];
    std::string label;
    view->PageIndex().GetPageLabel(label, 0, 0);
    const std::string heading = table[1] + " - " + table[2] + " ";
    ASSERT_FALSE(printed.empty()) << "entry 104 written";
    // rfind with position 0 can only match at the start, so this checks that the printed text
    // begins with the header and splitter.
    EXPECT_EQ(printed.rfind(styles.exportHeaderText + styles.exportSplitterText, 0), 0u) << printed;
    EXPECT_NE(printed.find(heading), std::string::npos) << printed;
    EXPECT_NE(printed.find(p.app().UiString(vlm::ui_string::kReferencePage) + " " + label + "\r\n" + selected),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find(p.app().UiString(vlm::ui_string::kBookIdentification)), std::string::npos)
        << "the book's identification";
    // The footer is checked only when the export styles have it switched on.
    if (styles.exportFooterOn) EXPECT_EQ(printed.substr(printed.size() - styles.exportFooterText.size()), styles.exportFooterText);
    EXPECT_FALSE(vlm::controls::printExport()) << "the printing flag is cleared";
}

TEST(FrameCommands, ACommandButtonShowsItsTipInTheFramesTipView) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    CMainFrame& frame = *p.frame();
    QAction action(&frame);
    action.setData(20101u);
    auto* button = new QToolButton(&frame);
    button->setDefaultAction(&action);
    button->setGeometry(10, 60, 24, 24);
    button->show();
    // A ToolTip help event is sent straight to the button, without a hover or its delay; the
    // frame's tip view must show the tip in place of Qt's own.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(button, &help);
    CSimpview* tip = vlm::controls::toolTipView();
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->isVisible());
    std::string expected;
    // If several records carry kBookSheet, the last one's tip is the one expected.
    for (const MenuString& r : p.app().m_menu.records)
        if (r.id == kBookSheet) expected = r.toolTip;
    ASSERT_FALSE(expected.empty());
    // The view keeps its text with a closing line end.
    EXPECT_EQ(tip->m_strText.substr(0, expected.size()), expected) << "the menu string's tip, in the frame's own tip window";
}

TEST(FrameCommands, ATextErrorReportAppendsOneLineToReportTxt) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    CMainFrame& frame = *p.frame();
    CStudy* view = openBook(p, 1);
    ASSERT_TRUE(view);
    select(view, 0, 6);
    view->UpdatePositionText();
    const std::string position = view->m_strStatusText;
    // The first run types nothing: message 77 and the dialog again; then a text.
    int shown = 0;
    QTimer typist;
    typist.setInterval(30);
    // The report is offered in the "Select Editor" dialog, where the user opens or renames it.
    std::vector<std::pair<std::string, std::string>> offered;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        // The editor dialog offered after each report is rejected, and the path it holds and the
        // path it shows are kept for the checks at the end.
        if (auto* editor = qobject_cast<CSelEdit*>(QApplication::activeModalWidget())) {
            offered.emplace_back(editor->m_strPath, editor->m_pPath->wideText().toStdString());
            editor->reject();
            return;
        }
        auto* dialog = qobject_cast<CAddToTre*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialog->m_pInput->SetWideText(++shown == 1 ? QString() : QStringLiteral("a wrong letter"));
        dialog->accept();
    });
    typist.start();
    const auto asked = p.asker.askedNumbers().size();
    frame.OnReportError();
    // The dialog took the activation, so the frame is made active again and the selection set anew
    // before the second report.
    QApplication::setActiveWindow(&frame);  // the dialog took the focus
    select(view, 0, 6);
    frame.OnReportError();
    typist.stop();
    EXPECT_EQ(shown, 3);
    ASSERT_EQ(p.asker.askedNumbers().size(), asked + 1);
    EXPECT_EQ(p.asker.askedNumbers().back(), 77);
    const std::string report = vlm::test::readFile(p.app().m_folders.lastcomm + "Report.Txt");
    const BookTable& t = p.app().g_aBookTable[0];
    // Each report line is the user, organisation, program and data versions, the book's table
    // fields 1 to 3, the status position and the text, separated by bars and ending in a space and
    // CR LF.
    const std::string line = " " + p.app().m_strUserName + " | " + p.app().m_strOrganizationName + " | " +
                             p.app().m_strExeVersion + " | " + p.app().m_strDataVersion + " | " + t[1] + " | " + t[2] +
                             " | " + t[3] + " | " + position + " | a wrong letter \r\n";
    // The header is written once, and then one line for each report.
    EXPECT_EQ(report, p.app().UiString(vlm::ui_string::kTextErrorReportHeader) + "\r\n" + line + line) << report;
    ASSERT_EQ(offered.size(), 2u) << "the report file is offered after each report";
    for (const auto& [path, shownPath] : offered) {
        EXPECT_EQ(path, p.app().m_folders.lastcomm + "Report.Txt");
        EXPECT_EQ(shownPath, path);
    }
}

TEST(FrameCommands, TheLanguageChangeEditsOnlyTheIniLine) {
    // The asker is given a yes answer in advance.
    WiredProgram p("english", {vlm::kYes});
    ASSERT_TRUE(p.started());
    const std::string ini = p.app().m_strIniPath;
    const std::string before = vlm::test::readFile(ini);
    // Index 1 writes the farsi line, as the expected text shows; only that LANGUAGE value may
    // change in the ini.
    ASSERT_TRUE(p.frame()->ChangeUiLanguage(1));
    EXPECT_TRUE(p.frame()->LanguageChanged());
    const std::string after = vlm::test::readFile(ini);
    const auto at = before.find("LANGUAGE=english");
    ASSERT_NE(at, std::string::npos);
    std::string expected = before;
    expected.replace(at, std::string("LANGUAGE=english").size(), "LANGUAGE=farsi");
    EXPECT_EQ(after, expected);
    // Choosing the language the ini already holds returns false.
    EXPECT_FALSE(p.frame()->ChangeUiLanguage(1)) << "the same language again changes nothing";
}

TEST(FrameCommands, ARestartDuringASearchWaitsForTheRealClose) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    CMainFrame& frame = *p.frame();
    // With a search running, a restart only asks the search to close; the frame stays open and the
    // request is recorded for after the run ends.
    frame.m_nSearchState = CMainFrame::kSearchRunning;
    frame.RestartProgram();
    QApplication::processEvents();
    EXPECT_TRUE(frame.isVisible()) << "the close only asked the search to stop";
    EXPECT_EQ(frame.m_nSearchState.load(), CMainFrame::kSearchClose);
    EXPECT_TRUE(p.program->RestartRequested()) << "main starts the new instance after the run has ended";
    // The search is set back to idle so that the frame's close can succeed.
    frame.m_nSearchState = CMainFrame::kSearchIdle;
    EXPECT_TRUE(frame.close());
}

TEST(FrameCommands, ALatinKeyOpensTheMenuOfItsArabicLetter) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    CMainFrame& frame = *p.frame();
    p.app().TypingLanguage = vlm::kLangArabic;
    // The Latin key under the Search menu's Arabic mnemonic.
    const std::string& title = p.app().m_menu.groups[1].title;
    // The mnemonic is the byte after the ampersand in the Search menu's title, which is in the
    // program's code, not in Unicode.
    const auto amp = title.find('&');
    ASSERT_NE(amp, std::string::npos);
    const auto mnemonic = static_cast<std::uint8_t>(title[amp + 1]);
    char latin = 0;
    // Each Latin letter is tried until the keyboard mapping gives the mnemonic byte; the letter
    // stays 0 when none does.
    for (char c = 'a'; c <= 'z' && !latin; ++c)
        if (p.app().LatinToLocal(static_cast<char16_t>(c)) == mnemonic) latin = c;
    ASSERT_NE(latin, 0) << "a Latin key types the mnemonic";
    // Qt::Key_A to Key_Z are contiguous, so the letter's offset from 'a' gives its key.
    QTest::keyClick(&frame, static_cast<Qt::Key>(Qt::Key_A + (latin - 'a')), Qt::AltModifier);
    ASSERT_TRUE(frame.menuBar()->activeAction());
    EXPECT_EQ(frame.menuBar()->activeAction()->menu(), frame.MenuGroups()[1]);
}

}  // namespace
