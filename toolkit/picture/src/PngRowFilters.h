#pragma once
// PNG's Sub, Average and Paeth filters undone for rows of 4-byte pixels, a pixel at a time in
// SSE2 registers (the filters chain each pixel to the one before it, so the four bytes of a
// pixel are what can go side by side). `to` may be `from` or start before it; `prior` is the
// unfiltered row above (zeros above the first row). `length` is a multiple of 4.
#include <cstddef>

namespace GUI {

void UnfilterSubRgba(const unsigned char* from, unsigned char* to, std::size_t length);
void UnfilterAverageRgba(const unsigned char* from, unsigned char* to, const unsigned char* prior,
                         std::size_t length);
void UnfilterPaethRgba(const unsigned char* from, unsigned char* to, const unsigned char* prior, std::size_t length);

}  // namespace GUI
