/*
 * Paints the login background in layers, from back to front: sky with glow and stars, mountain
 * ranges, title, then the panel with its labels. The layers blend onto one shared canvas, so a
 * later layer covers an earlier one and the order of the calls is part of the picture. Text and
 * panel positions come from kLayout, while the scenery has its own numbers in the same design
 * units.
 */
#include "BackgroundPainter.h"

#include "ScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tevrano::screen {
namespace {

constexpr float kHorizon = 390.0f;

// Two gradients joined at 55% of the way down to the horizon. At y = 195, t is 0.5 and the colour
// is 0.5 / 0.55, about 91%, of the way from top to middle.
Colour Sky(float y) {
    const Colour top = FromHex(0x0E1330);
    const Colour middle = FromHex(0x3B2E5E);
    const Colour low = FromHex(0xD9825B);
    const float t = y / kHorizon;
    return t < 0.55f ? Mix(top, middle, t / 0.55f) : Mix(middle, low, (t - 0.55f) / 0.45f);
}

// A mountain ridge: the height of the range above y = base at column x.
float Ridge(float x, float base, float scale, float phase) {
    // The weights add up to 1, so the ridge stays within `scale` of `base`: 360 and 60 keep it
    // between y = 300 and 420.
    return base - scale * (0.55f * std::sin(x * 0.011f + phase) + 0.3f * std::sin(x * 0.027f + phase * 2.1f) +
                           0.15f * std::sin(x * 0.071f + phase * 3.7f));
}

// Repeatable pseudo-random numbers for the stars.
std::uint32_t NextRandom(std::uint32_t& state) {
    // Unsigned overflow wraps, which this generator relies on. The lowest bits of such a state
    // repeat after short periods, so they are shifted out.
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

void PaintSky(Canvas& canvas) {
    const float sunX = 560.0f;
    const float sunY = 372.0f;
    canvas.PaintEach([&](float x, float y) {
        Colour colour = Sky(std::min(y, kHorizon));
        // Falls from 1 at the sun to about 0.37 at 120 units sideways; the factor 1.6 flattens the
        // glow, so the same level is reached 75 units up.
        const float glow = std::exp(-std::hypot(x - sunX, (y - sunY) * 1.6f) / 120.0f);
        colour = Mix(colour, FromHex(0xFFD59A), glow * 0.75f);
        return colour;
    });
    std::uint32_t seed = 20240611u;
    for (int i = 0; i < 260; ++i) {
        // The draws stay in separate statements because their order decides the sky: the same seed
        // must hand out x, y and brightness in turn.
        const float x = static_cast<float>(NextRandom(seed) % 800);
        const float y = static_cast<float>(NextRandom(seed) % 240);
        const float brightness = 0.25f + 0.75f * static_cast<float>(NextRandom(seed) % 1000) / 1000.0f;
        const float fade = 1.0f - y / 260.0f;
        canvas.BlendUnit(static_cast<int>(x), static_cast<int>(y), FromHex(0xFFFFFF, brightness * fade));
    }
}

void PaintMountains(Canvas& canvas) {
    struct Range {
        float base;
        float scale;
        float phase;
        std::uint32_t colour;
    };
    // Listed far to near: each later range is painted over the foot of the ones before it.
    const Range ranges[] = {
        {360.0f, 60.0f, 0.4f, 0x5A4A78},
        {420.0f, 70.0f, 2.2f, 0x35304F},
        {495.0f, 55.0f, 4.9f, 0x1C1A2C},
        {560.0f, 35.0f, 1.3f, 0x0F0E18},
    };
    for (const Range& range : ranges) {
        // Ridge minus y is negative below the ridge line, and negative counts as inside, so a
        // range fills everything down to the bottom of the screen.
        canvas.FillShape(
            Box{0, 0, kScreenWidth, kScreenHeight},
            [&](float x, float y) { return Ridge(x, range.base, range.scale, range.phase) - y; },
            [&](float, float y) {
                // A little haze at the foot of each range.
                const float haze = std::clamp((y - range.base) / 120.0f, 0.0f, 1.0f);
                return Mix(FromHex(range.colour), FromHex(0x0A0A12), haze * 0.5f);
            });
    }
}

void PaintTitle(Canvas& canvas, TextPainter& text) {
    const ScreenLayout& l = kLayout;
    Box shadow = l.title;
    shadow.x += 2;
    shadow.y += 3;
    // The shadow goes first so that the title covers all but its offset edge.
    text.DrawCentred(canvas, shadow, "TEVRANO", 60, FromHex(0x000000, 0.55f));
    text.DrawCentred(canvas, l.title, "TEVRANO", 60, FromHex(0xF3D9A4));
    text.DrawCentred(canvas, l.subtitle, "天 境 之 门", 22, FromHex(0xE8E2F4, 0.9f));
}

void PaintPanel(Canvas& canvas, TextPainter& text) {
    const ScreenLayout& l = kLayout;
    canvas.FillRoundedBox(Box{l.panel.x + 4, l.panel.y + 6, l.panel.width, l.panel.height}, 14,
                          FromHex(0x000000, 0.35f));
    canvas.FillRoundedBox(l.panel, 14, [&](float, float y) {
        return Mix(FromHex(0x1A1830, 0.86f), FromHex(0x0C0B16, 0.9f), (y - l.panel.y) / l.panel.height);
    });
    canvas.StrokeRoundedBox(l.panel, 14, 1.5f, FromHex(0xC9A45C, 0.85f));
    // A gold rule across the panel's head, fading towards both ends.
    const float ruleY = l.nameBox.y - 16.0f;
    // The rule starts and ends 24 units inside the panel. With the panel at x = 230 and 340 wide,
    // x = 400 gives t = 0.5 and full strength, while x = 254 gives a fade of about 0.14.
    for (int x = static_cast<int>(l.panel.x) + 24; x < static_cast<int>(l.panel.x + l.panel.width) - 24; ++x) {
        const float t = (static_cast<float>(x) - l.panel.x) / l.panel.width;
        const float fade = 1.0f - std::fabs(t - 0.5f) * 2.0f;
        canvas.BlendUnit(x, static_cast<int>(ruleY), FromHex(0xC9A45C, 0.8f * fade));
    }
    // Dark wells behind the edit boxes so their white text always reads.
    for (const Box& field : {l.nameBox, l.passwordBox}) {
        canvas.FillRoundedBox(Box{field.x - 2, field.y - 2, field.width + 4, field.height + 4}, 4,
                              FromHex(0x05050A, 0.85f));
    }
    const Colour label = FromHex(0xE9DDBF);
    text.DrawLeft(canvas, l.nameLabel, "账号", 17, label);
    text.DrawLeft(canvas, l.passwordLabel, "密码", 17, label);
    text.DrawLeft(canvas, l.saveNameLabel, "记住账号", 14, FromHex(0xCFC6B0));
}

}  // namespace

Canvas PaintBackground(TextPainter& text, int scale) {
    // The black fill is opaque, and blending onto an opaque pixel keeps it opaque, so a format
    // without alpha loses nothing of this picture.
    Canvas canvas(kScreenWidth, kScreenHeight, FromHex(0x000000), scale);
    PaintSky(canvas);
    PaintMountains(canvas);
    PaintTitle(canvas, text);
    PaintPanel(canvas, text);
    return canvas;
}

}  // namespace tevrano::screen
