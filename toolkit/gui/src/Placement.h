#pragma once
// Placement of controls. Screens are designed at 800 x 600 pixels; a control's rectangle in
// that design space becomes CEGUI unified dimensions relative to its parent, so a full-screen
// screen scales with the display.
#include <CEGUI/Rect.h>
#include <CEGUI/UDim.h>

#include <string>

namespace GUI {

inline constexpr float kDesignWidth = 800.0f;
inline constexpr float kDesignHeight = 600.0f;

struct DesignRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// Reads a placement entry "x,y,width,height" (design pixels, blanks allowed, decimals
// allowed, width and height not negative). False, `out` untouched, for anything else.
bool ParsePlacementEntry(const std::string& entry, DesignRect& out);
// Why ParsePlacementEntry refused `entry`, for a person: "is not four numbers x,y,width,height",
// or, for four numbers kept apart by something else ("130;186;200;32"), which separator it
// used; then `withCommas` gets the entry written with commas ("130,186,200,32"), else "".
std::string WhyNotAPlacement(const std::string& entry, std::string& withCommas);
// A number of design pixels as an entry writes it ("402", "12.5").
std::string PixelText(float value);

CEGUI::URect ToUnifiedArea(const DesignRect& rect);

}  // namespace GUI
