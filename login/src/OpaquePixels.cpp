/*
 * Forces pixels opaque by passing one buffer down a chain of loops, widest vectors first. Each
 * vector loop converts whole rounds only and returns how many pixels it finished; the next loop
 * starts at that pixel and takes what remains, and the byte loop ends the chain. The wider loops
 * run only after the processor has been asked whether it supports them. Outside x86 the byte loop
 * does all the work.
 */
#include "OpaquePixels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TEVRANO_OPAQUE_X86 1
#endif

namespace TevranoLogin {

namespace {

constexpr std::size_t kBytesPerPixel = 4;
constexpr std::size_t kAlphaByte = 3;

// The pixels from `first` on, one alpha byte at a time: the tail the vector loops leave.
void OpaqueTail(char* pixels, std::size_t first, std::size_t pixelCount) {
    for (std::size_t pixel = first; pixel < pixelCount; ++pixel) {
        pixels[pixel * kBytesPerPixel + kAlphaByte] = static_cast<char>(0xFF);
    }
}

#if defined(TEVRANO_OPAQUE_X86)
// OR with 0xFF in every fourth byte: the colour bytes are written back unchanged. Four vectors
// per round keep the loads and stores in flight.
std::size_t OpaqueSse2(char* pixels, std::size_t pixelCount) {
    // x86 is little-endian, so the top byte of each 32-bit lane is byte 3 in memory, the same byte
    // the tail loop writes.
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    auto* vectors = reinterpret_cast<__m128i*>(pixels);
    // A round is four vectors of four pixels. 100 pixels give 6 rounds, so 96 is returned and 4
    // are left to the caller.
    const std::size_t rounds = pixelCount / 16;
    for (std::size_t round = 0; round < rounds; ++round, vectors += 4) {
        // Unaligned loads and stores, because a char pointer promises no 16-byte alignment.
        const __m128i a = _mm_loadu_si128(vectors);
        const __m128i b = _mm_loadu_si128(vectors + 1);
        const __m128i c = _mm_loadu_si128(vectors + 2);
        const __m128i d = _mm_loadu_si128(vectors + 3);
        _mm_storeu_si128(vectors, _mm_or_si128(a, alpha));
        _mm_storeu_si128(vectors + 1, _mm_or_si128(b, alpha));
        _mm_storeu_si128(vectors + 2, _mm_or_si128(c, alpha));
        _mm_storeu_si128(vectors + 3, _mm_or_si128(d, alpha));
    }
    return rounds * 16;
}

// The same 32 bytes at a time, for processors that have AVX2 (chosen at run time).
__attribute__((target("avx2"))) std::size_t OpaqueAvx2(char* pixels, std::size_t pixelCount) {
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    auto* vectors = reinterpret_cast<__m256i*>(pixels);
    const std::size_t rounds = pixelCount / 32;
    for (std::size_t round = 0; round < rounds; ++round, vectors += 4) {
        const __m256i a = _mm256_loadu_si256(vectors);
        const __m256i b = _mm256_loadu_si256(vectors + 1);
        const __m256i c = _mm256_loadu_si256(vectors + 2);
        const __m256i d = _mm256_loadu_si256(vectors + 3);
        _mm256_storeu_si256(vectors, _mm256_or_si256(a, alpha));
        _mm256_storeu_si256(vectors + 1, _mm256_or_si256(b, alpha));
        _mm256_storeu_si256(vectors + 2, _mm256_or_si256(c, alpha));
        _mm256_storeu_si256(vectors + 3, _mm256_or_si256(d, alpha));
    }
    return rounds * 32;
}

// And 64 bytes at a time with AVX-512.
__attribute__((target("avx512f"))) std::size_t OpaqueAvx512(char* pixels, std::size_t pixelCount) {
    const __m512i alpha = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    auto* vectors = reinterpret_cast<__m512i*>(pixels);
    const std::size_t rounds = pixelCount / 64;
    for (std::size_t round = 0; round < rounds; ++round, vectors += 4) {
        const __m512i a = _mm512_loadu_si512(vectors);
        const __m512i b = _mm512_loadu_si512(vectors + 1);
        const __m512i c = _mm512_loadu_si512(vectors + 2);
        const __m512i d = _mm512_loadu_si512(vectors + 3);
        _mm512_storeu_si512(vectors, _mm512_or_si512(a, alpha));
        _mm512_storeu_si512(vectors + 1, _mm512_or_si512(b, alpha));
        _mm512_storeu_si512(vectors + 2, _mm512_or_si512(c, alpha));
        _mm512_storeu_si512(vectors + 3, _mm512_or_si512(d, alpha));
    }
    return rounds * 64;
}

bool HasAvx512() {
    // The static keeps the answer, so the processor is queried on the first call only.
    static const bool has = __builtin_cpu_supports("avx512f");
    return has;
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

}  // namespace

void MakePixelsOpaque(char* pixels, std::size_t pixelCount) {
    if (!pixels) return;
    std::size_t done = 0;
#if defined(TEVRANO_OPAQUE_X86)
    if (HasAvx512()) done = OpaqueAvx512(pixels, pixelCount);
    // Counts are in pixels but the pointer moves in bytes, hence the multiplication. With all
    // three vector loops, 127 pixels go as 64, 32 and 16, leaving 15 for the tail.
    if (HasAvx2()) done += OpaqueAvx2(pixels + done * kBytesPerPixel, pixelCount - done);
    done += OpaqueSse2(pixels + done * kBytesPerPixel, pixelCount - done);
#endif
    OpaqueTail(pixels, done, pixelCount);
}

}  // namespace TevranoLogin
