// A picture or a backdrop picture whose texture cannot be made (the game's upload throws): the
// call answers -1 or goes on without the backdrop's copy, logs why, throws nothing, and leaves
// no texture or image of the failed picture behind; the window and the bars show what they
// showed, or the new picture with no bars when only the copy could not be made.
#include "ToolkitFixture.h"

#include <QmrGui/TextureUpload.h>

#include <CEGUI/CEGUI.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Uploads made since the test began; the one numbered g_failingUpload (1 = the first) throws.
int g_uploads = 0;
int g_failingUpload = 0;

CEGUI::Texture& UploadFailingOnce(const CEGUI::String& name, const void* rgba, int width, int height) {
    if (++g_uploads == g_failingUpload) throw std::runtime_error("the game has no texture memory left");
    CEGUI::Texture& texture = CEGUI::System::getSingleton().getRenderer()->createTexture(name);
    texture.loadFromMemory(rgba, CEGUI::Sizef(static_cast<float>(width), static_cast<float>(height)),
                           CEGUI::Texture::PF_RGBA);
    return texture;
}

class FailingUpload {
public:
    explicit FailingUpload(int failing) {
        g_uploads = 0;
        g_failingUpload = failing;
        GUI::SetRgbaTextureUpload(&UploadFailingOnce);
    }
    ~FailingUpload() { GUI::SetRgbaTextureUpload(nullptr); }
    FailingUpload(const FailingUpload&) = delete;
    FailingUpload& operator=(const FailingUpload&) = delete;
};

// The texture the backdrop's bars draw, or null when no bar shows.
const CEGUI::Texture* BarTexture() {
    CEGUI::Window* root = CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow();
    if (!root || !root->isChild("QmrGuiBackdrop")) return nullptr;
    CEGUI::Window* backdrop = root->getChild("QmrGuiBackdrop");
    if (!backdrop->isEffectiveVisible()) return nullptr;
    for (std::size_t i = 0; i < backdrop->getChildCount(); ++i) {
        CEGUI::Window* bar = backdrop->getChildAtIdx(i);
        if (bar->isEffectiveVisible()) return HeadlessCegui::ImageDrawnBy(*bar).texture;
    }
    return nullptr;
}

enum class Call { Picture, BackdropPicture };

struct FailureRow {
    const char* name;
    Call call;
    int failingUpload;     // which of the call's uploads throws: the picture's 1, its copy's 2
    int answer;            // what the call returns
    bool newPictureShown;  // the window shows the new picture
    bool barsAsBefore;     // else no bars show
    int texturesMore;      // textures after the call minus before
    int imagesMore;        // images after the call minus before
};

const FailureRow kRows[] = {
    {"PicturesUpload", Call::Picture, 1, -1, false, true, 0, 0},
    // The old picture and its copy go, the new picture comes, and the four bars' images go with
    // the copy: the game's scene shows beside the design area.
    {"CopysUpload", Call::Picture, 2, 0, true, false, -1, -4},
    {"BackdropPicturesUpload", Call::BackdropPicture, 1, -1, false, true, 0, 0},
};

void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.name; }

class BackdropFailureTest : public ToolkitTest, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(BackdropFailureTest, AFailedUploadLeavesNothingHalfMade) {
    const FailureRow& row = GetParam();
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    m_cegui.System().notifyDisplaySizeChanged(CEGUI::Sizef(1920, 1080));
    std::vector<char> pixels(160 * 120 * 4, 90);
    ASSERT_EQ(0, built.background->SetImageFromData(pixels.data(), 160, 120, 32, false));
    CEGUI::Window* window = built.background->GetCeguiWindow();
    const CEGUI::String imageBefore = window->getProperty("Image");
    const CEGUI::Texture* barsBefore = BarTexture();
    ASSERT_NE(nullptr, barsBefore);
    const std::size_t textures = m_cegui.TextureCount();
    const std::size_t images = m_cegui.ImageCount();

    std::vector<char> other(64 * 48 * 4, 30);
    int answer = 0;
    {
        FailingUpload upload(row.failingUpload);
        answer = row.call == Call::Picture ? built.background->SetImageFromData(other.data(), 64, 48, 32, false)
                                           : built.background->SetBackdropFromData(other.data(), 64, 48, 32, false);
    }
    EXPECT_EQ(row.answer, answer);
    EXPECT_NE(LogText().find("the game has no texture memory left"), std::string::npos) << LogText();
    EXPECT_EQ(row.newPictureShown, window->getProperty("Image") != imageBefore);
    EXPECT_EQ(row.barsAsBefore ? barsBefore : nullptr, BarTexture());
    EXPECT_EQ(static_cast<int>(textures) + row.texturesMore, static_cast<int>(m_cegui.TextureCount()))
        << "the failed picture leaves no texture";
    EXPECT_EQ(static_cast<int>(images) + row.imagesMore, static_cast<int>(m_cegui.ImageCount())) << "nor an image";

    // The next picture shows with its bars again.
    ASSERT_EQ(0, built.background->SetImageFromData(pixels.data(), 160, 120, 32, false));
    EXPECT_NE(nullptr, BarTexture());
}

INSTANTIATE_TEST_SUITE_P(Uploads, BackdropFailureTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<FailureRow>& param) { return param.param.name; });

}  // namespace
