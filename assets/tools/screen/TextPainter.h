#pragma once
// Draws text into a Canvas with a TrueType/OpenType font (FreeType), for labels that are part
// of the generated pictures: button captions, the field labels, the title.
#include "Canvas.h"

#include <string>
#include <string_view>

namespace tevrano::screen {

class TextPainter {
public:
    TextPainter() = default;
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // False when the font file cannot be opened.
    bool Open(const std::string& fontPath);

    // Width in pixels of UTF-8 `text` at `pixelSize`.
    float Measure(std::string_view text, int pixelSize);
    // Draws `text` with its baseline at `baselineY`, starting at `x`; positions and `pixelSize`
    // are in the canvas's units.
    void Draw(Canvas& canvas, float x, float baselineY, std::string_view text, int pixelSize, const Colour& colour);
    // Draws `text` centred in `box` (horizontally, and its capital height vertically).
    void DrawCentred(Canvas& canvas, const Box& box, std::string_view text, int pixelSize, const Colour& colour);
    // Draws `text` left-aligned in `box`, centred vertically.
    void DrawLeft(Canvas& canvas, const Box& box, std::string_view text, int pixelSize, const Colour& colour);

private:
    void* m_library = nullptr;  // FT_Library
    void* m_face = nullptr;     // FT_Face
};

}  // namespace tevrano::screen
