#include "PngRowFilters.h"

#if defined(TEVRANO_PNG_ROW_FILTERS_SSE2)
#include <emmintrin.h>

#include <cstdint>
#include <cstring>

namespace GUI {
namespace {

constexpr std::size_t kPixel = 4;

// One pixel's four bytes, widened to 16-bit lanes.
inline __m128i LoadPixel(const unsigned char* at) {
    std::int32_t bytes = 0;
    std::memcpy(&bytes, at, kPixel);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), _mm_setzero_si128());
}

inline void StorePixel(unsigned char* at, __m128i widened) {
    const std::int32_t bytes = _mm_cvtsi128_si32(_mm_packus_epi16(widened, widened));
    std::memcpy(at, &bytes, kPixel);
}

inline __m128i Absolute(__m128i value) { return _mm_max_epi16(value, _mm_sub_epi16(_mm_setzero_si128(), value)); }

inline __m128i Select(__m128i mask, __m128i whenSet, __m128i otherwise) {
    return _mm_or_si128(_mm_and_si128(mask, whenSet), _mm_andnot_si128(mask, otherwise));
}

// Sums kept to a byte, as PNG's arithmetic is modulo 256.
inline __m128i Byte(__m128i value) { return _mm_and_si128(value, _mm_set1_epi16(0xFF)); }

}  // namespace

void UnfilterSubRgba(const unsigned char* from, unsigned char* to, std::size_t length) {
    __m128i left = _mm_setzero_si128();
    for (std::size_t i = 0; i < length; i += kPixel) {
        left = Byte(_mm_add_epi16(LoadPixel(from + i), left));
        StorePixel(to + i, left);
    }
}

void UnfilterAverageRgba(const unsigned char* from, unsigned char* to, const unsigned char* prior, std::size_t length) {
    __m128i left = _mm_setzero_si128();
    for (std::size_t i = 0; i < length; i += kPixel) {
        const __m128i average = _mm_srli_epi16(_mm_add_epi16(left, LoadPixel(prior + i)), 1);
        left = Byte(_mm_add_epi16(LoadPixel(from + i), average));
        StorePixel(to + i, left);
    }
}

// The predictor is a (left), unless b (above) or c (above left) is strictly nearer to
// a + b - c, b before c on a tie.
void UnfilterPaethRgba(const unsigned char* from, unsigned char* to, const unsigned char* prior, std::size_t length) {
    __m128i a = _mm_setzero_si128();
    __m128i c = _mm_setzero_si128();
    for (std::size_t i = 0; i < length; i += kPixel) {
        const __m128i b = LoadPixel(prior + i);
        const __m128i pa = Absolute(_mm_sub_epi16(b, c));
        const __m128i pb = Absolute(_mm_sub_epi16(a, c));
        const __m128i pc = Absolute(_mm_sub_epi16(_mm_add_epi16(a, b), _mm_add_epi16(c, c)));
        const __m128i bNearer = _mm_cmpgt_epi16(pa, pb);  // b where it is strictly nearer; a on a tie
        const __m128i nearer = Select(bNearer, b, a);
        const __m128i distance = _mm_min_epi16(pa, pb);
        const __m128i predictor = Select(_mm_cmplt_epi16(pc, distance), c, nearer);
        a = Byte(_mm_add_epi16(LoadPixel(from + i), predictor));
        StorePixel(to + i, a);
        c = b;
    }
}

}  // namespace GUI

#endif  // TEVRANO_PNG_ROW_FILTERS_SSE2
