// The sample client drawing a bright, moving game scene behind the screen (--game-scene;
// scripts/client/scripted-login.sh, shot_game_scene): at each window size two screenshots with
// the scene in different colours. Nothing of the scene shows anywhere (the two are equal pixel
// for pixel outside the edit boxes, where a caret may blink, and the mouse arrow), and the bars
// beside the design area are the background's colours without its shapes: no edge in them,
// where the design area has its title's edges. With the screen's settings asking for a
// translucent backdrop the scene does show beside the design area, and only there.
#include "Picture.h"
#include "RunShots.h"
#include "ScreenPlacements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace client_test {
namespace {

const std::string kLoginIni = std::string(TEVRANO_CLIENT_GAME_DIR) + "/CLogin.ini";
// The title painted into the default background, in the design.
constexpr Region kTitle{250, 86, 300, 70};
constexpr int kArrowCell = 24;

struct SceneSize {
    int width;
    int height;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
    double Scale() const { return std::min(width / 800.0, height / 600.0); }
    // Where the design area is drawn, and a design rectangle in it.
    Region Design() const { return Drawn({0, 0, 800, 600}); }
    Region Drawn(const Region& design) const {
        const double s = Scale();
        const double left = (width - 800.0 * s) / 2.0;
        const double top = (height - 600.0 * s) / 2.0;
        return {static_cast<int>(std::lround(left + design.x * s)), static_cast<int>(std::lround(top + design.y * s)),
                static_cast<int>(std::lround(design.width * s)), static_cast<int>(std::lround(design.height * s))};
    }
    // The bars: the window beside the design area, a pixel clear of its edge.
    std::vector<Region> Bars() const {
        const Region d = Design();
        std::vector<Region> bars;
        if (d.x > 2) {
            bars.push_back({0, 0, d.x - 1, height});
            bars.push_back({d.x + d.width + 1, 0, width - d.x - d.width - 1, height});
        }
        if (d.y > 2) {
            bars.push_back({0, 0, width, d.y - 1});
            bars.push_back({0, d.y + d.height + 1, width, height - d.y - d.height - 1});
        }
        return bars;
    }
};

void PrintTo(const SceneSize& size, std::ostream* out) { *out << size.Name(); }

bool Inside(const Region& r, int x, int y) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; }

// The scene's colour in the frame of a screenshot, as the client's callback log names it.
std::vector<int> SceneColour(const std::string& step) {
    const std::string path = ShotPath(step);
    std::ifstream log(std::string(TEVRANO_CLIENT_RUN_DIR) + "/callbacks.log");
    for (std::string line; std::getline(log, line);) {
        const std::size_t at = line.find("screenshot " + path + " scene ");
        if (path.empty() || at == std::string::npos) continue;
        std::vector<int> colour;
        std::stringstream rgb(line.substr(at + path.size() + 18));
        for (std::string part; std::getline(rgb, part, ',');) colour.push_back(std::stoi(part));
        return colour;
    }
    return {};
}

