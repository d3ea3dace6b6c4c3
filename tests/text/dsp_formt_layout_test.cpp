// Layout of styled text: wrapping at break opportunities, a word wider than
// the line, wrap off, mixed Arabic and Latin runs in drawing order, and hit
// testing that finds the character whose edge it was given.
#include "text_engine_fixture.h"

#include <QImage>
#include <QString>

#include <vector>

using vlm::test::TextEngineTest;

namespace {

// Test fixture with helpers that lay out paragraphs one by one through LayoutParagraph and read
// back the lines kept in the engine, so tests can inspect lines without going through Relayout.
class LayoutTest : public TextEngineTest {
protected:
    // Lays out the whole text as lines kept in the engine.
    static void layOutAll(CDspFormt& engine) {
        // Drops lines from any earlier layout, so the lines helper sees only what this pass lays
        // out.
        engine.FreeLines();
        int y = 0;
        const QString text = engine.Text();
        for (int p = 0; p < engine.m_nTextLength;) {
            // Each paragraph range includes its own line feed; for "ab\ncd" (length 5) the ranges
            // are 0..3 ("ab\n") and then 3..5, since indexOf returns -1 for the last paragraph.
            int end = static_cast<int>(text.indexOf(QLatin1Char('\n'), p));
            end = end < 0 ? engine.m_nTextLength : end + 1;
            // y is passed by reference and moved down by each call, so each paragraph's lines
            // stack below the previous one's.
            ASSERT_TRUE(engine.LayoutParagraph(y, p, end - p));
            p = end;
        }
    }
    // Collects the laid-out lines in the order LineAt numbers them.
    static std::vector<const CTextline*> lines(const CDspFormt& engine) {
        std::vector<const CTextline*> out;
        for (int i = 0; i < engine.LineCountLaidOut(); ++i) out.push_back(engine.LineAt(i));
        return out;
    }
};

// One Arabic paragraph of words separated by single blanks and with no line feed, long enough to
// wrap into several lines at each width used here.
const char kParagraph[] =
    "قال الإمام في كتاب الصلاة باب من أدرك ركعة من الصلاة فقد أدرك الصلاة والله أعلم بالصواب "
    "وهذا حديث صحيح رواه جماعة من أهل العلم في كتبهم";

}  // namespace

TEST_F(LayoutTest, EmptyTextAndLoneLineFeed) {
    CDspFormt engine{&app()};
    // Styled text is set first so the engine has styles; the plain text then empties it while
    // those styles stay.
    ASSERT_TRUE(engine.SetStyledText(markup("<br>"), nullptr));
    engine.SetPlainText(QString());
    place(engine, 300, 200);
    ASSERT_TRUE(engine.Relayout());
    EXPECT_EQ(engine.m_nLineCount, 0);
    EXPECT_EQ(engine.m_nTotalHeight, 0);

    ASSERT_TRUE(engine.SetStyledText(markup("<br>"), nullptr));
    ASSERT_TRUE(engine.Relayout());
    EXPECT_EQ(engine.m_nLineCount, 1);
    EXPECT_GT(engine.m_nTotalHeight, 0);

    // A range of no characters makes no line but still moves y on.
    int y = 5;
    // Even with a count of zero, y is expected to move on by exactly one line height.
    ASSERT_TRUE(engine.LayoutParagraph(y, 0, 0));
    EXPECT_EQ(y, 5 + engine.m_nLineHeight);
}

TEST_F(LayoutTest, WrapsAtBreakOpportunitiesWithinTheWidth) {
    // Several widths, so the breaks fall after different words.
    for (int width : {120, 200, 333}) {
        CDspFormt engine{&app()};
        ASSERT_TRUE(engine.SetStyledText(markup(kParagraph), nullptr));
        place(engine, width, 1000);
        layOutAll(engine);
        const auto all = lines(engine);
        ASSERT_GT(all.size(), 2u) << width;
        const QString text = engine.Text();
        int expectedStart = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const CTextline& line = *all[i];
            // Lines must tile the text: each one starts where the previous one ended, with no gap
            // and no overlap.
            EXPECT_EQ(line.firstChar, expectedStart) << width << " line " << i;
            EXPECT_LE(line.width, width) << width << " line " << i;
            expectedStart = line.firstChar + line.charCount;
            if (i + 1 < all.size()) {
                // Lines end at a blank, never inside a word.
                const int next = expectedStart;
                // The blank at a break may either end this line or start the next one; either way
                // neither side of the break is a letter inside a word.
                EXPECT_TRUE(text[next - 1] == QLatin1Char(' ') || text[next] == QLatin1Char(' '))
                    << width << " line " << i << " ends inside a word: "
                    << text.mid(line.firstChar, line.charCount).toStdString() << "|";
            }
        }
        // Together the lines cover every character of the text.
        EXPECT_EQ(expectedStart, engine.m_nTextLength) << width;
        // Relayout of the whole text must give as many lines as the paragraph-by-paragraph layout
        // above.
        ASSERT_TRUE(engine.Relayout());
        EXPECT_EQ(engine.m_nLineCount, static_cast<int>(all.size())) << width;
    }
}

