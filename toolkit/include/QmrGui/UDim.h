#pragma once
// GUI::UDim: a unified dimension, a fraction of a base length plus an offset in pixels.
#include <platform/Export.h>

namespace GUI {

class TEVRANO_API UDim {
public:
    UDim() {}
    UDim(float scale, float offset) : scale(scale), offset(offset) {}
    ~UDim() {}

    UDim& operator=(const UDim& other) { scale = other.scale; offset = other.offset; return *this; }
    // (remaining operators and conversions are added with the value-type work)

    float scale;
    float offset;
};

}  // namespace GUI
