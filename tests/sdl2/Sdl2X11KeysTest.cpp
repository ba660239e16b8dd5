// The masked box's characters on SDL's X11 driver, from real key events: an Xvfb of its own,
// an SDL window on it, keys pressed through XTest (as a keyboard presses them: by keycode, the
// X server keeping Shift and NumLock), the events polled from SDL into GUI::Sdl2ProcessEvent,
// over a plain toolkit screen. While the password box has the keyboard SDL's text input is off
// (no input method may hear its keys) and the characters come from XLookupString; in the
// account box they are SDL's own text, once.
#include "ToolkitFixture.h"

#include <QmrGui/ClientInput.h>
#include <QmrGui/Sdl2Input.h>

#include <CEGUI/CEGUI.h>
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>

namespace {

// An Xvfb of the test's own: started on a free display (it names it through -displayfd; a
// server that could not start is tried again), killed and waited for at the end.
class OwnXvfb {
public:
    OwnXvfb() {
        for (int attempt = 0; attempt < 3 && m_display.empty(); ++attempt) Start();
    }
    ~OwnXvfb() { Stop(); }
    OwnXvfb(const OwnXvfb&) = delete;
    OwnXvfb& operator=(const OwnXvfb&) = delete;
    const std::string& Display() const { return m_display; }

private:
    void Start() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            const std::string fd = std::to_string(::dup(fds[1]));  // without close-on-exec
            const int quiet = ::open("/dev/null", O_RDWR);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        pollfd waiting{fds[0], POLLIN, 0};
        while (m_pid > 0 && number.find('\n') == std::string::npos && ::poll(&waiting, 1, 10000) > 0) {
            char buffer[16];
            const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
            if (got <= 0) break;
            number.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(fds[0]);
        number.erase(std::remove_if(number.begin(), number.end(), [](char c) { return c < '0' || c > '9'; }),
                     number.end());
        if (number.empty()) {
            Stop();
            return;
        }
        m_display = ":" + number;
    }
    void Stop() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    pid_t m_pid = -1;
    std::string m_display;
};

class Sdl2X11KeysTest : public ToolkitTest {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_xvfb.Display().empty()) << "Xvfb did not start";
        setenv("DISPLAY", m_xvfb.Display().c_str(), 1);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) << SDL_GetError();
        m_pWindow = SDL_CreateWindow("keys", 0, 0, 800, 600, SDL_WINDOW_SHOWN);
        ASSERT_NE(nullptr, m_pWindow) << SDL_GetError();
        m_pKeyboard = XOpenDisplay(m_xvfb.Display().c_str());
        ASSERT_NE(nullptr, m_pKeyboard);
        m_built = BuildShown(m_screen);
        // Until the window has the keyboard (a FocusIn that SDL hears).
        for (int i = 0; i < 200 && SDL_GetKeyboardFocus() != m_pWindow; ++i) Pump(10);
        ASSERT_EQ(m_pWindow, SDL_GetKeyboardFocus());
    }
    void TearDown() override {
        if (m_pKeyboard) XCloseDisplay(m_pKeyboard);
        if (m_pWindow) SDL_DestroyWindow(m_pWindow);
        SDL_Quit();
    }

    // Every event SDL has within `waitMs`, to the backend.
    static void Pump(int waitMs) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, waitMs)) {
            do {
                GUI::Sdl2ProcessEvent(event);
            } while (SDL_PollEvent(&event));
        }
        GUI::ClientFramePump(0.0);
    }

    // Presses and releases the key of `symbol` through XTest, with Shift held when asked.
    void Tap(KeySym symbol, bool shift = false) {
        const KeyCode shiftKey = XKeysymToKeycode(m_pKeyboard, XK_Shift_L);
        const KeyCode key = XKeysymToKeycode(m_pKeyboard, symbol);
        ASSERT_NE(0, key) << XKeysymToString(symbol);
        if (shift) XTestFakeKeyEvent(m_pKeyboard, shiftKey, True, CurrentTime);
        XTestFakeKeyEvent(m_pKeyboard, key, True, CurrentTime);
        XTestFakeKeyEvent(m_pKeyboard, key, False, CurrentTime);
        if (shift) XTestFakeKeyEvent(m_pKeyboard, shiftKey, False, CurrentTime);
        XSync(m_pKeyboard, False);
    }

    // Pumps until `box` shows `expected` (or a generous number of rounds: then the check fails).
    std::string TextAfterKeys(const GUI::Editbox* box, const std::string& expected) {
        std::string text;
        for (int i = 0; i < 300; ++i) {
            Pump(10);
            text = box->GetCeguiWindow()->getText().c_str();
            if (text == expected) break;
        }
        return text;
    }

    OwnXvfb m_xvfb;
    SDL_Window* m_pWindow = nullptr;
    Display* m_pKeyboard = nullptr;
    RecordingScreen m_screen;
    BuiltScreen m_built;
};

