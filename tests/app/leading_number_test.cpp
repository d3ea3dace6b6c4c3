#include "app/core/leading_number.h"

#include <gtest/gtest.h>

#include <limits>

using vlm::LeadingNumberForm;

TEST(LeadingNumber, EdgeCasesOfEachForm) {
    constexpr long long kDigitsStop = std::numeric_limits<long long>::max() / 10 - 9;
    struct Case {
        const char* text;
        LeadingNumberForm form;
        long long value;
    };
    const auto digits = LeadingNumberForm::DigitsFirst, blanks = LeadingNumberForm::AfterBlanks,
               sign = LeadingNumberForm::Signed;
    const Case cases[] = {
        {"", digits, 0},
        {"", sign, 0},
        {"12 - x", digits, 12},            // the first other character ends it
        {"x12", sign, 0},
        {" 7", digits, 0},                 // blanks only where the form allows them
        {" 7", blanks, 7},
        {"\t\r\n 7", sign, 7},
        {"   ", blanks, 0},
        {"-3", blanks, 0},                 // a sign only in the signed form
        {"+3", digits, 0},
        {"-3", sign, -3},
        {"+3", sign, 3},
        {"- 3", sign, 0},                  // nothing between the sign and the digits
        {"-", sign, 0},
        {"007", digits, 7},
        {"2147483648", digits, 2147483648LL},  // past int: the caller decides
        {"99999999999999999999999", digits, 999999999999999999LL},  // stops taking digits, no overflow
        {"-99999999999999999999999", sign, -999999999999999999LL},
        {"\xd9\xa1\xd9\xa2", blanks, 0},   // Arabic-Indic digits are not the code's digits
    };
    for (const Case& c : cases) {
        const long long got = vlm::leadingNumber(c.text, c.form);
        EXPECT_EQ(got, c.value) << '"' << c.text << "\" form " << static_cast<int>(c.form);
        EXPECT_LE(got < 0 ? -got : got, kDigitsStop * 10 + 9) << c.text;
    }
}
