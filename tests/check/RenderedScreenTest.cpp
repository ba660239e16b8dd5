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
#include <fstream>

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

// `remembering`: the game folder remembers the account "demo", as on the client's second start.
Picture Render(const std::vector<std::string>& options, bool remembering = false) {
    TempWorkingDir temp;
    const std::string game = CopyDefaultScreen(temp.Path().string());
    if (remembering) {
        std::ofstream(fs::path(game) / "CLogin.ini", std::ios::trunc)
            << "[SaveName]\r\nSave=1\r\ncsName=demo\r\n[Logon]\r\nEnter=268,428,264,42\r\nLogin=268,484,126,34\r\n"
               "Exit=406,484,126,34\r\nName=318,302,214,30\r\nPassword=318,346,214,30\r\nSaveName=318,392,17,17\r\n";
    }
    const std::string out = (temp.Path() / "rendered.png").string();
    std::vector<std::string> arguments{game, "--render", out};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const CheckerRun run = RunChecker(arguments);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out + run.err, "") << "the default screen renders without a problem";
    return Picture::Load(out);
}

struct SameMoment {
    const char* state;           // --state of the renderer
    const char* clientStep;      // the client's screenshot of that moment
    std::vector<Region> arrows;  // where either picture has the mouse arrow
};

void PrintTo(const SameMoment& moment, std::ostream* out) { *out << moment.state; }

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
            if (std::any_of(moment.arrows.begin(), moment.arrows.end(),
                            [&](const Region& r) { return Inside(r, x, y); })) {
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
                         [](const ::testing::TestParamInfo<SameMoment>& param) {
                             return std::string(param.param.state);
                         });

// The client's screenshots at five window sizes (its second start: the remembered name filled
// in) against the renderer's at the same sizes. Allowed to differ: the account box, where the
// client shows a caret once a message box it closed gave that box the focus; the renderer's
// arrow, parked 10 pixels in from the lower right corner; and one arrow's cell anywhere, the
// client's arrow, which sits where the X server left the pointer after the window grew.
class RenderedScreenMatchesClientAtSize : public ::testing::TestWithParam<const char*> {};

TEST_P(RenderedScreenMatchesClientAtSize, PixelForPixelOutsideTheCaretAndTheMouseArrows) {
    const std::string size = GetParam();
    const Picture client = Picture::Load(ClientShot("size-" + size).string());
    ASSERT_GT(client.Width(), 0) << "no screenshot size-" << size << " in " << TEVRANO_CLIENT_RUN_DIR;
    const Picture rendered = Render({"--size", size}, true);
    ASSERT_EQ(rendered.Width(), client.Width());
    ASSERT_EQ(rendered.Height(), client.Height());
    const int w = client.Width();
    const int h = client.Height();
    const double scale = std::min(w / 800.0, h / 600.0);
    const Region accountBox{static_cast<int>((w - 800.0 * scale) / 2.0 + 318 * scale),
                            static_cast<int>((h - 600.0 * scale) / 2.0 + 302 * scale),
                            static_cast<int>(214 * scale) + 2, static_cast<int>(30 * scale) + 2};
    const Region parkedArrow = ArrowAt(w - 10, h - 10);
    int left = w;
    int top = h;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (Inside(accountBox, x, y) || Inside(parkedArrow, x, y)) continue;
            if (ChannelDifference(rendered.At(x, y), client.At(x, y)) == 0) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return;  // identical
    EXPECT_LE(right - left + 1, kArrowCell)
        << "pixels differ from x " << left << " to " << right << ", y " << top << " to " << bottom;
    EXPECT_LE(bottom - top + 1, kArrowCell)
        << "pixels differ from x " << left << " to " << right << ", y " << top << " to " << bottom;
}

INSTANTIATE_TEST_SUITE_P(Sizes, RenderedScreenMatchesClientAtSize,
                         ::testing::Values("1280x720", "1920x1080", "1280x1024", "1000x500", "800x600"),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

// The design's proportions on any window: the 800 x 600 design scaled by one factor (the
// smaller of width / 800 and height / 600) and centred. Each control of the default screen then
// looks in the picture at another size as in the 800 x 600 one, scaled: compared point by point
// over its inside, the mean channel difference stays under kScaledLookTolerance. Seen: 0 to 12
// (resampling, font hinting at another size, most on the small buttons when scaled down); the
// same comparison against a screen stretched to the window gives 34 to 65 on the buttons.
constexpr double kScaledLookTolerance = 15.0;

struct WindowSize {
    int width;
    int height;
};

void PrintTo(const WindowSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }

class RenderedScreenProportions : public ::testing::TestWithParam<WindowSize> {};

TEST_P(RenderedScreenProportions, ControlsKeepTheDesignsShapeScaledUniformlyAndCentred) {
    const WindowSize size = GetParam();
    const Picture design = Render({});
    const Picture large = Render({"--size", std::to_string(size.width) + "x" + std::to_string(size.height)});
    ASSERT_EQ(design.Width(), 800);
    ASSERT_EQ(large.Width(), size.width);
    ASSERT_EQ(large.Height(), size.height);
    const double scale = std::min(size.width / 800.0, size.height / 600.0);
    const double left = (size.width - 800.0 * scale) / 2.0;
    const double top = (size.height - 600.0 * scale) / 2.0;
    const struct {
        const char* key;
        Region area;  // the default CLogin.ini's placements
    } controls[] = {{"Enter", {268, 428, 264, 42}},    {"Login", {268, 484, 126, 34}},
                    {"Exit", {406, 484, 126, 34}},     {"Name", {318, 302, 214, 30}},
                    {"Password", {318, 346, 214, 30}}, {"SaveName", {318, 392, 17, 17}}};
    for (const auto& control : controls) {
        const Region inside = control.area.Inset(2);
        double sum = 0.0;
        int count = 0;
        for (int y = inside.y; y < inside.y + inside.height; ++y) {
            for (int x = inside.x; x < inside.x + inside.width; ++x) {
                const int lx = static_cast<int>(left + (x + 0.5) * scale);
                const int ly = static_cast<int>(top + (y + 0.5) * scale);
                sum += ChannelDifference(design.At(x, y), large.At(lx, ly));
                ++count;
            }
        }
        EXPECT_LE(sum / count, kScaledLookTolerance) << control.key << " at " << size.width << " x " << size.height;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RenderedScreenProportions,
                         ::testing::Values(WindowSize{1920, 1080}, WindowSize{1280, 720}, WindowSize{1280, 1024},
                                           WindowSize{1000, 500}),
                         [](const ::testing::TestParamInfo<WindowSize>& param) {
                             return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

}  // namespace
}  // namespace check_test
