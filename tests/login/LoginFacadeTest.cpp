// The facade's results in and out of the built state, building twice, releasing twice,
// rebuilding on another root record, showing and hiding, and a client that overrides nothing.
#include "LoginFixture.h"

#include <QmrGui/ClientInput.h>

#include <CEGUI/CEGUI.h>

namespace {

// The lookups by name use this list both ways: each one must be gone after Release and present
// again after a rebuild.
const char* const kControlNames[] = {"background.pRealBack", "background.pBackground", "background.pTextBack",
                                     "background.pLogon",    "background.pLogin",      "background.pExit",
                                     "background.pName",     "background.pPasd",       "background.pSaveName",
                                     "background.pBox"};

}  // namespace

// Covers three ways of having no controls: never built, built and released while hidden, and
// released while shown. Each must answer alike, so nothing of an earlier build may show through.
TEST_F(LoginTest, EveryOperationOnAScreenThatIsNotBuiltGivesItsNotBuiltResultAndDoesNothing) {
    enum class When { BeforeCreate, AfterRelease, AfterShownRelease };
    for (When when : {When::BeforeCreate, When::AfterRelease, When::AfterShownRelease}) {
        SCOPED_TRACE(static_cast<int>(when));
        RecordingLogin login;
        if (when != When::BeforeCreate) {
            ASSERT_EQ(0, login.Create(m_cegui.Root()));
            // These texts would come back from the getters below if Release left them behind.
            ASSERT_EQ(0, login.SetDefaultUserName(u"kept"));
            ASSERT_EQ(0, login.SetDefaultPassword(u"kept-too"));
            if (when == When::AfterShownRelease) {
                ASSERT_EQ(0, login.Show(true));
            }
            ASSERT_EQ(0, login.Release());
            GUI::ClientFramePump(0.016);
        }
        const std::string iniBefore = m_dir.ReadFile("CLogin.ini");
        // Taken after the optional build and release, so the comparison at the end covers only the
        // calls made on the unbuilt screen.
        const bool cursorBefore = m_cegui.Context().getMouseCursor().isVisible();

        // The results differ by call: Show, MsgBox, MyMsg and Release give 0 here, while the wait
        // cursor and the two default setters give -1. Clients can tell a lost default from a
        // harmless call.
        EXPECT_EQ(0, login.Show(true));
        EXPECT_EQ(-1, login.SetWaitCursor(true));
        EXPECT_EQ(-1, login.SetWaitCursor(false));
        EXPECT_EQ(-1, login.SetDefaultUserName(u"name"));
        EXPECT_EQ(-1, login.SetDefaultPassword(u"password"));
        EXPECT_EQ(u"", login.GetUserNameW());
        EXPECT_EQ(u"", login.GetPassword());
        EXPECT_EQ(0, login.MsgBox(u"text", 3, 4));
        EXPECT_EQ(0, login.MyMsg(u"text"));
        login.AutoLogin();
        EXPECT_EQ(0, login.Show(false));
        EXPECT_EQ(0, login.Release());
        // Eleven seconds is past the ten after which a waiting screen reports its timeout, so a
        // wait wrongly started by AutoLogin would have run out by now.
        GUI::ClientFramePump(11.0);

        for (const char* name : kControlNames) EXPECT_EQ(nullptr, Find(name)) << name;
        EXPECT_FALSE(CGuiLoginProbe::IsCreated(login));
        EXPECT_FALSE(CGuiLoginProbe::IsShown(login));
        EXPECT_EQ(cursorBefore, m_cegui.Context().getMouseCursor().isVisible());
        EXPECT_EQ(0, login.CallbackCount());
        EXPECT_EQ(iniBefore, m_dir.ReadFile("CLogin.ini"));
    }
}

// The facade answers 0 to a repeated Create while the screen inside it answers -1. Neither may
// take over the new root or read the settings again.
TEST_F(LoginTest, ASecondCreateAndASecondReleaseChangeNothing) {
    RecordingLogin login;
    // The owner and both file names are in place from construction, before the first Create.
    EXPECT_EQ(&login, CGuiLoginProbe::Owner(login));
    EXPECT_EQ(u".\\CLogin.ini", CGuiLoginProbe::LoginIni(login));
    EXPECT_EQ(u".\\CLogonIni.ini", CGuiLoginProbe::LogonIni(login));
    ASSERT_EQ(0, login.Create(m_cegui.Root()));
    const auto controls = CGuiLoginProbe::Controls(login);
    const std::size_t windows = m_cegui.WindowCount();
    ASSERT_EQ(0, login.SetDefaultUserName(u"typed"));

    // Another record with the same CEGUI system: only its address differs, so the root check below
    // can tell whether the second Create took it.
    ClientRecord other{&m_cegui.System()};
    // Sound, name and tick all differ from what the first Create read, so a second reading would
    // show in the checks that follow.
    WriteLoginIni("[Audio]\nClick=other.wav\n[SaveName]\nSave=1\ncsName=remembered\n");
    EXPECT_EQ(0, login.Create(&other));
    EXPECT_EQ(-1, CGuiLoginProbe::Screen(login).Create(&other));
    EXPECT_EQ(m_cegui.Root(), CGuiLoginProbe::Root(login));
    EXPECT_EQ(controls, CGuiLoginProbe::Controls(login));
    // The count covers windows that the control pointers do not, such as a second tree built and
    // then forgotten.
    EXPECT_EQ(windows, m_cegui.WindowCount());
    EXPECT_EQ(u"", CGuiLoginProbe::ClickSound(login));
    EXPECT_EQ(u"typed", login.GetUserNameW());
    EXPECT_FALSE(SaveNameChecked());

    EXPECT_EQ(0, login.Release());
    EXPECT_EQ(0, login.Release());
    EXPECT_FALSE(CGuiLoginProbe::IsCreated(login));
    EXPECT_EQ(nullptr, Find("background.pRealBack"));
}

