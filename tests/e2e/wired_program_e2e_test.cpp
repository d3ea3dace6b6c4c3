// The program as main() wires it, started in this process: what the wiring
// connects is what a user sees — the lists' right-click menus, the export
// frame, the typing language on F2, cards saved with Insert and the keys the
// menus show.
#include "app/core/command_numbers.h"
#include "app/core/path_in_text.h"
#include "app/core/tree_file.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/dialog_nw.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/tree_box.h"
#include "navigation/ui/book_list_page.h"
#include "navigation/ui/book_sheet.h"
#include "navigation/ui/subject_sheet.h"
#include "notes/ui/cards_sel_page.h"
#include "notes/ui/subject_page.h"
#include "notes/core/card_key.h"
#include "notes/core/card_selection.h"
#include "notes/core/subject_files.h"
#include "platform/system_message.h"
#include "reader/core/view_styles.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace vlm::command;

using vlm::test::screenshotFolder;

namespace {

using vlm::test::WiredProgram;

CListCtrlEx* bookList(const WiredProgram& p) {
    auto* dock = static_cast<vlm::nav::BookSheetDock*>(p.frame()->BookDock());
    return dock ? dock->listPage()->list() : nullptr;
}

// Opens a book in the frame and selects part of its main text; the view has the focus.
CStudy* openBookWithSelection(WiredProgram& p, int book, int start, int end) {
    p.app().OpenBookAt(book, 0, 0, 0, 1);
    CSplitfrm* window = p.frame()->ActiveBookFrame();
    if (!window || !window->MainView()) return nullptr;
    CStudy* view = window->MainView();
    QApplication::processEvents();
    view->setFocus();
    view->m_nSelStart = view->m_nAnchor = start;
    view->m_nSelEnd = view->m_nHead = end;
    view->m_nCaretPos = end;
    return view;
}

TEST(WiredProgram, TheBookListsRightClickMenuHasItsItems) {
    for (const char* language : {"english", "arabic"}) {
        WiredProgram p(language);
        ASSERT_TRUE(p.started()) << language;
        CListCtrlEx* list = bookList(p);
        ASSERT_TRUE(list) << language;
        list->window()->show();
        QApplication::processEvents();

        QStringList shown;
        bool grabbed = false;
        QTimer::singleShot(100, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) shown << a->text();
            // The open menu over the sheet, for a person to look at.
            grabbed = true;
            const QImage sheet = list->window()->grab().toImage();
            QImage shot(sheet.width() + menu->width(), std::max(sheet.height(), menu->height()), QImage::Format_RGB32);
            shot.fill(Qt::white);
            QPainter painter(&shot);
            painter.drawImage(0, 0, sheet);
            painter.drawImage(sheet.width(), 0, menu->grab().toImage());
            painter.end();
            shot.save(screenshotFolder() + QStringLiteral("/book_list_context_menu_%1.png").arg(language));
            menu->close();
        });
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        ASSERT_TRUE(grabbed) << language << ": no menu opened";
        // The items of the list's flags, from the menu strings of the interface language.
        const auto items = list->ContextMenuItems();
        const auto commands = std::count_if(items.begin(), items.end(), [](const auto& i) { return !i.IsSeparator(); });
        ASSERT_EQ(shown.size(), static_cast<int>(commands)) << language;
        EXPECT_GE(shown.size(), 5) << language;
        EXPECT_EQ(items.front().commandId, vlm::controls::kFirstListCommand) << language;
        for (const QString& text : shown) EXPECT_FALSE(text.trimmed().isEmpty()) << language;
    }
}

TEST(WiredProgram, AnHtmlListExportHasTheFramesHeaderAndFooter) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    p.app().DialogStyles.exportHeaderOn = 1;
    p.app().DialogStyles.exportHeaderText = "Exported <list>\r\n";
    p.app().DialogStyles.exportFooterOn = 1;
    p.app().DialogStyles.exportFooterText = "The end";
    const std::string path = p.folder.file("books.htm");
    ASSERT_TRUE(bookList(p)->SaveAsFile(path, true, true));
    const std::string html = vlm::test::readFile(path);
    EXPECT_EQ(html.rfind("<HTML><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1256\">", 0), 0u);
    EXPECT_NE(html.find(".style15 {font-family:"), std::string::npos);
    EXPECT_NE(html.find("<FONT class=\"style1\">Exported &lt;list&gt;<br></FONT>"), std::string::npos);
    EXPECT_NE(html.find("<FONT class=\"style3\">The end</FONT></span></p> </BODY> </HTML>"), std::string::npos);
    EXPECT_EQ(html.substr(html.size() - 7), "</HTML>");

    ASSERT_TRUE(bookList(p)->SaveAsFile(path, false, true));
    EXPECT_EQ(vlm::test::readFile(path).rfind("Exported <list>\r\n", 0), 0u) << "plain text keeps the texts as they are";
}

