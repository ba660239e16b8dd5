// The login screen driven through the SDL2 backend, as the sample client drives it: its own
// keys (the keypad's full stop, Tab, Return), the notices beside its password box, and a
// gamepad logging in.
#include "LoginFixture.h"
#include "SdlEvents.h"

#include <QmrGui/ClientInput.h>
#include <platform/CString.h>

#include <CEGUI/CEGUI.h>
#include <SDL.h>

#include <fstream>
#include <string>

namespace {

using namespace sdl_events;

const char* const kName = "background.pName";
const char* const kPassword = "background.pPasd";
const char* const kNotice = "background.pPasd.Notice";

bool ClickOn(const std::string& name) {
    const CEGUI::Vector2f centre = HeadlessCegui::CentreOf(LoginTest::Get(name));
    return ClickAt(centre.d_x, centre.d_y);
}

class Sdl2LoginScreenTest : public LoginTest {
protected:
    static void SetUpTestSuite() { s_bSdl = sdl_events::StartDummySdl(); }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override {
        ASSERT_TRUE(s_bSdl) << SDL_GetError();
        sdl_events::ResetEvents();
        BuildShown(m_login);
    }

    static bool NoticeShown() { return Get(kNotice).isEffectiveVisible(); }
    static std::string NoticeText() { return Get(kNotice).getText().c_str(); }

