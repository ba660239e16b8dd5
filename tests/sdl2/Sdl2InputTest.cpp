// The SDL2 backend as a game uses it, over a plain toolkit screen (tests/toolkit's fixture, not
// the login screen): real SDL events through SDL's queue (dummy video driver, headless) into
// GUI::Sdl2ProcessEvent. The rules are the toolkit's; the backend only says what happened.
#include "SdlEvents.h"
#include "ToolkitFixture.h"

#include <QmrGui/ClientInput.h>
#include <QmrGui/ClientTextInput.h>
#include <QmrGui/Sdl2Input.h>
#include <platform/CString.h>

#include <CEGUI/CEGUI.h>
#include <SDL.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace sdl_events;

std::string TextOf(const GUI::WindowCommon* box) { return box->GetCeguiWindow()->getText().c_str(); }

CEGUI::Vector2f Centre(const GUI::WindowCommon* control) { return HeadlessCegui::CentreOf(*control->GetCeguiWindow()); }

bool ClickOn(const GUI::WindowCommon* control) {
    const CEGUI::Vector2f at = Centre(control);
    return ClickAt(at.d_x, at.d_y);
}

// The composition a box shows, "" for none (a child window of the composition's type).
CEGUI::Window* OverlayOf(const GUI::WindowCommon* box) {
    CEGUI::Window* window = box->GetCeguiWindow();
    for (std::size_t i = 0; i < window->getChildCount(); ++i) {
        if (window->getChildAtIdx(i)->getType() == "QmrGui/Composition") return window->getChildAtIdx(i);
    }
    return nullptr;
}
std::string OverlayText(const GUI::WindowCommon* box) {
    const CEGUI::Window* overlay = OverlayOf(box);
    return overlay ? overlay->getText().c_str() : "";
}

class Sdl2InputTest : public ToolkitTest {
protected:
    static void SetUpTestSuite() { s_bSdl = sdl_events::StartDummySdl(); }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override {
        ASSERT_TRUE(s_bSdl) << SDL_GetError();
        sdl_events::ResetEvents();
        m_built = BuildShown(m_screen);
    }

    // The screen moves the focus on the keys it uses (Tab, Return), as a game's screen does.
    void ScreenMovesFocusOnTab() {
        m_screen.onKey = [this](RecordingScreen& self) {
            if (self.keys.back() == std::pair<int, int>{1, CEGUI::Key::Tab}) {
                (m_built.name->IsActive() ? m_built.password : m_built.name)->SetActive();
            }
        };
    }

    static bool s_bSdl;
    RecordingScreen m_screen;
    BuiltScreen m_built;
};

bool Sdl2InputTest::s_bSdl = false;

// Each key reaches the screen by its CEGUI scan code, pressed and released; a key CEGUI has no
// code for reaches nothing and is the game's.
TEST_F(Sdl2InputTest, KeysReachTheScreenByTheirCeguiScanCodes) {
    const struct {
        SDL_Scancode sdl;
        int cegui;
    } keys[] = {{SDL_SCANCODE_A, 0x1E},       {SDL_SCANCODE_TAB, 15},       {SDL_SCANCODE_RETURN, 28},
                {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_KP_PERIOD, 83}, {SDL_SCANCODE_F12, 88},
                {SDL_SCANCODE_LEFT, 0xCB},    {SDL_SCANCODE_RCTRL, 0x9D},   {SDL_SCANCODE_NONUSBACKSLASH, 0x56}};
    for (const auto& key : keys) {
        SCOPED_TRACE(SDL_GetScancodeName(key.sdl));
        m_screen.keys.clear();
        Press(key.sdl);
        EXPECT_EQ((std::vector<std::pair<int, int>>{{1, key.cegui}, {0, key.cegui}}), m_screen.keys);
    }
    m_screen.keys.clear();
    EXPECT_FALSE(Press(SDL_SCANCODE_AUDIOPLAY));
    EXPECT_TRUE(m_screen.keys.empty());
}