// A single word with no blank in a 12-pixel line has no break opportunity, so the first line is
// expected to hold exactly one character.
TEST_F(LayoutTest, WordWiderThanTheLineIsCutAfterItsFirstCluster) {
    CDspFormt engine{&app()};
    ASSERT_TRUE(engine.SetStyledText(markup("استغفرالله"), nullptr));
    place(engine, 12, 1000);
    layOutAll(engine);
    const auto all = lines(engine);
    ASSERT_GT(all.size(), 1u);
    EXPECT_EQ(all[0]->charCount, 1);
    int covered = 0;
    for (const CTextline* line : all) {
        // A line of no characters would leave the next line's start where it was, so every line
        // must take at least one character.
        EXPECT_GE(line->charCount, 1);
        covered += line->charCount;
    }
    EXPECT_EQ(covered, engine.m_nTextLength);
}

TEST_F(LayoutTest, WithoutWrapEachParagraphIsOneLine) {
    CDspFormt engine{&app()};
    // The text is P\nP\n\n, which gives the paragraphs "P\n", "P\n" and "\n", hence three lines
    // when wrapping is off.
    ASSERT_TRUE(engine.SetStyledText(markup(std::string(kParagraph) + "<br>" + kParagraph + "<br><br>"), nullptr));
    place(engine, 100, 1000);
    // With wrapping off, each paragraph stays on one line even though it is wider than the
    // 100-pixel width.
    engine.m_bWrap = 0;
    ASSERT_TRUE(engine.Relayout());
    EXPECT_EQ(engine.m_nLineCount, 3);
    EXPECT_GT(engine.m_nWidestLine, 100);
}

TEST_F(LayoutTest, LatinPhraseOfTwoStylesReadsLeftToRightInsideArabic) {
    CDspFormt engine{&app()};
    // Plain text takes style 0 and the FONT class takes style 1, so "abc" and "def" land in
    // separate runs.
    ASSERT_TRUE(engine.SetStyledText(markup("باب abc <FONT class=\"style1\">def</FONT> كتاب"), nullptr));
    place(engine, 600, 200);
    layOutAll(engine);
    ASSERT_EQ(engine.LineCountLaidOut(), 1);
    const CTextline& line = *engine.LineAt(0);
    const QString text = engine.Text();
    // Finds the run holding the word's first character; runOffsets are relative to the line's
    // first character, so they are added to firstChar before comparing.
    auto xOfRunHolding = [&](const QString& word) {
        const int at = static_cast<int>(text.indexOf(word));
        for (int s = 0; s < line.runCount(); ++s) {
            const int from = line.firstChar + line.runOffsets[static_cast<std::size_t>(s)];
            if (at >= from && at < from + line.runs[static_cast<std::size_t>(s)].count) {
                return std::make_pair(line.runX[static_cast<std::size_t>(s)], line.runs[static_cast<std::size_t>(s)].style);
            }
        }
        ADD_FAILURE() << "no run holds " << word.toStdString();
        // Returns a pair that cannot match, so the comparisons below still run after the failure
        // is reported.
        return std::make_pair(-1, -1);
    };
    const auto bab = xOfRunHolding(QStringLiteral("باب"));
    const auto abc = xOfRunHolding(QStringLiteral("abc"));
    const auto def = xOfRunHolding(QStringLiteral("def"));
    const auto kitab = xOfRunHolding(QStringLiteral("كتاب"));
    EXPECT_EQ(abc.second, 0);
    EXPECT_EQ(def.second, 1);
    // Right to left: the first word at the right, the phrase read left to right in the middle.
    EXPECT_GT(bab.first, def.first);
    EXPECT_GT(def.first, abc.first);
    EXPECT_GT(abc.first, kitab.first);
    // Runs are placed edge to edge from the right edge.
    int right = 600;
    for (int s = 0; s < line.runCount(); ++s) {
        EXPECT_EQ(line.runX[static_cast<std::size_t>(s)] + line.runs[static_cast<std::size_t>(s)].width, right) << s;
        right = line.runX[static_cast<std::size_t>(s)];
    }
}

