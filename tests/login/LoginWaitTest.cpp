// The wait for the client's login: its message, its hidden OK button, ending it, the ten-second
// time-out on the toolkit's driven clock, prompts and new submissions during it, and unloading.
#include "LoginFixture.h"

#include <QmrGui/ClientInput.h>

namespace {

void Pump(double seconds) { GUI::ClientFramePump(seconds); }

}  // namespace

// The wait is cut at its edge: 4.0 + 5.999 leaves it at 9.999 seconds with the message unchanged,
// and the last 0.001 reaches ten.
TEST_F(LoginTest, TheWaitTimesOutAfterExactlyTenSecondsAndOnlyOnce) {
    RecordingLogin login;
    BuildWaiting(login);
    ASSERT_EQ(1, login.logins);
    Pump(4.0);
    Pump(5.999);
    EXPECT_EQ("请稍后", MessageBox().text);
    EXPECT_FALSE(MessageBox().okVisible);
    Pump(0.001);
    EXPECT_EQ("连接超时", MessageBox().text);
    EXPECT_TRUE(MessageBox().visible);
    EXPECT_TRUE(MessageBox().okVisible);  // the user can close it
    EXPECT_EQ(1, login.logins);
    EXPECT_TRUE(login.answers.empty());  // the client is not told of a time-out

    ClickOk();
    EXPECT_FALSE(MessageBox().visible);
    // Closing the time-out's box does reach the client, as the pair -1, 0, though the time-out
    // itself reported nothing.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{-1, 0}}), login.answers);
    Pump(10.0);
    Pump(10.0);
    EXPECT_FALSE(MessageBox().visible);  // no second time-out
    login.Release();
}

TEST_F(LoginTest, EndingTheWaitStopsTheTimeOutAndLeavesTheMessage) {
    struct Row {
        const char* what;
        bool fromInsideOnLogin;
    };
    // In the first row the wait ends while OnLogin is still running, so it must already have begun
    // by then. Were it begun after OnLogin returned, there would be nothing to end and the
    // time-out would show within the 25 seconds pumped.
    for (const Row row : {Row{"from inside OnLogin", true}, Row{"five seconds later", false}}) {
        SCOPED_TRACE(row.what);
        RecordingLogin login;
        if (row.fromInsideOnLogin) {
            login.inLogin = [](RecordingLogin& self) { EXPECT_EQ(0, self.SetWaitCursor(true)); };
        }
        BuildWaiting(login);
        Pump(5.0);
        if (!row.fromInsideOnLogin) {
            EXPECT_EQ(0, login.SetWaitCursor(true));
        }
        Pump(20.0);
        EXPECT_EQ("请稍后", MessageBox().text);
        EXPECT_TRUE(MessageBox().visible);
        EXPECT_FALSE(MessageBox().okVisible);
        EXPECT_EQ(0, login.SetWaitCursor(true));  // no wait running: still 0

        // Ending the wait leaves its message up with OK hidden, so it takes a new message to give
        // the user a way to close the box.
        login.MyMsg(u"登录成功");
        EXPECT_EQ("登录成功", MessageBox().text);
        EXPECT_TRUE(MessageBox().okVisible);
        login.Release();
    }
}

TEST_F(LoginTest, SetWaitCursorFalseBeginsAWaitWithoutCallingOnLogin) {
    RecordingLogin login;
    BuildShown(login);
    // The argument reads backwards: false begins a wait and true ends one.
    EXPECT_EQ(0, login.SetWaitCursor(false));
    EXPECT_EQ("请稍后", MessageBox().text);
    EXPECT_TRUE(MessageBox().visible);
    EXPECT_FALSE(MessageBox().okVisible);
    EXPECT_EQ(0, login.logins);
    // A timer event of another id is not the wait's.
    CGuiLoginProbe::Listener(login).OnWindowTimer(99999);
    EXPECT_EQ("请稍后", MessageBox().text);
    Pump(10.0);
    EXPECT_EQ("连接超时", MessageBox().text);
    EXPECT_EQ(0, login.logins);
    login.Release();
}

TEST_F(LoginTest, APromptDuringAWaitKeepsTheTimerRunning) {
    RecordingLogin login;
    BuildWaiting(login);
    Pump(4.0);
    // The empty password stops AutoLogin at its prompt, so OnLogin is not called again and the
    // count stays at 1.
    login.SetDefaultPassword(u"");
    login.AutoLogin();
    EXPECT_EQ("请输入密码", MessageBox().text);
    EXPECT_TRUE(MessageBox().okVisible);
    EXPECT_EQ(1, login.logins);
    Pump(5.999);
    EXPECT_EQ("请输入密码", MessageBox().text);
    // The ten seconds run from the start of the wait, not from the prompt: 4.0 + 5.999 + 0.001.
    // The time-out then replaces the prompt's text.
    Pump(0.001);
    EXPECT_EQ("连接超时", MessageBox().text);
    login.Release();
}

TEST_F(LoginTest, AutoLoginDuringAWaitWritesTheSettingsAgainAndCallsOnLoginAgain) {
    RecordingLogin login;
    BuildShown(login);
    login.SetDefaultUserName(u"first");
    login.SetDefaultPassword(u"secret");
    SetSaveNameChecked(true);
    login.AutoLogin();
    EXPECT_EQ("first", IniValue(u"SaveName", u"csName"));
    EXPECT_EQ("1", IniValue(u"SaveName", u"Save"));
    Pump(4.0);

    // The file is blanked so that only a second write can bring back Save=1 and a name; the first
    // submission's values would otherwise pass the checks below.
    WriteLoginIni("[SaveName]\nSave=0\ncsName=\n");
    // Another message takes the wait's place, so the text and hidden OK seen in the second OnLogin
    // must have been set anew.
    login.MyMsg(u"别的");
    login.SetDefaultUserName(u"second");
    login.AutoLogin();
    EXPECT_EQ(2, login.logins);
    EXPECT_EQ("second", IniValue(u"SaveName", u"csName"));
    EXPECT_EQ("1", IniValue(u"SaveName", u"Save"));
    ASSERT_EQ(2u, login.boxDuringLogin.size());
    EXPECT_EQ("请稍后", login.boxDuringLogin[1].text);
    EXPECT_FALSE(login.boxDuringLogin[1].okVisible);
    login.Release();
}

TEST_F(LoginTest, AfterReleaseNoTimeOutReachesTheOldControlsOrTheNextBuild) {
    RecordingLogin login;
    BuildWaiting(login);
    Pump(3.0);
    login.Release();
    Pump(0.016);
    // Delivered even so, the time-out touches nothing of the released screen.
    CGuiLoginProbe::Listener(login).OnWindowTimer(100000);
    EXPECT_EQ(nullptr, Find("background.pBox"));

    BuildShown(login);
    // With the 3.016 seconds before the rebuild this passes the old wait's deadline, and the next
    // ten would expose a timer restarted by the build.
    Pump(7.0);
    Pump(10.0);
    EXPECT_FALSE(MessageBox().visible);
    EXPECT_EQ("", MessageBox().text);
    // The count belongs to the login object and outlives Release, so 1 is still the first build's
    // call.
    EXPECT_EQ(1, login.logins);
    login.Release();
}
