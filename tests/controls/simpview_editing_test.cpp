// Editing in the formatted text control: typing past the bottom scrolls, a
// release below the last whole line brings that line in, Delete keeps the
// closing line feed, and Backspace before the first shown line keeps the
// display starting at a line start.
#include "controls/ui/simpview.h"
#include "tests/controls/kit_fixture.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// An editable control a few lines high, laid out and shown.
struct EditView {
    explicit EditView(const std::string& text) {
        view.m_bEditable = 1;
        view.resize(220, 70);
        view.m_strText = text;
        view.UpdateText();
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        QApplication::setActiveWindow(&view);
        view.setFocus();
        view.repaint();
    }
    void key(Qt::Key k, const QString& text = {}) {
        QTest::keyClick(&view, k, Qt::NoModifier);
        (void)text;
        view.repaint();
    }
    bool startsALine(int position) const {
        return std::binary_search(view.m_aLineStarts.begin(), view.m_aLineStarts.end(), position);
    }
    CSimpview view;
};

std::string manyLines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

}  // namespace

TEST(SimpviewEditing, TypingPastTheBottomScrolls) {
    vlm::test::KitLibrary lib("english");
    lib.share->TypingLanguage = vlm::kLangEnglish;
    EditView v("a");
    ASSERT_EQ(v.view.m_nFirstShown, 0);
    // Letters typed at the end wrap until they pass the bottom.
    v.view.m_nCaretPos = v.view.m_nTextLength - 1;
    v.view.m_bCaretUpdate = 1;
    v.view.repaint();
    for (int i = 0; i < 150; ++i) v.key(Qt::Key_X);
    EXPECT_GT(v.view.m_nFirstShown, 0) << "the display follows the caret down";
    EXPECT_TRUE(v.startsALine(v.view.m_nFirstShown));
    EXPECT_LE(v.view.m_nCaretPos, v.view.m_nLastShown + 1) << "the caret stays in view";
}

TEST(SimpviewEditing, ReleaseBelowTheLastWholeLineBringsItIn) {
    vlm::test::KitLibrary lib("english");
    EditView v(manyLines(20));
    ASSERT_GT(v.view.m_nLeftoverHeight, 1) << "the view must cut its last line";
    const int lastShown = v.view.m_nLastShown;
    const QPoint below(50, v.view.m_rcText.bottom() - v.view.m_nLeftoverHeight / 2);
    QTest::mouseClick(&v.view, Qt::LeftButton, Qt::NoModifier, below);
    v.view.repaint();
    EXPECT_GT(v.view.m_nFirstShown, 0) << "one line down";
    EXPECT_GT(v.view.m_nLastShown, lastShown);
    EXPECT_GT(v.view.m_nCaretPos, lastShown) << "the caret on the line that was cut";
}

TEST(SimpviewEditing, DeleteAtTheLastCharacterKeepsTheClosingLineFeed) {
    vlm::test::KitLibrary lib("english");
    EditView v("abc");
    const int length = v.view.m_nTextLength;
    ASSERT_EQ(v.view.m_text[static_cast<std::size_t>(length - 1)], u'\n');
    v.view.m_nCaretPos = length - 1;
    v.key(Qt::Key_Delete);
    EXPECT_EQ(v.view.m_nTextLength, length);
    v.view.m_nCaretPos = length - 2;
    v.key(Qt::Key_Delete);
    EXPECT_EQ(v.view.m_nTextLength, length - 1) << "the character before it goes";
}

TEST(SimpviewEditing, BackspaceBeforeTheFirstShownLineStartsTheDisplayAtALineStart) {
    vlm::test::KitLibrary lib("english");
    // Long paragraphs that wrap, so a line start is rarely a paragraph start.
    std::string text;
    for (int i = 0; i < 6; ++i) text += "word word word word word word word word word word\n";
    EditView v(text);
    v.view.m_nFirstShown = v.view.m_aLineStarts.at(3);
    v.view.m_nCaretPos = v.view.m_nFirstShown;
    v.view.m_bCaretUpdate = 1;
    v.view.repaint();
    ASSERT_EQ(v.view.m_nFirstShown, v.view.m_aLineStarts.at(3));
    v.key(Qt::Key_Backspace);
    EXPECT_LT(v.view.m_nFirstShown, v.view.m_aLineStarts.at(3));
    EXPECT_TRUE(v.startsALine(v.view.m_nFirstShown)) << v.view.m_nFirstShown;
    EXPECT_GE(v.view.m_nCaretPos, v.view.m_nFirstShown);
}
