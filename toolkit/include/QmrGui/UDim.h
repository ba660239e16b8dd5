#pragma once
// GUI::UDim: a unified dimension, a fraction of a base length (`scale`) plus an offset in
// pixels (`offset`). Plain single-precision value; every member is inline and allocates nothing.
#include <platform/Export.h>

#include <cstdint>

namespace GUI {

class TEVRANO_API UDim {
public:
    // Leaves both fields unset (nothing is zeroed), as a plain value type does.
    UDim() {}
    UDim(float scaleValue, float offsetValue) : scale(scaleValue), offset(offsetValue) {}
    UDim(const UDim&) = default;
    ~UDim() {}

    UDim& operator=(const UDim&) = default;

    // Field by field in single precision, this object the left operand; no guard against a
    // zero divisor (the result is an infinity or NaN).
    UDim operator+(const UDim& o) const { return UDim(scale + o.scale, offset + o.offset); }
    UDim operator-(const UDim& o) const { return UDim(scale - o.scale, offset - o.offset); }
    UDim operator*(const UDim& o) const { return UDim(scale * o.scale, offset * o.offset); }
    UDim operator/(const UDim& o) const { return UDim(scale / o.scale, offset / o.offset); }

    const UDim& operator+=(const UDim& o) {
        scale += o.scale;
        offset += o.offset;
        return *this;
    }
    const UDim& operator-=(const UDim& o) {
        scale -= o.scale;
        offset -= o.offset;
        return *this;
    }
    const UDim& operator*=(const UDim& o) {
        scale *= o.scale;
        offset *= o.offset;
        return *this;
    }
    const UDim& operator/=(const UDim& o) {
        scale /= o.scale;
        offset /= o.offset;
        return *this;
    }

    // Exact comparison: a NaN field is unequal to everything, itself included; +0 == -0.
    bool operator==(const UDim& o) const { return scale == o.scale && offset == o.offset; }
    bool operator!=(const UDim& o) const { return !(*this == o); }

    // Pixels against `base`: the scaled part scale * base (exact in double) is aligned to a
    // whole pixel by adding one half and truncating toward zero to a 32-bit integer (so 2.5
    // gives 3, -3 gives -2, -1.2 gives 0); `offset` is added unaligned and the sum rounded to
    // float once. An aligned value past the int32 range clamps to INT32_MIN or INT32_MAX (an
    // infinite product included); a NaN product gives NaN.
    float asAbsolute(float base) const {
        const double aligned = static_cast<double>(scale) * static_cast<double>(base) + 0.5;
        if (aligned != aligned) return static_cast<float>(aligned);
        std::int32_t whole;
        if (aligned >= 2147483648.0) {
            whole = INT32_MAX;
        } else if (aligned <= -2147483649.0) {
            whole = INT32_MIN;
        } else {
            whole = static_cast<std::int32_t>(aligned);
        }
        return static_cast<float>(static_cast<double>(whole) + static_cast<double>(offset));
    }

    // The relative value against `base`: offset / base + scale, in double and rounded to float
    // once, without alignment; 0 when `base` is zero (+0 or -0).
    float asRelative(float base) const {
        if (base == 0.0f) return 0.0f;
        return static_cast<float>(static_cast<double>(offset) / static_cast<double>(base) + static_cast<double>(scale));
    }

    float scale;
    float offset;
};

}  // namespace GUI
