#pragma once
// An RGBA picture to paint on: straight (not premultiplied) alpha, rows top to bottom.
// Shapes are given by a signed distance (negative inside), which gives smooth edges for free.
// Everything is painted in the canvas's own units, `scale` pixels each: a picture painted at
// 2 times its design size takes the same coordinates and comes out twice as sharp.
#include <cstdint>
#include <functional>
#include <vector>

namespace tevrano::screen {

struct Colour {
    float r = 0.0f;  // 0..1
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

Colour FromHex(std::uint32_t rgb, float alpha = 1.0f);
Colour Mix(const Colour& from, const Colour& to, float t);

struct Box {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

class Canvas {
public:
    // `width` x `height` units of `scale` x `scale` pixels each.
    Canvas(int width, int height, Colour fill = {0.0f, 0.0f, 0.0f, 0.0f}, int scale = 1);

    // In pixels.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Scale() const { return m_scale; }
    const std::uint8_t* Pixels() const { return m_pixels.data(); }

    // The pixel at x, y (pixels).
    Colour At(int x, int y) const;
    // Lays `colour` over the pixel x, y (pixels) with `coverage` (0..1) of its alpha.
    void Blend(int x, int y, const Colour& colour, float coverage = 1.0f);
    // The same over every pixel of the unit x, y.
    void BlendUnit(int x, int y, const Colour& colour);
    // Paints every pixel with the colour `paint` gives for its centre (in units).
    void PaintEach(const std::function<Colour(float x, float y)>& paint);
    // Fills the shape within `bounds` whose signed distance `distance` gives, in `colour`
    // (or in the colour `paint` gives per pixel).
    void FillShape(const Box& bounds, const std::function<float(float x, float y)>& distance,
                   const std::function<Colour(float x, float y)>& paint);
    void FillRoundedBox(const Box& box, float radius, const Colour& colour);
    void FillRoundedBox(const Box& box, float radius, const std::function<Colour(float x, float y)>& paint);
    // A line `width` wide from the box's edge inwards.
    void StrokeRoundedBox(const Box& box, float radius, float width, const Colour& colour);
    void StrokeLine(float x0, float y0, float x1, float y1, float width, const Colour& colour);

private:
    int m_width = 0;
    int m_height = 0;
    int m_scale = 1;
    std::vector<std::uint8_t> m_pixels;
};

// Signed distance from (x, y) to a box with rounded corners.
float RoundedBoxDistance(const Box& box, float radius, float x, float y);

}  // namespace tevrano::screen
