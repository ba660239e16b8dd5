/*
 * Checks how UVector2 converts to pixels and back, compares and calculates. The arithmetic checks
 * rely on the == that the comparison test covers, and their operands give whole numbers, so exact
 * float equality holds.
 */
#include <QmrGui/Size.h>
#include <QmrGui/UVector2.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using GUI::Size;
using GUI::UDim;
using GUI::UVector2;

TEST(UVector2Convert, EachAxisAgainstItsOwnBaseLength) {
    // 0.5 * 801 is 400.5 and must come out as 401.
    const Ogre::Vector2 absolute = UVector2(UDim(0.5f, 0.0f), UDim(0.5f, 0.0f)).asAbsolute(Size(801.0f, 0.0f));
    EXPECT_EQ(absolute.x, 401.0f);
    EXPECT_EQ(absolute.y, 0.0f);

    // A base of 0 gives 0 instead of dividing 50 by it; on y, 50 / 100 + 0.1 is 0.6.
    const Ogre::Vector2 relative = UVector2(UDim(0.2f, 50.0f), UDim(0.1f, 50.0f)).asRelative(Size(0.0f, 100.0f));
    EXPECT_EQ(relative.x, 0.0f);
    EXPECT_EQ(relative.y, 0.6f);

    // 5 * 0.7f lies just under 3.5, so x is 4; rounding that product to float first would make it
    // 5. On y, adding a half to -3 and truncating gives -2.
    const Ogre::Vector2 mixed = UVector2(UDim(0.7f, 1.0f), UDim(1.0f, 0.0f)).asAbsolute(Size(5.0f, -3.0f));
    EXPECT_EQ(mixed.x, 4.0f);
    EXPECT_EQ(mixed.y, -2.0f);
}

TEST(UVector2Compare, AllFourFloatsExactly) {
    const UVector2 v(UDim(0.1f, 2.0f), UDim(0.3f, 4.0f));
    EXPECT_TRUE(v == UVector2(UDim(0.1f, 2.0f), UDim(0.3f, 4.0f)));
    for (const UVector2& other :
         {UVector2(UDim(0.2f, 2.0f), UDim(0.3f, 4.0f)), UVector2(UDim(0.1f, 3.0f), UDim(0.3f, 4.0f)),
          UVector2(UDim(0.1f, 2.0f), UDim(0.4f, 4.0f)), UVector2(UDim(0.1f, 2.0f), UDim(0.3f, 5.0f))}) {
        EXPECT_FALSE(v == other);
        EXPECT_TRUE(v != other);
    }
    // A shortcut in == for an object compared with itself would break this.
    const UVector2 withNaN(UDim(0.1f, 2.0f), UDim(0.3f, std::nanf("")));
    EXPECT_FALSE(withNaN == withNaN);
    EXPECT_TRUE(withNaN != withNaN);
}

TEST(UVector2Arithmetic, PerAxisAndInPlace) {
    const UVector2 a(UDim(6.0f, 20.0f), UDim(9.0f, 30.0f));
    const UVector2 b(UDim(2.0f, 5.0f), UDim(3.0f, 10.0f));
    EXPECT_EQ(a + b, UVector2(UDim(8.0f, 25.0f), UDim(12.0f, 40.0f)));
    EXPECT_EQ(a - b, UVector2(UDim(4.0f, 15.0f), UDim(6.0f, 20.0f)));
    EXPECT_EQ(a * b, UVector2(UDim(12.0f, 100.0f), UDim(27.0f, 300.0f)));
    EXPECT_EQ(a / b, UVector2(UDim(3.0f, 4.0f), UDim(3.0f, 3.0f)));

    // Each step works on the last one's result: c's x scale goes 6, 4, 2, 4, 8.
    UVector2 c = a;
    EXPECT_EQ(&(c -= b), &c);
    EXPECT_EQ(c, a - b);
    EXPECT_EQ(&(c /= b), &c);
    EXPECT_EQ(c, (a - b) / b);
    EXPECT_EQ(&(c += b), &c);
    EXPECT_EQ(&(c *= b), &c);
    EXPECT_EQ(c, ((a - b) / b + b) * b);
}

}  // namespace
