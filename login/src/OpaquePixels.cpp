#include "OpaquePixels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace TevranoLogin {

namespace {

constexpr std::size_t kBytesPerPixel = 4;
constexpr std::size_t kAlphaByte = 3;

}  // namespace

void MakePixelsOpaque(char* pixels, std::size_t pixelCount) {
    if (!pixels) return;
    std::size_t pixel = 0;
#if defined(__SSE2__)
    // OR with 0xFF in every fourth byte: the colour bytes are written back unchanged. Four
    // vectors (16 pixels) per round keep the loads and stores in flight.
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    auto* vectors = reinterpret_cast<__m128i*>(pixels);
    const std::size_t rounds = pixelCount / 16;
    for (std::size_t round = 0; round < rounds; ++round, vectors += 4) {
        const __m128i a = _mm_loadu_si128(vectors);
        const __m128i b = _mm_loadu_si128(vectors + 1);
        const __m128i c = _mm_loadu_si128(vectors + 2);
        const __m128i d = _mm_loadu_si128(vectors + 3);
        _mm_storeu_si128(vectors, _mm_or_si128(a, alpha));
        _mm_storeu_si128(vectors + 1, _mm_or_si128(b, alpha));
        _mm_storeu_si128(vectors + 2, _mm_or_si128(c, alpha));
        _mm_storeu_si128(vectors + 3, _mm_or_si128(d, alpha));
    }
    pixel = rounds * 16;
#endif
    for (; pixel < pixelCount; ++pixel) pixels[pixel * kBytesPerPixel + kAlphaByte] = static_cast<char>(0xFF);
}

}  // namespace TevranoLogin
