// The window beside the design area as the screen's settings ask for it ([Backdrop] in
// CLogin.ini): by default an opaque, blurred copy of the background; a picture painted for it;
// an opacity that lets the game's scene show through, or no backdrop at all. Read back from
// CEGUI's windows and the pixels each texture was given.
#include "HeadlessCegui.h"
#include "HeardDiagnostics.h"
#include "LoginFixture.h"

#include <PictureWriter.h>

#include <QmrGui/ClientInput.h>
#include <QmrGui/Diagnostics.h>

#include <CEGUI/CEGUI.h>

#include <string>
#include <vector>

namespace {

// The backdrop's bars that show, as CEGUI has them.
std::vector<CEGUI::Window*> ShownBars() {
    std::vector<CEGUI::Window*> bars;
    CEGUI::Window* root = CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow();
    if (!root || !root->isChild("QmrGuiBackdrop")) return bars;
    CEGUI::Window* backdrop = root->getChild("QmrGuiBackdrop");
    if (!backdrop->isEffectiveVisible()) return bars;
    for (std::size_t i = 0; i < backdrop->getChildCount(); ++i) {
        if (backdrop->getChildAtIdx(i)->isEffectiveVisible()) bars.push_back(backdrop->getChildAtIdx(i));
    }
    return bars;
}

struct BackdropRow {
    const char* name;
    const char* settings;      // CLogin.ini's [Backdrop] section, or ""
    bool paintedPicture;       // Background\bars.png is in the folder
    std::size_t bars;          // bars shown at 1920 x 1080: left and right, or none
    float alpha;               // theirs
    float textureWidth;        // the width of the texture they show: the copy's 32, the painted 64
    GUI::DiagnosticKind kind;  // the one diagnostic; FileMissing with no file: none
    const char* file;
    int line;
};

constexpr GUI::DiagnosticKind kNone = GUI::DiagnosticKind::FileMissing;

const BackdropRow kRows[] = {
    {"Default", "", false, 2, 1.0f, 16, kNone, nullptr, 0},
    {"PaintedPicture", "[Backdrop]\nPicture=.\\Background\\bars.png\n", true, 2, 1.0f, 64, kNone, nullptr, 0},
    {"Translucent", "[Backdrop]\nOpacity=0.25\n", false, 2, 0.25f, 16, kNone, nullptr, 0},
    {"PaintedAndTranslucent", "[backdrop]\nopacity = .5\nPicture=.\\Background\\bars.png\n", true, 2, 0.5f, 64, kNone,
     nullptr, 0},
    {"NoBackdrop", "[Backdrop]\nOpacity=0\n", false, 0, 0.0f, 0, kNone, nullptr, 0},
    {"OpacityAWord", "[Backdrop]\n\nOpacity=half\n", false, 2, 1.0f, 16, GUI::DiagnosticKind::EntryMalformed,
     ".\\CLogin.ini", 3},
    {"OpacityAboveOne", "[Backdrop]\nOpacity=1.5\n", false, 2, 1.0f, 16, GUI::DiagnosticKind::EntryMalformed,
     ".\\CLogin.ini", 2},
    {"PictureMissing", "[Backdrop]\nPicture=.\\Background\\gone.png\n", false, 2, 1.0f, 16,
     GUI::DiagnosticKind::FileMissing, ".\\Background\\gone.png", 0},
};

void PrintTo(const BackdropRow& row, std::ostream* out) { *out << row.name; }

class LoginBackdropTest : public LoginTest, public ::testing::WithParamInterface<BackdropRow> {
protected:
    LoginBackdropTest() { GUI::SetDiagnosticHook(&NoteHeard, &m_heard); }
    ~LoginBackdropTest() override { GUI::SetDiagnosticHook(nullptr, nullptr); }

