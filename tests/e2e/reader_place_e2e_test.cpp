// The reader's place in the wired program: a book window reopened at each
// start shows the line it was left at, and the contents pane highlights the
// entry the caret stands in when the caret is at an entry's first character
// (Go to Page, a place opened from a note, the Quran's verses).
#include "app/core/command_numbers.h"
#include "app/core/page_index.h"
#include "controls/ui/list_ctrl_ex.h"
#include "frame/ui/main_frame.h"
#include "reader/ui/contents_pane.h"
#include "reader/ui/jump_dialog.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "tests/e2e/book_window_opening.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace vlm::command;

namespace {

using vlm::test::WiredProgram;
using vlm::test::openBook;
using vlm::test::settle;
using vlm::test::waitFor;

// The text of the view's first shown line.
QString firstLine(CStudy& view) {
    const int end = view.LineCountLaidOut() > 1 && view.LineAt(1) ? view.LineAt(1)->firstChar : view.m_nPartLength;
    QString text;
    for (int p = view.m_nFirstShown; p < end; ++p) text.append(QChar(view.TextAt(p)));
    return text.trimmed();
}

// The first character of the paragraph after the n-th line feed of the view's text.
int paragraphStart(CStudy& view, int n) {
    for (int p = 0; p < view.m_nPartLength; ++p)
        if (view.TextAt(p) == u'\n' && --n == 0) return p + 1;
    return -1;
}

std::string selectedTitle(CContents& pane) {
    const int row = pane.List().Rows().FirstSelected();
    return row < 0 ? std::string() : pane.List().GetItemText(row, 1);
}

}  // namespace

// Closed at a verse's first line, or scrolled away from the caret with the
// wheel, the window comes back on the same line at every start.
TEST(ReaderPlaceE2e, AReopenedWindowShowsTheLineItWasLeftAt) {
    struct Case {
        const char* what;
        bool wheelUp;
    };
    const Case cases[] = {{"a verse's first line", false}, {"scrolled up from the caret", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WiredProgram p("arabic");
        ASSERT_TRUE(p.started());
        CSplitfrm* window = openBook(p, 1);
        ASSERT_TRUE(window && window->MainView());
        CStudy* view = window->MainView();
        const int verse = paragraphStart(*view, 100);
        ASSERT_GT(verse, 0);
        view->setFocus();
        view->GoTo(verse + 10, verse + 10, 1);
        waitFor([&] { return view->m_nFirstShown == verse; });
        ASSERT_EQ(view->m_nFirstShown, verse) << "a place shows its paragraph from its start";
        if (c.wheelUp) {
            const QPointF at(view->width() / 2.0, view->height() / 2.0);
            for (int turn = 0; turn < 3 && view->m_nCaretPos <= view->m_nLastShown; ++turn) {
                QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 1200), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(view, &wheel);
                settle();
            }
            ASSERT_GT(view->m_nCaretPos, view->m_nLastShown) << "the wheel left the caret below the view";
        }
        const int first = view->m_nFirstShown, caret = view->m_nCaretPos;
        const QString line = firstLine(*view);
        ASSERT_FALSE(line.isEmpty());
        for (int start = 1; start <= 3; ++start) {
            SCOPED_TRACE(start);
            ASSERT_TRUE(p.Restart());
            // The start opens the windows again, then lets them take their places.
            waitFor([&] {
                const CSplitfrm* f = p.frame()->ActiveBookFrame();
                return f && f->MainView() && f->MainView()->m_nFirstShown == first && f->MainView()->m_nCaretPos == caret;
            });
            CSplitfrm* again = p.frame()->ActiveBookFrame();
            ASSERT_TRUE(again && again->MainView()) << "the window was reopened";
            CStudy* reopened = again->MainView();
            EXPECT_EQ(reopened->m_nFirstShown, first);
            EXPECT_EQ(reopened->m_nCaretPos, caret);
            EXPECT_EQ(firstLine(*reopened).toStdString(), line.toStdString());
        }
        vlm::test::saveScreenshot(p.frame()->ActiveBookFrame(),
                                  QStringLiteral("reopened_window_%1.png").arg(c.wheelUp ? "scrolled" : "verse"));
    }
}

