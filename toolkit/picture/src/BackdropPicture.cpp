#include <QmrGuiPicture/BackdropPicture.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace GUI {

namespace {

// Cells along the picture's longer side; each becomes one pixel of the result.
constexpr int kCellsAlongLongSide = 16;
// Samples per cell, in each direction: a sparse grid, pairs of neighbouring pixels in a row (one
// cache line) at each point.
constexpr int kSamplesPerCell = 3;
// Two box passes of this radius (in cells) each way: close to a Gaussian of about 2 cells.
constexpr int kBlurRadius = 2;
constexpr int kBlurPasses = 2;
// The bars are dimmer than the screen, so the eye stays on the screen.
constexpr unsigned kBrightnessPercent = 50;

// Sample i of `count` across `size` pixels: the middle of its stretch, moved by up to a quarter of
// the stretch either way by a fixed scramble of i, so that a fine regular pattern (stripes, a
// grid) is not met at the same place of each repeat.
int SamplePosition(int i, int count, int size) {
    const double stretch = static_cast<double>(size) / count;
    const std::uint32_t scrambled = (static_cast<std::uint32_t>(i) + 1u) * 2654435761u;
    const double shift = (static_cast<double>(scrambled >> 16) / 65536.0 - 0.5) * 0.5;
    return std::clamp(static_cast<int>((i + 0.5 + shift) * stretch), 0, size - 1);
}

struct Sum {
    std::uint32_t r = 0, g = 0, b = 0;
};

// One pass of a box blur of kBlurRadius along `count` cells `stride` apart, the picture's edge
// cells standing in for what lies beyond it. `line` is scratch of count + 2 * kBlurRadius cells.
void BoxBlur(Sum* cells, int count, int stride, Sum* line) {
    for (int i = 0; i < count + 2 * kBlurRadius; ++i) {
        line[i] = cells[static_cast<std::ptrdiff_t>(std::clamp(i - kBlurRadius, 0, count - 1)) * stride];
    }
    constexpr std::uint32_t window = 2 * kBlurRadius + 1;
    Sum sum;
    for (int i = 0; i < static_cast<int>(window); ++i) {
        sum.r += line[i].r;
        sum.g += line[i].g;
        sum.b += line[i].b;
    }
    for (int i = 0; i < count; ++i) {
        Sum& out = cells[static_cast<std::ptrdiff_t>(i) * stride];
        out = {(sum.r + window / 2) / window, (sum.g + window / 2) / window, (sum.b + window / 2) / window};
        if (i + 1 == count) break;
        const Sum& in = line[i + window];
        const Sum& gone = line[i];
        sum.r += in.r - gone.r;
        sum.g += in.g - gone.g;
        sum.b += in.b - gone.b;
    }
}

}  // namespace

BackdropPicture MakeBackdropPicture(const unsigned char* rgba, int width, int height) {
    BackdropPicture result;
    if (!rgba || width <= 0 || height <= 0) return result;
    const int longSide = std::max(width, height);
    const int cells = std::min(kCellsAlongLongSide, longSide);
    const double cellSize = static_cast<double>(longSide) / cells;
    const int w = std::clamp(static_cast<int>(std::lround(width / cellSize)), 1, cells);
    const int h = std::clamp(static_cast<int>(std::lround(height / cellSize)), 1, cells);

    // Where the samples lie: columns (and the pixel beside each, when there is one) and rows.
    int columns[kCellsAlongLongSide * kSamplesPerCell];
    int rows[kCellsAlongLongSide * kSamplesPerCell];
    for (int i = 0; i < w * kSamplesPerCell; ++i) columns[i] = SamplePosition(i, w * kSamplesPerCell, width);
    for (int i = 0; i < h * kSamplesPerCell; ++i) rows[i] = SamplePosition(i, h * kSamplesPerCell, height);
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::vector<Sum> grid(count);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int cy = 0; cy < h; ++cy) {
        for (int sy = 0; sy < kSamplesPerCell; ++sy) {
            const unsigned char* row = rgba + static_cast<std::size_t>(rows[cy * kSamplesPerCell + sy]) * stride;
            for (int cx = 0; cx < w; ++cx) {
                Sum& cell = grid[static_cast<std::size_t>(cy) * w + cx];
                for (int sx = 0; sx < kSamplesPerCell; ++sx) {
                    const int x = columns[cx * kSamplesPerCell + sx];
                    const unsigned char* p = row + static_cast<std::size_t>(x) * 4;
                    const unsigned char* q = x + 1 < width ? p + 4 : p;
                    cell.r += p[0] + q[0];
                    cell.g += p[1] + q[1];
                    cell.b += p[2] + q[2];
                }
            }
        }
    }
    constexpr std::uint32_t samples = 2 * kSamplesPerCell * kSamplesPerCell;
    for (Sum& cell : grid) {
        cell = {(cell.r + samples / 2) / samples, (cell.g + samples / 2) / samples, (cell.b + samples / 2) / samples};
    }

    std::vector<Sum> line(static_cast<std::size_t>(std::max(w, h) + 2 * kBlurRadius));
    for (int pass = 0; pass < kBlurPasses; ++pass) {
        for (int y = 0; y < h; ++y) BoxBlur(grid.data() + static_cast<std::size_t>(y) * w, w, 1, line.data());
        for (int x = 0; x < w; ++x) BoxBlur(grid.data() + x, h, w, line.data());
    }

    result.width = w;
    result.height = h;
    result.pixels.resize(count * 4);
    unsigned char* out = result.pixels.data();
    for (const Sum& cell : grid) {
        out[0] = static_cast<unsigned char>((cell.r * kBrightnessPercent + 50) / 100);
        out[1] = static_cast<unsigned char>((cell.g * kBrightnessPercent + 50) / 100);
        out[2] = static_cast<unsigned char>((cell.b * kBrightnessPercent + 50) / 100);
        out[3] = 255;
        out += 4;
    }
    return result;
}

}  // namespace GUI