// What the game's scene gets: a key no screen uses (F12, a hot key) and text with nothing
// focused; not a key the focused box or the screen used.
TEST_F(Sdl2InputTest, TheGameGetsTheKeysAndTextTheGuiDidNotUse) {
    ScreenMovesFocusOnTab();
    EXPECT_FALSE(Key(SDL_SCANCODE_F12, true));
    EXPECT_FALSE(Key(SDL_SCANCODE_F12, false));
    EXPECT_FALSE(Text("x")) << "no box has the focus";
    EXPECT_TRUE(Press(SDL_SCANCODE_TAB)) << "the screen moved the focus";
    ASSERT_TRUE(m_built.name->IsActive());
    EXPECT_TRUE(Text("x"));
    EXPECT_TRUE(Press(SDL_SCANCODE_BACKSPACE)) << "the box erased";
    EXPECT_EQ("", TextOf(m_built.name));
    EXPECT_FALSE(Press(SDL_SCANCODE_F12)) << "in a box too";
    EXPECT_FALSE(Resize(800, 600)) << "a size change is the game's business too";
}

// A wheel turn is the GUI's over a control that takes input and the game's elsewhere, either
// way the wheel is set to turn.
TEST_F(Sdl2InputTest, AWheelTurnIsConsumedOverTheGuiOnly) {
    const CEGUI::Vector2f box = Centre(m_built.name);
    const struct {
        const char* what;
        float x, y;
        Uint32 direction;
        bool consumed;
    } turns[] = {
        {"over the account box", box.d_x, box.d_y, SDL_MOUSEWHEEL_NORMAL, true},
        {"over the account box, flipped", box.d_x, box.d_y, SDL_MOUSEWHEEL_FLIPPED, true},
        {"over the background", 10, 590, SDL_MOUSEWHEEL_NORMAL, false},
        {"over the background, flipped", 10, 590, SDL_MOUSEWHEEL_FLIPPED, false},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.what);
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = static_cast<Sint32>(turn.x);
        motion.motion.y = static_cast<Sint32>(turn.y);
        Send(motion);
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.y = 1;
        wheel.wheel.preciseY = 1.0f;
        wheel.wheel.direction = turn.direction;
        EXPECT_EQ(turn.consumed, Send(wheel));
    }
}

struct KeypadCase {
    const char* name;
    bool screenTypesItsOwn;  // as the login screen does for key 83
    Uint16 mod;
    const char* sdlText;     // what SDL sends for the key, as X11 does: "." with NumLock, none without
    bool textAfterRelease;   // as an input method may deliver it
    const char* typedAfter;  // text that comes next without a key press of its own (an input method's)
    const char* expected;
};

class Sdl2KeypadDecimal : public Sdl2InputTest, public ::testing::WithParamInterface<KeypadCase> {};

// The keypad's decimal key types one character: the window system's text in a screen that
// leaves the key alone; the screen's own full stop, and not the text too, in one that types it.
TEST_P(Sdl2KeypadDecimal, TypesOneCharacter) {
    const KeypadCase& row = GetParam();
    if (row.screenTypesItsOwn) {
        m_screen.onKey = [](RecordingScreen& self) {
            if (self.keys.back() == std::pair<int, int>{1, CEGUI::Key::Decimal})
                CEGUI::System::getSingleton().getDefaultGUIContext().injectChar('.');
        };
    }
    ClickOn(m_built.name);
    ASSERT_TRUE(m_built.name->IsActive());
    TypeAscii("a");
    Key(SDL_SCANCODE_KP_PERIOD, true, row.mod);
    if (row.sdlText && !row.textAfterRelease) Text(row.sdlText);
    Key(SDL_SCANCODE_KP_PERIOD, false, row.mod);
    if (row.sdlText && row.textAfterRelease) Text(row.sdlText);
    Text(row.typedAfter);
    EXPECT_EQ(row.expected, TextOf(m_built.name));
    // The text after the key is not swallowed: the next press of another key types as usual.
    Press(SDL_SCANCODE_PERIOD, ".");
    EXPECT_EQ(std::string(row.expected) + ".", TextOf(m_built.name));
}

INSTANTIATE_TEST_SUITE_P(
    NumLock, Sdl2KeypadDecimal,
    ::testing::Values(KeypadCase{"PlainNumLockOn", false, KMOD_NUM, ".", false, "b", "a.b"},
                      KeypadCase{"PlainNumLockOnCommaLayout", false, KMOD_NUM, ",", false, "b", "a,b"},
                      KeypadCase{"PlainNumLockOff", false, KMOD_NONE, nullptr, false, "b", "ab"},
                      KeypadCase{"OwnNumLockOn", true, KMOD_NUM, ".", false, "b", "a.b"},
                      KeypadCase{"OwnNumLockOff", true, KMOD_NONE, nullptr, false, "b", "a.b"},
                      KeypadCase{"OwnNumLockOnTextAfterRelease", true, KMOD_NUM, ".", true, "b", "a.b"},
                      KeypadCase{"OwnNumLockOnCommaLayout", true, KMOD_NUM, ",", false, "b", "a.b"},
                      KeypadCase{"OwnNumLockOffThenInputMethodText", true, KMOD_NONE, nullptr, false, "你", "a.你"},
                      KeypadCase{"OwnNumLockOnThenInputMethodText", true, KMOD_NUM, nullptr, false, "你", "a.你"}),
    [](const ::testing::TestParamInfo<KeypadCase>& param) { return std::string(param.param.name); });

