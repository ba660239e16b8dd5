// The design area and the backdrop: at any display size the 800 x 600 design is scaled
// uniformly and centred (controls keep their shape and stay inside), and the display beside it
// shows bars (never under it) with a picture that covers the display, undistorted, while the
// screen whose picture covers the whole design is shown.
#include "ToolkitFixture.h"

#include <QmrGui/ClientInput.h>

#include <CEGUI/CEGUI.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct DisplayCase {
    float width;
    float height;
};

CEGUI::Rectf RectOf(const GUI::WindowCommon& control) {
    return control.GetCeguiWindow()->getUnclippedOuterRect().get();
}

CEGUI::Window* Backdrop() {
    CEGUI::Window* root = CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow();
    return root && root->isChild("QmrGuiBackdrop") ? root->getChild("QmrGuiBackdrop") : nullptr;
}

void Resize(float width, float height) {
    CEGUI::System::getSingleton().notifyDisplaySizeChanged(CEGUI::Sizef(width, height));
}

// A width x height picture of one grey, handed to `image` as a screen's background is.
void GivePicture(GUI::StaticImage& image, int width, int height) {
    std::vector<char> pixels(static_cast<std::size_t>(width * height * 4), 90);
    ASSERT_EQ(0, image.SetImageFromData(pixels.data(), width, height, 32, false));
}

class DesignAreaTest : public ToolkitTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(DesignAreaTest, ControlsScaleUniformlyCentredAndStayInside) {
    const DisplayCase display = GetParam();
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    Resize(display.width, display.height);

    const float scale = std::min(display.width / 800.0f, display.height / 600.0f);
    const float left = (display.width - 800.0f * scale) / 2.0f;
    const float top = (display.height - 600.0f * scale) / 2.0f;
    // Enter=300,400,80,30 in the fixture's CLogin.ini.
    const CEGUI::Rectf enter = RectOf(*built.enter);
    EXPECT_NEAR(left + 300.0f * scale, enter.left(), 1.0f);
    EXPECT_NEAR(top + 400.0f * scale, enter.top(), 1.0f);
    EXPECT_NEAR(80.0f * scale, enter.getWidth(), 1.0f);
    EXPECT_NEAR(30.0f * scale, enter.getHeight(), 1.0f);

    const CEGUI::Rectf check = built.saveName->GetCeguiWindow()->getChild("Item0")->getUnclippedOuterRect().get();
    EXPECT_NEAR(check.getWidth(), check.getHeight(), 1.0f) << "the check box stays square";

    for (const GUI::WindowCommon* control :
         {static_cast<const GUI::WindowCommon*>(built.realBack), static_cast<const GUI::WindowCommon*>(built.enter),
          static_cast<const GUI::WindowCommon*>(built.exit), static_cast<const GUI::WindowCommon*>(built.name),
          static_cast<const GUI::WindowCommon*>(built.password),
          static_cast<const GUI::WindowCommon*>(built.saveName)}) {
        const CEGUI::Rectf r = RectOf(*control);
        EXPECT_GE(r.left(), -0.5f);
        EXPECT_GE(r.top(), -0.5f);
        EXPECT_LE(r.right(), display.width + 0.5f);
        EXPECT_LE(r.bottom(), display.height + 0.5f);
    }

    // The font follows the same scale, so text keeps its shape with the boxes.
    const CEGUI::Font* font = built.name->GetCeguiWindow()->getFont();
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(CEGUI::ASM_Min, font->getAutoScaled());

    // A click where a control is drawn lands on it.
    GUI::ClientMouseMove(enter.left() + enter.getWidth() / 2, enter.top() + enter.getHeight() / 2);
    GUI::ClientMouseButtonDown(0);
    GUI::ClientMouseButtonUp(0);
    GUI::ClientFramePump(0.0);
    ASSERT_FALSE(screen.clicks.empty());
    EXPECT_EQ(20000, screen.clicks.back().id);
}

INSTANTIATE_TEST_SUITE_P(Displays, DesignAreaTest,
                         ::testing::Values(DisplayCase{800, 600}, DisplayCase{1280, 720}, DisplayCase{1920, 1080},
                                           DisplayCase{1280, 1024}, DisplayCase{1000, 500}, DisplayCase{500, 1000}),
                         [](const ::testing::TestParamInfo<DisplayCase>& param) {
                             return std::to_string(static_cast<int>(param.param.width)) + "x" +
                                    std::to_string(static_cast<int>(param.param.height));
                         });

// The backdrop's bars: the shown ones, with their rectangles in display pixels.
struct Bar {
    CEGUI::Window* window;
    CEGUI::Rectf area;
};

std::vector<Bar> ShownBars() {
    std::vector<Bar> bars;
    CEGUI::Window* backdrop = Backdrop();
    if (!backdrop || !backdrop->isEffectiveVisible()) return bars;
    for (std::size_t i = 0; i < backdrop->getChildCount(); ++i) {
        CEGUI::Window* bar = backdrop->getChildAtIdx(i);
        if (bar->isEffectiveVisible()) bars.push_back({bar, bar->getUnclippedOuterRect().get()});
    }
    return bars;
}

