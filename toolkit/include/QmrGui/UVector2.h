#pragma once
// GUI::UVector2: a pair of unified dimensions, x and y (four floats: x.scale, x.offset,
// y.scale, y.offset). Every member is inline and allocates nothing; the conversions return
// OGRE's Ogre::Vector2 (header arithmetic only, no link to OGRE needed).
#include <QmrGui/Size.h>
#include <QmrGui/UDim.h>
#include <platform/Export.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <type_traits>

static_assert(std::is_same<Ogre::Real, float>::value, "Ogre::Vector2 must hold floats");

namespace GUI {

class TEVRANO_API UVector2 {
public:
    // Leaves all four floats unset (nothing is zeroed), as a plain value type does.
    UVector2() {}
    UVector2(const UDim& xValue, const UDim& yValue) : x(xValue), y(yValue) {}
    UVector2(const UVector2&) = default;
    ~UVector2() {}

    UVector2& operator=(const UVector2&) = default;

    UVector2 operator+(const UVector2& o) const { return UVector2(x + o.x, y + o.y); }
    UVector2 operator-(const UVector2& o) const { return UVector2(x - o.x, y - o.y); }
    UVector2 operator*(const UVector2& o) const { return UVector2(x * o.x, y * o.y); }
    UVector2 operator/(const UVector2& o) const { return UVector2(x / o.x, y / o.y); }

    const UVector2& operator+=(const UVector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    const UVector2& operator-=(const UVector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    const UVector2& operator*=(const UVector2& o) {
        x *= o.x;
        y *= o.y;
        return *this;
    }
    const UVector2& operator/=(const UVector2& o) {
        x /= o.x;
        y /= o.y;
        return *this;
    }

    // Exact, in the order x.scale, x.offset, y.scale, y.offset; a NaN field makes it false.
    bool operator==(const UVector2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const UVector2& o) const { return !(*this == o); }

    // x against the base width, y against the base height, each as UDim::asAbsolute.
    Ogre::Vector2 asAbsolute(const Size& base) const {
        return Ogre::Vector2(x.asAbsolute(base.width), y.asAbsolute(base.height));
    }
    // x against the base width, y against the base height, each as UDim::asRelative.
    Ogre::Vector2 asRelative(const Size& base) const {
        return Ogre::Vector2(x.asRelative(base.width), y.asRelative(base.height));
    }

    UDim x;
    UDim y;
};

}  // namespace GUI
