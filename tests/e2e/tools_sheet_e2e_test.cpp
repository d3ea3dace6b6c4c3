// The Tools sheet in the wired program over the Arabic sample library: the
// commentary page lists every verse of the Quran and opens one with its
// commentary beside it; a reference in the commentary opens the main view at
// its page and the commentary view at the reference; the all-contents page
// lists every book's items. Screenshots of the three pages are saved.
#include "app/core/command_numbers.h"
#include "app/core/page_index.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_ctrl_hd.h"
#include "controls/ui/simpview.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/all_cont_page.h"
#include "navigation/ui/tafsir_page.h"
#include "navigation/ui/tools_page.h"
#include "navigation/ui/tools_sheet.h"
#include "notes/core/card_key.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "search/ui/search_dialog.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace vlm::command;

namespace {

vlm::nav::ToolsSheetDock* toolsDock(CMainFrame* frame) { return static_cast<vlm::nav::ToolsSheetDock*>(frame->ToolsDock()); }

TEST(ToolsSheetE2E, CommentaryPageListsTheVersesAndOpensOneWithItsCommentary) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    CMainFrame* frame = program.frame();
    ASSERT_NE(toolsDock(frame), nullptr);
    EXPECT_FALSE(toolsDock(frame)->isVisible());  // hidden until a command shows it
    ASSERT_TRUE(frame->OnCommand(kTafsir));        // Ctrl+R
    QApplication::processEvents();
    vlm::nav::ToolsSheetDock* dock = toolsDock(frame);
    EXPECT_TRUE(dock->isVisible());
    CTafsir* tafsir = dock->tafsirPage();
    EXPECT_EQ(tafsir->m_nBuilds, 1);
    ASSERT_EQ(tafsir->list()->GetItemCount(), 6236);
    // The first verse is chosen: its text shows below the list.
    EXPECT_EQ(tafsir->textView()->m_strText, tafsir->verses()[0].text);
    QApplication::processEvents();
    EXPECT_TRUE(vlm::test::saveScreenshot(dock, "tools_sheet_tafsir_arabic.png"));

    // F10 opens the next verse (1:2) in book 1 at its page, with its commentary.
    ASSERT_TRUE(frame->OnCommand(kNextToolItem));
    QApplication::processEvents();
    CSplitfrm* window = frame->ActiveBookFrame();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_nBook, 1);
    CPageA pages(program.app(), &program.app());
    ASSERT_EQ(pages.ReadBook(1), 1);
    const int page = tafsir->verses()[1].page;
    EXPECT_EQ(window->MainView()->m_nCaretPos, static_cast<int>(pages.m_aPages[static_cast<std::size_t>(page)].firstChar));
    EXPECT_EQ(tafsir->list()->Rows().FocusedRow(), 1);
    EXPECT_EQ(tafsir->textView()->m_strText, tafsir->verses()[0].text);  // the shown text stays
    CStudy* commentary = window->View(1);
    ASSERT_NE(commentary, nullptr);
    std::string text;
    ASSERT_TRUE(program.app().ReadPartText(1, 1, text));
    const int entryStart = pages.LookupKeyB(page);
    ASSERT_GE(entryStart, 0);
    EXPECT_EQ(commentary->m_nFirstShown, entryStart);
    const std::string shown = text.substr(static_cast<std::size_t>(commentary->m_nFirstShown), 300);
    // The verse's short Arabic commentary ("الحمد هو الثناء") follows its translation.
    EXPECT_NE(shown.find("\xC7\xE1\xCD\xE3\xCF \xE5\xE6 \xC7\xE1\xCB\xE4\xC7\xC1"), std::string::npos);

    // A second fill reads the verse file instead of decoding book 1.
    tafsir->FillVerses();
    EXPECT_EQ(tafsir->m_nBuilds, 1);
    EXPECT_EQ(tafsir->list()->GetItemCount(), 6236);
}

// The first and last x of dark ink in a rectangle of a picture, with the
// ink's height in those two pixel columns.
struct Ink {
    int left = -1, right = -1, leftHeight = 0, rightHeight = 0;
};

Ink inkIn(const QImage& image, const QRect& area) {
    const auto heightAt = [&](int x) {
        int top = -1, bottom = -1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 110) {
                if (top < 0) top = y;
                bottom = y;
            }
        return top < 0 ? 0 : bottom - top + 1;
    };
    Ink ink;
    for (int x = area.left(); x <= area.right(); ++x)
        if (heightAt(x) > 0) {
            if (ink.left < 0) ink.left = x;
            ink.right = x;
        }
    if (ink.left >= 0) {
        ink.leftHeight = heightAt(ink.left);
        ink.rightHeight = heightAt(ink.right);
    }
    return ink;
}

