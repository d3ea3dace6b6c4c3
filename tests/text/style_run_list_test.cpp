// The style-run partition: range styles, deletions that merge neighbours,
// inserted characters taking the style before them, and a random walk that
// must always keep the runs covering the text exactly.
#include "text/core/style_run_list.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace {

using Runs = std::vector<std::pair<int, int>>;  // count, style

// Flattens the runs into (count, style) pairs so a whole partition can be compared with one
// EXPECT_EQ and printed on failure.
Runs runsOf(const vlm::text::StyleRunList& list) {
    Runs out;
    for (const StyleRun& r : list.Runs()) out.emplace_back(r.count, r.style);
    return out;
}

}  // namespace

TEST(StyleRunList, Operations) {
    struct Case {
        const char* name;
        void (*apply)(vlm::text::StyleRunList&);
        Runs expected;
    };
    // Each case starts from ten characters in one style-0 run. The arguments are style, start and
    // count, so SetRangeStyle(2, 3, 4) restyles characters 3 to 6 and leaves three style-0
    // characters on each side.
    const Case cases[] = {
        {"inside", [](vlm::text::StyleRunList& l) { l.SetRangeStyle(2, 3, 4); }, {{3, 0}, {4, 2}, {3, 0}}},
        {"at start", [](vlm::text::StyleRunList& l) { l.SetRangeStyle(1, 0, 4); }, {{4, 1}, {6, 0}}},
        {"at end", [](vlm::text::StyleRunList& l) { l.SetRangeStyle(1, 6, 4); }, {{6, 0}, {4, 1}}},
        {"same style", [](vlm::text::StyleRunList& l) { l.SetRangeStyle(0, 2, 3); }, {{10, 0}}},
        {"count 0", [](vlm::text::StyleRunList& l) { l.SetRangeStyle(3, 2, 0); }, {{10, 0}}},
        {"delete all", [](vlm::text::StyleRunList& l) { l.DeleteRunRange(0, 10); }, {}},
        {"delete between same styles merges",
         [](vlm::text::StyleRunList& l) {
             // Marks characters 4 and 5 with style 1 and then deletes exactly them, so the two
             // style-0 runs of 4 left behind must merge into one run of 8.
             l.SetRangeStyle(1, 4, 2);
             l.DeleteRunRange(4, 2);
         },
         {{8, 0}}},
        {"delete across runs",
         [](vlm::text::StyleRunList& l) {
             // This gives the styles 0,0,1,1,0,0,2,2,0,0. Deleting indices 3 to 6 leaves
             // 0,0,1,2,0,0, which is four runs.
             l.SetRangeStyle(1, 2, 2);
             l.SetRangeStyle(2, 6, 2);
             l.DeleteRunRange(3, 4);
         },
         {{2, 0}, {1, 1}, {1, 2}, {2, 0}}},
        {"insert at 0 extends the first run",
         [](vlm::text::StyleRunList& l) {
             l.SetRangeStyle(1, 0, 2);
             // Position 0 has no character before it, so the inserted characters take the first
             // run's style: 2 + 3 = 5 characters of style 1.
             l.ExtendRunAt(0, 3);
         },
         {{5, 1}, {8, 0}}},
        {"insert at the end of a run extends that run",
         [](vlm::text::StyleRunList& l) {
             l.SetRangeStyle(1, 2, 2);
             // Position 4 follows character 3, which has style 1, so the style-1 run grows from 2
             // to 3.
             l.ExtendRunAt(4, 1);
         },
         {{2, 0}, {3, 1}, {6, 0}}},
    };
    for (const Case& c : cases) {
        vlm::text::StyleRunList list;
        list.Reset(10);
        c.apply(list);
        EXPECT_EQ(runsOf(list), c.expected) << c.name;
    }
}

TEST(StyleRunList, RangesOutsideTheTextAreRefused) {
    vlm::text::StyleRunList list;
    list.Reset(5);
    // A start of 3 with a count of 3 would end at 6, past the 5 characters, so the call is refused
    // and Total stays 5.
    EXPECT_FALSE(list.DeleteRunRange(3, 3));
    EXPECT_FALSE(list.DeleteRunRange(-1, 2));
    EXPECT_EQ(list.Total(), 5);
    EXPECT_EQ(list.StyleAt(99), 0);
    EXPECT_EQ(list.StyleAt(-1), 0);
}

TEST(StyleRunList, RandomEditsKeepAPartition) {
    // The fixed seed makes every run of the walk the same.
    std::mt19937 random(8);
    vlm::text::StyleRunList list;
    // The model holds one style per character, as the reference the list is checked against.
    std::vector<int> model(40, 0);
    list.Reset(40);
    for (int step = 0; step < 3000; ++step) {
        const int n = static_cast<int>(model.size());
        const int op = static_cast<int>(random() % 3);
        // The position can be n, one past the last character, so an insert at the end can be
        // drawn.
        const int at = n ? static_cast<int>(random() % static_cast<unsigned>(n + 1)) : 0;
        const int count = 1 + static_cast<int>(random() % 6);
        // Restyling and deleting need a character at the position. When the position is n, the
        // step falls through to an insert.
        if (op == 0 && at < n) {
            const int c = std::min(count, n - at);
            const int style = static_cast<int>(random() % 4);
            list.SetRangeStyle(style, at, c);
            for (int i = 0; i < c; ++i) model[static_cast<std::size_t>(at + i)] = style;
        } else if (op == 1 && at < n) {
            const int c = std::min(count, n - at);
            ASSERT_TRUE(list.DeleteRunRange(at, c));
            model.erase(model.begin() + at, model.begin() + at + c);
        } else {
            // An inserted character copies the style before it, or the first character's style at
            // position 0. With an empty model it takes style 0.
            const int style = model.empty() ? 0 : model[static_cast<std::size_t>(at > 0 ? at - 1 : 0)];
            list.ExtendRunAt(at, count);
            model.insert(model.begin() + at, static_cast<std::size_t>(count), style);
        }
        ASSERT_EQ(list.Total(), static_cast<int>(model.size())) << step;
        for (std::size_t i = 0; i < model.size(); ++i)
            ASSERT_EQ(list.StyleAt(static_cast<int>(i)), model[i]) << "step " << step << " at " << i;
        // Empty runs are refused even when the per-character styles agree.
        for (const StyleRun& r : list.Runs()) ASSERT_GT(r.count, 0);
    }
}
