// What the client entry points tell the client: whether the GUI consumed each event, the
// listeners' mouse callbacks, control characters, and a listener's own exception leaving
// through the client's call once the toolkit's state is in order.
#include "ToolkitFixture.h"

#include <QmrGui/ClientInput.h>

#include <CEGUI/CEGUI.h>

#include <pthread.h>

#include <stdexcept>

namespace {

constexpr unsigned int kTab = 15;
constexpr unsigned int kReturn = 28;
constexpr unsigned int kF5 = 63;
constexpr unsigned int kF12 = 88;
constexpr unsigned int kBackspace = 14;

struct ClientError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

CEGUI::Vector2f Centre(const GUI::WindowCommon* control) { return HeadlessCegui::CentreOf(*control->GetCeguiWindow()); }

// A press and a release at `at`: what each of the three calls answered.
struct ClickAnswers {
    bool move;
    bool down;
    bool up;
};
ClickAnswers ClickAnswered(const CEGUI::Vector2f& at) {
    ClickAnswers answers{};
    answers.move = GUI::ClientMouseMove(at.d_x, at.d_y);
    answers.down = GUI::ClientMouseButtonDown(0);
    answers.up = GUI::ClientMouseButtonUp(0);
    return answers;
}

}  // namespace

TEST_F(ToolkitTest, AClickIsConsumedOnAnInteractiveControlAndNotOnTheBackgroundPictures) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    const CEGUI::Vector2f checkItem = HeadlessCegui::CentreOf(*built.saveName->GetCeguiWindow()->getChildAtIdx(0));
    struct Row {
        const char* where;
        CEGUI::Vector2f at;
        bool boxUp;
        bool consumed;
    };
    const Row rows[] = {
        {"the enter button", Centre(built.enter), false, true},
        {"an edit box", Centre(built.name), false, true},
        {"the check box's item", checkItem, false, true},
        // The full-screen pictures are controls too, but nothing to interact with.
        {"the background pictures", CEGUI::Vector2f(10, 590), false, false},
        {"the background, with the box up", CEGUI::Vector2f(10, 590), true, true},
        {"the button behind the box", Centre(built.enter), true, true},
        {"the box's OK", HeadlessCegui::CentreOf(*built.box->GetCeguiWindow()->getChild("OK")), true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        if (row.boxUp) built.box->SetText(u"提示", 1, 2);
        const ClickAnswers answers = ClickAnswered(row.at);
        EXPECT_EQ(row.consumed, answers.move);
        EXPECT_EQ(row.consumed, answers.down);
        EXPECT_EQ(row.consumed, answers.up);
        built.box->Hide();
    }
    // With the screen hidden the same spots are the scene's.
    ASSERT_EQ(0, screen.CreateListener(nullptr, u"background.pRealBack", false));
    const ClickAnswers hidden = ClickAnswered(Centre(built.enter));
    EXPECT_FALSE(hidden.move || hidden.down || hidden.up);
    // A client's own CEGUI window is the GUI's as well.
    CEGUI::Window* own = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "ClientPanel");
    own->setArea(CEGUI::URect(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0), CEGUI::UDim(0, 100), CEGUI::UDim(0, 100)));
    m_cegui.Context().getRootWindow()->addChild(own);
    const ClickAnswers onOwn = ClickAnswered(CEGUI::Vector2f(50, 50));
    EXPECT_TRUE(onOwn.move && onOwn.down && onOwn.up);
    CEGUI::WindowManager::getSingleton().destroyWindow(own);
}