int LargestColourChange(const std::vector<int>& a, const std::vector<int>& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

int ChannelDifference(const Pixel& a, const Pixel& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The largest difference between a pixel of `region` and its right or lower neighbour there.
int LargestStep(const Picture& shot, const Region& region) {
    int largest = 0;
    for (int y = region.y; y + 1 < region.y + region.height; ++y) {
        for (int x = region.x; x + 1 < region.x + region.width; ++x) {
            const Pixel p = shot.At(x, y);
            largest =
                std::max({largest, ChannelDifference(p, shot.At(x + 1, y)), ChannelDifference(p, shot.At(x, y + 1))});
        }
    }
    return largest;
}

// Where the two pictures may differ though the scene is hidden: the edit boxes (a caret may
// blink) and the mouse arrow, parked 10 pixels in from the lower right corner.
std::vector<Region> MayDiffer(const SceneSize& size) {
    return {size.Drawn(Placement(kLoginIni, u"Name")).Inset(-2),
            size.Drawn(Placement(kLoginIni, u"Password")).Inset(-2),
            {size.width - 10 - 2, size.height - 10 - 2, kArrowCell, kArrowCell}};
}

class GameScene : public ::testing::TestWithParam<SceneSize> {};

TEST_P(GameScene, NothingOfTheSceneShowsAndTheBarsHoldNoShapeOfTheScreen) {
    const SceneSize size = GetParam();
    const Picture first = Shot("scene-" + size.Name() + "-a");
    const Picture second = Shot("scene-" + size.Name() + "-b");
    ASSERT_EQ(size.width, first.Width()) << "no screenshot scene-" << size.Name() << "-a";
    ASSERT_EQ(size.height, first.Height());
    ASSERT_EQ(size.width, second.Width());
    const std::vector<int> firstColour = SceneColour("scene-" + size.Name() + "-a");
    const std::vector<int> secondColour = SceneColour("scene-" + size.Name() + "-b");
    ASSERT_EQ(3u, firstColour.size()) << "the callback log names the scene's colour";
    ASSERT_EQ(3u, secondColour.size());
    ASSERT_GE(LargestColourChange(firstColour, secondColour), 60) << "the scene changed colour between the two";

    const std::vector<Region> mayDiffer = MayDiffer(size);
    int differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            bool skip = false;
            for (const Region& r : mayDiffer) skip = skip || Inside(r, x, y);
            if (skip || ChannelDifference(first.At(x, y), second.At(x, y)) == 0) continue;
            if (differing++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    EXPECT_EQ(0, differing) << "the scene shows, first at " << firstX << "," << firstY;

    // The bars: colours, no edges. The same measure finds the title's edges in the design area.
    EXPECT_GE(LargestStep(first, size.Drawn(kTitle)), 100) << "the title's edges, where it is painted";
    const std::vector<Region> bars = size.Bars();
    ASSERT_FALSE(bars.empty());
    for (const Region& bar : bars) {
        Region measured = bar;
        if (Inside(bar, size.width - 10, size.height - 10)) measured.height -= kArrowCell + 2;  // not the arrow
        EXPECT_LE(LargestStep(first, measured), 2) << "an edge in the bar at " << bar.x << "," << bar.y;
        EXPECT_GE(first.MeanBrightness(measured), 5.0) << "the bar at " << bar.x << "," << bar.y << " is black";
    }
}

INSTANTIATE_TEST_SUITE_P(Client, GameScene,
                         ::testing::Values(SceneSize{600, 1000}, SceneSize{1700, 400}, SceneSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<SceneSize>& param) { return param.param.Name(); });

// The control: with [Backdrop] Opacity=0.5 the two pictures differ beside the design area,
// where the scene shows through, and inside it not at all.
TEST(GameScene, ATranslucentBackdropShowsTheSceneBesideTheDesignAreaOnly) {
    const SceneSize size{1700, 400};
    const Picture first = Shot("translucent-1700x400-a");
    const Picture second = Shot("translucent-1700x400-b");
    ASSERT_EQ(size.width, first.Width()) << "no screenshot translucent-1700x400-a";
    ASSERT_EQ(size.width, second.Width());
    ASSERT_GE(LargestColourChange(SceneColour("translucent-1700x400-a"), SceneColour("translucent-1700x400-b")), 60);
    for (const Region& bar : size.Bars()) {
        EXPECT_GE(first.MeanDifference(second, bar), 20.0) << "the scene shows through the bar at " << bar.x;
    }
    const std::vector<Region> mayDiffer = MayDiffer(size);
    // Its edge may lie a pixel either way of where the test works it out.
    const Region design = size.Design().Inset(1);
    int differing = 0;
    for (int y = design.y; y < design.y + design.height; ++y) {
        for (int x = design.x; x < design.x + design.width; ++x) {
            bool skip = false;
            for (const Region& r : mayDiffer) skip = skip || Inside(r, x, y);
            differing += !skip && ChannelDifference(first.At(x, y), second.At(x, y)) != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(0, differing) << "the screen itself stays opaque";
}

}  // namespace
}  // namespace client_test