TEST_F(LayoutTest, HitTestingRoundTrips) {
    struct Case {
        const char* body;
        bool rightToLeft;
    };
    for (const Case& c : {Case{"كتاب الصلاة باب في abc", true}, Case{"Velmora reads books well", false}}) {
        CDspFormt engine{&app()};
        ASSERT_TRUE(engine.SetStyledText(markup(c.body), nullptr));
        if (!c.rightToLeft) {
            engine.m_bRightToLeft = 0;
            // Both the flag and the script state's direction bits are cleared, so the engine reads
            // left to right by either one.
            engine.m_ScriptState.bits &= vlm::ScriptState::kLeftToRightMask;
        }
        place(engine, 600, 200);
        layOutAll(engine);
        ASSERT_EQ(engine.LineCountLaidOut(), 1);
        const CTextline& line = *engine.LineAt(0);
        int tested = 0;
        for (int p = 0; p < engine.m_nTextLength; ++p) {
            const int lead = engine.XOfPosition(line, p, false);
            const int trail = engine.XOfPosition(line, p, true);
            // Characters narrower than 4 pixels are skipped, because a point a quarter of the way
            // in would round onto an edge.
            if (std::abs(trail - lead) < 4) continue;
            // A point a quarter of the way from the leading edge to the trailing edge; for right
            // to left, lead 100 and trail 80 give x = 100 + (-20)/4 = 95, still inside the
            // character.
            const int x = lead + (trail - lead) / 4;
            EXPECT_EQ(engine.PositionAtX(line, x), p) << c.body << " at " << p;
            ++tested;
        }
        // At least half the characters must have been wide enough to test, so skipping cannot
        // empty the test.
        EXPECT_GT(tested, engine.m_nTextLength / 2) << c.body;
        // Right to left, the leading edge of the first character is the line's right end.
        if (c.rightToLeft) EXPECT_NEAR(engine.XOfPosition(line, 0, false), 600, 1);
        else EXPECT_NEAR(engine.XOfPosition(line, 0, false), 0, 1);
    }
}

TEST_F(LayoutTest, ClicksBeyondTheLinePlaceTheCaretAtItsEnds) {
    CDspFormt engine{&app()};
    ASSERT_TRUE(engine.SetStyledText(markup("كتاب الصلاة<br>باب"), nullptr));
    place(engine, 400, 200);
    // PrepareView lays out the text, so LineAt(0) exists after it.
    ASSERT_TRUE(engine.PrepareView());
    const CTextline& first = *engine.LineAt(0);
    const int y = first.y + first.height / 2;
    // Left of a right-to-left line's text: its last character.
    engine.MouseAt(5, y, false);
    // Each mouse event is followed by PrepareView before the caret is read, as every check in
    // these tests does.
    engine.PrepareView();
    EXPECT_EQ(engine.m_nCaretPos, first.lastChar());
    // Right of the text rectangle: its first character.
    engine.MouseAt(450, y, false);
    engine.PrepareView();
    EXPECT_EQ(engine.m_nCaretPos, first.firstChar);
}

TEST_F(LayoutTest, StylesTakeTheDevicesResolution) {
    CDspFormt screen{&app()};
    ASSERT_TRUE(screen.SetStyledText(markup("x"), nullptr));
    QImage printer(10, 10, QImage::Format_RGB32);
    // 600 dots per inch expressed in dots per metre: 600 / 0.0254 ≈ 23622.
    const double dotsPerMeter = 600 / 0.0254;
    printer.setDotsPerMeterX(static_cast<int>(dotsPerMeter));
    printer.setDotsPerMeterY(static_cast<int>(dotsPerMeter));
    CDspFormt paper{&app()};
    ASSERT_TRUE(paper.SetStyledText(markup("x"), &printer));
    // The markup yields two styles: the default one and the class used in markup.
    ASSERT_EQ(paper.StyleCount(), 2);
    for (int s = 0; s < 2; ++s) {
        const double ratio = static_cast<double>(paper.Style(s)->height) / screen.Style(s)->height;
        // Style heights are expected to scale from a 96-dpi screen to 600 dpi, about 6.25 times;
        // the 0.5 tolerance allows for font size rounding.
        EXPECT_NEAR(ratio, 600.0 / 96.0, 0.5)
            << s;
    }
    // The first style decides the line height.
    EXPECT_EQ(paper.m_nLineHeight, paper.Style(0)->height + paper.m_nLineSpacing);
    EXPECT_GT(screen.Style(1)->height, screen.Style(0)->height);
}