// The game shows, moves or hides its own window under a cursor that does not move: the next
// press is answered for what is under the cursor now.
TEST_F(ToolkitTest, APressUnderAStillCursorIsAnsweredForTheGameWindowsThereNow) {
    RecordingScreen screen;
    BuildShown(screen);
    const CEGUI::Vector2f background(10, 590);
    ASSERT_FALSE(GUI::ClientMouseMove(background.d_x, background.d_y));
    CEGUI::Window* own = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "ClientPopup");
    own->setArea(CEGUI::URect(CEGUI::UDim(0, 0), CEGUI::UDim(0, 560), CEGUI::UDim(0, 60), CEGUI::UDim(0, 600)));
    own->setAlwaysOnTop(true);  // a popup: a press on the screen does not put the screen over it
    m_cegui.Context().getRootWindow()->addChild(own);
    EXPECT_TRUE(GUI::ClientMouseButtonDown(0)) << "shown under the cursor";
    EXPECT_TRUE(GUI::ClientMouseButtonUp(0));
    own->setPosition(CEGUI::UVector2(CEGUI::UDim(0, 300), CEGUI::UDim(0, 0)));
    EXPECT_FALSE(GUI::ClientMouseButtonDown(0)) << "moved away";
    EXPECT_FALSE(GUI::ClientMouseButtonUp(0));
    own->setPosition(CEGUI::UVector2(CEGUI::UDim(0, 0), CEGUI::UDim(0, 560)));
    EXPECT_TRUE(GUI::ClientMouseButtonDown(0)) << "moved back";
    EXPECT_TRUE(GUI::ClientMouseButtonUp(0));
    own->hide();
    EXPECT_FALSE(GUI::ClientMouseButtonDown(0)) << "hidden";
    EXPECT_FALSE(GUI::ClientMouseButtonUp(0));
    CEGUI::WindowManager::getSingleton().destroyWindow(own);
}

TEST_F(ToolkitTest, CharactersAreConsumedWhenTheGuiTookThem) {
    EXPECT_FALSE(GUI::ClientChar(U'a')) << "no screen: nothing has the focus";
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    // A character with no edit box focused goes nowhere; into the focused box it is taken.
    EXPECT_FALSE(GUI::ClientChar(U'a'));
    built.name->SetActive();
    EXPECT_TRUE(GUI::ClientChar(U'a'));
    // Behind a message box characters are swallowed.
    built.box->SetText(u"提示", 1, 2);
    EXPECT_TRUE(GUI::ClientChar(U'b'));
    EXPECT_EQ("a", std::string(built.name->GetWindow()->getText().c_str()));
}

