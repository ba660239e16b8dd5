// Looks at the screenshots of the scripted headless login (scripts/client/play.sh --headless)
// the way a person would: is the background there, is the typed account drawn in white, is the
// password masked, is a message box with text shown at each step, is the name remembered.
#include "Picture.h"
#include "RunShots.h"
#include "ScreenPlacements.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace client_test {
namespace {

const std::string kRunDir = TEVRANO_CLIENT_RUN_DIR;
const std::string kGameDir = TEVRANO_CLIENT_GAME_DIR;
const std::string kLoginIni = kGameDir + "/CLogin.ini";

// The toolkit's message box: its panel, the text on it and the OK button below the text.
constexpr Region kMessagePanel{200, 216, 400, 168};
constexpr Region kMessageText{216, 222, 368, 102};
constexpr Region kOkButton{352, 333, 96, 36};
// Sky in the upper left corner, clear of the title.
constexpr Region kSky{20, 20, 160, 60};

bool Inside(const Region& r, int x, int y, int margin) {
    return x >= r.x - margin && x < r.x + r.width + margin && y >= r.y - margin && y < r.y + r.height + margin;
}

class HeadlessLoginScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        start = Shot("start");
        ASSERT_EQ(start.Width(), 800) << "no screenshot of the opened screen in " << kRunDir;
        ASSERT_EQ(start.Height(), 600);
        nameBox = Placement(kLoginIni, u"Name");
        passwordBox = Placement(kLoginIni, u"Password");
        ASSERT_GT(nameBox.width, 0) << "no Name placement in " << kLoginIni;
        ASSERT_GT(passwordBox.width, 0);
    }

    Picture start;
    Region nameBox;
    Region passwordBox;
};

TEST_F(HeadlessLoginScreenshots, BackgroundPictureFillsTheScreenAroundTheControls) {
    // Painted at a 4:3 multiple of the design (1600 x 1200): each design pixel is a square of
    // `scale` x `scale` of its pixels, which the 800 x 600 window shows as their mean.
    const Picture background = Picture::Load(kGameDir + "/Background/login.jpg");
    ASSERT_EQ(0, background.Width() % 800);
    const int scale = background.Width() / 800;
    ASSERT_EQ(600 * scale, background.Height()) << "4:3";
    const Region controls[] = {nameBox,
                               passwordBox,
                               Placement(kLoginIni, u"Enter"),
                               Placement(kLoginIni, u"Login"),
                               Placement(kLoginIni, u"Exit"),
                               Placement(kLoginIni, u"SaveName")};
    int sampled = 0;
    int matching = 0;
    for (int y = 5; y < 600; y += 10) {
        for (int x = 5; x < 800; x += 10) {
            bool onControl = false;
            for (const Region& control : controls) onControl = onControl || Inside(control, x, y, 4);
            if (onControl) continue;
            ++sampled;
            double r = 0, g = 0, b = 0;
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    const Pixel p = background.At(x * scale + dx, y * scale + dy);
                    r += p.r;
                    g += p.g;
                    b += p.b;
                }
            }
            const double n = scale * scale;
            const Pixel shown = start.At(x, y);
            const double difference =
                (std::abs(shown.r - r / n) + std::abs(shown.g - g / n) + std::abs(shown.b - b / n)) / 3.0;
            matching += difference <= 24.0 ? 1 : 0;
        }
    }
    // A few points may lie under the mouse cursor.
    EXPECT_GE(matching, sampled * 97 / 100) << matching << " of " << sampled << " points show the background";
    // And the picture is not one flat colour: the sky is dark, the horizon glows.
    EXPECT_LT(start.MeanBrightness(kSky) + 40.0, start.MeanBrightness({520, 330, 80, 30}));
}

TEST_F(HeadlessLoginScreenshots, TypedAccountIsDrawnInWhiteInTheAccountBox) {
    const Picture typed = Shot("account-typed");
    ASSERT_EQ(typed.Width(), 800);
    const Region inside = nameBox.Inset(2);
    EXPECT_LE(start.CountLight(inside), 3) << "the account box starts empty";
    EXPECT_GE(typed.CountLight(inside), 40) << "white text in the account box after typing";
    EXPECT_GE(typed.LightColumnRuns(inside).size(), 4u) << "one run of light columns per typed letter";
}

TEST_F(HeadlessLoginScreenshots, ChineseAccountNameIsDrawnInTheAccountBox) {
    const Picture latin = Shot("account-typed");
    const Picture chinese = Shot("chinese-account");
    ASSERT_EQ(chinese.Width(), 800);
    const Region inside = nameBox.Inset(2);
    EXPECT_GE(chinese.CountLight(inside), 60) << "Chinese glyphs, white, in the account box";
    EXPECT_GE(chinese.CountLightDifferences(latin, inside), 60) << "other text than the Latin account";
}

TEST_F(HeadlessLoginScreenshots, PasswordBoxShowsEqualMaskCharactersNotThePassword) {
    const Picture typed = Shot("password-typed");
    ASSERT_EQ(typed.Width(), 800);
    std::vector<int> glyphs;
    for (const int width : typed.LightColumnRuns(passwordBox.Inset(2))) {
        if (width > 1) glyphs.push_back(width);  // a one-pixel run is the caret
    }
    ASSERT_GE(glyphs.size(), 8u) << "one mask character per password character";
    for (const int width : glyphs) EXPECT_NEAR(width, glyphs.front(), 1) << "mask characters all look alike";
}