TEST_F(LayoutTest, DefaultStyleFollowsTheEnginesRole) {
    struct Case {
        int toolTip, helpTip, editable, style;
    };
    // The role flags choose the default style: plain 22, editable 16, and 23 for a tool tip or a
    // help tip, with the tool tip taking precedence over editable.
    for (const Case& c : {Case{0, 0, 0, 22}, Case{0, 0, 1, 16}, Case{1, 0, 1, 23}, Case{0, 1, 0, 23}}) {
        CDspFormt engine{&app()};
        engine.m_bToolTip = c.toolTip;
        engine.m_bHelpTip = c.helpTip;
        engine.m_bEditable = c.editable;
        engine.CreateDefaultStyle(nullptr);
        ASSERT_EQ(engine.StyleCount(), 1);
        EXPECT_EQ(engine.Style(0)->styleNumber, c.style);
        // The default style takes its colour from the application's text style table at the chosen
        // style number.
        EXPECT_EQ(engine.Style(0)->textColor, app().TextStyles.styles[static_cast<std::size_t>(c.style)].textColor);
        EXPECT_GT(engine.Style(0)->height, 0);
    }
    // Markup that cannot be read leaves the styles and the text as they were.
    CDspFormt engine{&app()};
    ASSERT_TRUE(engine.SetStyledText(markup("abc"), nullptr));
    // Text without a style block is rejected, and the previous two styles and the text are kept.
    EXPECT_FALSE(engine.SetStyledText("no style block", nullptr));
    EXPECT_EQ(engine.StyleCount(), 2);
    EXPECT_EQ(engine.Text(), QStringLiteral("abc"));
}

TEST_F(LayoutTest, ClickAndDragSelect) {
    CDspFormt engine{&app()};
    ASSERT_TRUE(engine.SetStyledText(markup("كتاب الصلاة باب في<br>سطر ثان"), nullptr));
    place(engine, 400, 200);
    ASSERT_TRUE(engine.PrepareView());
    const CTextline& line = *engine.LineAt(0);
    const int y = line.y + line.height / 2;
    // Gives an x a quarter of the way into the character at that position, so the hit lands on
    // that character and not on an edge.
    auto xInside = [&](int position) {
        const int lead = engine.XOfPosition(line, position, false);
        const int trail = engine.XOfPosition(line, position, true);
        return lead + (trail - lead) / 4;
    };
    engine.MouseAt(xInside(2), y, false);
    engine.PrepareView();
    EXPECT_EQ(engine.m_nCaretPos, 2);
    // A click without drag leaves an empty selection at the caret.
    EXPECT_EQ(engine.m_nSelStart, engine.m_nSelEnd);
    engine.MouseAt(xInside(9), y, true);
    engine.PrepareView();
    EXPECT_EQ(engine.m_nCaretPos, 9);
    EXPECT_EQ(engine.m_nSelStart, 2);
    EXPECT_EQ(engine.m_nSelEnd, 9);
    // Dragging back past the start turns the selection round.
    engine.MouseAt(xInside(0), y, true);
    engine.PrepareView();
    EXPECT_EQ(engine.m_nSelStart, 0);
    EXPECT_EQ(engine.m_nSelEnd, 2);
    // Shift+click extends from the anchor.
    engine.m_bShift = 1;
    engine.MouseAt(xInside(6), y, false);
    engine.PrepareView();
    EXPECT_EQ(engine.m_nSelStart, 2);
    EXPECT_EQ(engine.m_nSelEnd, 6);
    // A plain click moves the caret and keeps the selection (the book
    // views); with a collapse asked for (the formatted text control) it
    // removes it.
    engine.MouseAt(xInside(4), y, false);
    engine.PrepareView();
    EXPECT_EQ(engine.m_nCaretPos, 4);
    EXPECT_EQ(engine.m_nSelStart, 2);
    EXPECT_EQ(engine.m_nSelEnd, 6);
    engine.m_bCollapseRequest = 1;
    engine.MouseAt(xInside(3), y, false);
    engine.PrepareView();
    EXPECT_EQ(engine.m_nCaretPos, 3);
    EXPECT_EQ(engine.m_nSelStart, engine.m_nSelEnd);
    // A drag from there selects from the click.
    engine.MouseAt(xInside(7), y, true);
    engine.PrepareView();
    EXPECT_EQ(engine.m_nSelStart, 3);
    EXPECT_EQ(engine.m_nSelEnd, 7);
    // A tool tip takes no clicks.
    engine.m_bToolTip = 1;
    engine.MouseAt(xInside(1), y, false);
    engine.PrepareView();
    EXPECT_EQ(engine.m_nCaretPos, 7);
}

