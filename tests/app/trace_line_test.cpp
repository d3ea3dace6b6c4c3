/*
 * formatTraceLine builds one fixed-width trace line from its fields, and splitTraceDifference
 * splits a tick count into whole seconds and leftover ticks, at 10,000,000 ticks per second.
 */
#include "app/core/trace_line.h"

#include <gtest/gtest.h>

TEST(TraceLine, Format) {
    struct Case {
        vlm::TraceLineFields fields;
        std::string expected;
    };
    // The step text is right-aligned in 60 columns, so "Step" comes after 56 blanks.
    const std::string pad(60 - 4, ' ');
    const Case cases[] = {
        {{1, "Step", 0, 9, 5, 7, 0, 123},
         "0000001 - " + pad + "Step - Mem Usage : 0000000000 KB - TIME : 09:05:07 - DIFF : 00.0000123 \r\n"},
        {{1234567, "Step", 45678, 23, 59, 59, 1, 0},
         "1234567 - " + pad + "Step - Mem Usage : 0000045678 KB - TIME : 23:59:59 - DIFF : 01.0000000 \r\n"},
        // A step text longer than 60 characters is printed whole.
        {{2, std::string(70, 's'), 1, 0, 0, 0, 12, 9999999},
         "0000002 - " + std::string(70, 's') + " - Mem Usage : 0000000001 KB - TIME : 00:00:00 - DIFF : 12.9999999 \r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(vlm::formatTraceLine(c.fields), c.expected);
}

TEST(TraceLine, DifferenceSplitsIntoSecondsAndTicks) {
    struct Case {
        std::int64_t ticks, seconds, remainder;
    };
    // 25,000,001 ticks give 2 seconds and 5,000,001 ticks, while a negative count gives zero for
    // both.
    const Case cases[] = {{10'000'000, 1, 0}, {9'999'999, 0, 9'999'999}, {25'000'001, 2, 5'000'001}, {-5, 0, 0}};
    for (const auto& c : cases) {
        // Both outputs start at -1, so a value left unwritten would fail the check.
        std::int64_t s = -1, r = -1;
        vlm::splitTraceDifference(c.ticks, s, r);
        EXPECT_EQ(s, c.seconds);
        EXPECT_EQ(r, c.remainder);
    }
}
