// A game's own way of making textures (GUI::SetRgbaTextureUpload): the toolkit's pictures go
// through it with their pixels and are released as before, and one that fails leaves the
// imageset unregistered, logged, with nothing thrown at the screen.
#include "ToolkitFixture.h"

#include <QmrGui/TextureUpload.h>

#include <CEGUI/CEGUI.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Upload {
    std::string name;
    int width = 0;
    int height = 0;
};

std::vector<Upload> g_uploads;

// Makes the texture the plain way, so the fixture keeps its pixels, and writes the call down.
CEGUI::Texture& RecordingUpload(const CEGUI::String& name, const void* rgba, int width, int height) {
    g_uploads.push_back({name.c_str(), width, height});
    CEGUI::Texture& texture = CEGUI::System::getSingleton().getRenderer()->createTexture(name);
    texture.loadFromMemory(rgba, CEGUI::Sizef(static_cast<float>(width), static_cast<float>(height)),
                           CEGUI::Texture::PF_RGBA);
    return texture;
}

CEGUI::Texture& FailingUpload(const CEGUI::String&, const void*, int, int) {
    throw std::runtime_error("the game has no texture memory left");
}

// Sets the game's upload for one test and the toolkit's own again afterwards.
class GameUpload {
public:
    explicit GameUpload(GUI::RgbaTextureUpload upload) {
        g_uploads.clear();
        GUI::SetRgbaTextureUpload(upload);
    }
    ~GameUpload() { GUI::SetRgbaTextureUpload(nullptr); }
    GameUpload(const GameUpload&) = delete;
    GameUpload& operator=(const GameUpload&) = delete;
};

}  // namespace

TEST_F(ToolkitTest, TheGamesUploadMakesTheImagesetTexture) {
    GameUpload upload(&RecordingUpload);
    RecordingScreen screen;
    ASSERT_EQ(0, screen.CreateImageset(u"Logon", u"Logon", u".\\CLogonIni.ini", 1));
    ASSERT_EQ(g_uploads.size(), 1u);
    const Upload& made = g_uploads.front();
    EXPECT_EQ(made.width, 60);
    EXPECT_EQ(made.height, 20);
    EXPECT_EQ(HeadlessCegui::PixelsOf(made.name.c_str()).size(), 60u * 20u * 4u) << "the picture's pixels, RGBA";
    EXPECT_TRUE(CEGUI::ImageManager::getSingleton().isDefined("Logon/EnterImage"));

    screen.UnloadAll();
    EXPECT_FALSE(CEGUI::System::getSingleton().getRenderer()->isTextureDefined(made.name.c_str()))
        << "the toolkit still releases it";
}

TEST_F(ToolkitTest, AFailingGameUploadLeavesTheImagesetUnregistered) {
    const std::size_t textures = m_cegui.TextureCount();
    GameUpload upload(&FailingUpload);
    RecordingScreen screen;
    EXPECT_EQ(-1, screen.CreateImageset(u"Logon", u"Logon", u".\\CLogonIni.ini", 1));
    EXPECT_FALSE(CEGUI::ImageManager::getSingleton().isDefined("Logon/EnterImage"));
    EXPECT_EQ(m_cegui.TextureCount(), textures);
    EXPECT_NE(LogText().find("the game has no texture memory left"), std::string::npos) << LogText();
}
