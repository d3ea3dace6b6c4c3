// Hit, card and comment marks of a book view over the installed sources.
#include "app/core/ui_string_numbers.h"
#include "reader/core/study_marks.h"
#include "platform/long_operation.h"
#include "tests/reader/app_book_window_services.h"
#include "tests/reader/reading_tools_fixture.h"

using vlm::test::StyleCall;

namespace {

// Records each style call instead of drawing; the text runs alpha 0-4, beta 6-9, gamma 11-15,
// delta 17-21, a line end at 22, then epsilon.
class StudyMarksTest : public vlm::test::ReadingToolsTest {
protected:
    vlm::reader::ViewText View() {
        // The callback appends each (style, start, count) so a case can compare the whole
        // sequence.
        return {text, {}, [this](int style, int start, int count) { styles.emplace_back(style, start, count); }};
    }
    std::u16string text = u"alpha beta gamma delta\nepsilon";
    std::vector<StyleCall> styles;
};

TEST_F(StudyMarksTest, HitsTakeTheHitStyleOrGivePlainTextBackWithTheCards) {
    // Each hit is styled over its word plus the one following character: beta at 6 gives (3, 6,
    // 5), delta at 17 gives (3, 17, 6). The start at 40 makes no call, and calls keep the order of
    // the starts.
    hits.starts = {6, 0, 17, 40};  // 40 lies beyond the text
    // A card over "alpha beta" (0-10) of book 1's main text.
    _Memhold card;
    card.key = "b0000010000000000000000000010";
    card.level = 2;
    tree.InsertNode(card, 1);
    // Selecting the card is what makes hits-off restore style 2 over 0-10 after the hits are reset
    // to style 0.
    subject.m_selectedCards = {1};

    struct Case {
        const char* name;
        int showHits;
        int from, to;
        std::vector<StyleCall> expected;
    };
    // From -1 means the whole text; a range keeps only hits starting inside it, so 5-12 keeps the
    // hit at 6 and, with hits off, restores no card starting at 0. An empty range makes no calls
    // yet still returns true.
    const Case cases[] = {
        {"hits on", 1, -1, 0, {{3, 6, 5}, {3, 0, 6}, {3, 17, 6}}},
        {"hits on, part of the text", 1, 5, 12, {{3, 6, 5}}},
        {"hits off: plain, then the cards again", 0, -1, 0, {{0, 6, 5}, {0, 0, 6}, {0, 17, 6}, {2, 0, 10}}},
        {"hits off over a range: only cards starting there", 0, 5, 12, {{0, 6, 5}}},
        {"empty range", 1, 7, 7, {}},
    };
    for (const Case& c : cases) {
        app->m_settings.showSearchHits = c.showHits;
        styles.clear();
        vlm::reader::StudyMarks marks(vlm::test::studyMarkServicesOf(*app), 1, 0);
        EXPECT_TRUE(marks.MarkSearchHits(View(), c.from, c.to)) << c.name;
        EXPECT_EQ(styles, c.expected) << c.name;
    }
}

TEST_F(StudyMarksTest, EscStopsHitMarkingAndProgressCountsAllHits) {
    hits.starts = {0, 6, 11, 17};
    std::vector<int> percents;
    vlm::reader::StudyMarks marks(vlm::test::studyMarkServicesOf(*app), 1, 0);
    // Called after each hit: with four hits it sees 25, then 50, and returning false at 50 stops
    // marking after two style calls.
    marks.m_hitProgress = [&](const std::string& word, int percent) {
        EXPECT_EQ(word, app->UiString(vlm::ui_string::kMarkingHits));
        percents.push_back(percent);
        return percent < 50;
    };
    EXPECT_FALSE(marks.MarkSearchHits(View(), -1, 0));
    EXPECT_EQ(percents, (std::vector<int>{25, 50}));
    EXPECT_EQ(styles.size(), 2u);
}

TEST_F(StudyMarksTest, EscPressedWhileMarkingStopsAndStatusPaneIsEmptiedAfter) {
    hits.starts = {0, 6, 11, 17};
    std::vector<std::string> status;
    // An Escape recorded before marking starts is not read as a stop; the one recorded on the
    // second status update stops marking after two hits.
    vlm::longop::recordKeyPress(Qt::Key_Escape);  // pressed before: not taken as a stop
    app->m_statusPane1 = [&](const std::string& text) {
        status.push_back(text);
        if (status.size() == 2) vlm::longop::recordKeyPress(Qt::Key_Escape);
    };
    vlm::reader::StudyMarks marks(vlm::test::studyMarkServicesOf(*app), 1, 0);
    EXPECT_FALSE(marks.MarkSearchHits(View(), -1, 0));
    EXPECT_EQ(styles.size(), 2u);
    // Each update is a blank, the marking word, a blank and the percent; an empty string clears
    // the pane after the stop.
    EXPECT_EQ(status, (std::vector<std::string>{" " + app->UiString(vlm::ui_string::kMarkingHits) + " 25%",
                                                " " + app->UiString(vlm::ui_string::kMarkingHits) + " 50%", ""}));
    // The callback captures the local status vector by reference, so it must not outlive this
    // test.
    app->m_statusPane1 = nullptr;
}

TEST_F(StudyMarksTest, ApplyAllMarksCardsHitsAndCollectsThisPanesComments) {
    hits.starts = {11};
    // Fields are book, part, position: only book 1's part-0 entries count, and 300 is kept though
    // it lies beyond the text.
    comments.places = {{1, 0, 300}, {2, 0, 5}, {1, 1, 7}, {1, 0, 20}};
    vlm::reader::StudyMarks marks(vlm::test::studyMarkServicesOf(*app), 1, 0);
    marks.m_hitProgress = [](const std::string&, int) { return true; };
    marks.ApplyAll(View());
    EXPECT_TRUE(marks.BookHasHits());
    // The positions come back in ascending order, not in the order given.
    EXPECT_EQ(marks.CommentPositions(), (std::vector<std::int32_t>{20, 300}));
    EXPECT_EQ(styles, (std::vector<StyleCall>{{3, 11, 6}}));

    // Another book: no hits; comment marks switched off: no positions.
    app->m_settings.showCommentMarks = 0;
    vlm::reader::StudyMarks other(vlm::test::studyMarkServicesOf(*app), 2, 0);
    styles.clear();
    other.ApplyAll(View());
    EXPECT_FALSE(other.BookHasHits());
    EXPECT_TRUE(other.CommentPositions().empty());
    EXPECT_TRUE(styles.empty());
}

}  // namespace
