// Where the caret is drawn: after the last letter typed in Arabic into the
// comment dialog's text box (its words joined by the lam-alef and lam-yeh
// ligatures), and at the text's end after a click below the last line of a
// book or of that box, never where the pointer was.
#include "app/core/command_numbers.h"
#include "navigation/ui/add_comm.h"
#include "navigation/ui/comment_page.h"
#include "controls/ui/simpview.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "tests/e2e/book_window_opening.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/ink.h"
#include "tests/support/screenshot.h"

#include <QTest>

#include <gtest/gtest.h>

namespace vlm::test {
namespace {

// The ink of one drawn line of a text view: its left and right ends.
Ink lineInk(QWidget& view, int top, int height) {
    return inkIn(view.grab().toImage(), QRect(0, top, view.width() - 4, height));
}

// The text box's caret as drawn, after a paint.
struct Caret {
    int position, x, y;
};
Caret caretOf(CSimpview& box) {
    box.repaint();
    QApplication::processEvents();
    return {box.m_nCaretPos, box.m_nCaretX, box.m_nCaretY};
}

}  // namespace

// "الأولى" typed on the Arabic keyboard: H ا, G ل, Shift+H أ, comma و, G ل, N ى.
// The caret stands after the last letter, at the left end of the right-to-left
// line; a click below the line puts it there too.
TEST(CaretPlaceE2e, TheCommentBoxCaretFollowsArabicTypingAndAClickBelowTheText) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    CSplitfrm* window = openBook(p, 2);
    ASSERT_TRUE(window && window->MainView());
    p.app().TypingLanguage = kLangArabic;
    window->MainView()->setFocus();
    settle();
    Caret typed{}, clicked{};
    Ink ink;
    QString text;
    whenModal<CAddComm>([&](CAddComm& dialog) {
        CSimpview& box = *dialog.m_pText;
        box.setFocus();
        settle(50);
        const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
            {Qt::Key_H, Qt::NoModifier}, {Qt::Key_G, Qt::NoModifier},     {Qt::Key_H, Qt::ShiftModifier},
            {Qt::Key_Comma, Qt::NoModifier}, {Qt::Key_G, Qt::NoModifier}, {Qt::Key_N, Qt::NoModifier},
        };
        for (const auto& [key, modifiers] : keys) QTest::keyClick(&box, key, modifiers);
        typed = caretOf(box);
        ink = lineInk(box, typed.y, box.m_nCaretHeight);
        saveScreenshot(&dialog, QStringLiteral("comment_box_typed_arabic.png"));
        // A click below the text, at the middle of the box.
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() / 2, box.height() - 12));
        clicked = caretOf(box);
        std::string code;
        box.GetText(code);
        text = p.app().CodeToUnicode(code);
        dialog.reject();
    });
    ASSERT_TRUE(p.frame()->OnCommand(command::kAddComment));
    EXPECT_EQ(text.toStdString(), "الأولى\n");
    EXPECT_EQ(typed.position, 6) << "after the six letters";
    ASSERT_TRUE(ink.any());
    EXPECT_LE(typed.x, ink.left + 1) << "the caret stands after the last letter, left of the line's ink (ink "
                                     << ink.left << "-" << ink.right << ")";
    EXPECT_GE(typed.x, ink.left - 4);
    EXPECT_EQ(clicked.position, typed.position) << "a click below the text puts the caret at its end";
    EXPECT_EQ(clicked.x, typed.x);
    EXPECT_EQ(clicked.y, typed.y) << "on the text's last line, not where the pointer was";
}

// A click below the last line of a book puts the caret at the text's end,
// on that line.
TEST(CaretPlaceE2e, AClickBelowABooksLastLinePutsTheCaretAtTheTextsEnd) {
    for (const char* language : {"arabic", "english"}) {
        SCOPED_TRACE(language);
        WiredProgram p(language);
        ASSERT_TRUE(p.started());
        CSplitfrm* window = openBook(p, 2);
        ASSERT_TRUE(window && window->MainView());
        CStudy* view = window->MainView();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        settle();
        const int end = view->m_nCaretPos;
        const int endX = view->m_nCaretX, endY = view->m_nCaretY;
        ASSERT_EQ(view->m_nLastShown, view->m_nPartLength - 1) << "the text's end is shown";
        ASSERT_LT(endY + 3 * view->m_nCaretHeight, view->height()) << "room below the last line";

        // Somewhere else first, then a click below the last line.
        view->GoTo(view->m_nFirstShown, view->m_nFirstShown, 0);
        settle();
        ASSERT_NE(view->m_nCaretPos, end);
        const QPoint below(view->width() / 2, endY + 2 * view->m_nCaretHeight);
        QTest::mouseClick(view, Qt::LeftButton, {}, below);
        settle();
        EXPECT_EQ(view->m_nCaretPos, end);
        EXPECT_EQ(view->m_nCaretY, endY) << "on the last line, not where the pointer was";
        EXPECT_EQ(view->m_nCaretX, endX);
        EXPECT_EQ(view->m_nSelStart, view->m_nSelEnd) << "a click selects nothing";
        saveScreenshot(window, QStringLiteral("click_below_last_line_%1.png").arg(language));
    }
}

}  // namespace vlm::test