// The reference tools' lists read as every other list: left to right in
// English ("No." with its period at the right, at the column's left edge),
// right to left in Arabic; the header pictures are kept for a look.
TEST(ToolsSheetE2E, TheReferenceListsReadInTheInterfaceDirection) {
    for (const char* language : {"english", "arabic"}) {
        SCOPED_TRACE(language);
        const bool english = std::string(language) == "english";
        vlm::test::WiredProgram program(language);
        ASSERT_TRUE(program.started());
        ASSERT_TRUE(program.frame()->OnCommand(kWords));  // Ctrl+L
        QApplication::processEvents();
        CTools* tools = toolsDock(program.frame())->toolsPage();
        for (CListCtrlEx* list : {tools->itemList(), tools->referenceList()})
            for (int c = 0; c < list->m_nColumnCount; ++c) {
                EXPECT_EQ(list->Column(c).bidiLevel, english ? 0 : 1) << c;
                EXPECT_EQ(list->Column(c).alignment, english ? CSimpLine::AlignLeft : CSimpLine::AlignRight) << c;
            }
        CListCtrlEx* items = tools->itemList();
        const QImage header = items->Header()->grab().toImage();
        ASSERT_TRUE(header.save(vlm::test::screenshotPath(QStringLiteral("tools_list_header_%1_golden.png").arg(language))));
        const int shift = items->viewport()->mapTo(items, QPoint()).x() - items->Header()->x();
        const auto [left, right] = items->ColumnSpan(items->Column(1));
        const QRect number = QRect(left + shift, 3, right - left, header.height() - 6).intersected(header.rect());
        const Ink ink = inkIn(header, number);
        ASSERT_GE(ink.left, 0) << "the number column's caption is drawn";
        if (english) {
            EXPECT_LT(ink.left, number.left() + 8) << "at the column's left edge";
            EXPECT_LT(ink.rightHeight * 2, ink.leftHeight) << "\"No.\", not \".No\"";
        } else {
            EXPECT_GT(ink.right, number.right() - 12) << "at the column's right edge";
        }
    }
}

TEST(ToolsSheetE2E, ACommentaryReferenceOpensTheMainViewAtItsPageAndTheCommentaryAtIt) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    CMainFrame* frame = program.frame();
    ASSERT_TRUE(frame->OnCommand(kWords));  // Ctrl+L: the words
    QApplication::processEvents();
    CTools* tools = toolsDock(frame)->toolsPage();
    ASSERT_TRUE(tools->filesOpen());
    EXPECT_EQ(toolsDock(frame)->sheet()->activeIndex(), 1);
    ASSERT_GT(tools->itemList()->GetItemCount(), 0);
    QApplication::processEvents();
    EXPECT_TRUE(vlm::test::saveScreenshot(toolsDock(frame), "tools_sheet_references_arabic.png"));
    // The first item with a reference in the Quran's commentary.
    int found = -1;
    for (int item = 0; item < tools->itemList()->GetItemCount() && found < 0; ++item) {
        tools->itemList()->Rows().SelectOnly(item);
        tools->itemList()->Rows().SetFocus(item);
        tools->OnItemChanged();
        for (int r = 0; r < tools->referenceList()->GetItemCount(); ++r) {
            const auto key = vlm::notes::parseCardKey(tools->referenceList()->GetItemText(r, 0));
            if (key && key->book == 1 && key->part == 1) {
                found = r;
                break;
            }
        }
    }
    ASSERT_GE(found, 0);
    const auto key = *vlm::notes::parseCardKey(tools->referenceList()->GetItemText(found, 0));
    tools->referenceList()->Rows().SelectOnly(found);
    tools->referenceList()->Rows().SetFocus(found);
    tools->OnReferenceChanged();
    std::string commentary;
    ASSERT_TRUE(program.app().ReadPartText(1, 1, commentary));
    // The control shows the referenced characters (it ends its text with a line break).
    EXPECT_EQ(tools->textView()->m_strText.rfind(
                  commentary.substr(static_cast<std::size_t>(key.start), static_cast<std::size_t>(key.end - key.start)), 0),
              0u);
    tools->ShowItem(0);
    QApplication::processEvents();
    CSplitfrm* window = frame->ActiveBookFrame();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_nBook, 1);
    EXPECT_EQ(window->MainView()->m_nCaretPos, key.positionValue);
    EXPECT_EQ(window->View(1)->m_nCaretPos, key.start);

    // "Send to search" opens the search dialog.
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CSearch*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        opened = true;
        dialog->reject();
    });
    tools->OnSendToSearch();
    EXPECT_TRUE(opened);
    bool sent = false;
    tools->m_sendToSearch = [&](const std::string& text, bool) { sent = text == tools->m_strSearchText; };
    tools->OnSendToSearch();
    EXPECT_TRUE(sent);

    // The current-book filter lists the items of the active book only.
    if (!program.app().m_settings.toolsCurrentBook) tools->OnCurrentBook();
    EXPECT_EQ(tools->m_nBookFilter, 0);
    for (int r = 0; r < tools->referenceList()->GetItemCount(); ++r)
        EXPECT_EQ(vlm::notes::parseCardKey(tools->referenceList()->GetItemText(r, 0))->book, 1);
    tools->OnCurrentBook();
    EXPECT_EQ(tools->m_nBookFilter, -1);
}

