#include "controls/core/list_columns.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vlm::controls;

namespace {

std::vector<Acol> columnsOf(const std::vector<int>& widths) {
    std::vector<Acol> cols;
    for (int w : widths) {
        Acol c;
        c.width = w;
        cols.push_back(c);
    }
    layoutColumns(cols, 20);
    return cols;
}

std::vector<int> widthsOf(const std::vector<Acol>& cols) {
    std::vector<int> w;
    for (const Acol& c : cols) w.push_back(c.width);
    return w;
}

}  // namespace

TEST(FitColumns, WidthsTable) {
    struct Case {
        const char* name;
        std::vector<int> widths;
        int first;
        int clientWidth;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // Exact fit: widths stay.
        {"exact fit", {100, 50, 50}, 0, 200, {100, 50, 50}},
        // All zero: W / count each, the first shown column takes the rest.
        {"all zero", {0, 0, 0}, 0, 100, {34, 33, 33}},
        // Doubling: each scaled by W / S.
        {"growing doubles", {100, 50, 50}, 0, 400, {200, 100, 100}},
        // Halving with the first column taking the leftover.
        {"shrinking", {100, 60, 40}, 0, 101, {51, 31, 21}},
        // A column never gets below 5 pixels.
        {"minimum five", {1000, 1, 1}, 0, 500, {500, 5, 5}},
        // Growing a little: ceil of the scaled width.
        {"grow a little", {100, 100}, 0, 201, {101, 101}},
        // The quotient is kept in single precision: a width that comes back
        // unchanged while growing becomes one pixel wider.
        {"single precision", {100000, 99900000}, 0, 100000001, {100001, 99900001}},
        // Hidden data columns before the first shown column are not fitted.
        {"hidden first column", {0, 100, 100}, 1, 300, {0, 150, 150}},
    };
    for (const Case& c : cases) {
        std::vector<Acol> cols = columnsOf(c.widths);
        fitColumnWidths(cols, c.first, c.clientWidth);
        EXPECT_EQ(widthsOf(cols), c.expected) << c.name;
        // Shown columns always end at the client's right edge and touch each other.
        if (std::string(c.name) != "exact fit") {
            EXPECT_EQ(cols.back().right, c.clientWidth) << c.name;
        }
        for (std::size_t i = static_cast<std::size_t>(c.first) + 1; i < cols.size(); ++i)
            EXPECT_EQ(cols[i - 1].right, cols[i].left) << c.name;
    }
}

TEST(FitColumns, ExactFitOnlyRecomputesEdges) {
    std::vector<Acol> cols = columnsOf({100, 50, 50});
    cols[1].left = 7;  // stale edge
    fitColumnWidths(cols, 0, 200);
    EXPECT_EQ(cols[1].left, 100);
    EXPECT_EQ(cols[1].right, 150);
}

TEST(HeaderDrag, BorderDragKeepsFivePixelsAndShiftsLowerColumns) {
    struct Case {
        int dragX;
        std::vector<int> widths;
        std::vector<int> lefts;
    };
    // Columns 0..2 of 100 each; drag the left border of column 2.
    const Case cases[] = {
        {1000, {100, 100, 5}, {95, 195, 295}},  // far right: 5 pixels left
        {150, {100, 100, 150}, {-50, 50, 150}}, // left: wider, lower columns move left
    };
    for (const Case& c : cases) {
        std::vector<Acol> cols = columnsOf({100, 100, 100});
        dragColumnBorder(cols, 0, 2, c.dragX);
        EXPECT_EQ(widthsOf(cols), c.widths) << c.dragX;
        std::vector<int> lefts;
        for (const Acol& col : cols) lefts.push_back(col.left);
        EXPECT_EQ(lefts, c.lefts) << c.dragX;
    }
}