// A key is the GUI's when the focused control used it, it answered a message box, or the
// screen that heard it did something with it; else it is the game's (F12, a hot key), press
// and release alike.
TEST_F(ToolkitTest, AKeyIsConsumedOnlyWhenTheGuiUsedIt) {
    enum class Focus { None, Name };
    enum class Listener { Ignores, MovesTheFocus, SetsATimer, ShowsTheBox, Types, Unregisters };
    struct Row {
        const char* what;
        unsigned int key;
        Focus focus;
        bool boxUp;
        Listener listener;
        bool consumed;
    };
    const Row rows[] = {
        {"F12, nothing focused", kF12, Focus::None, false, Listener::Ignores, false},
        {"F12 in an edit box", kF12, Focus::Name, false, Listener::Ignores, false},
        {"F12 behind a message box", kF12, Focus::Name, true, Listener::Ignores, false},
        {"Backspace in an edit box", kBackspace, Focus::Name, false, Listener::Ignores, true},
        {"Tab the screen ignores", kTab, Focus::None, false, Listener::Ignores, false},
        {"Tab that moves the focus", kTab, Focus::None, false, Listener::MovesTheFocus, true},
        {"F5 that starts a timer", kF5, Focus::None, false, Listener::SetsATimer, true},
        {"F5 that shows a message", kF5, Focus::None, false, Listener::ShowsTheBox, true},
        {"F5 that types into the box", kF5, Focus::Name, false, Listener::Types, true},
        {"F5 that unregisters the screen", kF5, Focus::None, false, Listener::Unregisters, true},
        {"Return answering the box", kReturn, Focus::None, true, Listener::Ignores, true},
        {"Tab behind the box", kTab, Focus::Name, true, Listener::Ignores, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RecordingScreen screen;
        const BuiltScreen built = BuildShown(screen);
        if (row.focus == Focus::Name) built.name->SetActive();
        if (row.boxUp) built.box->SetText(u"提示", 1, 2);
        screen.onKey = [&](RecordingScreen& self) {
            if (self.keys.back().first != 1) return;  // the release
            switch (row.listener) {
                case Listener::Ignores: break;
                case Listener::MovesTheFocus: built.password->SetActive(); break;
                case Listener::SetsATimer: self.SetWindowTimer(7, 100); break;
                case Listener::ShowsTheBox: built.box->SetText(u"按键", 3, 4); break;
                case Listener::Types: CEGUI::System::getSingleton().getDefaultGUIContext().injectChar('x'); break;
                case Listener::Unregisters: self.CreateListener(nullptr, u"background.pRealBack", false); break;
            }
        };
        EXPECT_EQ(row.consumed, GUI::ClientKeyDown(row.key));
        EXPECT_EQ(row.consumed, GUI::ClientKeyUp(row.key)) << "the release goes with its press";
        ASSERT_FALSE(screen.keys.empty()) << "the screen heard the key either way";
        screen.onKey = nullptr;
        screen.CreateListener(nullptr, u"background.pRealBack", false);
        screen.UnloadAll();
        screen.UnloadGui();
    }
}

// Numbers that are no CEGUI scan code (the enumeration stops at 0xED and leaves gaps) reach
// neither CEGUI nor a listener, and are the game's.
TEST_F(ToolkitTest, AKeyCodeThatIsNoScanCodeReachesNothing) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    built.name->SetActive();
    GUI::ClientChar(U'a');
    for (const unsigned int code : {0x00u, 0x54u, 0xEEu, 0xFFu, 0x100u, 0x11Du, 0xFFFFu, 0x1000Eu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(GUI::ClientKeyDown(code));
        EXPECT_FALSE(GUI::ClientKeyUp(code));
    }
    EXPECT_TRUE(screen.keys.empty());
    EXPECT_EQ("a", std::string(built.name->GetWindow()->getText().c_str()));
    EXPECT_TRUE(GUI::ClientKeyDown(kBackspace)) << "a real key after them acts as ever";
    EXPECT_EQ("", std::string(built.name->GetWindow()->getText().c_str()));
}

TEST_F(ToolkitTest, ControlCharactersAreNotTypedIntoAnEditBox) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    built.name->SetActive();
    GUI::ClientChar(U'a');
    for (unsigned int c : {0x00u, 0x01u, 0x07u, 0x09u, 0x0Au, 0x0Du, 0x1Bu, 0x1Fu, 0x7Fu, 0x80u, 0x85u, 0x9Fu, 0xD800u,
                           0xDFFFu, 0x110000u}) {
        SCOPED_TRACE(c);
        EXPECT_FALSE(GUI::ClientChar(c));
    }
    EXPECT_TRUE(GUI::ClientChar(0xA0u));  // the first character after the C1 controls is text again
    EXPECT_TRUE(GUI::ClientChar(U'b'));
    const CEGUI::String& text = built.name->GetWindow()->getText();
    ASSERT_EQ(3u, text.length());
    EXPECT_EQ(CEGUI::utf32('a'), text[0]);
    EXPECT_EQ(CEGUI::utf32(0xA0), text[1]);
    EXPECT_EQ(CEGUI::utf32('b'), text[2]);
}