    std::vector<Heard> m_heard;
};

TEST_P(LoginBackdropTest, TheBarsAreWhatTheSettingsAskFor) {
    const BackdropRow& row = GetParam();
    WriteLoginIni(row.settings);
    WriteBackgroundJpeg(m_dir, 160, 120);
    if (row.paintedPicture) {
        // 64 x 36, fully transparent as painted: the bars still hide the game's scene.
        const std::vector<unsigned char> rgba(64 * 36 * 4, 0);
        ASSERT_TRUE(tevrano::WritePng((m_dir.Path() / "Background/bars.png").string(), rgba.data(), 64, 36));
    }
    m_cegui.System().notifyDisplaySizeChanged(CEGUI::Sizef(1920, 1080));
    RecordingLogin login;
    BuildShown(login);

    const std::vector<CEGUI::Window*> bars = ShownBars();
    ASSERT_EQ(row.bars, bars.size());
    for (CEGUI::Window* bar : bars) {
        EXPECT_FLOAT_EQ(row.alpha, bar->getEffectiveAlpha());
        const DrawnImage drawn = HeadlessCegui::ImageDrawnBy(*bar);
        ASSERT_NE(nullptr, drawn.texture);
        EXPECT_EQ(row.textureWidth, drawn.texture->getOriginalDataSize().d_width);
        const std::vector<unsigned char> pixels = HeadlessCegui::PixelsOf(drawn.texture->getName());
        ASSERT_FALSE(pixels.empty());
        for (std::size_t i = 3; i < pixels.size(); i += 4) ASSERT_EQ(255, pixels[i]) << "opaque pixels";
    }

    if (!row.file) {
        EXPECT_TRUE(m_heard.empty()) << m_heard.front().message;
    } else {
        ASSERT_EQ(1u, m_heard.size());
        EXPECT_EQ(row.kind, m_heard[0].kind);
        EXPECT_EQ(row.file, m_heard[0].file);
        EXPECT_EQ(row.line, m_heard[0].line);
    }
    // Hidden with the screen.
    login.Show(false);
    EXPECT_TRUE(ShownBars().empty());
    login.Release();
}

INSTANTIATE_TEST_SUITE_P(Settings, LoginBackdropTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<BackdropRow>& param) { return param.param.name; });

const CEGUI::Texture* BarTexture() {
    const std::vector<CEGUI::Window*> bars = ShownBars();
    return bars.empty() ? nullptr : HeadlessCegui::ImageDrawnBy(*bars.front()).texture;
}

// A second screen, built in its own layer over the first, has the bars while it is shown; the
// first has them back while it is hidden and once it is released.
TEST_F(LoginTest, TheBarsShowTheCopyOfTheNewestShownOfTwoScreens) {
    WriteBackgroundJpeg(m_dir, 160, 120);
    m_cegui.System().notifyDisplaySizeChanged(CEGUI::Sizef(1920, 1080));
    RecordingLogin first;
    BuildShown(first);
    const CEGUI::Texture* firstCopy = BarTexture();
    ASSERT_NE(nullptr, firstCopy);
    {
        RecordingLogin second;
        BuildShown(second);
        EXPECT_EQ(2u, ShownBars().size());
        const CEGUI::Texture* secondCopy = BarTexture();
        ASSERT_NE(nullptr, secondCopy);
        EXPECT_NE(firstCopy, secondCopy);
        EXPECT_NE(firstCopy->getName(), secondCopy->getName());

        ASSERT_EQ(0, second.Show(false));
        EXPECT_EQ(firstCopy, BarTexture()) << "the first's while the second is hidden";
        ASSERT_EQ(0, second.Show(true));
        EXPECT_EQ(secondCopy, BarTexture());
        ASSERT_EQ(0, first.Show(false));
        EXPECT_EQ(secondCopy, BarTexture()) << "the second's, shown over the hidden first";
        ASSERT_EQ(0, first.Show(true));
        ASSERT_EQ(0, second.Release());
    }
    GUI::ClientFramePump(0.016);
    EXPECT_EQ(2u, ShownBars().size());
    EXPECT_EQ(firstCopy, BarTexture()) << "the first's once the second is released";
    ASSERT_EQ(0, first.Show(false));
    EXPECT_TRUE(ShownBars().empty());
    first.Release();
}

}  // namespace
