// The boundary between the screen and its client: the client's own exceptions leave through the
// client's call, CEGUI's never do, and the focus after the message box closes.
#include "LoginFixture.h"

#include <QmrGui/ClientInput.h>

#include <CEGUI/CEGUI.h>

#include <stdexcept>

namespace {

constexpr unsigned int kReturn = 28;

struct ClientError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool ThrowCeguiError(const CEGUI::EventArgs&) {
    CEGUI_THROW(CEGUI::InvalidRequestException("a subscriber of the client's fails"));
}

}  // namespace

// Each way the client's callbacks are reached: the exception leaves through that very call,
// the screen is still in order afterwards (its wait began before OnLogin, the box answered
// is closed), and the screen goes on working.
TEST_F(LoginTest, AClientCallbacksExceptionLeavesThroughTheClientsCall) {
    RecordingLogin login;
    BuildShown(login);
    login.inExit = [](RecordingLogin&) { throw ClientError("exit"); };
    const CEGUI::Vector2f exit = HeadlessCegui::CentreOf(Get("background.pExit"));
    GUI::ClientMouseMove(exit.d_x, exit.d_y);
    GUI::ClientMouseButtonDown(0);
    EXPECT_THROW(GUI::ClientMouseButtonUp(0), ClientError);
    EXPECT_EQ(1, login.exits);

    login.SetDefaultUserName(u"someone");
    login.SetDefaultPassword(u"secret");
    login.inLogin = [](RecordingLogin&) { throw ClientError("login"); };
    EXPECT_THROW(login.AutoLogin(), ClientError);
    EXPECT_EQ(1, login.logins);
    EXPECT_EQ("请稍后", MessageBox().text);

    login.SetWaitCursor(true);
    login.inExit = nullptr;
    login.inLogin = nullptr;

    // Answering the box through Return: OnMsgBox throws, the box is closed all the same.
    struct ThrowingAnswer : RecordingLogin {
        void OnMsgBox(int, int) override { throw ClientError("answer"); }
    };
    login.Release();
    ThrowingAnswer answering;
    BuildShown(answering);
    answering.MsgBox(u"提示", 1, 2);
    EXPECT_THROW(GUI::ClientKeyDown(kReturn), ClientError);
    EXPECT_FALSE(MessageBox().visible);
    Click("background.pName");
    Type(U"ok");
    EXPECT_EQ(u"ok", answering.GetUserNameW());
    // Through a frame: the wait's time-out is the screen's own and throws nothing.
    answering.SetDefaultPassword(u"pw");
    EXPECT_NO_THROW(answering.AutoLogin());
    EXPECT_NO_THROW(GUI::ClientFramePump(11.0));
    EXPECT_EQ("连接超时", MessageBox().text);
    answering.Release();
}

// A CEGUI exception raised inside the screen's own CEGUI calls (here by a subscriber that
// fails on every text change) stays inside the module: the operation gives its ordinary result.
TEST_F(LoginTest, ACeguiExceptionInTheScreensOwnCallsNeverLeavesTheFacade) {
    WriteLoginIni("[SaveName]\nSave=1\ncsName=kept\n");
    RecordingLogin login;
    BuildShown(login);
    for (const char* box : {"background.pName", "background.pPasd"}) {
        Get(box).subscribeEvent(CEGUI::Window::EventTextChanged, CEGUI::Event::Subscriber(&ThrowCeguiError));
    }
    EXPECT_NO_THROW(EXPECT_EQ(0, login.SetDefaultUserName(u"name")));
    EXPECT_NO_THROW(EXPECT_EQ(0, login.SetDefaultPassword(u"password")));
    EXPECT_NO_THROW(login.GetUserNameW());
    EXPECT_NO_THROW(EXPECT_EQ(0, login.Show(false)));
    EXPECT_NO_THROW(EXPECT_EQ(0, login.Release()));
    EXPECT_NE(std::string::npos, LogText().find("a subscriber of the client's fails"));
}

TEST_F(LoginTest, WhenTheMessageBoxClosesTheFocusGoesBackToTheBoxThatHadIt) {
    struct Row {
        const char* focused;  // before the box came up; null for none
        bool byClick;         // OK clicked, else Return
        const char* after;
    };
    const Row rows[] = {
        {"background.pPasd", true, "background.pPasd"},
        {"background.pName", true, "background.pName"},
        {nullptr, true, "background.pName"},
        {"background.pPasd", false, "background.pPasd"},
        {nullptr, false, "background.pName"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.focused ? row.focused : "none") + (row.byClick ? " click" : " Return"));
        RecordingLogin login;
        BuildShown(login);
        if (row.focused) Click(row.focused);
        login.MsgBox(u"账号或密码错误", 1, 0);
        if (row.byClick) {
            ClickOk();
        } else {
            GUI::ClientKeyDown(kReturn);
        }
        EXPECT_FALSE(MessageBox().visible);
        EXPECT_TRUE(IsActive(row.after));
        Type(U"x");
        EXPECT_EQ("x", TextOf(row.after));
        login.Release();
    }
}

// What the client entry points tell a game about the login screen: its buttons, boxes and check
// box are the GUI's; the painted background around them (three full-screen pictures) is the
// scene's; with the message box up, everything is the GUI's.
TEST_F(LoginTest, TheScreensControlsConsumeClicksAndItsBackgroundDoesNot) {
    RecordingLogin login;
    BuildShown(login);
    struct Row {
        const char* where;
        bool boxUp;
        bool consumed;
    };
    const Row rows[] = {
        {"background.pLogin", false, true},
        {"background.pName", false, true},
        {"background.pSaveName", false, true},
        {"", false, false},  // the empty sky at the top left
        {"", true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(*row.where ? row.where : "background") + (row.boxUp ? " with the box up" : ""));
        if (row.boxUp) login.MyMsg(u"提示");
        const CEGUI::Vector2f at = *row.where ? HeadlessCegui::CentreOf(Get(row.where)) : CEGUI::Vector2f(20, 20);
        EXPECT_EQ(row.consumed, GUI::ClientMouseMove(at.d_x, at.d_y));
        EXPECT_EQ(row.consumed, GUI::ClientMouseButtonDown(0));
        EXPECT_EQ(row.consumed, GUI::ClientMouseButtonUp(0));
    }
    EXPECT_EQ(1, login.registers);
    login.Release();
}
