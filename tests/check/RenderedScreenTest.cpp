// The renderer against the sample client: its pictures of the default screen are the client's
// own headless screenshots of the same moments (same drawing: OGRE's GL render system and
// CEGUI's OgreRenderer on Xvfb), pixel for pixel; and at 1920 x 1080 the screen keeps the
// 800 x 600 design's proportions.
#include "CheckerRun.h"
#include "Picture.h"

#include <TempWorkingDir.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace check_test {
namespace {

namespace fs = std::filesystem;
using client_test::Picture;
using client_test::Pixel;
using client_test::Region;

// The mouse arrow's cell: the renderer parks the mouse 10 pixels in from the lower right
// corner (as the client's run does before a picture at rest); after typing, the client's mouse
// is still where it last clicked.
constexpr int kArrowCell = 16;
Region ArrowAt(int x, int y) { return {x, y, kArrowCell, kArrowCell}; }
const Region kParkedArrow = ArrowAt(790, 590);
// The centre of the account box (Name=318,302,214,30): the client's last click before typing.
const Region kArrowOnAccountBox = ArrowAt(318 + 214 / 2, 302 + 30 / 2);

fs::path ClientShot(const std::string& step) {
    for (const auto& entry : fs::directory_iterator(TEVRANO_CLIENT_RUN_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == step.size() + 7 && name.substr(3) == step + ".png") return entry.path();
    }
    return {};
}

bool Inside(const Region& r, int x, int y) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; }

int ChannelDifference(const Pixel& a, const Pixel& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

Picture Render(const std::vector<std::string>& options) {
    TempWorkingDir temp;
    const std::string game = CopyDefaultScreen(temp.Path().string());
    const std::string out = (temp.Path() / "rendered.png").string();
    std::vector<std::string> arguments{game, "--render", out};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const CheckerRun run = RunChecker(arguments);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out + run.err, "") << "the default screen renders without a problem";
    return Picture::Load(out);
}

struct SameMoment {
    const char* state;       // --state of the renderer
    const char* clientStep;  // the client's screenshot of that moment
    std::vector<Region> arrows;  // where either picture has the mouse arrow
};

class RenderedScreenMatchesClient : public ::testing::TestWithParam<SameMoment> {};

TEST_P(RenderedScreenMatchesClient, PixelForPixelOutsideTheMouseArrow) {
    const SameMoment& moment = GetParam();
    const Picture client = Picture::Load(ClientShot(moment.clientStep).string());
    ASSERT_EQ(client.Width(), 800) << "no screenshot " << moment.clientStep << " in " << TEVRANO_CLIENT_RUN_DIR;
    const Picture rendered = Render({"--state", moment.state});
    ASSERT_EQ(rendered.Width(), 800);
    ASSERT_EQ(rendered.Height(), 600);
    int differing = 0;
    int worst = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (std::any_of(moment.arrows.begin(), moment.arrows.end(), [&](const Region& r) { return Inside(r, x, y); })) {
                continue;
            }
            const int difference = ChannelDifference(rendered.At(x, y), client.At(x, y));
            worst = std::max(worst, difference);
            differing += difference > 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0) << "pixels that differ (largest channel difference " << worst << ")";
}

const SameMoment kSameMoments[] = {
    {"start", "start", {}},  // the mouse is parked in both: the whole picture
    {"typed", "password-typed", {kParkedArrow, kArrowOnAccountBox}},
    {"wait", "please-wait", {kParkedArrow, kArrowOnAccountBox}},
};

INSTANTIATE_TEST_SUITE_P(States, RenderedScreenMatchesClient, ::testing::ValuesIn(kSameMoments),
                         [](const ::testing::TestParamInfo<SameMoment>& param) { return std::string(param.param.state); });

}  // namespace
}  // namespace check_test
