// The backdrop's picture: the background's colours, darkened, without its shapes, at 16 pixels
// along its longer side in the background's shape.
#include <QmrGuiPicture/BackdropPicture.h>
#include <QmrGuiPicture/PictureDecoder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

// A width x height RGBA picture painted by `paint`, alpha 0 throughout (the copy is opaque
// whatever the picture's alpha).
std::vector<unsigned char> Paint(int width, int height, const std::function<Rgb(int, int)>& paint) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = paint(x, y);
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4];
            p[0] = static_cast<unsigned char>(c.r);
            p[1] = static_cast<unsigned char>(c.g);
            p[2] = static_cast<unsigned char>(c.b);
        }
    }
    return pixels;
}

Rgb At(const GUI::BackdropPicture& picture, int x, int y) {
    const unsigned char* p = &picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 4];
    return {p[0], p[1], p[2]};
}

// The largest difference of one channel between two pixels side by side or one above the other.
int LargestStep(const GUI::BackdropPicture& picture) {
    int largest = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb here = At(picture, x, y);
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                if (x + dx >= picture.width || y + dy >= picture.height) continue;
                const Rgb next = At(picture, x + dx, y + dy);
                largest = std::max(
                    {largest, std::abs(here.r - next.r), std::abs(here.g - next.g), std::abs(here.b - next.b)});
            }
        }
    }
    return largest;
}

int Brightest(const GUI::BackdropPicture& picture) {
    int brightest = 0;
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
        brightest =
            std::max({brightest, int{picture.pixels[i]}, int{picture.pixels[i + 1]}, int{picture.pixels[i + 2]}});
    }
    return brightest;
}

struct ShapeCase {
    const char* name;
    int width;
    int height;
    std::function<Rgb(int, int)> paint;
    int largestStep;  // no edge of the picture survives: neighbours differ by at most this (of 255)
    int brightest;    // darkened: nothing brighter than this
};

const ShapeCase kShapes[] = {
    // One white pixel on black, as a star in the sky.
    {"Star", 1600, 1200,
     [](int x, int y) {
         return x == 811 && y == 413 ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
     },
     2, 4},
    // A sharp edge: white on the left, black on the right. Darkened to 127, it falls by a quarter
    // of that at most from one pixel of the copy to the next.
    {"Edge", 1600, 1200,
     [](int x, int) {
         return x < 800 ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
     },
     32, 128},
    // A logo: a bright box in the middle of a dark picture, and a thin frame around it.
    {"Logo", 800, 600,
     [](int x, int y) {
         const bool box = x >= 300 && x < 500 && y >= 80 && y < 140;
         const bool frame = (x == 250 || x == 550) && y >= 60 && y < 160;
         return box || frame ? Rgb{250, 220, 160} : Rgb{14, 19, 48};
     },
     12, 70},
    // Thin stripes: about their mean is left (half of 128 each of red and blue), whatever their
    // period against the sparse grid's.
    {"Stripes", 1920, 1080,
     [](int x, int) {
         return x % 4 < 2 ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
     },
     10, 96},
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class BackdropPictureShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BackdropPictureShapes, NoEdgeSurvivesAndTheCopyIsDarkAndOpaque) {
    const ShapeCase& c = GetParam();
    const std::vector<unsigned char> pixels = Paint(c.width, c.height, c.paint);
    const GUI::BackdropPicture copy = GUI::MakeBackdropPicture(pixels.data(), c.width, c.height);
    ASSERT_GT(copy.width, 0);
    ASSERT_EQ(static_cast<std::size_t>(copy.width) * copy.height * 4, copy.pixels.size());
    EXPECT_LE(LargestStep(copy), c.largestStep);
    EXPECT_LE(Brightest(copy), c.brightest);
    for (std::size_t i = 3; i < copy.pixels.size(); i += 4) ASSERT_EQ(255, copy.pixels[i]) << "opaque";
}

INSTANTIATE_TEST_SUITE_P(Pictures, BackdropPictureShapes, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ShapeCase>& param) { return param.param.name; });

// The colours stay where they were, at half their brightness: red on the left stays red on
// the left, blue on the right stays blue.
TEST(BackdropPicture, KeepsTheColoursWhereTheyWereAtHalfBrightness) {
    const std::vector<unsigned char> pixels = Paint(1600, 1200, [](int x, int) {
        return x < 800 ? Rgb{200, 40, 40} : Rgb{40, 40, 200};
    });
    const GUI::BackdropPicture copy = GUI::MakeBackdropPicture(pixels.data(), 1600, 1200);
    ASSERT_EQ(16, copy.width);
    for (int y = 0; y < copy.height; ++y) {
        const Rgb left = At(copy, 0, y);
        const Rgb right = At(copy, copy.width - 1, y);
        EXPECT_NEAR(100, left.r, 3);
        EXPECT_NEAR(20, left.b, 3);
        EXPECT_NEAR(20, right.r, 3);
        EXPECT_NEAR(100, right.b, 3);
        EXPECT_NEAR(20, left.g, 1);
    }
}

struct SizeCase {
    int width;
    int height;
    int copyWidth;
    int copyHeight;
};

class BackdropPictureSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BackdropPictureSizes, SixteenPixelsAlongTheLongerSideInThePicturesShape) {
    const SizeCase c = GetParam();
    const std::vector<unsigned char> pixels = Paint(c.width, c.height, [](int x, int y) {
        return Rgb{x % 256, y % 256, 90};
    });
    const GUI::BackdropPicture copy = GUI::MakeBackdropPicture(pixels.data(), c.width, c.height);
    EXPECT_EQ(c.copyWidth, copy.width);
    EXPECT_EQ(c.copyHeight, copy.height);
}

INSTANTIATE_TEST_SUITE_P(Pictures, BackdropPictureSizes,
                         ::testing::Values(SizeCase{1600, 1200, 16, 12}, SizeCase{800, 600, 16, 12},
                                           SizeCase{1920, 1080, 16, 9}, SizeCase{600, 1000, 10, 16},
                                           SizeCase{4000, 100, 16, 1}, SizeCase{3, 2, 3, 2}, SizeCase{1, 1, 1, 1}),
                         [](const ::testing::TestParamInfo<SizeCase>& param) {
                             return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

TEST(BackdropPicture, NoPictureGivesNoCopy) {
    EXPECT_EQ(0, GUI::MakeBackdropPicture(nullptr, 800, 600).width);
    const unsigned char pixel[4] = {1, 2, 3, 4};
    EXPECT_TRUE(GUI::MakeBackdropPicture(pixel, 0, 1).pixels.empty());
}

// The default screen's own background: its title, stars and panel leave no edge in the copy.
TEST(BackdropPicture, TheDefaultBackgroundLeavesNoEdge) {
    GUI::RgbaPicture background =
        GUI::DecodePictureFile(std::string(TEVRANO_SCREEN_ASSETS_DIR) + "Background/login.jpg");
    ASSERT_NE(nullptr, background.pixels);
    const GUI::BackdropPicture copy = GUI::MakeBackdropPicture(
        reinterpret_cast<const unsigned char*>(background.pixels), background.width, background.height);
    GUI::ReleasePicture(background);
    EXPECT_LE(LargestStep(copy), 8);
    EXPECT_LE(Brightest(copy), 128);
}

}  // namespace
