// What the GUI draws in a frame of the real client (OGRE under Xvfb), from the frame bench's
// geometry reports (scripts/client/frame-bench.sh --geometry, client/app/FrameGeometry.h): at each
// window size every pixel of the window is filled, the background picture fills exactly the
// design area, the backdrop's bars exactly the rest, and the only pixels filled more than once
// are under the controls drawn over the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

const std::string kRunDir = TEVRANO_FRAME_GEOMETRY_DIR;

struct GeometryReport {
    bool read = false;
    std::map<std::string, long long> windowPixels;  // by window path, the windows that draw
    long long framePixels = -1;
    long long displayPixels = -1;
    long long filled[5] = {-1, -1, -1, -1, -1};  // display pixels filled 0, 1, 2, 3, 4+ times
};

GeometryReport ReadReport(const std::string& path) {
    GeometryReport report;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "window") {
            std::string name, type, word;
            long long pixels = -1;
            words >> name >> type;
            while (words >> word) {
                if (word == "pixels") words >> pixels;
            }
            report.windowPixels[name] = pixels;
        } else if (kind == "frame") {
            std::string word;
            words >> word >> report.framePixels >> word >> report.displayPixels;
        } else if (kind == "filled") {
            std::string count;
            for (long long& filled : report.filled) words >> count >> filled;
        }
    }
    report.read = report.displayPixels >= 0 && report.filled[4] >= 0;
    return report;
}

bool IsBar(const std::string& name) { return name.rfind("QmrGuiRoot/QmrGuiBackdrop/", 0) == 0; }
bool IsBackground(const std::string& name) {
    return name.size() > 22 && name.substr(name.size() - 22) == "background.pBackground";
}

struct SizeCase {
    int width;
    int height;
    long long designPixels;  // the largest 4:3 area inside the window
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

class FrameGeometry : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FrameGeometry, EachPixelFilledOnceButUnderTheControls) {
    const SizeCase size = GetParam();
    const GeometryReport report = ReadReport(kRunDir + "/geometry-0-" + size.Name() + ".txt");
    ASSERT_TRUE(report.read) << "no geometry report for " << size.Name() << " in " << kRunDir;
    const long long display = static_cast<long long>(size.width) * size.height;
    EXPECT_EQ(display, report.displayPixels);
    EXPECT_EQ(0, report.filled[0]) << "pixels of the window nothing draws";

    long long background = 0, bars = 0, controls = 0;
    for (const auto& [name, pixels] : report.windowPixels) {
        (IsBackground(name) ? background : IsBar(name) ? bars : controls) += pixels;
    }
    EXPECT_EQ(size.designPixels, background) << "the background fills the design area";
    EXPECT_EQ(display - size.designPixels, bars) << "the bars fill the window beside it, never under it";
    EXPECT_GT(controls, 0) << "the buttons, edit boxes and check box are drawn";
    const long long overdrawn = report.filled[2] + report.filled[3] + report.filled[4];
    EXPECT_GT(overdrawn, 0) << "the controls lie over the picture";
    EXPECT_LE(overdrawn, controls) << "only pixels under a control are filled again";
    EXPECT_EQ(background + bars + controls, report.framePixels);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrameGeometry,
                         ::testing::Values(SizeCase{800, 600, 800LL * 600}, SizeCase{1000, 600, 800LL * 600},
                                           SizeCase{600, 1000, 600LL * 450}, SizeCase{1920, 1080, 1440LL * 1080}),
                         [](const ::testing::TestParamInfo<SizeCase>& param) { return param.param.Name(); });

}  // namespace
