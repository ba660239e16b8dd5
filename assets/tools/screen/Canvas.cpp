/*
 * Paints into one 8-bit RGBA buffer. The shape calls all lead to FillShape, which samples a signed
 * distance at pixel centres, turns it into coverage and passes it to Blend, where colours are
 * composited and positions outside the canvas are dropped. Shape and unit calls take units and
 * convert them with m_scale, whereas At and Blend take pixels, so the two kinds of coordinates
 * must be kept apart.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace tevrano::screen {
namespace {

// Rounding to the nearest step lets a byte read through At and stored again keep its value.
std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Here the distance is in pixels: a centre on the edge is covered by half, one 0.5 inside fully
// and one 0.5 outside not at all.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

}  // namespace

Colour FromHex(std::uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

Colour Mix(const Colour& from, const Colour& to, float t) {
    // Gradients may pass a position beyond their ends; clamping then gives the end colour instead
    // of overshooting.
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

float RoundedBoxDistance(const Box& box, float radius, float x, float y) {
    const float halfWidth = box.width * 0.5f;
    const float halfHeight = box.height * 0.5f;
    // Folds the point into one quadrant around the centre and measures from an inner box, smaller
    // by the radius, whose corners are the centres of the arcs. For a 40 x 20 box with radius 5,
    // the centre gives qx = -15 and qy = -5, so the result is 0 - 5 - 5 = -10, the depth below the
    // nearest edge.
    const float qx = std::fabs(x - (box.x + halfWidth)) - (halfWidth - radius);
    const float qy = std::fabs(y - (box.y + halfHeight)) - (halfHeight - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Members are initialised in the order of their declaration, so m_width and m_height must stay
// declared before m_pixels, whose size is computed from them. The fill is stored directly, not
// blended, so a transparent fill stays transparent.
Canvas::Canvas(int width, int height, Colour fill, int scale)
    : m_width(width * scale),
      m_height(height * scale),
      m_scale(scale),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4) {
    for (std::size_t i = 0; i < m_pixels.size(); i += 4) {
        m_pixels[i] = ToByte(fill.r);
        m_pixels[i + 1] = ToByte(fill.g);
        m_pixels[i + 2] = ToByte(fill.b);
        m_pixels[i + 3] = ToByte(fill.a);
    }
}

// Does no bounds check: x and y must lie inside the canvas, as Blend makes sure before it calls
// this.
Colour Canvas::At(int x, int y) const {
    const std::uint8_t* p =
        &m_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Canvas::Blend(int x, int y, const Colour& colour, float coverage) {
    // Lets glyphs and shapes run over the canvas edge without clipping by their callers.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    const float alpha = std::clamp(colour.a * coverage, 0.0f, 1.0f);
    if (alpha <= 0.0f) return;
    const Colour below = At(x, y);
    // Because stored colours are not premultiplied, the weighted sum is divided by the resulting
    // alpha. White at 0.5 over a fully transparent pixel thus stays white with alpha 0.5 instead
    // of turning grey.
    const float outAlpha = alpha + below.a * (1.0f - alpha);
    const auto channel = [&](float top, float bottom) {
        return outAlpha > 0.0f ? (top * alpha + bottom * below.a * (1.0f - alpha)) / outAlpha : 0.0f;
    };
    std::uint8_t* p =
        &m_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4];
    p[0] = ToByte(channel(colour.r, below.r));
    p[1] = ToByte(channel(colour.g, below.g));
    p[2] = ToByte(channel(colour.b, below.b));
    p[3] = ToByte(outAlpha);
}

void Canvas::BlendUnit(int x, int y, const Colour& colour) {
    // At scale 2, unit (10, 5) covers the pixels 20..21 across and 10..11 down.
    for (int dy = 0; dy < m_scale; ++dy) {
        for (int dx = 0; dx < m_scale; ++dx) Blend(x * m_scale + dx, y * m_scale + dy, colour);
    }
}

void Canvas::PaintEach(const std::function<Colour(float x, float y)>& paint) {
    // Adding 0.5 samples the pixel's centre: at scale 2, pixel 0 is sampled at 0.25 units. The
    // result is blended, so a colour with alpha below 1 lets the old pixel show through.
    const float unit = static_cast<float>(m_scale);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x)
            Blend(x, y, paint((static_cast<float>(x) + 0.5f) / unit, (static_cast<float>(y) + 0.5f) / unit));
    }
}

void Canvas::FillShape(const Box& bounds, const std::function<float(float x, float y)>& distance,
                       const std::function<Colour(float x, float y)>& paint) {
    // Pixels are visited, shapes are in units: a distance of one unit is `unit` pixels.
    const float unit = static_cast<float>(m_scale);
    // One extra pixel on each side leaves room for the soft edge, and the limits are cut to the
    // canvas. A shape that reaches beyond `bounds` is cut off there.
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x * unit)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y * unit)) - 1);
    const int x1 = std::min(m_width, static_cast<int>(std::ceil((bounds.x + bounds.width) * unit)) + 1);
    const int y1 = std::min(m_height, static_cast<int>(std::ceil((bounds.y + bounds.height) * unit)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float cx = (static_cast<float>(x) + 0.5f) / unit;
            const float cy = (static_cast<float>(y) + 0.5f) / unit;
            // Converting the distance to pixels keeps the soft edge one pixel wide at each scale.
            const float coverage = Coverage(distance(cx, cy) * unit);
            if (coverage > 0.0f) Blend(x, y, paint(cx, cy), coverage);
        }
    }
}

void Canvas::FillRoundedBox(const Box& box, float radius, const Colour& colour) {
    FillRoundedBox(box, radius, [&](float, float) { return colour; });
}

void Canvas::FillRoundedBox(const Box& box, float radius, const std::function<Colour(float x, float y)>& paint) {
    FillShape(
        box, [&](float x, float y) { return RoundedBoxDistance(box, radius, x, y); }, paint);
}

void Canvas::StrokeRoundedBox(const Box& box, float radius, float width, const Colour& colour) {
    FillShape(
        box,
        [&](float x, float y) {
            const float d = RoundedBoxDistance(box, radius, x, y);
            // Keeps the band between the edge and `width` below it. With width 1.5, d = -0.5 gives
            // max(-0.5, -1) = -0.5, on the line; d = -3 gives max(-3, 1.5) = 1.5, in the hollow
            // middle.
            return std::max(d, -(d + width));
        },
        [&](float, float) { return colour; });
}

void Canvas::StrokeLine(float x0, float y0, float x1, float y1, float width, const Colour& colour) {
    const Box bounds{std::min(x0, x1) - width, std::min(y0, y1) - width, std::fabs(x1 - x0) + 2 * width,
                     std::fabs(y1 - y0) + 2 * width};
    FillShape(
        bounds,
        [&](float x, float y) {
            // Finds the nearest point on the segment. Clamping t to its ends rounds off the line,
            // and the zero-length case avoids a division by zero and paints a dot.
            const float dx = x1 - x0;
            const float dy = y1 - y0;
            const float lengthSquared = dx * dx + dy * dy;
            const float t =
                lengthSquared > 0.0f ? std::clamp(((x - x0) * dx + (y - y0) * dy) / lengthSquared, 0.0f, 1.0f) : 0.0f;
            return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) - width * 0.5f;
        },
        [&](float, float) { return colour; });
}

}  // namespace tevrano::screen
