#pragma once
// One login at the sample server, without blocking the frame loop: a non-blocking TCP socket
// to 127.0.0.1 that the loop polls once a frame. The request carries the password in the
// clear, which is only acceptable because it never leaves this machine; a real game speaks
// TLS to its login server.
#include <string>

enum class LoginOutcome {
    Pending,  // still connecting or waiting for the answer
    Accepted,
    Refused,      // wrong account or password
    Busy,         // the server has too many logins waiting: try again shortly
    Unreachable,  // no server, or it hung up without answering
    Garbled,      // an answer the client cannot read
};

class LoginConnection {
public:
    explicit LoginConnection(unsigned short port) : m_port(port) {}
    ~LoginConnection() { Cancel(); }
    LoginConnection(const LoginConnection&) = delete;
    LoginConnection& operator=(const LoginConnection&) = delete;

    // Starts a login, dropping one still running. The password is wiped from memory once sent.
    // An account or password longer than the protocol carries is refused without a request.
    void Begin(const std::string& accountUtf8, std::string passwordUtf8);
    // Advances the login; the outcome once it is known (then the connection is closed).
    LoginOutcome Poll();
    // True from Begin until Poll has reported the outcome, a failure at once included.
    bool Running() const { return m_fd != -1; }
    void Cancel();

private:
    LoginOutcome Finish(LoginOutcome outcome);

    unsigned short m_port = 0;
    static constexpr int kFailedAtOnce = -2;   // the login failed in Begin, for Poll to report
    static constexpr int kRefusedAtOnce = -3;  // an account or password too long for any account
    int m_fd = -1;                             // -1: no login; or one of the two above
    bool m_connected = false;
    std::string m_unsent;  // request bytes not yet written
    std::string m_answer;  // answer bytes read so far
};