TEST_F(LoginTest, ShowRegistersTheScreenAndShowsTheCursorUntilHidden) {
    RecordingLogin login;
    ASSERT_EQ(0, login.Create(m_cegui.Root()));
    CGuiLoginInternal& screen = CGuiLoginProbe::Screen(login);
    EXPECT_FALSE(Get("background.pRealBack").isEffectiveVisible());
    // The inner screen gives -1 when asked for the state it is already in; the same rule is
    // checked for showing twice below.
    EXPECT_EQ(-1, screen.Show(false));  // hidden already

    EXPECT_EQ(0, screen.Show(true));
    EXPECT_EQ(-1, screen.Show(true));
    EXPECT_TRUE(Get("background.pRealBack").isEffectiveVisible());
    EXPECT_TRUE(m_cegui.Context().getMouseCursor().isVisible());
    GUI::ClientKeyDown(15);  // Tab reaches the shown screen
    // The first Tab on a freshly shown screen puts the focus on the account box.
    EXPECT_TRUE(IsActive("background.pName"));

    EXPECT_EQ(0, login.Show(false));
    EXPECT_FALSE(CGuiLoginProbe::IsShown(login));
    EXPECT_FALSE(Get("background.pRealBack").isEffectiveVisible());
    EXPECT_FALSE(m_cegui.Context().getMouseCursor().isVisible());
    EXPECT_TRUE(CGuiLoginProbe::IsCreated(login));
    // Hiding is not releasing: the controls live on and still take and give back text.
    EXPECT_EQ(0, login.SetDefaultUserName(u"still built"));
    EXPECT_EQ(u"still built", login.GetUserNameW());
    login.Release();
}

// After a full release the same object must build again, read the settings afresh and take its
// root from the new record, with nothing kept from the first build.
TEST_F(LoginTest, CreateReleaseCreateOnAnotherRootBuildsTenFreshControlsThatTakeInput) {
    RecordingLogin login;
    ASSERT_EQ(0, login.Create(m_cegui.Root()));
    ASSERT_EQ(0, login.Show(true));
    ASSERT_EQ(0, login.Release());
    GUI::ClientFramePump(0.016);

    ClientRecord other{&m_cegui.System()};
    WriteLoginIni("[Audio]\nClick=second.wav\n");
    ASSERT_EQ(0, login.Create(&other));
    EXPECT_EQ(&other, CGuiLoginProbe::Root(login));
    EXPECT_EQ(&m_cegui.System(), CGuiLoginProbe::System(login));
    EXPECT_EQ(u"second.wav", CGuiLoginProbe::ClickSound(login));
    // The first build was shown, but that state must not carry over into the second.
    EXPECT_FALSE(CGuiLoginProbe::IsShown(login));
    for (const void* control : CGuiLoginProbe::Controls(login)) EXPECT_NE(nullptr, control);
    for (const char* name : kControlNames) EXPECT_NE(nullptr, Find(name)) << name;
    EXPECT_EQ("Logon/EnterImage", std::string(Get("background.pLogon").getProperty("NormalImage").c_str()));

    ASSERT_EQ(0, CGuiLoginProbe::Screen(login).Show(true));
    GUI::ClientFramePump(0.016);
    Click("background.pName");
    Type(U"玩家7");
    EXPECT_EQ(u"玩家7", login.GetUserNameW());
    // The account is filled in and the password is empty, so the submission stops with the request
    // for a password.
    Click("background.pLogon");
    EXPECT_EQ("请输入密码", MessageBox().text);
    EXPECT_TRUE(MessageBox().visible);
    // The box covers the display and stays on top, so this click must not reach the button. The
    // count of one exit below, after a second click, proves that it did not.
    Click("background.pExit");  // behind the message box: it catches the click
    ClickOk();
    EXPECT_FALSE(MessageBox().visible);
    Click("background.pExit");
    EXPECT_EQ(1, login.exits);
    login.Release();
}

// Uses CGuiLogin itself, so the messages seen here come from the screen and not from a client's
// override.
TEST_F(LoginTest, AClientThatOverridesNoCallbackStillGetsTheScreensOwnReactions) {
    CGuiLogin login;
    EXPECT_EQ(0, login.OnExit());
    EXPECT_EQ(0, login.OnRegister());
    EXPECT_EQ(0, login.OnLogin());
    EXPECT_EQ(0, login.SaveUserName(1));
    login.OnQuit();
    login.OnMsgBox(1, 2);
    EXPECT_FALSE(CGuiLoginProbe::IsCreated(login));  // the defaults do nothing
    BuildShown(login);
    Click("background.pExit");
    Click("background.pLogin");
    EXPECT_FALSE(MessageBox().visible);

    // With both boxes empty the account is asked for first; the password is checked only once
    // there is an account.
    login.AutoLogin();
    EXPECT_EQ("请输入账号", MessageBox().text);
    ClickOk();
    EXPECT_FALSE(MessageBox().visible);

    login.SetDefaultUserName(u"someone");
    login.SetDefaultPassword(u"secret");
    login.AutoLogin();
    // A submission that passes shows a waiting message without an OK button, so the player cannot
    // dismiss it.
    EXPECT_EQ("请稍后", MessageBox().text);
    EXPECT_FALSE(MessageBox().okVisible);
    // Ten seconds given in a single frame are enough to end the wait; the box then changes its
    // text and offers OK.
    GUI::ClientFramePump(10.0);
    EXPECT_EQ("连接超时", MessageBox().text);
    EXPECT_TRUE(MessageBox().okVisible);
    login.Release();
}
