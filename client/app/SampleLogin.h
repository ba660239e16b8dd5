#pragma once
// The game's side of the login screen: what it does when the player submits, registers, exits
// or answers a message, and how the server's answer ends the screen's wait.
#include "CallbackLog.h"
#include "LoginConnection.h"

#include <TevranoLogin/GuiLogin.h>

class SampleLogin : public CGuiLogin {
public:
    SampleLogin(LoginConnection& connection, CallbackLog& log) : m_connection(connection), m_log(log) {}

    // Once a frame: advances a running login and shows its outcome.
    void Update(double elapsedSeconds);
    bool QuitRequested() const { return m_bQuitRequested; }

private:
    int OnLogin() override;
    int OnRegister() override;
    int OnExit() override;
    void OnMsgBox(int id, int value) override;

    void ShowOutcome(LoginOutcome outcome);

    LoginConnection& m_connection;
    CallbackLog& m_log;
    double m_waitedSeconds = 0.0;
    bool m_bQuitRequested = false;
};
