// Keys over a fixed text of short paragraphs, several screens long: arrows
// follow the paragraph direction (Arabic lines, or Latin ones in a
// left-to-right engine), Shift selects, an arrow without Shift
// removes the selection, and the page keys stop at the ends.
#include "text_engine_fixture.h"

using vlm::test::TextEngineTest;
namespace keys = vlm::keys;

namespace {

class KeysTest : public TextEngineTest {
protected:
    // 30 paragraphs "سطر N" (5 characters and a line feed each, N a digit 0-9).
    void SetUp() override {
        std::string body;
        for (int i = 0; i < 30; ++i) body += "سطر " + std::to_string(i % 10) + "<br>";
        ASSERT_TRUE(engine.SetStyledText(markup(body), nullptr));
        place(engine, 300, 150);
        ASSERT_TRUE(engine.Relayout());
        ASSERT_TRUE(engine.PrepareView());
    }
    void press(int key, bool shift = false, bool control = false) {
        engine.m_bShift = shift;
        engine.m_bControl = control;
        engine.OnKeyDown(key);
        engine.PrepareView();
    }
    // The same lines in Latin letters ("row N"), which read left to right.
    void leftToRight() {
        std::string body;
        for (int i = 0; i < 30; ++i) body += "row " + std::to_string(i % 10) + "<br>";
        ASSERT_TRUE(engine.SetStyledText(markup(body), nullptr));
        ASSERT_TRUE(engine.Relayout());
        engine.m_bRightToLeft = 0;
        engine.m_ScriptState.bits &= vlm::ScriptState::kLeftToRightMask;
        engine.m_nDisplayMode = CDspFormt::ModeShowFrom;
        engine.PrepareView();
    }
    int last() const { return engine.m_nTextLength - 1; }
    CDspFormt engine{&app()};
};

}  // namespace

TEST_F(KeysTest, ArrowsFollowTheParagraphDirection) {
    struct Step {
        int key;
        bool shift;
        bool control;
        int caret;
        int selStart;
        int selEnd;
    };
    struct Case {
        bool rightToLeft;
        std::vector<Step> steps;
    };
    const int kLeft = keys::kLeft, kRight = keys::kRight;
    const Case cases[] = {
        {true,
         {{kLeft, false, false, 1, 0, 0},
          {kRight, false, false, 0, 0, 0},
          {kRight, false, false, 0, 0, 0},
          // Control moves on to the next blank.
          {kLeft, false, true, 3, 0, 0},
          {kRight, false, true, 0, 0, 0},
          {kLeft, true, false, 1, 0, 1},
          {kLeft, true, false, 2, 0, 2},
          {kLeft, true, false, 3, 0, 3},
          {kRight, true, false, 2, 0, 2},
          // Without Shift the highlight goes.
          {kLeft, false, false, 3, 0, 0}}},
        {false,
         {{kRight, false, false, 1, 0, 0},
          {kLeft, false, false, 0, 0, 0},
          {kLeft, false, false, 0, 0, 0},
          {kRight, false, true, 3, 0, 0},
          {kLeft, false, true, 0, 0, 0},
          {kRight, true, false, 1, 0, 1},
          {kRight, true, false, 2, 0, 2},
          {kLeft, true, false, 1, 0, 1},
          {kRight, false, false, 2, 0, 0}}},
    };
    for (const Case& c : cases) {
        SetUp();
        if (!c.rightToLeft) leftToRight();
        int n = 0;
        for (const Step& s : c.steps) {
            press(s.key, s.shift, s.control);
            EXPECT_EQ(engine.m_nCaretPos, s.caret) << (c.rightToLeft ? "rtl" : "ltr") << " step " << n;
            EXPECT_EQ(engine.m_nSelStart, s.selStart) << (c.rightToLeft ? "rtl" : "ltr") << " step " << n;
            EXPECT_EQ(engine.m_nSelEnd, s.selEnd) << (c.rightToLeft ? "rtl" : "ltr") << " step " << n;
            ++n;
        }
    }
}