// Layout remembers what it analysed of each paragraph's characters; after an
// edit or a change of direction it must lay out exactly as an engine that
// never saw the old text.
TEST_F(LayoutTest, RelayoutAfterAnEditMatchesAFreshEngine) {
    struct Edit {
        const char* name;
        void (*apply)(CDspFormt&);
    };
    // Each edit is applied alike to both engines: an insertion of weak and Latin characters, a
    // paragraph split, a deletion, and a switch to left to right.
    const Edit edits[] = {
        {"digits and Latin into a paragraph", [](CDspFormt& e) { e.InsertText(10, u" 123 abc "_qs); }},
        {"a paragraph split", [](CDspFormt& e) { e.InsertText(30, u"\n"_qs); }},
        {"a deletion", [](CDspFormt& e) { e.DeleteRange(5, 20); }},
        {"left to right",
         [](CDspFormt& e) {
             e.m_ScriptState.setBidiLevel(0);
             e.m_bRightToLeft = 0;
         }},
    };
    // The second paragraph ends in digits and brackets, which have no strong direction of their
    // own.
    const std::string body = std::string(kParagraph) + "<br>" + kParagraph + " 45 (6)";
    // Lays out all paragraphs again and reduces every line to its start, count, width, height and
    // each run's packed analysis, so two engines can be compared field by field.
    auto describe = [](CDspFormt& engine) {
        std::vector<std::vector<long long>> out;
        int y = 0;
        engine.FreeLines();
        for (int p = 0; p < engine.m_nTextLength;) {
            int end = static_cast<int>(engine.Text().indexOf(QLatin1Char('\n'), p));
            end = end < 0 ? engine.m_nTextLength : end + 1;
            EXPECT_TRUE(engine.LayoutParagraph(y, p, end - p));
            p = end;
        }
        for (int i = 0; i < engine.LineCountLaidOut(); ++i) {
            const CTextline& line = *engine.LineAt(i);
            std::vector<long long> fields = {line.firstChar, line.charCount, line.width, line.height};
            for (const StyleRun& run : line.runs) fields.push_back(run.analysis.packed());
            out.push_back(fields);
        }
        return out;
    };
    for (const Edit& edit : edits) {
        CDspFormt engine{&app()}, fresh{&app()};
        for (CDspFormt* e : {&engine, &fresh}) {
            ASSERT_TRUE(e->SetStyledText(markup(body), nullptr));
            place(*e, 250, 1000);
        }
        // Only this engine is laid out before the edit, so it still holds analysis of the old text
        // when the edit comes; the fresh engine never sees it.
        ASSERT_TRUE(engine.Relayout());
        describe(engine);
        edit.apply(engine);
        edit.apply(fresh);
        ASSERT_TRUE(engine.Relayout());
        ASSERT_TRUE(fresh.Relayout());
        // Line starts, total height, widest line and the per-line descriptions must all match the
        // engine that saw only the edited text.
        EXPECT_EQ(engine.m_aLineStarts, fresh.m_aLineStarts) << edit.name;
        EXPECT_EQ(engine.m_nTotalHeight, fresh.m_nTotalHeight) << edit.name;
        EXPECT_EQ(engine.m_nWidestLine, fresh.m_nWidestLine) << edit.name;
        EXPECT_EQ(describe(engine), describe(fresh)) << edit.name;
    }
}
