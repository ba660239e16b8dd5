#include <QmrGuiPicture/BackdropPicture.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace GUI {

namespace {

// Cells along the picture's longer side; each becomes one pixel of the result.
constexpr int kCellsAlongLongSide = 32;
// Samples per cell, in each direction: a sparse grid, pairs of neighbouring pixels in a row (one
// cache line) at each point.
constexpr int kSamplesPerCell = 2;
// Three box passes of this radius (in cells) each way: close to a Gaussian of about 3.5 cells.
constexpr int kBlurRadius = 3;
constexpr int kBlurPasses = 3;
// The bars are dimmer than the screen, so the eye stays on the screen.
constexpr int kBrightnessPercent = 50;

// One pass of a box blur of kBlurRadius along a line of `count` values `stride` apart; the
// picture's edge values stand in for what lies beyond it.
void BoxBlurLine(std::uint32_t* line, int count, int stride, std::uint32_t* scratch) {
    const int window = 2 * kBlurRadius + 1;
    auto at = [&](int i) { return line[static_cast<std::ptrdiff_t>(std::clamp(i, 0, count - 1)) * stride]; };
    std::uint32_t sum = 0;
    for (int i = -kBlurRadius; i <= kBlurRadius; ++i) sum += at(i);
    for (int i = 0; i < count; ++i) {
        scratch[i] = (sum + window / 2) / window;
        sum += at(i + kBlurRadius + 1);
        sum -= at(i - kBlurRadius);
    }
    for (int i = 0; i < count; ++i) line[static_cast<std::ptrdiff_t>(i) * stride] = scratch[i];
}

}  // namespace

BackdropPicture MakeBackdropPicture(const unsigned char* rgba, int width, int height) {
    BackdropPicture result;
    if (!rgba || width <= 0 || height <= 0) return result;
    const int longSide = std::max(width, height);
    const int cells = std::min(kCellsAlongLongSide, longSide);
    const double cellSize = static_cast<double>(longSide) / cells;
    result.width = std::clamp(static_cast<int>(std::lround(width / cellSize)), 1, cells);
    result.height = std::clamp(static_cast<int>(std::lround(height / cellSize)), 1, cells);
    const double cellWidth = static_cast<double>(width) / result.width;
    const double cellHeight = static_cast<double>(height) / result.height;

    // Channel planes of the cells' averages, kept as whole numbers for the blur.
    const std::size_t count = static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height);
    std::vector<std::uint32_t> planes(count * 3);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int cy = 0; cy < result.height; ++cy) {
        for (int cx = 0; cx < result.width; ++cx) {
            std::uint32_t sum[3] = {0, 0, 0};
            int samples = 0;
            for (int sy = 0; sy < kSamplesPerCell; ++sy) {
                const int y = std::min(height - 1, static_cast<int>((cy + (sy + 0.5) / kSamplesPerCell) * cellHeight));
                const unsigned char* row = rgba + static_cast<std::size_t>(y) * stride;
                for (int sx = 0; sx < kSamplesPerCell; ++sx) {
                    const int x =
                        std::min(width - 1, static_cast<int>((cx + (sx + 0.5) / kSamplesPerCell) * cellWidth));
                    for (int dx = 0; dx < 2 && x + dx < width; ++dx, ++samples) {
                        const unsigned char* p = row + static_cast<std::size_t>(x + dx) * 4;
                        sum[0] += p[0];
                        sum[1] += p[1];
                        sum[2] += p[2];
                    }
                }
            }
            const std::size_t cell =
                static_cast<std::size_t>(cy) * static_cast<std::size_t>(result.width) + static_cast<std::size_t>(cx);
            for (int c = 0; c < 3; ++c) planes[c * count + cell] = (sum[c] + samples / 2) / samples;
        }
    }

    std::vector<std::uint32_t> scratch(static_cast<std::size_t>(std::max(result.width, result.height)));
    for (int c = 0; c < 3; ++c) {
        std::uint32_t* plane = planes.data() + c * count;
        for (int pass = 0; pass < kBlurPasses; ++pass) {
            for (int y = 0; y < result.height; ++y) {
                BoxBlurLine(plane + static_cast<std::size_t>(y) * result.width, result.width, 1, scratch.data());
            }
            for (int x = 0; x < result.width; ++x) {
                BoxBlurLine(plane + x, result.height, result.width, scratch.data());
            }
        }
    }

    result.pixels.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        for (int c = 0; c < 3; ++c) {
            result.pixels[i * 4 + c] =
                static_cast<unsigned char>((planes[c * count + i] * kBrightnessPercent + 50) / 100);
        }
        result.pixels[i * 4 + 3] = 255;
    }
    return result;
}

}  // namespace GUI