    static bool s_bSdl;
    RecordingLogin m_login;
};

bool Sdl2LoginScreenTest::s_bSdl = false;

// The screen types the keypad decimal key's full stop itself; the text SDL sends for the same
// press is not typed again, whenever it comes.
TEST_F(Sdl2LoginScreenTest, TheKeypadDecimalKeyTypesOneFullStop) {
    const struct {
        const char* what;
        Uint16 mod;
        const char* sdlText;
        bool textAfterRelease;
    } rows[] = {{"NumLock on", KMOD_NUM, ".", false},
                {"NumLock off", KMOD_NONE, nullptr, false},
                {"text after the release", KMOD_NUM, ".", true},
                {"a comma layout", KMOD_NUM, ",", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        m_login.SetDefaultUserName(u"a");
        ClickOn(kName);
        Press(SDL_SCANCODE_END);
        Key(SDL_SCANCODE_KP_PERIOD, true, row.mod);
        if (row.sdlText && !row.textAfterRelease) Text(row.sdlText);
        Key(SDL_SCANCODE_KP_PERIOD, false, row.mod);
        if (row.sdlText && row.textAfterRelease) Text(row.sdlText);
        Text("b");
        EXPECT_EQ("a.b", TextOf(kName));
    }
}

TEST_F(Sdl2LoginScreenTest, TabMovesOnAndReturnSubmits) {
    ClickOn(kName);
    Text("账号");  // one SDL event, two code points, as an input method sends it
    TypeAscii("xy");
    Press(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ("账号x", TextOf(kName));
    EXPECT_TRUE(Press(SDL_SCANCODE_TAB));
    EXPECT_TRUE(IsActive(kPassword));
    TypeAscii("pw");
    EXPECT_EQ("pw", TextOf(kPassword));
    EXPECT_FALSE(Press(SDL_SCANCODE_F12)) << "the game's screenshot key";
    EXPECT_EQ(0, m_login.logins);
    EXPECT_TRUE(Press(SDL_SCANCODE_RETURN));
    EXPECT_EQ(1, m_login.logins) << "Return submits the filled screen";
}

// Beside the password box, never in the message box: Caps Lock from the moment the box has the
// keyboard; an input method's composition there, refused with its commit.
TEST_F(Sdl2LoginScreenTest, ThePasswordBoxWarnsOfCapsLockAndRefusesAnInputMethod) {
    ASSERT_NE(nullptr, Find(kNotice));
    EXPECT_FALSE(NoticeShown());
    SDL_SetModState(static_cast<SDL_Keymod>(KMOD_CAPS | KMOD_NUM));
    ClickOn(kPassword);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ("大写锁定已打开", NoticeText());
    EXPECT_FALSE(MessageBox().visible);
    const CEGUI::Rectf box = Get(kPassword).getUnclippedOuterRect().get();
    const CEGUI::Rectf notice = Get(kNotice).getUnclippedOuterRect().get();
    EXPECT_GE(notice.left(), box.right()) << "beside the box";
    EXPECT_LE(notice.right(), 800.0f) << "inside the default screen";
    Press(SDL_SCANCODE_CAPSLOCK, nullptr, KMOD_NUM);
    EXPECT_FALSE(NoticeShown());

    TypeAscii("mima");
    Compose("mi");
    Compose("mima");
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ("输入法已打开，密码可能无法输入", NoticeText());
    Text("米马");
    Compose("");
    EXPECT_EQ(u"mima", m_login.GetPassword()) << "the commit was not typed";
    Press(SDL_SCANCODE_2, "2", KMOD_NUM);
    EXPECT_EQ(u"mima2", m_login.GetPassword());
    Press(SDL_SCANCODE_CAPSLOCK, nullptr, KMOD_CAPS | KMOD_NUM);
    EXPECT_EQ("输入法已打开，密码可能无法输入\n大写锁定已打开", NoticeText());
    ClickOn(kName);
    EXPECT_FALSE(NoticeShown());
    m_login.Release();
    EXPECT_EQ(nullptr, Find(kNotice)) << "released with the screen";
}
// What an input method is composing in the account box is not yet typed: the name the game
// reads, the name OnLogin sees and the name remembered are the commits only.
TEST_F(Sdl2LoginScreenTest, AComposingAccountBoxGivesTheGameItsCommitsOnly) {
    CString nameInLogin;
    m_login.inLogin = [&nameInLogin](RecordingLogin& login) { nameInLogin = login.GetUserNameW(); };
    SetSaveNameChecked(true);
    ClickOn(kPassword);
    TypeAscii("pw");
    ClickOn(kName);
    m_login.SetDefaultUserName(u"");
    Text("玩");
    ASSERT_TRUE(Compose("jia"));
    EXPECT_EQ(u"玩", m_login.GetUserNameW());
    m_login.AutoLogin();  // the game submits while the box still composes
    ASSERT_EQ(1, m_login.logins);
    EXPECT_EQ(u"玩", nameInLogin);
    EXPECT_EQ("玩", IniValue(u"SaveName", u"csName"));
}

// A player with a gamepad logs in: the D-pad moves to the password box, A submits, B answers
// the server's message.
TEST_F(Sdl2LoginScreenTest, AGamepadLogsIn) {
    VirtualPad pad;
    ASSERT_TRUE(pad.Opened());
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_TRUE(IsActive(kName));
    TypeAscii("demo");
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_TRUE(IsActive(kPassword));
    TypeAscii("pw");
    EXPECT_TRUE(pad.Press(SDL_CONTROLLER_BUTTON_A));
    EXPECT_EQ(1, m_login.logins);
    m_login.SetWaitCursor(true);
    m_login.MsgBox(u"登录成功", 5, 6);
    EXPECT_TRUE(pad.Press(SDL_CONTROLLER_BUTTON_B));
    EXPECT_FALSE(MessageBox().visible);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{5, 6}}), m_login.answers);
}

// The optional CLogin.ini key places the notice (design pixels, and a font size).
TEST_F(Sdl2LoginScreenTest, CLoginIniPlacesTheNotice) {
    m_login.Release();
    WriteLoginIni("");
    std::ofstream(m_dir.Path() / "CLogin.ini", std::ios::app) << "PasswordNotice=318,380,214,20,11\n";
    BuildShown(m_login);
    SDL_SetModState(KMOD_CAPS);
    ClickOn(kPassword);
    ASSERT_TRUE(NoticeShown());
    const CEGUI::Rectf notice = Get(kNotice).getUnclippedOuterRect().get();
    EXPECT_NEAR(318.0f, notice.left(), 0.5f);
    EXPECT_NEAR(380.0f, notice.top(), 0.5f);
    EXPECT_NEAR(214.0f, notice.getWidth(), 0.5f);
    EXPECT_LT(Get(kNotice).getFont()->getFontHeight(), Get(kPassword).getFont()->getFontHeight());
}

}  // namespace
