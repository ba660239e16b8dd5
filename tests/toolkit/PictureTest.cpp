// Pictures: SetImageToMemory decoding real files (also a picture loaded ahead on a thread of its
// own, and an imageset's picture), SetImageFromData uploading pixels.
#include "JpegClaiming.h"
#include "ToolkitFixture.h"

#include <PictureWriter.h>
#include <QmrGui/ResourceSetup.h>

#include <CEGUI/CEGUI.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <new>
#include <thread>
#include <vector>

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

std::vector<unsigned char> PixelsOf(const Decoded& picture) {
    if (!picture.data) return {};
    const auto* first = reinterpret_cast<const unsigned char*>(picture.data);
    return {first, first + static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4};
}

// The process's threads now.
std::size_t ThreadCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

// Waits until the process has `count` threads again (a thread that ended leaves the list a
// moment after its joiner wakes); false when it still has more after several seconds.
bool BackTo(std::size_t count) {
    for (int attempt = 0; attempt < 5000; ++attempt) {
        if (ThreadCount() <= count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Two 2 x 1 JPEGs of different colours, at Background/red.jpg and Background/blue.jpg.
void WriteTwoPictures(TempWorkingDir& dir) {
    const unsigned char red[] = {200, 30, 30, 0, 200, 30, 30, 0};
    const unsigned char blue[] = {30, 30, 200, 0, 30, 30, 200, 0};
    std::filesystem::create_directories(dir.Path() / "Background");
    ASSERT_TRUE(tevrano::WriteJpeg((dir.Path() / "Background/red.jpg").string(), red, 2, 1, 100));
    ASSERT_TRUE(tevrano::WriteJpeg((dir.Path() / "Background/blue.jpg").string(), blue, 2, 1, 100));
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
    // Decoded when asked, and loaded ahead (the screen has no look yet, as a process's first).
    for (const bool ahead : {false, true}) {
        for (const Row& row : rows) {
            const char16_t* path = row.path;
            SCOPED_TRACE(ahead ? "loaded ahead" : "decoded when asked");
            const std::size_t logged = LogText().size();
            if (ahead) screen.LoadAhead(path);
            Decoded picture;
            Decode(screen, path, picture);
            screen.EndLoadAhead();
            EXPECT_NE(std::string::npos, LogText().find(row.logged, logged)) << row.logged;
            EXPECT_EQ(-1, picture.result) << CString(path).ToUtf8();
            EXPECT_EQ(nullptr, picture.data) << CString(path).ToUtf8();
            EXPECT_EQ(0, picture.width);
            EXPECT_EQ(0, picture.height);
            EXPECT_EQ(0, picture.channels);
        }
    }
}

TEST_F(ToolkitTest, APictureLoadedAheadIsDecodedBeforeItIsAskedForAndTakenOnce) {
    WriteTwoPictures(m_dir);
    RecordingScreen screen;
    Decoded asked;
    Decode(screen, u".\\Background\\red.jpg", asked);
    ASSERT_EQ(0, asked.result);

    const std::size_t threads = ThreadCount();
    screen.LoadAhead(u".\\Background\\red.jpg");
    ASSERT_TRUE(BackTo(threads)) << "the decode never ended";
    // Gone before it is asked for: only a picture decoded ahead can still be shown.
    std::filesystem::remove(m_dir.Path() / "Background/red.jpg");
    Decoded ahead;
    Decode(screen, u".\\Background\\red.jpg", ahead);
    ASSERT_EQ(0, ahead.result) << "the picture was not decoded ahead";
    EXPECT_EQ(asked.width, ahead.width);
    EXPECT_EQ(asked.height, ahead.height);
    EXPECT_EQ(4, ahead.channels);
    EXPECT_EQ(PixelsOf(asked), PixelsOf(ahead));
    // Taken once: the next call reads the file as it is now.
    Decoded again;
    Decode(screen, u".\\Background\\red.jpg", again);
    EXPECT_EQ(-1, again.result);
    screen.EndLoadAhead();
    EXPECT_TRUE(BackTo(threads));
}

TEST_F(ToolkitTest, APictureLoadedAheadAndNotTakenIsDroppedAndNeverShownLater) {
    WriteTwoPictures(m_dir);
    RecordingScreen screen;
    Decoded blue;
    Decode(screen, u".\\Background\\blue.jpg", blue);
    ASSERT_EQ(0, blue.result);
    const std::size_t threads = ThreadCount();
    struct Row {
        const char* what;
        std::function<void(RecordingScreen&)> end;  // how the build ends without taking it
    };
    const Row rows[] = {{"the build ends", [](RecordingScreen& s) { s.EndLoadAhead(); }},
                        {"another picture loaded ahead", [](RecordingScreen& s) {
                             s.LoadAhead(u".\\Background\\blue.jpg");
                             s.EndLoadAhead();
                         }}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const unsigned char red[] = {200, 30, 30, 0, 200, 30, 30, 0};
        ASSERT_TRUE(tevrano::WriteJpeg((m_dir.Path() / "Background/red.jpg").string(), red, 2, 1, 100));
        screen.LoadAhead(u".\\Background\\red.jpg");
        // Another path asked for meanwhile is decoded from its own file.
        Decoded other;
        Decode(screen, u".\\Background\\blue.jpg", other);
        EXPECT_EQ(PixelsOf(blue), PixelsOf(other));
        ASSERT_TRUE(BackTo(threads)) << "the decode never ended";
        std::filesystem::copy_file(m_dir.Path() / "Background/blue.jpg", m_dir.Path() / "Background/red.jpg",
                                   std::filesystem::copy_options::overwrite_existing);
        row.end(screen);
        EXPECT_TRUE(BackTo(threads));
        // The red picture decoded ahead is gone: the file shows as it is now.
        Decoded later;
        Decode(screen, u".\\Background\\red.jpg", later);
        ASSERT_EQ(0, later.result);
        EXPECT_EQ(PixelsOf(blue), PixelsOf(later));
    }
}

// The fixture's imageset picture (Logon/logon.png, 60 x 20) decoded ahead of its CreateImageset,
// which loads the look meanwhile and then takes it, once, as it would have decoded it itself.
TEST_F(ToolkitTest, AnImagesetPictureLoadedAheadIsTakenByItsCreateImagesetOnce) {
    WriteTwoPictures(m_dir);
    RecordingScreen screen;
    const std::size_t threads = ThreadCount();
    screen.LoadAhead(u".\\Background\\red.jpg");
    screen.LoadImagesetAhead(u"Logon", u".\\CLogonIni.ini");
    ASSERT_TRUE(BackTo(threads)) << "the decodes never ended";
    // Another imageset's CreateImageset decodes its own file, and leaves the one ahead waiting.
    m_dir.WriteFile("Other.ini", "[Logon]\nPicture=.\\Logon\\logon.png\nEnterImage=0,0,20,10\n");
    ASSERT_EQ(0, screen.CreateImageset(u"Other", u"Logon", u".\\Other.ini", 1));
    EXPECT_FALSE(CEGUI::FontManager::getSingleton().isDefined(GUI::kToolkitFontName)) << "look loaded for another";
    // Gone before it is asked for: only a picture decoded ahead can still be registered.
    std::filesystem::remove(m_dir.Path() / "Logon/logon.png");
    ASSERT_EQ(0, screen.CreateImageset(u"Logon", u"Logon", u".\\CLogonIni.ini", 1)) << "not decoded ahead";
    EXPECT_TRUE(CEGUI::SchemeManager::getSingleton().isDefined("QmrGui"));
    EXPECT_TRUE(CEGUI::FontManager::getSingleton().isDefined(GUI::kToolkitFontName));
    const CEGUI::Texture& texture = CEGUI::System::getSingleton().getRenderer()->getTexture("QmrGui/Imageset/Logon");
    EXPECT_EQ(CEGUI::Sizef(60, 20), texture.getOriginalDataSize());
    EXPECT_TRUE(CEGUI::ImageManager::getSingleton().isDefined("Logon/EnterImage"));
    // Taken once: registering it again reads the file as it is now.
    const std::size_t logged = LogText().size();
    EXPECT_EQ(-1, screen.CreateImageset(u"Logon", u"Logon", u".\\CLogonIni.ini", 1));
    EXPECT_NE(std::string::npos, LogText().find("logon.png", logged));
    screen.EndLoadAhead();
    screen.UnloadAll();
}

// Read ahead quietly: a picture the imageset file names wrongly is told once, by CreateImageset.
TEST_F(ToolkitTest, AnImagesetPictureThatFailsAheadIsToldOnce) {
    m_dir.WriteFile("Broken.ini", "[Logon]\nPicture=.\\Logon\\nowhere.png\nEnterImage=0,0,20,10\n");
    RecordingScreen screen;
    screen.LoadAhead(u".\\Background\\none.jpg");
    screen.LoadImagesetAhead(u"Logon", u".\\Broken.ini");
    EXPECT_EQ(-1, screen.CreateImageset(u"Broken", u"Logon", u".\\Broken.ini", 1));
    screen.EndLoadAhead();
    const std::string log = LogText();
    std::size_t lines = 0;
    for (std::size_t at = log.find("nowhere.png"); at != std::string::npos; at = log.find("nowhere.png", at)) {
        ++lines;
        at = log.find('\n', at);
    }
    EXPECT_EQ(1u, lines) << log;
}

TEST_F(ToolkitTest, NothingIsLoadedAheadOnceTheLookIsLoaded) {
    WriteTwoPictures(m_dir);
    RecordingScreen screen;
    Build(screen);  // loads the scheme and the font
    const std::size_t threads = ThreadCount();
    screen.LoadAhead(u".\\Background\\red.jpg");
    screen.LoadImagesetAhead(u"Logon", u".\\CLogonIni.ini");
    EXPECT_EQ(threads, ThreadCount());
    std::filesystem::remove(m_dir.Path() / "Background/red.jpg");
    Decoded picture;
    Decode(screen, u".\\Background\\red.jpg", picture);
    EXPECT_EQ(-1, picture.result) << "decoded ahead although the build had nothing long to do first";
    screen.EndLoadAhead();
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
