// Pictures: SetImageToMemory decoding real files, SetImageFromData uploading pixels.
#include "JpegClaiming.h"
#include "ToolkitFixture.h"

#include <PictureWriter.h>

#include <CEGUI/CEGUI.h>

#include <new>

namespace {

struct Decoded {
    char* data = nullptr;
    int width = -1;
    int height = -1;
    int channels = -1;
    int result = 0;
    ~Decoded() { ::operator delete(data); }
};

void Decode(GUICreate& builder, const CString& path, Decoded& out) {
    out.result = builder.SetImageToMemory(path, &out.data, out.width, out.height, out.channels);
}

}  // namespace

TEST_F(ToolkitTest, SetImageToMemoryDecodesARealJpegIntoFourBytePixels) {
    const unsigned char rgba[] = {200, 30, 30, 0, 30, 30, 200, 0};
    std::filesystem::create_directories(m_dir.Path() / "Background");
    ASSERT_TRUE(tevrano::WriteJpeg((m_dir.Path() / "Background/login.jpg").string(), rgba, 2, 1, 100));
    RecordingScreen screen;
    Decoded picture;
    Decode(screen, u".\\Background\\login.jpg", picture);
    ASSERT_EQ(0, picture.result);
    ASSERT_NE(nullptr, picture.data);
    EXPECT_EQ(2, picture.width);
    EXPECT_EQ(1, picture.height);
    EXPECT_EQ(4, picture.channels);
    const auto* px = reinterpret_cast<const unsigned char*>(picture.data);
    EXPECT_GT(px[0], 150);  // reddish, then bluish
    EXPECT_GT(px[6], 150);
    EXPECT_EQ(255, px[3]);
    EXPECT_EQ(255, px[7]);
}

TEST_F(ToolkitTest, SetImageToMemoryGivesNullAndZerosForPicturesItCannotDecode) {
    std::filesystem::create_directories(m_dir.Path() / "Background");
    const unsigned char rgba[16 * 16 * 4] = {};
    const std::string jpeg = tevrano::EncodeJpeg(rgba, 16, 16, 90);
    ASSERT_FALSE(jpeg.empty());
    m_dir.WriteFile("Background/truncated.jpg", jpeg.substr(0, jpeg.size() / 2));
    const std::string huge = JpegClaiming(60000, 60000, jpeg);
    ASSERT_FALSE(huge.empty());
    m_dir.WriteFile("Background/huge.jpg", huge);
    m_dir.WriteFile("Background/text.jpg", "not a picture");
    struct Row {
        const char16_t* path;
        const char* logged;  // why, in CEGUI's log
    };
    const Row rows[] = {{u".\\Background\\missing.jpg", "missing.jpg is missing"},
                        {u".\\Background\\truncated.jpg", "truncated.jpg does not decode (damaged or truncated"},
                        {u".\\Background\\huge.jpg", "huge.jpg does not decode (picture too large"},
                        {u".\\Background\\text.jpg", "text.jpg does not decode (neither JPEG nor PNG"}};
    RecordingScreen screen;
    for (const Row& row : rows) {
        const char16_t* path = row.path;
        Decoded picture;
        Decode(screen, path, picture);
        EXPECT_NE(std::string::npos, LogText().find(row.logged)) << row.logged;
        EXPECT_EQ(-1, picture.result) << CString(path).ToUtf8();
        EXPECT_EQ(nullptr, picture.data) << CString(path).ToUtf8();
        EXPECT_EQ(0, picture.width);
        EXPECT_EQ(0, picture.height);
        EXPECT_EQ(0, picture.channels);
    }
}

TEST_F(ToolkitTest, SetImageFromDataShowsACopyOfThePixels) {
    RecordingScreen screen;
    GUI::StaticImage* image = screen.AddStaticImageGui(u"picture", 0, 0, 800, 600);
    const std::size_t textures = m_cegui.TextureCount();
    auto* pixels = static_cast<char*>(::operator new(3 * 2 * 4));
    for (int i = 0; i < 24; ++i) pixels[i] = static_cast<char>(i);
    ASSERT_EQ(0, image->SetImageFromData(pixels, 3, 2, 32, false));
    ::operator delete(pixels);  // the caller's buffer may go at once
    const CEGUI::String shown = image->GetCeguiWindow()->getProperty("Image");
    ASSERT_FALSE(shown.empty());
    const CEGUI::Image& uploaded = CEGUI::ImageManager::getSingleton().get(shown);
    EXPECT_EQ(CEGUI::Sizef(3, 2), uploaded.getRenderedSize());
    // The picture's texture, and the small copy the backdrop shows beside the design area.
    EXPECT_EQ(textures + 2, m_cegui.TextureCount());

    // A new picture replaces the old one; bad arguments leave the control as it was.
    unsigned char other[4] = {9, 9, 9, 9};
    ASSERT_EQ(0, image->SetImageFromData(reinterpret_cast<char*>(other), 1, 1, 32, true));
    EXPECT_EQ(textures + 2, m_cegui.TextureCount());
    const CEGUI::String replaced = image->GetCeguiWindow()->getProperty("Image");
    EXPECT_NE(shown, replaced);
    EXPECT_FALSE(CEGUI::ImageManager::getSingleton().isDefined(shown));
    EXPECT_EQ(-1, image->SetImageFromData(nullptr, 1, 1, 32, false));
    EXPECT_EQ(-1, image->SetImageFromData(reinterpret_cast<char*>(other), 0, 1, 32, false));
    EXPECT_EQ(-1, image->SetImageFromData(reinterpret_cast<char*>(other), 1, 1, 8, false));
    EXPECT_EQ(-1, image->SetImageFromData(reinterpret_cast<char*>(other), 60000, 60000, 32, false));
    EXPECT_EQ(replaced, image->GetCeguiWindow()->getProperty("Image"));
}