TEST_F(ToolkitTest, TheListenersOfShownScreensHearTheMouse) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    RecordingScreen hiddenScreen;  // registered for a screen that is not there
    EXPECT_EQ(-1, hiddenScreen.CreateListener(nullptr, u"nowhere", true));
    GUI::ClientMouseMove(120, 80);
    GUI::ClientMouseButtonDown(0);
    GUI::ClientMouseButtonUp(0);
    GUI::ClientMouseButtonDown(1);
    GUI::ClientMouseButtonUp(1);
    ASSERT_EQ(5u, screen.mice.size());
    EXPECT_EQ(-1, screen.mice[0].button);
    for (const MouseSeen& seen : screen.mice) {
        EXPECT_FLOAT_EQ(120.0f, seen.x);
        EXPECT_FLOAT_EQ(80.0f, seen.y);
    }
    EXPECT_EQ(0, screen.mice[1].button);
    EXPECT_EQ(1, screen.mice[1].state);
    EXPECT_EQ(0, screen.mice[2].button);
    EXPECT_EQ(0, screen.mice[2].state);
    EXPECT_EQ(1, screen.mice[3].button);
    EXPECT_EQ(1, screen.mice[3].state);
    EXPECT_EQ(0, screen.mice[4].state);
    EXPECT_TRUE(hiddenScreen.mice.empty());
    ASSERT_EQ(0, screen.CreateListener(nullptr, u"background.pRealBack", false));
    GUI::ClientMouseMove(10, 10);
    EXPECT_EQ(5u, screen.mice.size());
    (void)built;
}

// A listener that changes the name it was handed, as a callback may.
class RenamingScreen : public RecordingScreen {
public:
    void OnSystemClickEvent(CString& name, int id, int kind, CString value) override {
        RecordingScreen::OnSystemClickEvent(name, id, kind, value);
        name = u"changed";
    }
};

// Two listeners of one screen and a real click through the client's calls: each is told with
// the button's own name, whatever the one before did in its callback (even releasing the button,
// made by a third Window into the screen); a listener registered during the click hears the next
// one, one unregistered during it hears nothing.
TEST_F(ToolkitTest, EachListenerOfAClickHearsTheButtonsNameWhateverTheOneBeforeDid) {
    enum class Before { ChangesItsName, RegistersAThird, UnregistersTheSecond, ReleasesTheScreen, ReleasesTheButton };
    struct Case {
        Before before;
        std::size_t secondHears;  // clicks the second listener is told of, of two
        std::size_t thirdHears;
    };
    const Case cases[] = {
        {Before::ChangesItsName, 2, 0},    {Before::RegistersAThird, 2, 1},   {Before::UnregistersTheSecond, 0, 0},
        {Before::ReleasesTheScreen, 0, 0}, {Before::ReleasesTheButton, 2, 0},  // the second click lands on the exit
                                                                               // button below
    };
    const auto unload = [](RecordingScreen& screen) {
        screen.CreateListener(nullptr, u"background.pRealBack", false);
        screen.UnloadAll();
        screen.UnloadGui();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.before));
        RenamingScreen first;
        RecordingScreen second;
        RecordingScreen third;
        const BuiltScreen built = BuildShown(first);
        ASSERT_EQ(0, second.CreateListener(nullptr, u"background.pRealBack", true));
        // The clicked button: the screen's own, or one of `third`'s inside the screen's exit button.
        GUI::WindowCommon* button = built.enter;
        std::string buttonName = "background.pLogon";
        if (c.before == Before::ReleasesTheButton) {
            GUI::Button* extra = third.AddButtonGui(u"background.pExtra", u"Logon", u"ExitImage", u"Logon", u"Exit",
                                                    u".\\CLogin.ini", 7);
            ASSERT_NE(nullptr, extra);
            extra->GetCeguiWindow()->setPosition(CEGUI::UVector2(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0)));
            built.exit->AddChildWindow(extra->IsChild());
            button = extra;
            buttonName = "background.pExtra";
        }
        first.onClick = [&](RecordingScreen& self) {
            if (c.before == Before::RegistersAThird && third.clicks.empty() && self.clicks.size() == 1)
                third.CreateListener(nullptr, u"background.pRealBack", true);
            if (c.before == Before::UnregistersTheSecond)
                second.CreateListener(nullptr, u"background.pRealBack", false);
            if (c.before == Before::ReleasesTheScreen) unload(self);
            if (c.before == Before::ReleasesTheButton) third.UnloadGui();
        };
        const CEGUI::Vector2f at = Centre(button);
        for (int click = 0; click < 2; ++click) {
            GUI::ClientMouseMove(at.d_x, at.d_y);
            GUI::ClientMouseButtonDown(0);
            GUI::ClientMouseButtonUp(0);
        }
        ASSERT_FALSE(first.clicks.empty());
        EXPECT_EQ(buttonName, first.clicks[0].name);
        ASSERT_EQ(c.secondHears, second.clicks.size());
        if (!second.clicks.empty()) {
            EXPECT_EQ(buttonName, second.clicks[0].name);
        }
        ASSERT_EQ(c.thirdHears, third.clicks.size());
        if (!third.clicks.empty()) {
            EXPECT_EQ(buttonName, third.clicks[0].name);
        }
        if (c.before != Before::ReleasesTheScreen) unload(first);
        second.CreateListener(nullptr, u"background.pRealBack", false);
        third.CreateListener(nullptr, u"background.pRealBack", false);
        third.UnloadGui();
    }
}

