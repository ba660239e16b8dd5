#pragma once
// The common PNG, decoded without libpng: 8-bit RGB or RGBA, not interlaced, with no chunk that
// would make libpng's RGBA output differ from the stored samples (gamma, colour profiles,
// transparency, palettes). Its image data is inflated by libdeflate, several times faster than
// zlib on pictures with long runs. Anything else, and anything malformed, is left to libpng,
// so results and failures stay exactly libpng's.
#include <QmrGuiPicture/RgbaPicture.h>

#include <cstddef>

namespace GUI {

enum class PngFastResult { Decoded, NotHandled, OutOfMemory };

// On Decoded, `picture` holds the pixels (from ::operator new, as every decoded picture; an RGBA
// picture's buffer is a byte a row longer, where its rows were inflated); otherwise it is empty.
PngFastResult DecodePngFast(const unsigned char* bytes, std::size_t size, RgbaPicture& picture);

}  // namespace GUI