DrawnImage ImageOf(const Bar& bar) { return HeadlessCegui::ImageDrawnBy(*bar.window); }

float Overlap(const CEGUI::Rectf& a, const CEGUI::Rectf& b) {
    const float w = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    const float h = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return w > 0 && h > 0 ? w * h : 0.0f;
}

class BackdropTest : public ToolkitTest, public ::testing::WithParamInterface<DisplayCase> {};

// The bars fill the display beside the design area and nothing under it (each pixel is drawn
// once), and show a picture that covers the whole display undistorted: a 16:9 one here, on
// displays of every shape, resized after the screen was built.
TEST_P(BackdropTest, BarsTileTheDisplayBesideTheDesignAreaWithTheCoveringPicture) {
    const DisplayCase display = GetParam();
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    GivePicture(*built.background, 160, 90);
    Resize(display.width, display.height);

    const CEGUI::Rectf design = built.realBack->GetCeguiWindow()->getUnclippedOuterRect().get();
    const std::vector<Bar> bars = ShownBars();
    float covered = design.getWidth() * design.getHeight();
    for (const Bar& bar : bars) {
        EXPECT_EQ(0.0f, Overlap(bar.area, design)) << "nothing of the bars under the design area";
        for (const Bar& other : bars) {
            if (other.window != bar.window) {
                EXPECT_EQ(0.0f, Overlap(bar.area, other.area));
            }
        }
        EXPECT_GE(bar.area.left(), 0.0f);
        EXPECT_GE(bar.area.top(), 0.0f);
        EXPECT_LE(bar.area.right(), display.width);
        EXPECT_LE(bar.area.bottom(), display.height);
        covered += bar.area.getWidth() * bar.area.getHeight();

        // Where the bar's part of the picture lies when the whole picture is drawn to cover the
        // display, centred: that drawing is 16:9 and covers the display.
        const DrawnImage image = ImageOf(bar);
        ASSERT_NE(nullptr, image.texture);
        const float pictureWidth = bar.area.getWidth() / image.part.getWidth();
        const float pictureHeight = bar.area.getHeight() / image.part.getHeight();
        const float pictureLeft = bar.area.left() - image.part.left() * pictureWidth;
        const float pictureTop = bar.area.top() - image.part.top() * pictureHeight;
        EXPECT_NEAR(160.0f / 90.0f, pictureWidth / pictureHeight, 0.01f) << "not stretched";
        EXPECT_GE(pictureWidth, display.width - 0.5f);
        EXPECT_GE(pictureHeight, display.height - 0.5f);
        EXPECT_TRUE(std::fabs(pictureWidth - display.width) < 0.5f || std::fabs(pictureHeight - display.height) < 0.5f)
            << "the smallest picture that covers the display";
        EXPECT_NEAR(display.width / 2, pictureLeft + pictureWidth / 2, 0.5f) << "centred";
        EXPECT_NEAR(display.height / 2, pictureTop + pictureHeight / 2, 0.5f);
    }
    EXPECT_NEAR(display.width * display.height, covered, 0.5f) << "the bars and the design area fill the display";
    if (display.width == 800 && display.height == 600) {
        EXPECT_TRUE(bars.empty()) << "the design area is the whole display";
    }

    // Beside the design area a click reaches nothing of the GUI's.
    if (!bars.empty()) {
        const CEGUI::Rectf& bar = bars.front().area;
        EXPECT_FALSE(GUI::ClientMouseMove((bar.left() + bar.right()) / 2, (bar.top() + bar.bottom()) / 2));
        EXPECT_FALSE(GUI::ClientMouseButtonDown(0));
        EXPECT_FALSE(GUI::ClientMouseButtonUp(0));
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, BackdropTest,
                         ::testing::Values(DisplayCase{800, 600}, DisplayCase{1920, 1080}, DisplayCase{1000, 500},
                                           DisplayCase{600, 1000}, DisplayCase{1700, 400}, DisplayCase{1280, 1024},
                                           DisplayCase{801, 599}),
                         [](const ::testing::TestParamInfo<DisplayCase>& param) {
                             return std::to_string(static_cast<int>(param.param.width)) + "x" +
                                    std::to_string(static_cast<int>(param.param.height));
                         });

// By default the bars show a small, darkened copy of the screen's picture, opaque, while the
// screen is shown; a picture painted for them replaces the copy, and the screen's opacity
// lets the game's scene show through them or shows no bars at all.
TEST_F(ToolkitTest, BarsShowADarkenedCopyOrAPaintedPictureAtTheScreensOpacity) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    Resize(1920, 1080);
    GivePicture(*built.background, 1600, 1200);  // grey 90

    std::vector<Bar> bars = ShownBars();
    ASSERT_EQ(2u, bars.size()) << "left and right of the design area";
    const CEGUI::String pictureTexture = built.background->GetCeguiWindow()->getProperty("Image");
    const CEGUI::Texture* copy = ImageOf(bars[0]).texture;
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(pictureTexture, copy->getName()) << "the bars show a copy, not the picture";
    EXPECT_LE(copy->getOriginalDataSize().d_width, 16.0f) << "a small copy, stretched by the texture filter";
    const std::vector<unsigned char> pixels = m_cegui.PixelsOf(copy->getName());
    ASSERT_FALSE(pixels.empty());
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        ASSERT_EQ(45, pixels[i]) << "half as bright as the picture's grey";
        ASSERT_EQ(255, pixels[i + 3]) << "opaque";
    }
    for (const Bar& bar : bars) EXPECT_FLOAT_EQ(1.0f, bar.window->getEffectiveAlpha());

    built.realBack->Hide();
    EXPECT_TRUE(ShownBars().empty()) << "hidden with its screen";
    built.realBack->Show();
    EXPECT_EQ(2u, ShownBars().size());

    std::vector<char> painted(64 * 36 * 4, 7);
    ASSERT_EQ(0, built.background->SetBackdropFromData(painted.data(), 64, 36, 32, false));
    bars = ShownBars();
    ASSERT_EQ(2u, bars.size());
    EXPECT_EQ(CEGUI::Sizef(64, 36), ImageOf(bars[0]).texture->getOriginalDataSize()) << "the painted picture";

    built.background->SetBackdropOpacity(0.4f);
    bars = ShownBars();
    ASSERT_EQ(2u, bars.size());
    for (const Bar& bar : bars) EXPECT_FLOAT_EQ(0.4f, bar.window->getEffectiveAlpha());
    built.background->SetBackdropOpacity(0.0f);
    EXPECT_TRUE(ShownBars().empty()) << "no bars: the game's scene beside the design area";

    built.background->SetBackdropOpacity(1.0f);
    ASSERT_EQ(0, built.background->SetBackdropFromData(nullptr, 0, 0, 32, false));
    bars = ShownBars();
    ASSERT_EQ(2u, bars.size());
    EXPECT_EQ(copy, ImageOf(bars[0]).texture) << "back to the copy";
    EXPECT_EQ(-1, built.background->SetBackdropFromData(painted.data(), 0, 36, 32, false));
}

