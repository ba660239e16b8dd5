/*
 * Pins _wtoi to the parsing rules of the Windows function: leading blanks, one sign, then digits
 * up to the first other character.
 */
#include <platform/Wtoi.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

struct WtoiCase {
    // A plain pointer, so that a row can pass null.
    const char16_t* text;
    int expected;
};

class WtoiTest : public testing::TestWithParam<WtoiCase> {};

TEST_P(WtoiTest, ParsesLikeTheWindowsFunction) { EXPECT_EQ(_wtoi(GetParam().text), GetParam().expected); }

// In " \t\r\n\v\f-17abc" the blanks are skipped and the a ends the number, giving -17; "0x1A"
// stops at the x and gives 0. Values outside int are clamped: 2147483648, one past INT_MAX, gives
// INT_MAX.
INSTANTIATE_TEST_SUITE_P(Cases, WtoiTest,
                         testing::Values(WtoiCase{u"42", 42}, WtoiCase{u"007", 7}, WtoiCase{u" \t\r\n\v\f-17abc", -17},
                                         WtoiCase{u"+8", 8}, WtoiCase{u"12 34", 12}, WtoiCase{u"0x1A", 0},
                                         WtoiCase{u"abc", 0}, WtoiCase{u"", 0}, WtoiCase{u"-", 0}, WtoiCase{u"+-1", 0},
                                         WtoiCase{u"- 1", 0},
                                         WtoiCase{u"\uFF11", 0},  // a fullwidth digit is not a digit
                                         WtoiCase{u"2147483647", INT_MAX}, WtoiCase{u"2147483648", INT_MAX},
                                         WtoiCase{u"99999999999999999999999", INT_MAX},
                                         WtoiCase{u"-2147483648", INT_MIN}, WtoiCase{u"-2147483649", INT_MIN},
                                         WtoiCase{u"-99999999999999999999999", INT_MIN}, WtoiCase{nullptr, 0}));

}  // namespace
