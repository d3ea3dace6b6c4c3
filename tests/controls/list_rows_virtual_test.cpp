// Rows whose texts come on demand: each row is asked for once, when a cell
// of it is first read, the rows keep their order and a clear ends the mode.
#include "controls/core/list_rows.h"

#include <gtest/gtest.h>

namespace {

TEST(ListRowsVirtual, AsksForARowOnceWhenFirstReadAndClearEndsIt) {
    vlm::controls::ListRows rows(2);
    std::vector<int> asked;
    rows.SetVirtual(1000, [&](int row, int column) {
        if (column == 0) asked.push_back(row);
        return std::to_string(row) + ":" + std::to_string(column);
    });
    EXPECT_EQ(rows.Count(), 1000);
    EXPECT_TRUE(asked.empty());  // nothing is read before it is shown
    EXPECT_EQ(rows.Text(999, 1), "999:1");
    EXPECT_EQ(rows.Text(999, 0), "999:0");
    EXPECT_EQ(rows.Text(5, 0), "5:0");
    EXPECT_EQ(asked, (std::vector<int>{999, 5}));
    EXPECT_EQ(rows.Text(1000, 0), "");  // outside the rows
    rows.SetText(7, 1, "changed");
    EXPECT_EQ(rows.Text(7, 0), "7:0");
    EXPECT_EQ(rows.Text(7, 1), "changed");
    rows.SelectOnly(3);
    EXPECT_EQ(rows.FirstSelected(), 3);
    rows.Clear();
    EXPECT_FALSE(rows.IsVirtual());
    EXPECT_EQ(rows.Insert(-1, "plain"), 0);
    EXPECT_EQ(rows.Text(0, 0), "plain");
}

}  // namespace
