#include "controls/core/row_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace vlm::controls;

TEST(CompareRows, OrderTable) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"9", "10", -1},                // numbers by value
        {"10", "9", 1},
        {"-5", "3", -1},                // a sign counts
        {"12abc", "12", 0},             // only the leading number counts
        {"0", "10", -1},                // "0" is not a number: by text, '0' < '1'
        {"0", "00", -1},
        {"abc", "ABD", -1},             // text without regard to case
        {"ABC", "abc", 0},
        {"x", "9", 1},                  // one side no number: by text
        {"9999999999999999999", "-9999999999999999999", 1},  // no overflow
        {"2147483647", "-2147483648", 1},
    };
    for (const Case& c : cases) {
        const int r = CompareRows(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(CompareRows, LongTextsCompareByTheirFirst1023Characters) {
    const std::string a = std::string(1023, 'a') + "x";
    const std::string b = std::string(1023, 'a') + "y";
    EXPECT_EQ(CompareRows(a, b), 0);
}

TEST(CompareRows, SortsMixedColumn) {
    std::vector<std::string> cells{"10", "9", "b", "0", "A", "100", "-1"};
    std::stable_sort(cells.begin(), cells.end(), [](const std::string& x, const std::string& y) { return CompareRows(x, y) < 0; });
    EXPECT_EQ(cells, (std::vector<std::string>{"-1", "0", "9", "10", "100", "A", "b"}));
}