TEST(WiredProgram, F2CyclesTheTypingLanguageFromTheFrameAndFromADialog) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    Cvlm1App& app = p.app();
    // English, Arabic, Farsi and round again; the new one's name in status pane 3.
    const auto expectStep = [&](const char* where, const auto& press) {
        const std::uint8_t before = app.TypingLanguage;
        press();
        const std::uint8_t next = before == vlm::kLangEnglish ? vlm::kLangArabic : before == vlm::kLangArabic ? vlm::kLangFarsi : vlm::kLangEnglish;
        const int name = next == vlm::kLangArabic  ? vlm::ui_string::kArabic
                         : next == vlm::kLangFarsi ? vlm::ui_string::kFarsi
                                              : vlm::ui_string::kEnglish;
        EXPECT_EQ(app.TypingLanguage, next) << where;
        EXPECT_EQ(p.frame()->StatusPaneText(3), app.UiString(name)) << where;
    };
    for (int i = 0; i < 3; ++i) expectStep("main frame", [&] { QTest::keyClick(p.frame(), Qt::Key_F2); });

    CDialogNw dialog(1300, p.frame(), false);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    for (int i = 0; i < 3; ++i) expectStep("dialog", [&] { QTest::keyClick(&dialog, Qt::Key_F2); });
    // F1 in the dialog reaches the frame's context help with the dialog's id,
    // which runs the help tip modally.
    bool tipShown = false;
    QTimer::singleShot(0, [&] {
        if (auto* tip = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            tipShown = true;
            tip->reject();
        }
    });
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(p.frame()->ContextHelpKey().substr(0, 5), "01300");
    EXPECT_TRUE(tipShown);
}

TEST(WiredProgram, InsertOnASelectionSavesACardUnderTheRootSubject) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    const std::string tree = p.userFile(vlm::notes::kSubjectTreeEntry);
    const std::string state = p.userFile(vlm::notes::kSubjectStateEntry);
    CStudy* view = openBookWithSelection(p, 1, 10, 40);
    ASSERT_TRUE(view);
    QTest::keyClick(view, Qt::Key_Insert);

    std::vector<_Memhold> nodes;
    ASSERT_EQ(vlm::ReadTreeNodes(vlm::test::readFile(tree), vlm::kTreeKeyLength, nodes, "tree"), std::nullopt);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].text, p.app().UiString(vlm::ui_string::kSubjects)) << "the root subject";
    EXPECT_EQ(nodes[0].kind, 1);
    EXPECT_EQ(nodes[1].kind, 0) << "a card";
    EXPECT_EQ(nodes[1].level, 2);
    EXPECT_FALSE(vlm::test::readFile(state).empty());
    EXPECT_EQ(view->m_nSelStart, view->m_nSelEnd) << "the selection became the card's mark";
}