// A listener's own exception is its client's: it leaves through the call the client made, after
// the toolkit finished what it was doing, and the toolkit works on afterwards.
TEST_F(ToolkitTest, AListenersExceptionLeavesThroughTheClientsCallWithTheToolkitInOrder) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);

    // A click: the button's callback throws; the exception leaves the button-up call.
    screen.onClick = [](RecordingScreen&) { throw ClientError("from the click"); };
    const CEGUI::Vector2f enter = Centre(built.enter);
    GUI::ClientMouseMove(enter.d_x, enter.d_y);
    GUI::ClientMouseButtonDown(0);
    EXPECT_THROW(GUI::ClientMouseButtonUp(0), ClientError);
    EXPECT_EQ(1u, screen.clicks.size());
    screen.onClick = nullptr;
    HeadlessCegui::Click(*built.exit->GetCeguiWindow());  // the next click is told as ever
    ASSERT_EQ(2u, screen.clicks.size());
    EXPECT_EQ(20002, screen.clicks[1].id);

    // The message box's answer: the box is closed before the callback, and stays closed.
    built.box->SetText(u"提示", 7, 8);
    screen.onClick = [](RecordingScreen&) { throw ClientError("from the answer"); };
    EXPECT_THROW(GUI::ClientKeyDown(kReturn), ClientError);
    EXPECT_FALSE(built.box->IsVisible());
    screen.onClick = nullptr;

    // A key: the first listener throws; no later callback is made for that key.
    RecordingScreen second;
    ASSERT_EQ(0, second.CreateListener(nullptr, u"background.pRealBack", true));
    screen.onKey = [](RecordingScreen&) { throw ClientError("from the key"); };
    const std::size_t secondKeys = second.keys.size();
    EXPECT_THROW(GUI::ClientKeyDown(kTab), ClientError);
    EXPECT_EQ(secondKeys, second.keys.size());
    screen.onKey = nullptr;
    EXPECT_TRUE(GUI::ClientKeyDown(kTab));
    EXPECT_EQ(secondKeys + 1, second.keys.size());
    second.CreateListener(nullptr, u"background.pRealBack", false);
    screen.CreateListener(nullptr, u"background.pRealBack", true);

    // A timer: the frame finishes (CEGUI's dead pool is emptied) before the exception leaves;
    // a second timer due in the same frame fires in the next one.
    ASSERT_EQ(0, screen.SetWindowTimer(1, 100));
    ASSERT_EQ(0, screen.SetWindowTimer(2, 100));
    screen.onTimer = [](RecordingScreen& self) {
        if (self.timers.size() == 1) throw ClientError("from the timer");
    };
    CEGUI::Window* doomed = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "doomed");
    CEGUI::WindowManager::getSingleton().destroyWindow(doomed);
    ASSERT_TRUE(CEGUI::WindowManager::getSingleton().isDeadPoolEmpty() == false);
    EXPECT_THROW(GUI::ClientFramePump(0.2), ClientError);
    EXPECT_TRUE(CEGUI::WindowManager::getSingleton().isDeadPoolEmpty());
    EXPECT_EQ(std::vector<int>{1}, screen.timers);
    GUI::ClientFramePump(0.0);
    EXPECT_EQ((std::vector<int>{1, 2}), screen.timers);
    screen.onTimer = nullptr;

    // The toolkit's own failures still never leave: none was logged as the client's.
    EXPECT_EQ(std::string::npos, LogText().find("from the"));
}

