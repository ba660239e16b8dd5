#pragma once
// A decoded screenshot or picture, and the questions a person looking at it would answer:
// what colour is here, how many light pixels are in this box, does it look like that picture.
#include <string>
#include <vector>

namespace client_test {

struct Pixel {
    int r = 0;
    int g = 0;
    int b = 0;
};

struct Region {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    Region Inset(int by) const { return {x + by, y + by, width - 2 * by, height - 2 * by}; }
};

class Picture {
public:
    // An empty picture (Width() 0) when the file cannot be read.
    static Picture Load(const std::string& path);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Pixel At(int x, int y) const;

    // Pixels whose every channel is at least `level` (white text on a dark box).
    int CountLight(const Region& region, int level = 190) const;
    // Mean brightness (0..255) of the region.
    double MeanBrightness(const Region& region) const;
    // Mean absolute channel difference against `other` over the region.
    double MeanDifference(const Picture& other, const Region& region) const;
    // Widths of the separate runs of columns that hold light pixels: one run per glyph when
    // the glyphs do not touch.
    std::vector<int> LightColumnRuns(const Region& region, int level = 190) const;
    // How many pixels of `region` differ in lightness from the same pixels of `other`.
    int CountLightDifferences(const Picture& other, const Region& region, int level = 190) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<unsigned char> m_rgba;
};

bool IsLight(const Pixel& pixel, int level);

}  // namespace client_test
