// The background picture: what the background control shows after Create, read back from CEGUI
// (image and texture) and, on a renderer that keeps them, the very pixels it was given.
#include "HeadlessCegui.h"
#include "LoginFixture.h"

#include <PictureWriter.h>

#include <QmrGui/GUICreate.h>

#include <CEGUI/CEGUI.h>

#include <filesystem>
#include <new>
#include <vector>

namespace {

// The pixels the toolkit's decoder gives for the file, as the screen gets them.
std::vector<unsigned char> DecodedPixels(const CString& path) {
    GUICreate decoder;
    char* data = nullptr;
    int width = 0;
    int height = 0;
    int channels = 0;
    decoder.SetImageToMemory(path, &data, width, height, channels);
    std::vector<unsigned char> pixels;
    if (data) {
        const auto* first = reinterpret_cast<const unsigned char*>(data);
        pixels.assign(first, first + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    }
    ::operator delete(data);
    return pixels;
}

std::string ShownImage() { return LoginTest::Get("background.pBackground").getProperty("Image").c_str(); }

}  // namespace

TEST_F(LoginTest, WithoutAPictureItCanShowTheBackgroundStaysEmptyAndTheBuildGoesOn) {
    struct Row {
        const char* what;
        const char* bytes;  // written to Background\login.jpg; null: no file
    };
    const Row rows[] = {{"missing", nullptr}, {"not a picture", "plain text, not a picture"}, {"empty", ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove(m_dir.Path() / "Background/login.jpg");
        if (row.bytes) m_dir.WriteFile("Background/login.jpg", row.bytes);
        const std::size_t logged = LogText().size();
        RecordingLogin login;
        ASSERT_EQ(0, login.Create(m_cegui.Root()));
        EXPECT_EQ("", ShownImage());
        // The decoder logs every picture it cannot decode; a missing file never reaches it.
        const bool decoderRan = LogText().find("shows no picture from it", logged) != std::string::npos;
        EXPECT_EQ(row.bytes != nullptr, decoderRan);
        for (const void* control : CGuiLoginProbe::Controls(login)) EXPECT_NE(nullptr, control);
        EXPECT_NE(nullptr, Find("background.pBox"));
        login.Release();
    }
}

TEST_F(LoginTest, ATwoByOnePictureBecomesATwoByOneImageOfTheBackground) {
    WriteBackgroundJpeg(m_dir, 2, 1);
    RecordingLogin login;
    ASSERT_EQ(0, login.Create(m_cegui.Root()));
    const std::string shown = ShownImage();
    ASSERT_FALSE(shown.empty());
    const CEGUI::Image& image = CEGUI::ImageManager::getSingleton().get(shown);
    EXPECT_EQ(CEGUI::Sizef(2, 1), image.getRenderedSize());
    // The toolkit names a picture's texture as its image.
    CEGUI::Renderer& renderer = *CEGUI::System::getSingleton().getRenderer();
    ASSERT_TRUE(renderer.isTextureDefined(shown));
    EXPECT_EQ(CEGUI::Sizef(2, 1), renderer.getTexture(shown).getOriginalDataSize());
    login.Release();
}

// Its own CEGUI, whose textures keep what is uploaded to them.
class LoginBackgroundPixelsTest : public ::testing::Test {
protected:
    LoginBackgroundPixelsTest() {
        WriteLoginIni(m_dir, "");
        WriteImageset(m_dir);
    }

    TempWorkingDir m_dir;
    HeadlessCegui m_cegui;
};

TEST_F(LoginBackgroundPixelsTest, TheControlGetsTheDecodedPixelsMadeFullyOpaque) {
    // R, G, B, A of two pixels; the PNG keeps its alpha, the JPEG has none.
    const unsigned char transparent[] = {200, 10, 20, 0, 30, 40, 250, 0};
    const unsigned char halfSeen[] = {1, 2, 3, 128, 254, 253, 252, 7};
    struct Row {
        const char* what;
        std::string bytes;
    };
    const Row rows[] = {
        {"PNG, alpha 0 everywhere", tevrano::EncodePng(transparent, 2, 1)},
        {"PNG, alpha 128 and 7", tevrano::EncodePng(halfSeen, 2, 1)},
        {"JPEG", tevrano::EncodeJpeg(transparent, 2, 1, 100)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_FALSE(row.bytes.empty());
        m_dir.WriteFile("Background/login.jpg", row.bytes);  // the decoder goes by content
        const std::vector<unsigned char> decoded = DecodedPixels(u".\\Background\\login.jpg");
        ASSERT_EQ(8u, decoded.size());

        CGuiLogin login;
        ASSERT_EQ(0, login.Create(m_cegui.Root()));
        const CEGUI::String shown = LoginTest::Get("background.pBackground").getProperty("Image");
        ASSERT_FALSE(shown.empty());
        const std::vector<unsigned char> uploaded = HeadlessCegui::PixelsOf(shown);  // named as its image
        ASSERT_EQ(8u, uploaded.size());
        for (std::size_t i = 0; i < 8; ++i) {
            if (i == 3 || i == 7) {
                EXPECT_EQ(255, uploaded[i]) << "alpha of pixel " << i / 4;
            } else {
                EXPECT_EQ(decoded[i], uploaded[i]) << "byte " << i;
            }
        }
        login.Release();
    }
}