// At an entry's first character the contents pane highlights that entry:
// after Go to Page to a page that starts a chapter, and after a place opened
// at an entry's start (as a card, a favourite or a result opens it).
TEST(ReaderPlaceE2e, TheContentsHighlightTheEntryAtTheCaret) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    CSplitfrm* window = openBook(p, 2);
    ASSERT_TRUE(window && window->MainView());
    CStudy* view = window->MainView();
    auto* pane = qobject_cast<CContents*>(window->Contents());
    ASSERT_TRUE(pane);
    const std::vector<int> positions = pane->RowPositions();

    // Go to Page (Ctrl+W) to page 3, where the second chapter starts.
    const int page3 = static_cast<int>(view->PageIndex().m_aPages.at(2).firstChar);
    const auto chapter = std::find(positions.begin(), positions.end(), page3);
    ASSERT_NE(chapter, positions.end()) << "an entry starts page 3";
    const int chapterRow = static_cast<int>(chapter - positions.begin());
    const std::string chapterTitle = pane->List().GetItemText(chapterRow, 1);
    vlm::test::whenModal<CJump>([](CJump& dialog) {
        dialog.List().Rows().SelectOnly(2);
        dialog.List().Rows().SetFocus(2);
        dialog.OnOK();
    });
    view->setFocus();
    ASSERT_TRUE(p.frame()->OnCommand(kJumpToPage));
    waitFor([&] { return view->m_nCaretPos == page3 && selectedTitle(*pane) == chapterTitle; });
    ASSERT_EQ(view->m_nCaretPos, page3);
    EXPECT_EQ(selectedTitle(*pane), chapterTitle) << p.app().CodeToUnicode(selectedTitle(*pane)).toStdString();
    vlm::test::saveScreenshot(window, QStringLiteral("contents_after_go_to_page.png"));

    // A place opened at every main-text entry's start highlights that entry
    // (the last of the main-text entries that start there).
    const std::vector<int>& parts = pane->RowParts();
    for (std::size_t row = 0; row < positions.size(); ++row) {
        if (parts[row] != 0) continue;
        if (row > 0 && positions[row] == positions[row - 1] && parts[row - 1] == 0) continue;
        SCOPED_TRACE(row);
        pane->List().Rows().SelectOnly(0);
        p.app().OpenBookAt(2, positions[row], 0, 0, 1);
        int last = static_cast<int>(row);
        for (std::size_t next = row + 1; next < positions.size() && positions[next] == positions[row]; ++next)
            if (parts[next] == 0) last = static_cast<int>(next);
        waitFor([&] { return view->m_nCaretPos == positions[row] && pane->List().Rows().FirstSelected() == last; });
        ASSERT_EQ(view->m_nCaretPos, positions[row]);
        EXPECT_EQ(pane->List().Rows().FirstSelected(), last);
    }
}

// In the Quran a caret on a chapter's first character highlights that chapter.
TEST(ReaderPlaceE2e, TheQuranContentsHighlightTheChapterOfTheCaret) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    CSplitfrm* window = openBook(p, 1);
    ASSERT_TRUE(window && window->MainView());
    CStudy* view = window->MainView();
    auto* pane = qobject_cast<CContents*>(window->Contents());
    ASSERT_TRUE(pane);
    const std::vector<int> positions = pane->RowPositions();
    ASSERT_GT(positions.size(), 3u);
    // Rows: the first chapter, its commentary, the second chapter.
    const int chapter2 = positions[2];
    p.app().OpenBookAt(1, chapter2, 0, 0, 1);
    waitFor([&] { return view->m_nCaretPos == chapter2 && pane->List().Rows().FirstSelected() == 2; });
    ASSERT_EQ(view->m_nCaretPos, chapter2);
    EXPECT_EQ(pane->List().Rows().FirstSelected(), 2) << p.app().CodeToUnicode(selectedTitle(*pane)).toStdString();
    vlm::test::saveScreenshot(window, QStringLiteral("quran_contents_chapter_2.png"));
}

// Go to Page (Ctrl+W) to a verse highlights the row of its chapter, not the
// chapter's commentary entry, which stands at the end of the chapter's title
// page; that entry, once chosen, stays highlighted where it put the caret.
TEST(ReaderPlaceE2e, GoToAVerseHighlightsItsChapterNotItsCommentary) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    CSplitfrm* window = openBook(p, 1);
    ASSERT_TRUE(window && window->MainView());
    CStudy* view = window->MainView();
    auto* pane = qobject_cast<CContents*>(window->Contents());
    ASSERT_TRUE(pane);
    ASSERT_GT(pane->RowParts().size(), 2u);
    ASSERT_EQ(pane->RowParts()[1], 1) << "the first chapter's commentary entry";
    const std::vector<std::string>& labels = view->PageIndex().m_aLabels;
    const auto pageLabelled = [&](const std::string& verse) {
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (labels[i].rfind(verse + " ", 0) == 0) return static_cast<int>(i);
        return -1;
    };
    const struct Case {
        const char* verse;
        const char* chapter;
    } cases[] = {{"1:2", "الفاتحة"}, {"1:1", "الفاتحة"}, {"1:7", "الفاتحة"}, {"2:1", "البقرة"}, {"1:2", "الفاتحة"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verse);
        const int page = pageLabelled(c.verse);
        ASSERT_GT(page, 0);
        vlm::test::whenModal<CJump>([page](CJump& dialog) {
            dialog.List().Rows().SelectOnly(page);
            dialog.List().Rows().SetFocus(page);
            dialog.OnOK();
        });
        view->setFocus();
        ASSERT_TRUE(p.frame()->OnCommand(kJumpToPage));
        const int pageStart = static_cast<int>(view->PageIndex().m_aPages.at(static_cast<std::size_t>(page)).firstChar);
        waitFor([&] {
            return view->m_nCaretPos == pageStart && p.app().CodeToUnicode(selectedTitle(*pane)).toStdString() == c.chapter;
        });
        ASSERT_EQ(view->m_nCaretPos, pageStart);
        EXPECT_EQ(p.app().CodeToUnicode(selectedTitle(*pane)).toStdString(), c.chapter);
    }
    vlm::test::saveScreenshot(window, QStringLiteral("quran_contents_verse_1_2.png"));

    // The commentary entry chosen in the list moves the text and stays chosen.
    pane->List().setFocus();
    pane->List().Rows().SelectOnly(0);
    pane->List().Rows().SetFocus(0);
    settle();
    QTest::keyClick(&pane->List(), Qt::Key_Down);
    waitFor([&] { return pane->List().Rows().FirstSelected() == 1 && view->m_nCaretPos == pane->RowPositions()[1]; });
    EXPECT_EQ(pane->List().Rows().FirstSelected(), 1);
    EXPECT_EQ(view->m_nCaretPos, pane->RowPositions()[1]);
}
