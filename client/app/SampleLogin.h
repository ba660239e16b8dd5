#pragma once
// The game's side of the login screen: what it does when the player submits, registers, exits
// or answers a message, and how the server's answer ends the screen's wait.
#include "CallbackLog.h"
#include "LoginConnection.h"

#include <QmrGui/Window.h>
#include <TevranoLogin/GuiLogin.h>

class SampleLogin : public CGuiLogin {
public:
    SampleLogin(LoginConnection& connection, CallbackLog& log) : m_connection(connection), m_log(log) {}

    // Once a frame, after GUI::ClientFramePump: advances a running login and shows its outcome.
    void Update();
    bool QuitRequested() const { return m_bQuitRequested; }

private:
    // The screen waits ten seconds for the answer, then shows 连接超时, and does not tell the
    // game. The game stops waiting at the same moment: a window timer of the same ten seconds,
    // set when the screen's wait begins, runs on the same clock (the toolkit's) and fires in the
    // same GUI::ClientFramePump as the screen's time-out. What the server says after that is
    // never shown: it would put 登录成功 over 连接超时.
    class WaitLimit final : private GUI::Window {
    public:
        explicit WaitLimit(SampleLogin& login) : m_login(login) {}
        void Start();
        void Stop();

    private:
        void OnWindowTimer(int id) override;
        SampleLogin& m_login;
    };

    int OnLogin() override;
    int OnRegister() override;
    int OnExit() override;
    void OnMsgBox(int id, int value) override;

    void ShowOutcome(LoginOutcome outcome);
    void GiveUp();

    LoginConnection& m_connection;
    CallbackLog& m_log;
    WaitLimit m_waitLimit{*this};
    bool m_bQuitRequested = false;
};
