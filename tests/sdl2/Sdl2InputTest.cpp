// The SDL2 backend as a game uses it: real SDL events go through SDL's own queue (dummy video
// driver) and each one polled is handed to GUI::Sdl2ProcessEvent, over a shown login screen.
#include "LoginFixture.h"

#include <QmrGui/Sdl2Input.h>

#include <CEGUI/CEGUI.h>
#include <SDL.h>

#include <cstring>
#include <string>

namespace {

class Sdl2InputTest : public LoginTest {
protected:
    Sdl2InputTest() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        m_bSdl = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    ~Sdl2InputTest() override { SDL_Quit(); }

    void SetUp() override {
        ASSERT_TRUE(m_bSdl) << SDL_GetError();
        BuildShown(m_login);
    }

    // Through SDL's queue and out again, as SDL_PollEvent gives it to a game; the backend's answer.
    static bool Send(SDL_Event event) {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        EXPECT_EQ(1, SDL_PushEvent(&event)) << SDL_GetError();
        bool consumed = false;
        int polled = 0;
        SDL_Event out;
        while (SDL_PollEvent(&out)) {
            ++polled;
            consumed = GUI::Sdl2ProcessEvent(out) || consumed;
        }
        EXPECT_EQ(1, polled);
        return consumed;
    }

    static bool Key(SDL_Scancode code, bool down, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = code;
        event.key.keysym.sym = SDL_GetKeyFromScancode(code);
        event.key.keysym.mod = mod;
        return Send(event);
    }

    // A key press as SDL on X11 delivers it: the key, then the text it typed (if any), then
    // the release. The answer for the press.
    static bool Press(SDL_Scancode code, const char* text = nullptr, Uint16 mod = KMOD_NONE) {
        const bool consumed = Key(code, true, mod);
        if (text) Text(text);
        Key(code, false, mod);
        return consumed;
    }

    static bool Text(const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
        return Send(event);
    }

    static void TypeAscii(const std::string& text) {
        for (const char c : text) {
            const char one[2] = {c, '\0'};
            Text(one);
        }
    }

    // A left click at a point of the window: motion, press and release there. The press's answer.
    static bool ClickAt(float x, float y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = static_cast<Sint32>(x);
        event.motion.y = static_cast<Sint32>(y);
        Send(event);
        event = SDL_Event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = SDL_PRESSED;
        event.button.clicks = 1;
        event.button.x = static_cast<Sint32>(x);
        event.button.y = static_cast<Sint32>(y);
        const bool consumed = Send(event);
        event.type = SDL_MOUSEBUTTONUP;
        event.button.state = SDL_RELEASED;
        Send(event);
        return consumed;
    }

    static bool ClickOn(const std::string& name) {
        const CEGUI::Vector2f centre = HeadlessCegui::CentreOf(Get(name));
        return ClickAt(centre.d_x, centre.d_y);
    }

    static void Resize(int width, int height) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        event.window.data1 = width;
        event.window.data2 = height;
        EXPECT_FALSE(Send(event)) << "a size change is the game's business too";
    }

    bool m_bSdl = false;
    RecordingLogin m_login;
};

struct KeypadCase {
    const char* name;
    Uint16 mod;
    const char* sdlText;     // what SDL sends for the key, as X11 does: "." with NumLock, none without
    bool textAfterRelease;   // as an input method may deliver it
    const char* typedAfter;  // text that comes next without a key press of its own (an input method's)
    const char* expected;
};

class Sdl2KeypadDecimal : public Sdl2InputTest, public ::testing::WithParamInterface<KeypadCase> {};

TEST_P(Sdl2KeypadDecimal, TypesOneFullStop) {
    const KeypadCase& row = GetParam();
    ClickOn("background.pName");
    ASSERT_TRUE(IsActive("background.pName"));
    TypeAscii("a");
    Key(SDL_SCANCODE_KP_PERIOD, true, row.mod);
    if (row.sdlText && !row.textAfterRelease) Text(row.sdlText);
    Key(SDL_SCANCODE_KP_PERIOD, false, row.mod);
    if (row.sdlText && row.textAfterRelease) Text(row.sdlText);
    Text(row.typedAfter);
    EXPECT_EQ(row.expected, TextOf("background.pName")) << row.name;
    // The text after the key is not swallowed: the next press of another key types as usual.
    Press(SDL_SCANCODE_PERIOD, ".");
    EXPECT_EQ(std::string(row.expected) + ".", TextOf("background.pName")) << row.name;
}

INSTANTIATE_TEST_SUITE_P(
    NumLock, Sdl2KeypadDecimal,
    ::testing::Values(KeypadCase{"NumLockOn", KMOD_NUM, ".", false, "b", "a.b"},
                      KeypadCase{"NumLockOff", KMOD_NONE, nullptr, false, "b", "a.b"},
                      KeypadCase{"NumLockOnTextAfterRelease", KMOD_NUM, ".", true, "b", "a.b"},
                      KeypadCase{"NumLockOnCommaLayout", KMOD_NUM, ",", false, "b", "a.b"},
                      KeypadCase{"NumLockOffThenInputMethodText", KMOD_NONE, nullptr, false, "你", "a.你"},
                      KeypadCase{"NumLockOnThenInputMethodText", KMOD_NUM, nullptr, false, "你", "a.你"}),
    [](const ::testing::TestParamInfo<KeypadCase>& param) { return std::string(param.param.name); });

