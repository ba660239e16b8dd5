/*
 * Packs the login buttons and both check box states into one transparent picture and returns it
 * with a named area for each. An area takes its size from kLayout and its position from the
 * packing done here. The same Box is used for painting and for the list, so the two agree; both
 * are in units, and the canvas scale turns them into pixels.
 */
#include "ImagesetPainter.h"

#include "ScreenLayout.h"

namespace tevrano::screen {
namespace {

struct ButtonLook {
    std::uint32_t top;
    std::uint32_t bottom;
    std::uint32_t frame;
    std::uint32_t caption;
    std::uint32_t shadow;
};

void PaintButton(Canvas& canvas, TextPainter& text, const Box& area, const char* caption, int pixelSize,
                 const ButtonLook& look) {
    const float radius = 7.0f;
    canvas.FillRoundedBox(area, radius, [&](float, float y) {
        return Mix(FromHex(look.top), FromHex(look.bottom), (y - area.y) / area.height);
    });
    // A soft shine on the upper half.
    canvas.FillRoundedBox(Box{area.x + 2, area.y + 2, area.width - 4, area.height * 0.45f}, radius - 2,
                          FromHex(0xFFFFFF, 0.12f));
    canvas.StrokeRoundedBox(area, radius, 1.2f, FromHex(look.frame, 0.95f));
    // The shadow is the same caption moved by one unit, drawn first so that the real caption lies
    // on top.
    Box shadow = area;
    shadow.x += 1;
    shadow.y += 1;
    text.DrawCentred(canvas, shadow, caption, pixelSize, FromHex(look.shadow, 0.6f));
    text.DrawCentred(canvas, area, caption, pixelSize, FromHex(look.caption));
}

void PaintCheckBox(Canvas& canvas, const Box& area, bool checked) {
    canvas.FillRoundedBox(area, 3, FromHex(0x0A0A14, 0.9f));
    canvas.StrokeRoundedBox(area, 3, 1.2f, FromHex(0xC9A45C));
    if (!checked) return;
    const Colour mark = FromHex(0xF3D9A4);
    // The strokes share the point (7, 12.5), which joins them into a tick. The offsets fit the
    // 17-unit box of kLayout and do not follow the size of `area`.
    canvas.StrokeLine(area.x + 3.5f, area.y + 8.5f, area.x + 7.0f, area.y + 12.5f, 2.2f, mark);
    canvas.StrokeLine(area.x + 7.0f, area.y + 12.5f, area.x + 13.5f, area.y + 4.0f, 2.2f, mark);
}

}  // namespace

Imageset PaintImageset(TextPainter& text, int scale) {
    const ScreenLayout& l = kLayout;
    Imageset set{Canvas(512, 128, Colour{0.0f, 0.0f, 0.0f, 0.0f}, scale), {}};
    const ButtonLook gold{0xE7C274, 0xA26E26, 0xFBE7B5, 0x2A1A05, 0xFFF0C8};
    const ButtonLook steel{0x4C5F88, 0x27324D, 0x9FB1D6, 0xF2F4FA, 0x000000};

    // Rows start at 0, 48 and 90 and end at 42, 82 and 107, inside the height of 128; login ends
    // at x = 126, before exit starts at 136. A larger control in kLayout needs these offsets moved
    // to keep the images apart.
    const Box enter{0, 0, l.enterButton.width, l.enterButton.height};
    const Box login{0, 48, l.loginButton.width, l.loginButton.height};
    const Box exit{136, 48, l.exitButton.width, l.exitButton.height};
    const Box unchecked{0, 90, l.saveNameBox.width, l.saveNameBox.height};
    const Box checked{24, 90, l.saveNameBox.width, l.saveNameBox.height};

    PaintButton(set.picture, text, enter, "进入游戏", 20, gold);
    PaintButton(set.picture, text, login, "注册账号", 16, steel);
    PaintButton(set.picture, text, exit, "退出", 16, steel);
    PaintCheckBox(set.picture, unchecked, false);
    PaintCheckBox(set.picture, checked, true);

    set.images = {{"EnterImage", enter},
                  {"LoginImage", login},
                  {"ExitImage", exit},
                  {"SaveNameImage0", unchecked},
                  {"SaveNameImage1", checked}};
    return set;
}

}  // namespace tevrano::screen
