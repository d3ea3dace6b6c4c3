/*
 * Checks vlm::formatChecked against a table. A printf-style format whose conversions match the
 * FormatArg values in kind and count is filled in, with width, zero padding, left alignment and %%
 * honoured. Any mismatch, a %n or a lone trailing % returns the format text unchanged.
 */
#include "platform/checked_format.h"

#include <gtest/gtest.h>

using vlm::formatChecked;

TEST(CheckedFormat, FormatsMatchingArgumentsAndRefusesTheRest) {
    struct Case {
        std::string format;
        std::initializer_list<vlm::FormatArg> args;
        std::string expected;
    };
    // The 600-character string shows the result is not cut to a fixed length.
    const Case cases[] = {
        {"%d of %d", {3LL, 10LL}, "3 of 10"},
        {" %s %d%%", {std::string("Saving"), 42LL}, " Saving 42%"},
        {"%05d", {42LL}, "00042"},
        {"Free space on %s: %I64d MB", {std::string("/tmp/"), 123456789012LL}, "Free space on /tmp/: 123456789012 MB"},
        {"%-4s|", {std::string("ab")}, "ab  |"},
        {"%s", {std::string(600, 'a')}, std::string(600, 'a')},
        // A damaged format never reads an argument of the wrong kind or one that is not there.
        {"%s of %d", {3LL, 10LL}, "%s of %d"},
        {"%d %d %d", {1LL, 2LL}, "%d %d %d"},
        {"%n", {1LL}, "%n"},
        {"trailing %", {}, "trailing %"},
        {"no conversions", {1LL}, "no conversions"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatChecked(c.format, c.args), c.expected) << c.format;
}