TEST_F(KeysTest, HomeEndAndPages) {
    // Ctrl+Home at the start does nothing.
    engine.m_nDisplayMode = CDspFormt::ModeKeep;
    press(keys::kHome, false, true);
    EXPECT_EQ(engine.m_nCaretPos, 0);
    EXPECT_EQ(engine.m_nFirstShown, 0);
    const int shownAtStart = engine.m_nLastShown;
    ASSERT_LT(shownAtStart, last());

    // Page Down with the caret on screen keeps its place on the page.
    press(keys::kNext);
    EXPECT_EQ(engine.m_nFirstShown, shownAtStart + 1);
    EXPECT_GE(engine.m_nCaretPos, engine.m_nFirstShown);
    EXPECT_LE(engine.m_nCaretPos, engine.m_nLastShown);

    // Ctrl+End shows the last page with the caret on the last character.
    press(keys::kEnd, false, true);
    EXPECT_EQ(engine.m_nCaretPos, last());
    EXPECT_EQ(engine.m_nLastShown, last());
    EXPECT_GT(engine.m_nFirstShown, 0);

    // Page Down at the end changes nothing.
    const int first = engine.m_nFirstShown;
    press(keys::kNext);
    EXPECT_EQ(engine.m_nCaretPos, last());
    EXPECT_EQ(engine.m_nFirstShown, first);

    // With the end shown and the caret before it, Page Down moves the caret without scrolling.
    press(keys::kUp);
    ASSERT_LT(engine.m_nCaretPos, last());
    press(keys::kNext);
    EXPECT_EQ(engine.m_nCaretPos, last());
    EXPECT_EQ(engine.m_nFirstShown, first);

    // Page Up goes back a page; Ctrl+Home back to the start.
    press(keys::kPrior);
    EXPECT_LT(engine.m_nFirstShown, first);
    press(keys::kHome, false, true);
    EXPECT_EQ(engine.m_nFirstShown, 0);
    EXPECT_EQ(engine.m_nCaretPos, 0);

    // Home and End on screen: the caret's line ends.
    press(keys::kEnd);
    EXPECT_EQ(engine.m_nCaretPos, 5);
    press(keys::kHome);
    EXPECT_EQ(engine.m_nCaretPos, 0);
}

TEST_F(KeysTest, ShiftForwardOnTheLastShownLineScrollsAndSelects) {
    for (bool rightToLeft : {true, false}) {
        SetUp();
        if (!rightToLeft) leftToRight();
        const int forward = rightToLeft ? keys::kLeft : keys::kRight;
        const int lastShown = engine.m_nLastShown;
        const int first = engine.m_nFirstShown;
        engine.m_nCaretPos = lastShown;
        engine.m_bCaretUpdate = 1;
        engine.m_nDisplayMode = CDspFormt::ModeRedraw;
        engine.PrepareView();
        press(forward, true);
        EXPECT_EQ(engine.m_nCaretPos, lastShown + 1) << rightToLeft;
        EXPECT_EQ(engine.m_nSelStart, lastShown) << rightToLeft;
        EXPECT_EQ(engine.m_nSelEnd, lastShown + 1) << rightToLeft;
        EXPECT_GT(engine.m_nFirstShown, first) << rightToLeft;
        EXPECT_LE(engine.m_nCaretPos, engine.m_nLastShown + 1) << rightToLeft;
        // Releasing Shift and pressing an arrow removes the highlight.
        press(forward);
        EXPECT_EQ(engine.m_nSelStart, engine.m_nSelEnd) << rightToLeft;
    }
}

TEST_F(KeysTest, LinesAndEscape) {
    press(keys::kDown);
    EXPECT_EQ(engine.m_nCaretPos, 6);
    press(keys::kDown, true);
    EXPECT_EQ(engine.m_nCaretPos, 12);
    EXPECT_EQ(engine.m_nSelStart, 6);
    EXPECT_EQ(engine.m_nSelEnd, 12);
    press(keys::kEscape);
    EXPECT_EQ(engine.m_nSelStart, engine.m_nSelEnd);
    press(keys::kUp);
    EXPECT_EQ(engine.m_nCaretPos, 6);
    // Ctrl+Down scrolls one line without moving the caret's character.
    press(keys::kDown, false, true);
    EXPECT_EQ(engine.m_nFirstShown, 6);
    press(keys::kUp, false, true);
    EXPECT_EQ(engine.m_nFirstShown, 0);
    // The wheel: three lines a notch.
    engine.Wheel(3);
    engine.PrepareView();
    EXPECT_EQ(engine.m_nFirstShown, 18);
    engine.Wheel(-3);
    engine.PrepareView();
    EXPECT_EQ(engine.m_nFirstShown, 0);
}

TEST_F(KeysTest, EditingKeysOnlyWhenEditable) {
    const int length = engine.m_nTextLength;
    press(keys::kDelete);
    EXPECT_EQ(engine.m_nTextLength, length);
    engine.m_bEditable = 1;
    press(keys::kDelete);
    EXPECT_EQ(engine.m_nTextLength, length - 1);
    press(keys::kLeft, true);
    press(keys::kLeft, true);
    press(keys::kDelete);
    EXPECT_EQ(engine.m_nTextLength, length - 3);
    EXPECT_EQ(engine.m_nSelStart, engine.m_nSelEnd);
    EXPECT_EQ(engine.Runs().Total(), engine.m_nTextLength);
    // Positions outside the text are refused.
    EXPECT_FALSE(engine.InsertChar(engine.m_nTextLength + 1, u'x'));
    EXPECT_FALSE(engine.DeleteRange(engine.m_nTextLength - 1, 2));
    EXPECT_TRUE(engine.InsertChar(0, u'x'));
    EXPECT_EQ(engine.m_nTextLength, length - 2);
    EXPECT_EQ(engine.m_bModified, 1);
}