// A card whose subject file cannot be written (a folder stands where the file
// belongs): the box says so in the interface language, and the card is
// neither marked nor kept, so the next card saved is saved alone; the close
// names the file once.
TEST(WiredProgram, ACardThatCouldNotBeSavedIsNeitherMarkedNorKept) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    p.frame()->OnCommand(kSubjectSheet);
    auto* dock = static_cast<vlm::nav::SubjectSheetDock*>(p.frame()->SubjectDock());
    ASSERT_TRUE(dock);
    CTreeBox& subjects = *dock->subjectPage()->tree();
    const std::string treeFile = p.userFile(vlm::notes::kSubjectTreeEntry);
    const std::string rowsBefore = subjects.Tree().ExportBody("tree", true);
    const int nodesBefore = subjects.Tree().NodeCount();
    const int listedBefore = dock->cardsPage()->list()->GetItemCount();
    std::filesystem::remove(treeFile);
    ASSERT_TRUE(std::filesystem::create_directory(treeFile));

    CStudy* view = openBookWithSelection(p, 1, 10, 40);
    ASSERT_TRUE(view);
    const std::size_t askedBefore = p.asker.asked().size();
    QTest::keyClick(view, Qt::Key_Insert);
    const std::vector<vlm::AskRequest> asked = p.asker.asked();
    ASSERT_EQ(asked.size(), askedBefore + 1) << "one box";
    const std::string shouldSay = p.app().UiString(vlm::ui_string::kBackupNotMade);
    EXPECT_EQ(asked.back().body.substr(0, shouldSay.find(' ')), shouldSay.substr(0, shouldSay.find(' ')))
        << "in the interface language: " << p.app().CodeToUnicode(asked.back().body).toStdString();
    EXPECT_NE(asked.back().body.find(vlm::PathInText(p.app(), treeFile)), std::string::npos) << "naming the file";
    QApplication::processEvents();
    EXPECT_NE(view->StyleAt(20), vlm::reader::cardStyleOf(0)) << "the line is not marked";
    EXPECT_EQ(subjects.Tree().NodeCount(), nodesBefore) << "the card is not kept";
    EXPECT_EQ(subjects.Tree().ExportBody("tree", true), rowsBefore);
    EXPECT_EQ(dock->cardsPage()->list()->GetItemCount(), listedBefore);

    // Once the file can be written, the next card is saved alone.
    std::filesystem::remove(treeFile);
    view->m_nSelStart = view->m_nAnchor = 50;
    view->m_nSelEnd = view->m_nHead = view->m_nCaretPos = 70;
    QTest::keyClick(view, Qt::Key_Insert);
    std::vector<_Memhold> nodes;
    ASSERT_EQ(vlm::ReadTreeNodes(vlm::test::readFile(treeFile), vlm::kTreeKeyLength, nodes, "tree"), std::nullopt);
    ASSERT_EQ(nodes.size(), 2u) << "the root and the one card saved";
    EXPECT_EQ(vlm::notes::parseCardKey(nodes[1].key)->start, 50);

    // A folder again: the close names the file once, in the interface language.
    std::filesystem::remove(treeFile);
    ASSERT_TRUE(std::filesystem::create_directory(treeFile));
    std::vector<std::string> messages;
    vlm::setSystemMessageHook([&](const std::string&, const std::string& text) { messages.push_back(text); });
    p.frame()->close();
    p.program->End();
    vlm::setSystemMessageHook({});
    std::filesystem::remove(treeFile);
    ASSERT_EQ(messages.size(), 1u);
    const QString told = QString::fromStdString(messages[0]);
    EXPECT_EQ(told.count(QString::fromStdString(treeFile)), 1) << messages[0];
    EXPECT_TRUE(told.contains(p.app().CodeToUnicode(shouldSay.substr(0, shouldSay.find(' '))))) << messages[0];
}

// The first card says once where cards go (message 36), unless the subject
// sheet has been seen; the flag outlives the run in the settings file.
TEST(WiredProgram, TheFirstCardShowsTheHintOnce) {
    const auto hints = [](const WiredProgram& p) {
        const auto asked = p.asker.askedNumbers();
        return std::count(asked.begin(), asked.end(), 36);
    };
    {
        WiredProgram p("arabic");
        ASSERT_TRUE(p.started());
        CStudy* view = openBookWithSelection(p, 1, 10, 40);
        ASSERT_TRUE(view);
        QTest::keyClick(view, Qt::Key_Insert);
        EXPECT_EQ(hints(p), 1) << "the first card";
        view->m_nSelStart = view->m_nAnchor = 50;
        view->m_nSelEnd = view->m_nHead = view->m_nCaretPos = 70;
        QTest::keyClick(view, Qt::Key_Insert);
        EXPECT_EQ(hints(p), 1) << "the second card";
        ASSERT_TRUE(p.Restart());
        view = openBookWithSelection(p, 1, 80, 90);
        ASSERT_TRUE(view);
        QTest::keyClick(view, Qt::Key_Insert);
        EXPECT_EQ(hints(p), 1) << "after a restart";
    }
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    p.frame()->OnCommand(kSubjectSheet);  // the subject sheet
    CStudy* view = openBookWithSelection(p, 1, 10, 40);
    ASSERT_TRUE(view);
    QTest::keyClick(view, Qt::Key_Insert);
    EXPECT_EQ(hints(p), 0) << "the subject sheet was seen";
}