TEST_F(HeadlessLoginScreenshots, MessageBoxWithTextIsShownAtEachStep) {
    const char* steps[] = {"please-wait", "logged-in", "empty-password", "wrong-password", "timed-out", "register"};
    std::vector<Picture> shots;
    for (const char* step : steps) {
        SCOPED_TRACE(step);
        Picture shot = Shot(step);
        ASSERT_EQ(shot.Width(), 800);
        EXPECT_LT(shot.MeanBrightness(kSky), start.MeanBrightness(kSky) * 0.9) << "the screen is dimmed behind the box";
        EXPECT_LT(shot.MeanBrightness({kMessagePanel.x + 2, kMessagePanel.y + 2, 12, kMessagePanel.height - 4}), 40.0)
            << "a dark panel";
        EXPECT_GE(shot.CountLight(kMessageText), 40) << "light text on the panel";
        EXPECT_GE(shot.CountLightDifferences(start, kMessageText), 150) << "the box covers the screen";
        shots.push_back(std::move(shot));
    }
    for (std::size_t a = 1; a < shots.size(); ++a) {
        for (std::size_t b = a + 1; b < shots.size(); ++b) {
            EXPECT_GE(shots[a].CountLightDifferences(shots[b], kMessageText), 60)
                << steps[a] << " and " << steps[b] << " show different messages";
        }
    }
    // While waiting the box has no OK button; an outcome has one.
    EXPECT_LE(shots[0].CountLight(kOkButton), 5);
    EXPECT_GE(shots[1].CountLight(kOkButton), 30);
}

// The message box's panel is opaque: over the typed account and the masked password, during
// the wait, it is one flat colour, with nothing of them to read.
TEST_F(HeadlessLoginScreenshots, MessageBoxHidesTheFieldsUnderIt) {
    const Picture typed = Shot("password-typed");
    const Picture waiting = Shot("please-wait");
    ASSERT_EQ(waiting.Width(), 800);
    const Region fields{nameBox.x, nameBox.y, nameBox.width, passwordBox.y + passwordBox.height - nameBox.y};
    ASSERT_GE(typed.CountLight(fields), 100) << "the account and the masked password are there to hide";
    // The mouse arrow stays where the account box was clicked before typing, in its centre.
    const Region arrow{nameBox.x + nameBox.width / 2 - 1, nameBox.y + nameBox.height / 2 - 1, 18, 18};
    const Pixel panel = waiting.At(fields.x, fields.y);
    int showing = 0;
    for (int y = fields.y; y < fields.y + fields.height; ++y) {
        for (int x = fields.x; x < fields.x + fields.width; ++x) {
            if (Inside(arrow, x, y, 0)) continue;
            const Pixel p = waiting.At(x, y);
            showing += std::abs(p.r - panel.r) + std::abs(p.g - panel.g) + std::abs(p.b - panel.b) > 2 ? 1 : 0;
        }
    }
    EXPECT_EQ(0, showing) << "pixels of the fields show through the panel";
}

TEST_F(HeadlessLoginScreenshots, AccountNameIsRememberedAndRestoredOnTheNextStart) {
    EXPECT_EQ(IniValue(kLoginIni, u"SaveName", u"csName"), "demo");
    EXPECT_EQ(IniValue(kLoginIni, u"SaveName", u"Save"), "1");
    const Picture restarted = Shot("restarted");
    ASSERT_EQ(restarted.Width(), 800);
    EXPECT_GE(restarted.CountLight(nameBox.Inset(2)), 40) << "the remembered name is in the account box";
    EXPECT_LE(restarted.CountLight(passwordBox.Inset(2)), 3) << "the password is not remembered";
    const Region check = Placement(kLoginIni, u"SaveName");
    const auto tickPixels = [&](const Picture& shot) {
        int count = 0;
        for (int y = check.y; y < check.y + check.height; ++y) {
            for (int x = check.x; x < check.x + check.width; ++x) {
                const Pixel p = shot.At(x, y);
                count += p.r >= 200 && p.g >= 180 ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_LE(tickPixels(start), 2) << "not ticked on the first start";
    EXPECT_GE(tickPixels(restarted), 8) << "ticked after the name was remembered";
}

TEST_F(HeadlessLoginScreenshots, CallbackLogTellsTheStoryWithoutPasswords) {
    std::ifstream in(kRunDir + "/callbacks.log");
    std::stringstream text;
    text << in.rdbuf();
    const std::string log = text.str();
    for (const char* line :
         {"OnLogin: account \"demo\"", "server: accepted", "server: refused", "OnLogin: account \"静默玩家\"",
          "no answer within ten seconds", "OnRegister", "OnMsgBox", "OnExit"}) {
        EXPECT_NE(log.find(line), std::string::npos) << "the log says " << line;
    }
    EXPECT_EQ(log.find("not-the-password"), std::string::npos) << "a typed password reached the log";
}

}  // namespace
}  // namespace client_test