// Two screens over the whole design at once (a game's second screen over its login): the one
// given its picture last has the bars; while it is hidden, and once it is released, the other.
TEST_F(ToolkitTest, TheScreenGivenItsPictureLastHasTheBarsAndTheOtherGetsThemBack) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    Resize(1920, 1080);
    GivePicture(*built.background, 160, 120);
    ASSERT_EQ(2u, ShownBars().size());
    const CEGUI::Texture* first = ImageOf(ShownBars().front()).texture;

    RecordingScreen other;
    GUI::StaticImage* picture = other.AddStaticImageGui(u"other", 0, 0, 800, 600);
    ASSERT_NE(nullptr, picture);
    picture->Show();
    GivePicture(*picture, 320, 240);
    ASSERT_EQ(2u, ShownBars().size());
    EXPECT_NE(first, ImageOf(ShownBars().front()).texture) << "the newest picture's copy";
    picture->Hide();
    ASSERT_EQ(2u, ShownBars().size());
    EXPECT_EQ(first, ImageOf(ShownBars().front()).texture) << "the first screen's while the other is hidden";
    picture->Show();
    EXPECT_NE(first, ImageOf(ShownBars().front()).texture);

    EXPECT_EQ(0, other.UnloadGui());
    GUI::ClientFramePump(0.0);
    ASSERT_EQ(2u, ShownBars().size()) << "the first screen is still shown";
    EXPECT_EQ(first, ImageOf(ShownBars().front()).texture);
}

TEST_F(ToolkitTest, BackdropLetsGoOfAPictureThatIsReplacedOrReleased) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    Resize(1000, 500);
    GivePicture(*built.background, 8, 6);
    ASSERT_FALSE(ShownBars().empty());
    const CEGUI::String first = ImageOf(ShownBars().front()).texture->getName();
    GivePicture(*built.background, 4, 3);
    ASSERT_FALSE(ShownBars().empty());
    EXPECT_NE(first, ImageOf(ShownBars().front()).texture->getName()) << "the new picture's copy";
    EXPECT_FALSE(CEGUI::System::getSingleton().getRenderer()->isTextureDefined(first));

    EXPECT_EQ(0, screen.CreateListener(m_cegui.Root(), u"background.pRealBack", false));
    EXPECT_EQ(0, screen.UnloadGui());
    GUI::ClientFramePump(0.0);
    EXPECT_EQ(nullptr, Backdrop()) << "the design area and backdrop go with the last control";
    EXPECT_EQ(nullptr, m_cegui.Context().getRootWindow());
}

TEST_F(ToolkitTest, APictureNotOverTheWholeDesignLeavesTheBackdropEmpty) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    Resize(1000, 500);
    GUI::StaticImage* small = screen.AddStaticImageGui(u"small", 10, 10, 100, 50);
    GivePicture(*small, 4, 2);
    ASSERT_NE(nullptr, Backdrop());
    EXPECT_TRUE(ShownBars().empty());
    (void)built;
}

}  // namespace