// Every key a menu item shows runs that item's command when the frame has it.
TEST(WiredProgram, EveryShortcutShownInAMenuRunsItsCommand) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    // Two book windows and a selection: every command of the table can run.
    ASSERT_TRUE(openBookWithSelection(p, 2, 0, 5));
    ASSERT_TRUE(openBookWithSelection(p, 1, 10, 40));

    struct Shown {
        std::uint32_t command;
        QString keys;
    };
    std::vector<Shown> shown;
    const auto collect = [&](QMenu* menu, const auto& self) -> void {
        for (QAction* a : menu->actions()) {
            if (a->menu()) self(a->menu(), self);
            const qsizetype tab = a->text().indexOf(QLatin1Char('\t'));
            if (tab >= 0 && !a->isSeparator()) shown.push_back({a->data().toUInt(), a->text().mid(tab + 1)});
        }
    };
    for (QAction* group : p.frame()->menuBar()->actions()) collect(group->menu(), collect);
    ASSERT_FALSE(shown.empty());

    int checked = 0;
    for (const Shown& item : shown) {
        // A key runs its command only when the command can run now.
        if (!p.frame()->CommandEnabled(item.command)) continue;
        const QKeySequence keys = QKeySequence::fromString(item.keys);
        ASSERT_EQ(keys.count(), 1) << item.command << " shows " << item.keys.toStdString();
        const QKeyCombination combination = keys[0];
        QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
        EXPECT_EQ(p.frame()->AcceleratorCommand(press), std::optional<std::uint32_t>(item.command))
            << item.command << " shows " << item.keys.toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 4) << "F6, Ctrl+W, Ins and Alt+F4 at least";

    // And a key runs it: Ctrl+W opens the jump dialog over the active book.
    bool jumpShown = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            jumpShown = true;
            modal->close();
        }
    });
    QTest::keyClick(p.frame()->ActiveBookFrame()->MainView(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(jumpShown);
}

}  // namespace

// Two cards on the same range, one of them deleted in the subject tree: the
// other card's mark stays in the book window, drawn at once, without a click
// in the book.
TEST(WiredProgram, DeletingOneOfTwoCardsOnARangeKeepsTheOtherCardsMark) {
    // Every card scope of the cards page, with and without a subject's children.
    for (const int scope : {vlm::notes::kCardsAll, vlm::notes::kCardsOfRows, vlm::notes::kCardsOfSubject})
        for (const int withChildren : {0, 1})
            for (const int deleted : {1, 2}) {
                SCOPED_TRACE(::testing::Message() << "scope " << scope << " with children " << withChildren << " card "
                                                  << deleted << " deleted");
                WiredProgram p("arabic");
                ASSERT_TRUE(p.started());
                p.app().m_settings.askCardTitle = 0;
                p.app().m_settings.subjectCardScope = scope;
                p.app().m_settings.subjectCardsWithChildren = withChildren;
                CStudy* view = openBookWithSelection(p, 1, 10, 40);
                ASSERT_TRUE(view);
                QTest::keyClick(view, Qt::Key_Insert);
                view->m_nSelStart = view->m_nAnchor = 10;
                view->m_nSelEnd = view->m_nHead = view->m_nCaretPos = 40;
                QTest::keyClick(view, Qt::Key_Insert);
                const int card = vlm::reader::cardStyleOf(0);

                p.frame()->OnCommand(kSubjectSheet);
                auto* dock = static_cast<vlm::nav::SubjectSheetDock*>(p.frame()->SubjectDock());
                ASSERT_TRUE(dock);
                CTreeBox& subjects = *dock->subjectPage()->tree();
                ASSERT_EQ(subjects.Tree().NodeCount(), 3) << "the root subject and the two cards";
                if (subjects.Tree().SignOf(0) == "+") subjects.ExpandRow(0);
                int row = -1;
                for (int r = 0; r < subjects.Rows().Count() && row < 0; ++r)
                    if (subjects.Tree().NodeOf(r) == deleted) row = r;
                ASSERT_GE(row, 0) << "the card's row shows";
                // The row clicked, as a reader picks it.
                QTest::mouseClick(subjects.viewport(), Qt::LeftButton, {},
                                  QPoint(subjects.viewport()->width() / 2, (row - subjects.TopRow()) * subjects.RowHeight() + subjects.RowHeight() / 2));
                QApplication::processEvents();
                ASSERT_EQ(view->StyleAt(20), card) << "the range is marked with the card clicked";
                const QImage marked = view->grab().toImage();
                p.asker.push(vlm::kYes);  // the delete question
                QTest::keyClick(subjects.viewport(), Qt::Key_Delete);
                QApplication::processEvents();
                ASSERT_EQ(subjects.Tree().NodeCount(), 2) << "one card went";
                // What the book window shows with no click in it.
                EXPECT_EQ(view->StyleAt(20), card) << "the other card keeps its mark";
                EXPECT_EQ(view->StyleAt(39), card);
                EXPECT_NE(view->StyleAt(40), card);
                QTRY_VERIFY_WITH_TIMEOUT(view->grab().toImage() == marked, 5000);
                if (scope == vlm::notes::kCardsOfRows && withChildren == 0 && deleted == 2)
                    EXPECT_TRUE(vlm::test::saveScreenshot(p.frame(), QStringLiteral("card_kept_after_its_twin_went_arabic.png")));
            }
}
