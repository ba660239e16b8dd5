/*
 * Decodes one code point per call, reading the lead byte for the length and then the continuation
 * bytes, and refusing overlong forms, surrogates and values above U+10FFFF.
 */
#include "Sdl2Utf8.h"

namespace GUI {

char32_t NextCodePoint(const unsigned char*& p) {
    const unsigned char lead = *p++;
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        value = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        value = lead & 0x07u;
    } else
        return U'\uFFFD';
    // Reading ahead with q leaves p just after the lead byte on failure. The terminator is no
    // continuation byte, so a cut-off sequence stops there.
    const unsigned char* q = p;
    for (int i = 0; i < extra; ++i, ++q) {
        if ((*q & 0xC0u) != 0x80u) return U'\uFFFD';
        value = (value << 6) | (*q & 0x3Fu);
    }
    const bool overlong = (extra == 2 && value < 0x800) || (extra == 3 && value < 0x10000);
    if (overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return U'\uFFFD';
    p = q;
    return value;
}

}  // namespace GUI