// After the window becomes 1000 x 500 (the 800 x 600 design scaled by 5/6 and centred), a
// press where the cursor already was is answered for the new layout by the press, by the
// release and by a wheel turn, and lands there: the backend's resize reaches the toolkit, not only CEGUI.
TEST_F(Sdl2InputTest, AfterAResizeAPressUnderAStillCursorIsAnsweredForTheNewLayout) {
    struct Row {
        const char* what;
        CEGUI::Vector2f at;
        bool before;  // over a control at 800 x 600
        bool after;   // at 1000 x 500
    };
    // Enter=300,400,80,30: at 1000 x 500 it covers 416.7,333.3 to 483.3,358.3.
    const Row rows[] = {{"on Enter before, on nothing after", CEGUI::Vector2f(340, 415), true, false},
                        {"on nothing before, on Enter after", CEGUI::Vector2f(450, 336), false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ClickAt(row.at.d_x, row.at.d_y);
        for (const auto& [width, height, over] : {std::tuple{1000, 500, row.after}, std::tuple{800, 600, row.before}}) {
            SCOPED_TRACE(width);
            EXPECT_FALSE(Resize(width, height));
            const std::size_t clicks = m_screen.clicks.size();
            SDL_Event event{};
            event.type = SDL_MOUSEBUTTONDOWN;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = static_cast<Sint32>(row.at.d_x);
            event.button.y = static_cast<Sint32>(row.at.d_y);
            EXPECT_EQ(over, Send(event));
            event.type = SDL_MOUSEBUTTONUP;
            EXPECT_EQ(over, Send(event));
            EXPECT_EQ(clicks + (over ? 1u : 0u), m_screen.clicks.size());
            SDL_Event wheel{};
            wheel.type = SDL_MOUSEWHEEL;
            wheel.wheel.y = 1;
            wheel.wheel.preciseY = 1.0f;
            EXPECT_EQ(over, Send(wheel)) << "the wheel";
        }
    }
}

// The check box where it is drawn after a resize, and a square still.
TEST_F(Sdl2InputTest, AWindowSizeEventMovesWhereClicksLand) {
    const float scale = 500.0f / 600.0f;
    const float left = (1000.0f - 800.0f * scale) / 2.0f;
    // SaveName=300,370,17,17 in the design.
    const float x = left + (300.0f + 8.5f) * scale;
    const float y = (370.0f + 8.5f) * scale;
    CUIntArray ticked;
    ClickAt(x, y);  // before the size event the check box is elsewhere
    m_built.saveName->GetSelect(ticked);
    EXPECT_TRUE(ticked.IsEmpty());
    EXPECT_FALSE(Resize(1000, 500));
    const CEGUI::Rectf box = m_built.saveName->GetCeguiWindow()->getUnclippedOuterRect().get();
    EXPECT_NEAR(left + 300.0f * scale, box.left(), 0.5f);
    EXPECT_NEAR(box.getWidth(), box.getHeight(), 0.5f) << "the check box stays square";
    EXPECT_TRUE(ClickAt(x, y));
    m_built.saveName->GetSelect(ticked);
    EXPECT_FALSE(ticked.IsEmpty());
}

// Typing as a player expects: the caret after the text of a box focused from the keyboard, a
// paste that is one line of text (as typed text is), a masked box that takes what its font
// cannot draw.
TEST_F(Sdl2InputTest, CaretPasteAndMaskedGlyphs) {
    enum class How { Typed, Pasted };
    enum class Focus { Keyboard, AfterMessageBox };
    struct Row {
        const char* what;
        bool password;
        const char* before;
        Focus focus;
        How how;
        const char* input;
        const char* expected;
    };
    const Row rows[] = {
        {"Tab into a restored name", false, "abc", Focus::Keyboard, How::Typed, "d", "abcd"},
        {"back after a message box", false, "abc", Focus::AfterMessageBox, How::Typed, "d", "abcd"},
        {"Tab into the password", true, "pw", Focus::Keyboard, How::Typed, "!", "pw!"},
        {"a pasted tab", false, "", Focus::Keyboard, How::Pasted, "a\tb", "ab"},
        {"a pasted escape", false, "", Focus::Keyboard, How::Pasted, "a\x1b[2Jb", "a[2Jb"},
        {"a pasted line feed", false, "", Focus::Keyboard, How::Pasted, "one\ntwo", "one"},
        {"a pasted CR LF", false, "", Focus::Keyboard, How::Pasted, "one\r\ntwo", "one"},
        {"a pasted DEL", false, "", Focus::Keyboard, How::Pasted, "de\x7fl", "del"},
        {"a pasted C1 control", false, "", Focus::Keyboard, How::Pasted,
         "c\xc2\x9b"
         "1",
         "c1"},
        {"a pasted next-line", false, "", Focus::Keyboard, How::Pasted, "one\xc2\x85two", "one"},
        {"pasted Chinese", false, "", Focus::Keyboard, How::Pasted, "账号", "账号"},
        {"into the password", true, "", Focus::Keyboard, How::Pasted, "pw\n", "pw"},
        {"an emoji into the password", true, "pw", Focus::Keyboard, How::Typed, "\xf0\x9f\x98\x80",
         "pw\xf0\x9f\x98\x80"},
        {"an emoji into the name", false, "ab", Focus::Keyboard, How::Typed, "\xf0\x9f\x98\x80", "ab"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        GUI::Editbox* box = row.password ? m_built.password : m_built.name;
        GUI::Editbox* other = row.password ? m_built.name : m_built.password;
        auto* editbox = static_cast<CEGUI::Editbox*>(box->GetCeguiWindow());
        editbox->setText(CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(row.before)));
        other->SetActive();
        editbox->setCaretIndex(0);  // where CEGUI leaves it after a restored text
        if (row.focus == Focus::Keyboard) {
            box->SetActive();
        } else {
            // No box had the focus: the answered box gives it to the screen's first, the name.
            other->GetCeguiWindow()->deactivate();
            m_built.box->SetText(u"提示", 1, 2);
            Press(SDL_SCANCODE_RETURN);
            ASSERT_FALSE(m_built.box->IsVisible());
        }
        ASSERT_TRUE(box->IsActive());
        if (row.how == How::Typed) {
            Text(row.input);
        } else {
            ASSERT_EQ(0, SDL_SetClipboardText(row.input));
            Press(SDL_SCANCODE_V, nullptr, KMOD_LCTRL);
        }
        EXPECT_EQ(row.expected, TextOf(box));
    }
}

// An input method's composition is drawn at the caret of the focused box, in its font, and is
// never its text; the commit replaces it; losing the focus, a message box and a resize drop it.
TEST_F(Sdl2InputTest, ACompositionIsShownAtTheCaretUntilItsCommit) {
    ClickOn(m_built.name);
    EXPECT_TRUE(Compose("ni")) << "the focused box took it";
    CEGUI::Window* overlay = OverlayOf(m_built.name);
    ASSERT_NE(nullptr, overlay);
    const float emptyLeft = overlay->getUnclippedOuterRect().get().left();
    EXPECT_EQ(m_built.name->GetCeguiWindow()->getFont(), overlay->getFont()) << "the box's font, at its scale";
    EXPECT_EQ("ni", OverlayText(m_built.name));
    EXPECT_EQ("", TextOf(m_built.name));
    EXPECT_TRUE(Text("你"));
    EXPECT_EQ("你", TextOf(m_built.name));
    EXPECT_EQ(nullptr, OverlayOf(m_built.name)) << "the commit replaced it";

    TypeAscii("ab");
    Compose("hao");
    overlay = OverlayOf(m_built.name);
    ASSERT_NE(nullptr, overlay);
    const CEGUI::Font& font = *m_built.name->GetCeguiWindow()->getFont();
    EXPECT_NEAR(emptyLeft + font.getTextAdvance(CEGUI::String(reinterpret_cast<const CEGUI::utf8*>("你ab"))),
                overlay->getUnclippedOuterRect().get().left(), 0.5f)
        << "at the caret, after the text";
    Press(SDL_SCANCODE_HOME);
    Compose("hao");
    EXPECT_NEAR(emptyLeft, OverlayOf(m_built.name)->getUnclippedOuterRect().get().left(), 0.5f) << "the caret moved";
    // A long composition comes whole (SDL_TEXTEDITING_EXT).
    const std::string longer = "zhongguorenmingongheguowansui";
    Compose(longer + longer);
    EXPECT_EQ(longer + longer, OverlayText(m_built.name));
    EXPECT_EQ("你ab", TextOf(m_built.name));
    Compose("");
    EXPECT_EQ(nullptr, OverlayOf(m_built.name)) << "the input method ended it";

    struct Drop {
        const char* what;
        std::function<void()> act;
    };
    const Drop drops[] = {
        {"the focus moves to another box", [this] { ClickOn(m_built.password); }},
        {"the game takes the focus off it", [this] { m_built.name->GetCeguiWindow()->deactivate(); }},
        {"a message box comes up", [this] { m_built.box->SetText(u"提示", 1, 2); }},
        {"the window is resized", [] { Resize(1000, 500); }},
    };
    for (const Drop& drop : drops) {
        SCOPED_TRACE(drop.what);
        m_built.box->Hide();
        ClickOn(m_built.name);
        Compose("mei");
        ASSERT_EQ("mei", OverlayText(m_built.name));
        drop.act();
        GUI::ClientFramePump(0.0);
        EXPECT_EQ(nullptr, OverlayOf(m_built.name));
        EXPECT_EQ("你ab", TextOf(m_built.name));
    }
    // The input method is reset with it: what it sent of the dropped composition before the
    // resize came through is not shown again.
    m_built.box->Hide();
    Resize(800, 600);
    Compose("wan");
    ASSERT_EQ("wan", OverlayText(m_built.name));
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1000;
    resize.window.data2 = 500;
    SDL_Event stale{};
    stale.type = SDL_TEXTEDITING;
    std::strcpy(stale.edit.text, "wan'an");
    ASSERT_EQ(1, SDL_PushEvent(&resize));
    ASSERT_EQ(1, SDL_PushEvent(&stale));
    for (SDL_Event out; SDL_PollEvent(&out);) GUI::Sdl2ProcessEvent(out);
    EXPECT_EQ(nullptr, OverlayOf(m_built.name));
    EXPECT_TRUE(SDL_IsTextInputActive());
    // Released while composing: nothing is left, and nothing composes any more.
    m_built.box->Hide();
    ClickOn(m_built.name);
    Compose("mei");
    m_screen.CreateListener(nullptr, u"background.pRealBack", false);
    m_screen.UnloadAll();
    m_screen.UnloadGui();
    EXPECT_FALSE(Compose("meiguo"));
    EXPECT_FALSE(Text("美"));
}

// SDL's text input is on exactly while an edit box has the keyboard (here SDL's dummy driver,
// which reads no X key events: the password box keeps it on and refuses compositions), and the
// toolkit names the box's rectangle as drawn, at any window size.
TEST_F(Sdl2InputTest, TextInputIsOnWhileABoxHasTheKeyboardAtThatBox) {
    struct Row {
        const char* what;
        std::function<void()> act;
        bool on;
        const GUI::Editbox* box;
    };
    const Row rows[] = {
        {"nothing focused", [] { ClickAt(10, 590); }, false, nullptr},
        {"the name box", [this] { ClickOn(m_built.name); }, true, m_built.name},
        {"a message box over it", [this] { m_built.box->SetText(u"提示", 1, 2); }, false, nullptr},
        {"the box answered", [] { Press(SDL_SCANCODE_RETURN); }, true, m_built.name},
        {"the password box", [this] { ClickOn(m_built.password); }, true, m_built.password},
        {"the window resized", [] { Resize(1280, 720); }, true, m_built.password},
        {"the screen hidden", [this] { m_screen.CreateListener(nullptr, u"background.pRealBack", false); }, false,
         nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.act();
        GUI::ClientFramePump(0.0);
        EXPECT_EQ(row.on, SDL_IsTextInputActive() == SDL_TRUE);
        const GUI::TextInputState state = GUI::ClientTextInputState();
        EXPECT_EQ(row.box != nullptr, state.active);
        if (!row.box) continue;
        EXPECT_EQ(row.box == m_built.password, state.masked);
        const CEGUI::Rectf drawn = row.box->GetCeguiWindow()->getUnclippedOuterRect().get();
        EXPECT_FLOAT_EQ(drawn.left(), state.x);
        EXPECT_FLOAT_EQ(drawn.top(), state.y);
        EXPECT_FLOAT_EQ(drawn.getWidth(), state.width);
        EXPECT_FLOAT_EQ(drawn.getHeight(), state.height);
    }
    // At 1280 x 720 the design is scaled by 1.2 and centred: Password=300,340,200,24.
    ASSERT_EQ(0, m_screen.CreateListener(m_cegui.Root(), u"background.pRealBack", true));
    ClickOn(m_built.password);
    const GUI::TextInputState state = GUI::ClientTextInputState();
    ASSERT_TRUE(state.active);
    EXPECT_NEAR((1280.0f - 960.0f) / 2.0f + 300.0f * 1.2f, state.x, 0.01f);
    EXPECT_NEAR(340.0f * 1.2f, state.y, 0.01f);
    EXPECT_NEAR(200.0f * 1.2f, state.width, 0.01f);
}

// A masked box never composes: nothing is drawn in it, the composition and its commit are
// refused, its notice says why; the keys' own text types again after the next key press.
TEST_F(Sdl2InputTest, AMaskedBoxRefusesCompositionsWithItsNotice) {
    ASSERT_EQ(0, m_built.password->SetNotices(u"CAPS", u"IME", u"Logon", u"PasswordNotice", u".\\CLogin.ini", 520, 340,
                                              200, 24));
    const GUI::WindowCommon* notice = m_built.password->GetNotice();
    ASSERT_NE(nullptr, notice);
    ClickOn(m_built.password);
    TypeAscii("pw");
    EXPECT_FALSE(notice->IsVisible());
    EXPECT_TRUE(Compose("mima"));
    EXPECT_EQ(nullptr, OverlayOf(m_built.password));
    EXPECT_TRUE(notice->IsVisible());
    EXPECT_EQ("IME", std::string(notice->GetCeguiWindow()->getText().c_str()));
    EXPECT_TRUE(Text("米马")) << "refused, not the game's";
    Compose("");
    EXPECT_TRUE(Text("2")) << "a commit may follow the end";
    EXPECT_EQ("pw", TextOf(m_built.password));
    Press(SDL_SCANCODE_3, "3");
    EXPECT_EQ("pw3", TextOf(m_built.password));
    EXPECT_TRUE(notice->IsVisible()) << "until the box loses the keyboard";
    ClickOn(m_built.name);
    EXPECT_FALSE(notice->IsVisible());
    ClickOn(m_built.password);
    EXPECT_FALSE(notice->IsVisible());
}

// The Caps Lock notice: beside the box while it has the keyboard and Caps Lock is on, from the
// moment of focus (the lock state SDL has then) and after each Caps Lock press.
TEST_F(Sdl2InputTest, TheCapsLockNoticeFollowsTheFocusAndTheLock) {
    ASSERT_EQ(0, m_built.password->SetNotices(u"CAPS", u"IME", u"", u"", u"", 520, 340, 200, 24));
    const GUI::WindowCommon* notice = m_built.password->GetNotice();
    ASSERT_NE(nullptr, notice);
    struct Row {
        const char* what;
        std::function<void()> act;
        bool shown;
    };
    const Row rows[] = {
        {"clicked into with Caps Lock on", [this] { SDL_SetModState(KMOD_CAPS), ClickOn(m_built.password); }, true},
        {"the account box focused", [this] { ClickOn(m_built.name); }, false},
        {"back by Tab", [] { Press(SDL_SCANCODE_TAB, nullptr, KMOD_CAPS); }, true},
        {"Caps Lock pressed off", [] { Press(SDL_SCANCODE_CAPSLOCK, nullptr, KMOD_NONE); }, false},
        {"Caps Lock pressed on", [] { Press(SDL_SCANCODE_CAPSLOCK, nullptr, KMOD_CAPS); }, true},
        {"a message box over it", [this] { m_built.box->SetText(u"提示", 1, 2); }, false},
        {"the box answered", [] { Press(SDL_SCANCODE_RETURN, nullptr, KMOD_CAPS); }, true},
        {"clicked into with Caps Lock off",
         [this] { SDL_SetModState(KMOD_NONE), ClickOn(m_built.name), ClickOn(m_built.password); }, false},
    };
    ScreenMovesFocusOnTab();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.act();
        GUI::ClientFramePump(0.0);
        EXPECT_EQ(row.shown, notice->IsVisible());
        if (row.shown) {
            EXPECT_EQ("CAPS", std::string(notice->GetCeguiWindow()->getText().c_str()));
        }
    }
}

// The notice holds every line of its warnings: as placed while they fit, taller (its top and
// width kept) when they take more lines, as placed again when they fit again.
TEST_F(Sdl2InputTest, TheNoticeGrowsToHoldItsWarnings) {
    const struct {
        const char* what;
        const char16_t* capsLock;
        const char16_t* inputMethod;
        bool composing;
    } rows[] = {
        {"one short warning", u"大写锁定已打开", u"输入法已打开，密码可能无法输入", false},
        {"a warning wider than the label, and another", u"大写锁定已打开", u"输入法已打开，密码可能无法输入", true},
        {"English, four lines", u"Caps Lock is on", u"An input method is on; the password may not be typed", true},
        {"short again", u"大写锁定已打开", u"输入法已打开，密码可能无法输入", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(0, m_built.password->SetNotices(row.capsLock, row.inputMethod, u"", u"", u"", 576, 340, 216, 42));
        CEGUI::Window* notice = m_built.password->GetNotice()->GetCeguiWindow();
        SDL_SetModState(KMOD_CAPS);
        ClickOn(m_built.name);
        ClickOn(m_built.password);
        if (row.composing) {
            ASSERT_TRUE(Compose("mi"));
        }
        ASSERT_TRUE(notice->isEffectiveVisible());
        // Each warning takes at least as many lines as its one-line width is wider than the label.
        const CEGUI::Font& font = *notice->getFont();
        const CEGUI::Rectf drawn = notice->getUnclippedOuterRect().get();
        float lines = 0.0f;
        for (const char16_t* warning : {row.composing ? row.inputMethod : nullptr, row.capsLock}) {
            if (!warning) continue;
            const std::string utf8 = CString(warning).ToUtf8();
            lines += std::ceil(font.getTextExtent(CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(utf8.c_str()))) /
                               drawn.getWidth());
        }
        EXPECT_GE(drawn.getHeight() + 0.5f, lines * font.getLineSpacing()) << "lines cut off";
        EXPECT_NEAR(340.0f, drawn.top(), 0.5f);
        EXPECT_NEAR(216.0f, drawn.getWidth(), 0.5f);
        if (lines * font.getLineSpacing() <= 42.0f) {
            EXPECT_NEAR(42.0f, drawn.getHeight(), 0.5f) << "as placed";
        }
        EXPECT_LE(drawn.bottom(), 600.0f) << "inside the screen";
        Compose("");
        ClickOn(m_built.name);
    }
    SDL_SetModState(KMOD_NUM);
}

// A game controller: D-pad down moves on as Tab does, up as Shift+Tab, A is Return, B is
// Escape, which answers a message box; the other buttons are the game's.
TEST_F(Sdl2InputTest, AGamepadsButtonsAreTheScreensKeys) {
    VirtualPad pad;
    ASSERT_TRUE(pad.Opened());
    ScreenMovesFocusOnTab();
    EXPECT_TRUE(pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    EXPECT_TRUE(m_built.name->IsActive());
    EXPECT_TRUE(pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    EXPECT_TRUE(m_built.password->IsActive());
    m_screen.keys.clear();
    EXPECT_TRUE(pad.Press(SDL_CONTROLLER_BUTTON_DPAD_UP));
    EXPECT_TRUE(m_built.name->IsActive());
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 42}, {1, 15}, {0, 15}, {0, 42}}), m_screen.keys)
        << "Tab with the left Shift held";
    m_screen.keys.clear();
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 28}, {0, 28}}), m_screen.keys);
    m_built.box->SetText(u"提示", 7, 8);
    EXPECT_TRUE(pad.Press(SDL_CONTROLLER_BUTTON_B));
    EXPECT_FALSE(m_built.box->IsVisible());
    ASSERT_FALSE(m_screen.clicks.empty());
    EXPECT_EQ(100, m_screen.clicks.back().kind);
    EXPECT_EQ(7, m_screen.clicks.back().id);
    m_screen.keys.clear();
    EXPECT_FALSE(pad.Press(SDL_CONTROLLER_BUTTON_X));
    EXPECT_TRUE(m_screen.keys.empty());
}

}  // namespace
