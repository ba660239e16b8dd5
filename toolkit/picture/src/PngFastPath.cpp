#include "PngFastPath.h"

#include "PngRowFilters.h"

#include <QmrGuiPicture/PictureFailure.h>
#include <QmrGuiPicture/PictureLimits.h>

#include <libdeflate.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace GUI {
namespace {

constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFFu;  // the format's own limit
constexpr int kColourRgb = 2;
constexpr int kColourRgba = 6;

std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

bool IsType(const unsigned char* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// Chunks that change nothing in libpng's 8-bit RGBA output of an RGB or RGBA picture: before
// the image data sRGB (the output's own colour space), pixel size, time and plain text; after
// it time and plain text. Compressed text is left to libpng with everything else.
bool IsNeutralChunk(const unsigned char* type, bool afterData) {
    if (IsType(type, "tIME") || IsType(type, "tEXt")) return true;
    return !afterData && (IsType(type, "sRGB") || IsType(type, "pHYs"));
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// The Paeth predictor without branches (the choices compile to conditional moves): a, unless
// b or c is strictly closer, b before c on a tie.
inline int Paeth(int a, int b, int c) {
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    const int nearer = pb < pa ? b : a;
    const int distance = pb < pa ? pb : pa;
    return pc < distance ? c : nearer;
}

// Undoes one row's filter: `from` is the filtered row, `to` where the row goes (it may be
// `from` itself or start before it: each byte is read before anything at or after it is
// written), `prior` the row above, unfiltered (all zeros above the first row). False for an
// unknown filter type.
bool Unfilter(int filter, const unsigned char* from, unsigned char* to, const unsigned char* prior, std::size_t length,
              std::size_t bpp) {
    const std::size_t first = bpp < length ? bpp : length;
#if defined(TEVRANO_PNG_ROW_FILTERS_SSE2)
    if (bpp == 4) {
        switch (filter) {
            case 1: UnfilterSubRgba(from, to, length); return true;
            case 3: UnfilterAverageRgba(from, to, prior, length); return true;
            case 4: UnfilterPaethRgba(from, to, prior, length); return true;
            default: break;
        }
    }
#endif
    switch (filter) {
        case 0:
            if (to != from) std::memmove(to, from, length);
            return true;
        case 1:
            for (std::size_t i = 0; i < first; ++i) to[i] = from[i];
            for (std::size_t i = first; i < length; ++i) to[i] = static_cast<unsigned char>(from[i] + to[i - bpp]);
            return true;
        case 2:
            for (std::size_t i = 0; i < length; ++i) to[i] = static_cast<unsigned char>(from[i] + prior[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < first; ++i) to[i] = static_cast<unsigned char>(from[i] + (prior[i] >> 1));
            for (std::size_t i = first; i < length; ++i) {
                to[i] = static_cast<unsigned char>(from[i] + ((to[i - bpp] + prior[i]) >> 1));
            }
            return true;
        case 4:
            for (std::size_t i = 0; i < first; ++i) to[i] = static_cast<unsigned char>(from[i] + prior[i]);
            for (std::size_t i = first; i < length; ++i) {
                to[i] = static_cast<unsigned char>(from[i] + Paeth(to[i - bpp], prior[i], prior[i - bpp]));
            }
            return true;
        default: return false;
    }
}

// What the chunk walk found: the header's fields and the image data, joined.
struct PngLayout {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::size_t bpp = 0;  // 3 for RGB, 4 for RGBA
    std::vector<unsigned char> compressed;
};

// Walks the chunks: IHDR first (8-bit RGB or RGBA, deflate, adaptive filtering, not interlaced,
// within the size limits), the IDATs one after another, only neutral chunks besides, IEND last,
// every CRC right. False for anything else.
bool ReadChunks(const unsigned char* bytes, std::size_t size, PngLayout& layout) {
    std::size_t at = sizeof kSignature;
    bool header = false;
    bool dataStarted = false;
    bool dataEnded = false;
    for (bool ended = false; !ended;) {
        if (size - at < 12) return false;
        const std::uint32_t length = BigEndian32(bytes + at);
        if (length > kMaxChunkLength || length > size - at - 12) return false;
        const unsigned char* type = bytes + at + 4;
        const unsigned char* data = bytes + at + 8;
        const std::uint32_t crc = BigEndian32(data + length);
        if (libdeflate_crc32(0, type, length + 4u) != crc) return false;
        if (!header) {
            if (!IsType(type, "IHDR") || length != 13) return false;
            layout.width = BigEndian32(data);
            layout.height = BigEndian32(data + 4);
            const int colourType = data[9];
            if (data[8] != 8 || data[10] != 0 || data[11] != 0 || data[12] != 0) return false;
            if (colourType != kColourRgb && colourType != kColourRgba) return false;
            if (!PictureSizeAllowed(layout.width, layout.height)) return false;
            layout.bpp = colourType == kColourRgba ? 4 : 3;
            header = true;
        } else if (IsType(type, "IDAT")) {
            if (dataEnded) return false;
            dataStarted = true;
            layout.compressed.insert(layout.compressed.end(), data, data + length);
        } else if (IsType(type, "IEND")) {
            ended = true;
        } else if (IsNeutralChunk(type, dataStarted)) {
            if (dataStarted) dataEnded = true;
        } else {
            return false;
        }
        at += 12u + length;
    }
    return dataStarted;
}

// Inflates the image data into exactly `filteredBytes` (the rows with their filter bytes), from
// exactly the IDATs' bytes; anything else is libpng's to judge.
bool Inflate(libdeflate_decompressor& inflater, const std::vector<unsigned char>& compressed, unsigned char* filtered,
             std::size_t filteredBytes) {
    std::size_t consumed = 0;
    return libdeflate_zlib_decompress_ex(&inflater, compressed.data(), compressed.size(), filtered, filteredBytes,
                                         &consumed, nullptr) == LIBDEFLATE_SUCCESS &&
           consumed == compressed.size();
}

// Undoes every row's filter. RGBA rows move into place in `out` as they go (each a filter byte
// earlier than it was inflated); RGB rows are unfiltered where they lie, for the widening.
bool UnfilterRows(const unsigned char* filtered, unsigned char* out, const PngLayout& layout) {
    const std::size_t rowBytes = static_cast<std::size_t>(layout.width) * layout.bpp;
    const std::vector<unsigned char> zeros(rowBytes, 0);
    const unsigned char* prior = zeros.data();
    for (std::size_t y = 0; y < layout.height; ++y) {
        const unsigned char* line = filtered + y * (rowBytes + 1);
        unsigned char* to = layout.bpp == 4 ? out + y * rowBytes : const_cast<unsigned char*>(line + 1);
        if (!Unfilter(line[0], line + 1, to, prior, rowBytes, layout.bpp)) return false;
        prior = to;
    }
    return true;
}

// Unfiltered RGB rows (each after its filter byte) as opaque RGBA pixels in `out`.
void WidenRgbRows(const unsigned char* filtered, unsigned char* out, std::uint32_t width, std::uint32_t height) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    for (std::size_t y = 0; y < height; ++y) {
        const unsigned char* line = filtered + y * (rowBytes + 1) + 1;
        unsigned char* to = out + y * static_cast<std::size_t>(width) * 4;
        for (std::size_t x = 0; x < width; ++x, line += 3, to += 4) {
            to[0] = line[0];
            to[1] = line[1];
            to[2] = line[2];
            to[3] = 255;
        }
    }
}

}  // namespace

PngFastResult DecodePngFast(const unsigned char* bytes, std::size_t size, RgbaPicture& picture) {
    picture = RgbaPicture{};
    if (bytes == nullptr || size < sizeof kSignature + 25 || std::memcmp(bytes, kSignature, sizeof kSignature) != 0) {
        return PngFastResult::NotHandled;
    }
    PngLayout layout;
    if (!ReadChunks(bytes, size, layout)) return PngFastResult::NotHandled;

    const bool rgba = layout.bpp == 4;
    const std::size_t rowBytes = static_cast<std::size_t>(layout.width) * layout.bpp;
    const std::size_t filteredBytes = (rowBytes + 1) * static_cast<std::size_t>(layout.height);
    const std::size_t pixelBytes = static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height) * 4;
    // The rows with their filter bytes stay within the decoder's limit too; libpng takes the
    // few pictures this would put above it.
    if (filteredBytes > static_cast<std::size_t>(kMaxPictureBytes)) return PngFastResult::NotHandled;
    std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> inflater(libdeflate_alloc_decompressor());
    // RGBA rows are inflated into the picture's own buffer (a filter byte longer per row) and
    // moved into place as they are unfiltered: no second buffer of the picture's size. RGB
    // rows need one, as they grow by a byte a pixel.
    char* buffer = static_cast<char*>(::operator new(rgba ? filteredBytes : pixelBytes, std::nothrow));
    std::unique_ptr<unsigned char[]> scratch(rgba ? nullptr : new (std::nothrow) unsigned char[filteredBytes]);
    RgbaPicture result{buffer, static_cast<int>(layout.width), static_cast<int>(layout.height)};
    if (!inflater || !buffer || (!rgba && !scratch)) {
        ReleasePicture(result);
        return PngFastResult::OutOfMemory;
    }
    auto* out = reinterpret_cast<unsigned char*>(buffer);
    unsigned char* filtered = rgba ? out : scratch.get();
    if (!Inflate(*inflater, layout.compressed, filtered, filteredBytes) || !UnfilterRows(filtered, out, layout)) {
        ReleasePicture(result);
        return PngFastResult::NotHandled;
    }
    if (!rgba) WidenRgbRows(filtered, out, layout.width, layout.height);
    picture = result;
    return PngFastResult::Decoded;
}

}  // namespace GUI