TEST(ToolsSheetE2E, AllContentsListsEveryBooksItemsAndOpensOne) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    CMainFrame* frame = program.frame();
    ASSERT_TRUE(frame->OnCommand(kAllContents));  // Ctrl+T
    QApplication::processEvents();
    CAllCont* page = toolsDock(frame)->allContPage();
    int sum = 0;
    for (const auto& inf : program.app().g_aBooksInf) sum += inf.contentsCount;
    EXPECT_EQ(page->list()->GetItemCount(), sum);
    QApplication::processEvents();
    EXPECT_TRUE(vlm::test::saveScreenshot(toolsDock(frame), "tools_sheet_all_contents_arabic.png"));
    // The Quran's second item is the commentary of its first chapter.
    page->list()->Rows().SelectOnly(1);
    page->list()->Rows().SetFocus(1);
    ASSERT_EQ(page->ShowItem(0), 1);
    QApplication::processEvents();
    CSplitfrm* window = frame->ActiveBookFrame();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_nBook, page->items().m_aItemBook[1]);
    EXPECT_EQ(window->View(1)->m_nCaretPos, static_cast<int>(page->items().m_aItems[1].position));
    // Next at the last row beeps and opens the same item again.
    const int last = page->list()->GetItemCount() - 1;
    page->list()->Rows().SetFocus(last);
    ASSERT_EQ(page->ShowItem(1), 1);
    EXPECT_EQ(page->list()->Rows().FocusedRow(), last);
    EXPECT_EQ(frame->ActiveBookFrame()->m_nBook, page->items().m_aItemBook[static_cast<std::size_t>(last)]);
}

// A command of the text below (first, next) moves a list's row and shows what
// it holds; a click on the row clicked before then shows that row's again.
TEST(ToolsSheetE2E, AClickOnTheRowShownBeforeACommandMovedTheListShowsItAgain) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    CMainFrame* frame = program.frame();
    CTafsir* tafsir = toolsDock(frame)->tafsirPage();
    CTools* tools = toolsDock(frame)->toolsPage();
    // Shows the references of a word that has three.
    const auto chooseWordWithThreeReferences = [tools] {
        for (int item = 0; item < tools->itemList()->GetItemCount(); ++item) {
            tools->itemList()->Rows().SelectOnly(item);
            tools->itemList()->Rows().SetFocus(item);
            tools->OnItemChanged();
            if (tools->referenceList()->GetItemCount() >= 3) return true;
        }
        return false;
    };
    struct Case {
        const char* name;
        int sheetCommand;  // shows the page: Ctrl+R the commentary, Ctrl+L the words
        std::function<bool()> prepare;
        std::function<CListCtrlEx*()> list;
        std::function<void()> move;  // the text control's command
        std::function<int()> shown;  // the row whose text, verse or references show
    };
    const auto always = [] { return true; };
    const Case cases[] = {
        {"commentary verses: next verse", kTafsir, always, [&] { return tafsir->list(); },
         [&] { tafsir->OnFindCommand(2010); }, [&] { return tafsir->m_nCurVerse; }},
        {"word references: next reference", kWords, chooseWordWithThreeReferences,
         [&] { return tools->referenceList(); }, [&] { tools->OnFindCommand(2010); }, [&] { return tools->m_nCurRef; }},
        {"words: first word", kWords, always, [&] { return tools->itemList(); }, [&] { tools->OnFindCommand(2002); },
         [&] { return tools->m_nCurItem; }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(frame->OnCommand(static_cast<std::uint32_t>(c.sheetCommand))) << c.name;
        QApplication::processEvents();
        ASSERT_TRUE(toolsDock(frame)->isVisible()) << c.name;
        ASSERT_TRUE(c.prepare()) << c.name;
        CListCtrlEx* list = c.list();
        list->EnsureVisible(0);
        const auto clickRow = [list](int row) {
            const int y = (row - list->TopRow()) * list->RowHeight() + list->RowHeight() / 2;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(list->viewport()->width() / 2, y));
            QApplication::processEvents();
        };
        clickRow(1);
        ASSERT_EQ(c.shown(), 1) << c.name << ": the clicked row shows";
        c.move();
        ASSERT_NE(c.shown(), 1) << c.name << ": the command showed another row";
        clickRow(1);
        EXPECT_EQ(c.shown(), 1) << c.name << ": the row clicked again shows";
        EXPECT_EQ(list->Rows().FocusedRow(), 1) << c.name;
    }
}

}  // namespace