TEST_F(Sdl2InputTest, TextBackspaceTabAndReturnSubmit) {
    ClickOn("background.pName");
    Text("账号");  // one SDL event, two code points, as an input method sends it
    TypeAscii("xy");
    Press(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ("账号x", TextOf("background.pName"));
    Press(SDL_SCANCODE_TAB);
    EXPECT_TRUE(IsActive("background.pPasd"));
    TypeAscii("pw");
    EXPECT_EQ("pw", TextOf("background.pPasd"));
    EXPECT_EQ(0, m_login.logins);
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(1, m_login.logins) << "Return submits the filled screen";
}

TEST_F(Sdl2InputTest, ClicksLandOnTheControlUnderThem) {
    ClickOn("background.pPasd");
    EXPECT_TRUE(IsActive("background.pPasd"));
    EXPECT_FALSE(IsActive("background.pName"));
    ClickOn("background.pName");
    EXPECT_TRUE(IsActive("background.pName"));
    const bool checked = SaveNameChecked();
    ClickOn("background.pSaveName");
    EXPECT_NE(checked, SaveNameChecked());
    ClickOn("background.pExit");
    EXPECT_EQ(1, m_login.exits);
}

TEST_F(Sdl2InputTest, ConsumedForAControlNotForTheBackground) {
    EXPECT_TRUE(ClickOn("background.pName"));
    EXPECT_FALSE(ClickAt(20, 20)) << "empty sky: the game's scene may have the click";
    EXPECT_TRUE(ClickOn("background.pLogon"));
    // Enter with no account shows the message box; it covers the screen and takes every click.
    EXPECT_TRUE(MessageBox().visible);
    EXPECT_TRUE(ClickAt(20, 20));
}

// The clipboard keys on SDL's clipboard (the dummy driver keeps its own): paste works in both
// boxes, a pasted line break ends the text; the masked password is never copied or cut out;
// the account box copies and cuts; behind a message box nothing changes.
TEST_F(Sdl2InputTest, ClipboardKeysUseSdlsClipboardAndNeverCopyThePassword) {
    auto clipboard = [] {
        char* text = SDL_GetClipboardText();
        const std::string copy = text ? text : "";
        SDL_free(text);
        return copy;
    };
    auto selectAll = [](const std::string& name) {
        auto& box = static_cast<CEGUI::Editbox&>(Get(name));
        box.setSelection(0, box.getText().length());
    };
    ASSERT_EQ(0, SDL_SetClipboardText("pasted\nsecond line"));
    ClickOn("background.pPasd");
    TypeAscii("pw");
    EXPECT_TRUE(Press(SDL_SCANCODE_V, nullptr, KMOD_LCTRL));
    EXPECT_EQ("pwpasted", TextOf("background.pPasd"));

    ASSERT_EQ(0, SDL_SetClipboardText("before"));
    for (const auto& [key, mod] : {std::pair{SDL_SCANCODE_C, KMOD_LCTRL}, std::pair{SDL_SCANCODE_X, KMOD_LCTRL},
                                   std::pair{SDL_SCANCODE_INSERT, KMOD_LCTRL}}) {
        SCOPED_TRACE(SDL_GetScancodeName(key));
        selectAll("background.pPasd");
        Press(key, nullptr, mod);
        EXPECT_EQ("before", clipboard());
        EXPECT_EQ("pwpasted", TextOf("background.pPasd"));
    }

    ClickOn("background.pName");
    TypeAscii("player");
    selectAll("background.pName");
    EXPECT_TRUE(Press(SDL_SCANCODE_C, nullptr, KMOD_RCTRL));
    EXPECT_EQ("player", clipboard());
    selectAll("background.pName");
    Press(SDL_SCANCODE_X, nullptr, KMOD_LCTRL);
    EXPECT_EQ("", TextOf("background.pName"));
    Press(SDL_SCANCODE_INSERT, nullptr, KMOD_LSHIFT);
    EXPECT_EQ("player", TextOf("background.pName"));

    // Enter with an account and a password: the wait's box comes up and holds the keyboard.
    ClickOn("background.pLogon");
    ASSERT_TRUE(MessageBox().visible);
    EXPECT_TRUE(Press(SDL_SCANCODE_V, nullptr, KMOD_LCTRL));
    EXPECT_EQ("player", TextOf("background.pName"));
}

// After the window becomes 1000 x 500, the screen is drawn at the new size (the 800 x 600
// design scaled by 500/600 and centred) and a click where the check box is drawn ticks it.
TEST_F(Sdl2InputTest, AWindowSizeEventMovesWhereClicksLand) {
    const float scale = 500.0f / 600.0f;
    const float left = (1000.0f - 800.0f * scale) / 2.0f;
    // SaveName=318,362,17,17 in the design.
    const float x = left + (318.0f + 8.5f) * scale;
    const float y = (362.0f + 8.5f) * scale;
    const bool checked = SaveNameChecked();
    ClickAt(x, y);
    EXPECT_EQ(checked, SaveNameChecked()) << "before the size event CEGUI still has 800 x 600";

    Resize(1000, 500);
    const CEGUI::Rectf box = Get("background.pSaveName").getUnclippedOuterRect().get();
    EXPECT_NEAR(left + 318.0f * scale, box.left(), 0.5f);
    EXPECT_NEAR(box.getWidth(), box.getHeight(), 0.5f) << "the check box stays square";
    ClickAt(x, y);
    EXPECT_NE(checked, SaveNameChecked());
}

}  // namespace
