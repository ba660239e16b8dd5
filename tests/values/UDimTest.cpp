/*
 * Pins down the arithmetic of UDim, a scale and an offset: conversion to pixels, conversion to a
 * fraction of a base, comparison and the operators. The two conversions run from tables of the
 * same case record, one table per method. Results are compared exactly, without tolerance, so a
 * change in rounding or intermediate precision can fail a case. NaN results have a test of their
 * own because NaN equals nothing, itself included.
 */
#include <QmrGui/UDim.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using GUI::UDim;

// The expected value belongs to the method its table is run against, asAbsolute or asRelative.
struct ConversionCase {
    float scale;
    float offset;
    float base;
    float expected;
};

class UDimAbsoluteTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(UDimAbsoluteTest, AlignsTheScaledPartToAWholePixel) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(UDim(c.scale, c.offset).asAbsolute(c.base), c.expected)
        << "UDim(" << c.scale << ", " << c.offset << ").asAbsolute(" << c.base << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UDimAbsoluteTest,
    testing::Values(ConversionCase{0.5f, 10.0f, 801.0f, 411.0f},  // 400.5 rounds up to 401
                    ConversionCase{0.7f, 0.0f, 5.0f, 3.0f},       // 0.7f * 5 is just below 3.5 in double
                    ConversionCase{0.5f, 0.0f, 5.0f, 3.0f},       // a half rounds up
                    ConversionCase{1.0f, 0.0f, -3.0f, -2.0f},     // truncation goes toward zero
                    ConversionCase{0.3f, 0.0f, -4.0f, 0.0f},
                    ConversionCase{0.25f, 0.25f, 800.0f, 200.25f},  // the offset is not aligned
                    ConversionCase{0.0f, -7.5f, 800.0f, -7.5f},
                    // past the int32 range the aligned part clamps
                    ConversionCase{1.0f, 0.0f, 3.0e9f, 2147483647.0f},
                    ConversionCase{-1.0f, 0.0f, 3.0e9f, -2147483648.0f},
                    ConversionCase{1.0f, 0.0f, std::numeric_limits<float>::infinity(), 2147483647.0f}));

TEST(UDimAbsolute, NaNProductGivesNaN) {
    EXPECT_TRUE(std::isnan(UDim(std::nanf(""), 0.0f).asAbsolute(800.0f)));
    // Zero times infinity is NaN, so the clamp that catches infinity above must not catch this.
    EXPECT_TRUE(std::isnan(UDim(0.0f, 0.0f).asAbsolute(std::numeric_limits<float>::infinity())));
}

class UDimRelativeTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(UDimRelativeTest, AddsTheOffsetAsAFractionOfTheBase) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(UDim(c.scale, c.offset).asRelative(c.base), c.expected)
        << "UDim(" << c.scale << ", " << c.offset << ").asRelative(" << c.base << ")";
}

// A base of either zero gives 0, dropping the scale of 0.25 as well, instead of dividing by it.
// Otherwise the result is offset / base + scale: 100 / 800 = 0.125, and 20 / 200 + 0.5 = 0.6.
INSTANTIATE_TEST_SUITE_P(
    Cases, UDimRelativeTest,
    testing::Values(ConversionCase{0.25f, 10.0f, 0.0f, 0.0f}, ConversionCase{0.25f, 10.0f, -0.0f, 0.0f},
                    ConversionCase{0.0f, 100.0f, 800.0f, 0.125f},
                    ConversionCase{0.5f, 20.0f, 200.0f, 0.6f},  // 0.1 + 0.5 in double, rounded once
                    ConversionCase{0.1f, 0.0f, 3.0f, 0.1f}));   // no pixel alignment

TEST(UDimCompare, ExactFieldByField) {
    const float nan = std::nanf("");
    EXPECT_TRUE(UDim(0.5f, 3.0f) == UDim(0.5f, 3.0f));
    EXPECT_FALSE(UDim(0.5f, 3.0f) != UDim(0.5f, 3.0f));
    // Zeros of opposite sign are equal, so the comparison goes by value and not by bits.
    EXPECT_TRUE(UDim(0.0f, -0.0f) == UDim(-0.0f, 0.0f));
    EXPECT_TRUE(UDim(0.5f, 3.0f) != UDim(0.5f, 3.0001f));
    EXPECT_TRUE(UDim(0.5f, 3.0f) != UDim(0.4f, 3.0f));

    const UDim withNaN(nan, 1.0f);
    // With NaN in one field, == must be false and != true even for the same object; a shortcut by
    // address would break this.
    EXPECT_FALSE(withNaN == withNaN);
    EXPECT_TRUE(withNaN != withNaN);
}

TEST(UDimArithmetic, FieldByFieldWithTheObjectOnTheLeft) {
    const UDim a(6.0f, 20.0f);
    const UDim b(2.0f, 5.0f);
    EXPECT_EQ(a + b, UDim(8.0f, 25.0f));
    // Subtraction and division show the operand order: 6 - 2 is 4, while swapped operands would
    // give -4.
    EXPECT_EQ(a - b, UDim(4.0f, 15.0f));
    EXPECT_EQ(a * b, UDim(12.0f, 100.0f));
    EXPECT_EQ(a / b, UDim(3.0f, 4.0f));
}

TEST(UDimArithmetic, DivisionByZeroGivesInfinities) {
    const UDim q = UDim(1.0f, 2.0f) / UDim(0.0f, 0.0f);
    // isinf accepts either sign, hence the second check.
    EXPECT_TRUE(std::isinf(q.scale) && q.scale > 0);
    EXPECT_TRUE(std::isinf(q.offset) && q.offset > 0);
    UDim r(-1.0f, 0.0f);
    r /= UDim(0.0f, 0.0f);
    EXPECT_TRUE(std::isinf(r.scale) && r.scale < 0);
    // 0 / 0 is NaN, not an infinity.
    EXPECT_TRUE(std::isnan(r.offset));
}

TEST(UDimArithmetic, CompoundOperatorsWorkInPlaceAndReturnTheObject) {
    UDim d(6.0f, 20.0f);
    // Comparing addresses proves that the operator returns the object itself and not a copy. Each
    // step starts from the last result, (6, 20) to (8, 25), (4, 20), (2, 40) and (0.5, 5), all
    // exact in binary.
    EXPECT_EQ(&(d += UDim(2.0f, 5.0f)), &d);
    EXPECT_EQ(d, UDim(8.0f, 25.0f));
    EXPECT_EQ(&(d -= UDim(4.0f, 5.0f)), &d);
    EXPECT_EQ(d, UDim(4.0f, 20.0f));
    EXPECT_EQ(&(d *= UDim(0.5f, 2.0f)), &d);
    EXPECT_EQ(d, UDim(2.0f, 40.0f));
    EXPECT_EQ(&(d /= UDim(4.0f, 8.0f)), &d);
    EXPECT_EQ(d, UDim(0.5f, 5.0f));
}

}  // namespace
