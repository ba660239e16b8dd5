// The sample client's window resized to common shapes (scripts/client/scripted-login.sh,
// shot_window_sizes): at each size the 800 x 600 design is drawn scaled uniformly and centred,
// the check box stays square, the Enter button is where a click lands on it, and nothing of
// the window is left black.
#include "Picture.h"
#include "RunShots.h"
#include "ScreenPlacements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace client_test {
namespace {

const std::string kRunDir = TEVRANO_CLIENT_RUN_DIR;
const std::string kLoginIni = std::string(TEVRANO_CLIENT_GAME_DIR) + "/CLogin.ini";

// The message box's text area in the design.
constexpr Region kMessageText{216, 222, 368, 102};

struct WindowSize {
    int width;
    int height;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
    double Scale() const { return std::min(width / 800.0, height / 600.0); }
    // A design rectangle where the window draws it.
    Region Drawn(const Region& design) const {
        const double s = Scale();
        const double left = (width - 800.0 * s) / 2.0;
        const double top = (height - 600.0 * s) / 2.0;
        return {static_cast<int>(std::lround(left + design.x * s)), static_cast<int>(std::lround(top + design.y * s)),
                static_cast<int>(std::lround(design.width * s)), static_cast<int>(std::lround(design.height * s))};
    }
};

// The box around the check box's golden frame (and tick) found near where it should be.
Region GoldenBounds(const Picture& shot, const Region& near) {
    int left = shot.Width(), top = shot.Height(), right = -1, bottom = -1;
    for (int y = std::max(0, near.y - 6); y < std::min(shot.Height(), near.y + near.height + 6); ++y) {
        for (int x = std::max(0, near.x - 6); x < std::min(shot.Width(), near.x + near.width + 6); ++x) {
            const Pixel p = shot.At(x, y);
            if (p.r < 110 || p.r - p.b < 45) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

class WindowSizes : public ::testing::TestWithParam<WindowSize> {};

TEST_P(WindowSizes, DesignScaledUniformlyAndCentredOverABackgroundThatCoversTheWindow) {
    const WindowSize size = GetParam();
    const Picture shot = Shot("size-" + size.Name());
    ASSERT_EQ(size.width, shot.Width()) << "no screenshot size-" << size.Name() << " in " << kRunDir;
    ASSERT_EQ(size.height, shot.Height());

    const Region check = Placement(kLoginIni, u"SaveName");
    ASSERT_GT(check.width, 0);
    const Region expected = size.Drawn(check);
    const Region found = GoldenBounds(shot, expected);
    ASSERT_GT(found.width, 0) << "no check box near " << expected.x << "," << expected.y;
    EXPECT_NEAR(found.width, found.height, 2) << "the check box is square";
    EXPECT_NEAR(found.width, expected.width, 3);
    EXPECT_NEAR(found.x, expected.x, 3);
    EXPECT_NEAR(found.y, expected.y, 3);

    // The Enter button: golden where it is drawn.
    const Region enter = size.Drawn(Placement(kLoginIni, u"Enter")).Inset(static_cast<int>(4 * size.Scale()));
    int golden = 0;
    for (int y = enter.y; y < enter.y + enter.height; ++y) {
        for (int x = enter.x; x < enter.x + enter.width; ++x) {
            const Pixel p = shot.At(x, y);
            golden += p.r >= 150 && p.r - p.b >= 50 ? 1 : 0;
        }
    }
    EXPECT_GE(golden, enter.width * enter.height * 6 / 10) << "the Enter button is drawn where it belongs";

    // Every edge of the window shows the picture (dimmed beside the design area), none is black.
    const int band = 12;
    const Region edges[] = {{0, 0, size.width, band},
                            {0, size.height - band, size.width, band},
                            {0, 0, band, size.height},
                            {size.width - band, 0, band, size.height}};
    for (const Region& edge : edges) {
        EXPECT_GT(shot.MeanBrightness(edge), 6.0) << "at " << edge.x << "," << edge.y << " the window is black";
    }
}

TEST_P(WindowSizes, AClickWhereEnterIsDrawnPressesIt) {
    const WindowSize size = GetParam();
    const Picture before = Shot("size-" + size.Name());
    const Picture after = Shot("size-" + size.Name() + "-enter");
    ASSERT_EQ(size.width, after.Width());
    // The remembered name is filled in and the password empty: the message box asks for it.
    const Region text = size.Drawn(kMessageText);
    const int area = text.width * text.height;
    EXPECT_GE(after.CountLightDifferences(before, text), area / 100) << "a message shows after the click";
    EXPECT_GE(after.CountLight(text), area / 200) << "light text on the message box";
}

INSTANTIATE_TEST_SUITE_P(Client, WindowSizes,
                         ::testing::Values(WindowSize{800, 600}, WindowSize{1280, 720}, WindowSize{1920, 1080},
                                           WindowSize{1280, 1024}, WindowSize{1000, 500}),
                         [](const ::testing::TestParamInfo<WindowSize>& param) { return param.param.Name(); });

}  // namespace
}  // namespace client_test
