// The design area and the backdrop: at any display size the 800 x 600 design is scaled
// uniformly and centred (controls keep their shape and stay inside), and a picture over the
// whole design also covers the display beside it, undistorted, while its screen is shown.
#include "ToolkitFixture.h"

#include <QmrGui/ClientInput.h>

#include <CEGUI/CEGUI.h>

#include <algorithm>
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

TEST_F(ToolkitTest, BackdropCoversTheDisplayUndistortedWhileTheScreenIsShown) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    Resize(1000, 500);
    GivePicture(*built.background, 160, 90);  // 16:9, on a 2:1 display

    CEGUI::Window* backdrop = Backdrop();
    ASSERT_NE(nullptr, backdrop);
    EXPECT_EQ(built.background->GetCeguiWindow()->getProperty("Image"), backdrop->getProperty("Image"));
    EXPECT_TRUE(backdrop->isEffectiveVisible());
    const CEGUI::Rectf covered = backdrop->getUnclippedOuterRect().get();
    EXPECT_LE(covered.left(), 0.5f);
    EXPECT_LE(covered.top(), 0.5f);
    EXPECT_GE(covered.right(), 999.5f);
    EXPECT_GE(covered.bottom(), 499.5f);
    EXPECT_NEAR(160.0f / 90.0f, covered.getWidth() / covered.getHeight(), 0.01f) << "not stretched";
    EXPECT_NEAR(500.0f, (covered.left() + covered.right()) / 2, 0.5f) << "centred";
    EXPECT_NEAR(250.0f, (covered.top() + covered.bottom()) / 2, 0.5f);

    // Beside the design area a click reaches nothing of the GUI's.
    EXPECT_FALSE(GUI::ClientMouseMove(20, 250));
    EXPECT_FALSE(GUI::ClientMouseButtonDown(0));
    EXPECT_FALSE(GUI::ClientMouseButtonUp(0));

    built.realBack->Hide();
    EXPECT_FALSE(backdrop->isVisible()) << "hidden with its screen";
    built.realBack->Show();
    EXPECT_TRUE(backdrop->isVisible());
}

TEST_F(ToolkitTest, BackdropLetsGoOfAPictureThatIsReplacedOrReleased) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    GivePicture(*built.background, 8, 6);
    const CEGUI::String first = Backdrop()->getProperty("Image");
    GivePicture(*built.background, 4, 3);
    EXPECT_NE(first, Backdrop()->getProperty("Image")) << "the new picture";
    EXPECT_FALSE(CEGUI::ImageManager::getSingleton().isDefined(first));

    EXPECT_EQ(0, screen.CreateListener(m_cegui.Root(), u"background.pRealBack", false));
    EXPECT_EQ(0, screen.UnloadGui());
    GUI::ClientFramePump(0.0);
    EXPECT_EQ(nullptr, Backdrop()) << "the design area and backdrop go with the last control";
    EXPECT_EQ(nullptr, m_cegui.Context().getRootWindow());
}

TEST_F(ToolkitTest, APictureNotOverTheWholeDesignLeavesTheBackdropEmpty) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    GUI::StaticImage* small = screen.AddStaticImageGui(u"small", 10, 10, 100, 50);
    GivePicture(*small, 4, 2);
    ASSERT_NE(nullptr, Backdrop());
    EXPECT_TRUE(Backdrop()->getProperty("Image").empty());
    EXPECT_FALSE(Backdrop()->isVisible());
    (void)built;
}

}  // namespace