TEST_F(Sdl2X11KeysTest, ThePasswordBoxTypesTheKeysOwnCharactersWithTextInputOff) {
    m_built.password->SetActive();
    Pump(0);
    EXPECT_FALSE(SDL_IsTextInputActive()) << "no input method hears the password's keys";
    for (const KeySym key : {XK_m, XK_i, XK_m, XK_a, XK_2, XK_0, XK_2, XK_4}) Tap(key);
    Tap(XK_m, true);
    Tap(XK_BackSpace);  // XLookupString makes a control character of it: not typed, the key erases
    Tap(XK_x, true);
    EXPECT_EQ("mima2024X", TextAfterKeys(m_built.password, "mima2024X"));
    // The keypad's decimal key by its keycode, NumLock on and off: the key's own character once,
    // and nothing for keypad Delete.
    Tap(XK_Num_Lock);
    Tap(XK_KP_Decimal);
    EXPECT_EQ("mima2024X.", TextAfterKeys(m_built.password, "mima2024X."));
    Tap(XK_Num_Lock);
    Tap(XK_KP_Delete);
    Tap(XK_z);
    EXPECT_EQ("mima2024X.z", TextAfterKeys(m_built.password, "mima2024X.z"));

    m_built.name->SetActive();
    Pump(0);
    EXPECT_TRUE(SDL_IsTextInputActive());
    Tap(XK_a);
    Tap(XK_b, true);
    EXPECT_EQ("aB", TextAfterKeys(m_built.name, "aB")) << "SDL's own text, once";
    EXPECT_EQ("mima2024X.z", std::string(m_built.password->GetCeguiWindow()->getText().c_str()));
}

// Keys pressed faster than the frames: the Tab that moves the focus into (or out of) the
// password box and the keys after it are in SDL's queue together. Each key types into the box
// that has the focus when its turn comes, none is lost and none comes twice.
TEST_F(Sdl2X11KeysTest, KeysQueuedAcrossAFocusChangeTypeWhereTheFocusIs) {
    m_screen.onKey = [this](RecordingScreen& self) {
        if (self.keys.back() == std::pair<int, int>{1, CEGUI::Key::Tab})
            (m_built.name->IsActive() ? m_built.password : m_built.name)->SetActive();
    };
    m_built.name->SetActive();
    Pump(0);
    for (const KeySym key : {XK_a, XK_Tab, XK_m, XK_i, XK_Tab, XK_b}) Tap(key);
    EXPECT_EQ("ab", TextAfterKeys(m_built.name, "ab"));
    EXPECT_EQ("mi", std::string(m_built.password->GetCeguiWindow()->getText().c_str()));
    for (const KeySym key : {XK_Tab, XK_x, XK_Tab, XK_y, XK_Tab, XK_z}) Tap(key);
    EXPECT_EQ("mixz", TextAfterKeys(m_built.password, "mixz"));
    EXPECT_EQ("aby", std::string(m_built.name->GetCeguiWindow()->getText().c_str()));
}

}  // namespace
