#pragma once
// PNG's Sub, Average and Paeth filters undone for rows of 4-byte pixels, a pixel at a time in
// SSE2 registers (the filters chain each pixel to the one before it, so the four bytes of a
// pixel are what can go side by side). `to` may be `from` or start before it; `prior` is the
// unfiltered row above (zeros above the first row). `length` is a multiple of 4.
#include <cstddef>

#if defined(__SSE2__)
#define TEVRANO_PNG_ROW_FILTERS_SSE2 1
#endif

namespace GUI {

#if defined(TEVRANO_PNG_ROW_FILTERS_SSE2)

void UnfilterSubRgba(const unsigned char* from, unsigned char* to, std::size_t length);
void UnfilterAverageRgba(const unsigned char* from, unsigned char* to, const unsigned char* prior, std::size_t length);
void UnfilterPaethRgba(const unsigned char* from, unsigned char* to, const unsigned char* prior, std::size_t length);
#endif

}  // namespace GUI