namespace {

// The GUI driven from a thread that is cancelled inside a listener's callback.
struct CancelledKey {
    static void* Run(void*) {
        GUI::ClientKeyDown(kTab);
        return nullptr;  // not reached: the thread ends in the callback
    }
};

}  // namespace

TEST_F(ToolkitTest, ACancelledThreadUnwindsThroughTheToolkitWithoutBeingStopped) {
    RecordingScreen screen;
    BuildShown(screen);
    bool unwoundPastTheCallback = false;
    screen.onKey = [&unwoundPastTheCallback](RecordingScreen&) {
        struct Mark {
            bool* flag;
            ~Mark() { *flag = true; }
        } mark{&unwoundPastTheCallback};
        pthread_cancel(pthread_self());
        pthread_testcancel();  // forced unwinding starts here and must reach the thread's end
    };
    pthread_t thread{};
    ASSERT_EQ(0, pthread_create(&thread, nullptr, &CancelledKey::Run, nullptr));
    void* result = nullptr;
    ASSERT_EQ(0, pthread_join(thread, &result));
    EXPECT_EQ(PTHREAD_CANCELED, result);
    EXPECT_TRUE(unwoundPastTheCallback);
    screen.onKey = nullptr;
    const std::size_t heard = screen.keys.size();
    GUI::ClientKeyDown(kTab);  // the toolkit goes on
    EXPECT_EQ(heard + 1, screen.keys.size());
}

// Through CEGUI's real clipboard, as a game that wires it has it: a masked box's text is never
// copied or cut out, while pasting into it works; the plain box copies as CEGUI's always does.
TEST_F(ToolkitTest, AMaskedEditBoxRefusesCopyAndCutButTakesPaste) {
    RecordingScreen screen;
    const BuiltScreen built = BuildShown(screen);
    built.password->setTextMasked(true);
    CEGUI::Clipboard& clipboard = *CEGUI::System::getSingleton().getClipboard();
    CEGUI::GUIContext& context = m_cegui.Context();
    auto selectAll = [](const GUI::Editbox* box) {
        auto* editbox = static_cast<CEGUI::Editbox*>(box->GetCeguiWindow());
        editbox->activate();
        editbox->setSelection(0, editbox->getText().length());
        return editbox;
    };

    built.password->GetCeguiWindow()->setText("hunter2");
    clipboard.setText("before");
    selectAll(built.password);
    EXPECT_FALSE(context.injectCopyRequest());
    EXPECT_EQ(CEGUI::String("before"), clipboard.getText());
    CEGUI::Editbox* password = selectAll(built.password);
    EXPECT_FALSE(context.injectCutRequest());
    EXPECT_EQ(CEGUI::String("before"), clipboard.getText());
    EXPECT_EQ(CEGUI::String("hunter2"), password->getText());

    clipboard.setText("pasted");
    password->setSelection(0, 0);
    password->setCaretIndex(password->getText().length());
    EXPECT_TRUE(context.injectPasteRequest());
    EXPECT_EQ(CEGUI::String("hunter2pasted"), password->getText());
    EXPECT_EQ(CEGUI::String("pasted"), clipboard.getText());

    // Unmasked, the same box copies again; the account box always does.
    built.password->setTextMasked(false);
    selectAll(built.password);
    EXPECT_TRUE(context.injectCopyRequest());
    EXPECT_EQ(CEGUI::String("hunter2pasted"), clipboard.getText());
    built.name->GetCeguiWindow()->setText("account");
    selectAll(built.name);
    EXPECT_TRUE(context.injectCutRequest());
    EXPECT_EQ(CEGUI::String("account"), clipboard.getText());
    EXPECT_EQ(CEGUI::String(""), built.name->GetCeguiWindow()->getText());
}
