/*
 * Submitting hands the account and password to the connection and returns; the answer is picked up
 * later, when Update polls it once a frame. A finished outcome goes to ShowOutcome, which ends the
 * screen's wait before putting up a message. The timer competes with that path, and whichever
 * comes first shuts the other out: ShowOutcome stops the timer, GiveUp cancels the connection.
 */
#include "SampleLogin.h"

#include <string>

namespace {

// The screen's wait: ten seconds (SetWaitCursor in GuiLogin.h).
constexpr int kWaitLimitTimer = 1;
constexpr int kWaitLimitMilliseconds = 10000;

std::string Quoted(const CString& text) { return '"' + text.ToUtf8() + '"'; }

}  // namespace

int SampleLogin::OnLogin() {
    // The screen has checked that both boxes are filled and shows "请稍后" now.
    const CString account = GetUserNameW();
    // The log gets the account but not the password.
    m_log.Write("OnLogin: account " + Quoted(account) + ", asking the login server");
    m_waitLimit.Start();  // the screen's wait began just now
    m_connection.Begin(account.ToUtf8(), GetPassword().ToUtf8());
    return 0;
}

int SampleLogin::OnRegister() {
    m_log.Write("OnRegister: registration is not offered by the sample");
    MyMsg(u"注册功能暂未开放");
    return 0;
}

int SampleLogin::OnExit() {
    m_log.Write("OnExit: quitting");
    m_bQuitRequested = true;
    return 0;
}

void SampleLogin::OnMsgBox(int id, int value) {
    m_log.Write("OnMsgBox: id " + std::to_string(id) + ", value " + std::to_string(value));
}

void SampleLogin::Update() {
    if (!m_connection.Running()) return;  // no login, or given up
    const LoginOutcome outcome = m_connection.Poll();
    // Pending leaves the screen's wait and the timer running, and the next frame polls again.
    if (outcome != LoginOutcome::Pending) ShowOutcome(outcome);
}

void SampleLogin::WaitLimit::Start() { SetWindowTimer(kWaitLimitTimer, kWaitLimitMilliseconds); }

void SampleLogin::WaitLimit::Stop() { KillWindowTimer(kWaitLimitTimer); }

void SampleLogin::WaitLimit::OnWindowTimer(int /*id*/) {
    Stop();  // once
    m_login.GiveUp();
}

void SampleLogin::GiveUp() {
    // With no login running there is nothing to cancel, and the log must not report a time-out.
    if (!m_connection.Running()) return;
    m_connection.Cancel();  // a late answer is never read
    m_log.Write("no answer within ten seconds: the screen shows its time-out, the game stops waiting");
}

void SampleLogin::ShowOutcome(LoginOutcome outcome) {
    // An answer after three seconds leaves seven on the timer, which must not run on into a later
    // attempt.
    m_waitLimit.Stop();
    SetWaitCursor(true);  // true ends the screen's wait
    switch (outcome) {
        case LoginOutcome::Accepted:
            m_log.Write("server: accepted -> 登录成功");
            MyMsg(u"登录成功");
            break;
        case LoginOutcome::Refused:
            m_log.Write("server: refused -> 账号或密码错误");
            MyMsg(u"账号或密码错误");
            break;
        case LoginOutcome::Busy:
            m_log.Write("server: busy -> 登录服务器繁忙，请稍后再试");
            MyMsg(u"登录服务器繁忙，请稍后再试");
            break;
        case LoginOutcome::Unreachable:
            m_log.Write("server: unreachable -> 无法连接登录服务器");
            MyMsg(u"无法连接登录服务器");
            break;
        case LoginOutcome::Garbled:
        // Update filters Pending out before calling; it is listed here beside Garbled.
        case LoginOutcome::Pending:
            m_log.Write("server: unreadable answer -> 登录服务器应答有误");
            MyMsg(u"登录服务器应答有误");
            break;
    }
}
