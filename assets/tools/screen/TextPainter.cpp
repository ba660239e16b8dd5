/*
 * Decodes UTF-8, lets FreeType render each character and blends the glyph bitmaps onto a canvas,
 * using their grey levels as coverage. DrawCentred and DrawLeft only work out a start and a
 * baseline, then hand over to Draw. Open has to succeed before text can be drawn. The font face is
 * shared by all calls, so measuring and drawing each set its pixel size anew.
 */
#include "TextPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <string>

namespace tevrano::screen {
namespace {

FT_Library Library(void* handle) { return static_cast<FT_Library>(handle); }
FT_Face Face(void* handle) { return static_cast<FT_Face>(handle); }

// The code points of UTF-8 text; broken sequences are skipped.
std::u32string CodePoints(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Counts the bytes that follow the lead byte; -1 marks a continuation byte with no lead
        // before it.
        const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        // For a sequence cut off by the end of the text, the lead is skipped here and its leftover
        // bytes then fall under -1 one by one.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes. For E5 A4 A9 that gives 5, then 0x164, then 0x5929.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out += cp;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace

TextPainter::~TextPainter() {
    // The face belongs to the library, so it is released first. The checks cover an Open that
    // failed halfway.
    if (m_face) FT_Done_Face(Face(m_face));
    if (m_library) FT_Done_FreeType(Library(m_library));
}

bool TextPainter::Open(const std::string& fontPath) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return false;
    // Stored before the font is tried, so the destructor releases the library even when the font
    // fails to open.
    m_library = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) return false;
    m_face = face;
    return true;
}

float TextPainter::Measure(std::string_view text, int pixelSize) {
    FT_Face face = Face(m_face);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    float width = 0.0f;
    for (const char32_t cp : CodePoints(text)) {
        // Advances come in 64ths of a pixel. A character that fails to load adds no width, just as
        // Draw skips it without moving the pen.
        if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0) width += static_cast<float>(face->glyph->advance.x) / 64.0f;
    }
    return width;
}

void TextPainter::Draw(Canvas& canvas, float x, float baselineY, std::string_view text, int pixelSize,
                       const Colour& colour) {
    FT_Face face = Face(m_face);
    const int scale = canvas.Scale();
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize * scale));
    // The pen keeps its fraction and is rounded only to place a glyph, so rounding errors do not
    // add up along the text.
    float pen = x * static_cast<float>(scale);
    const int baseline = static_cast<int>(std::lround(baselineY * static_cast<float>(scale)));
    for (const char32_t cp : CodePoints(text)) {
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        const int left = static_cast<int>(std::lround(pen)) + glyph->bitmap_left;
        // bitmap_top counts upwards from the baseline, while canvas rows count downwards.
        const int top = baseline - glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                // Rows are `pitch` bytes apart, which can be more than the bitmap's width.
                const unsigned char level =
                    bitmap.buffer[static_cast<int>(row) * bitmap.pitch + static_cast<int>(column)];
                if (level)
                    canvas.Blend(left + static_cast<int>(column), top + static_cast<int>(row), colour, level / 255.0f);
            }
        }
        pen += static_cast<float>(glyph->advance.x) / 64.0f;
    }
}

void TextPainter::DrawCentred(Canvas& canvas, const Box& box, std::string_view text, int pixelSize,
                              const Colour& colour) {
    // Measured at the size Draw will render and then scaled back, since hinted advances at size 40
    // need not be exactly twice those at 20.
    const float width = Measure(text, pixelSize * canvas.Scale()) / static_cast<float>(canvas.Scale());
    // Chinese glyphs fill about 0.8 of the pixel size above the baseline's 0.1 below it.
    const float baseline = box.y + box.height * 0.5f + static_cast<float>(pixelSize) * 0.36f;
    // Text wider than the box gets a negative margin and hangs over both sides equally.
    Draw(canvas, box.x + (box.width - width) * 0.5f, baseline, text, pixelSize, colour);
}

void TextPainter::DrawLeft(Canvas& canvas, const Box& box, std::string_view text, int pixelSize, const Colour& colour) {
    // A box at y = 302, 30 high, with size 17 puts the baseline at 302 + 15 + 6.12 = 323.12; Draw
    // rounds it to a whole pixel after scaling.
    const float baseline = box.y + box.height * 0.5f + static_cast<float>(pixelSize) * 0.36f;
    Draw(canvas, box.x, baseline, text, pixelSize, colour);
}

}  // namespace tevrano::screen
