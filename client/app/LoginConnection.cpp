/*
 * Runs one login as a state machine spread over frames: Begin queues the encoded request and
 * starts the connect, then repeated Poll calls confirm the connection, send the request and
 * collect the answer. m_fd doubles as the state, with values below -1 for outcomes settled in
 * Begin that the next Poll hands out. Finish resets everything before returning an outcome, so a
 * result is reported once and later polls give Pending until another Begin.
 */
#include "LoginConnection.h"

#include "LoginProtocol.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

void Wipe(std::string& secret) {
    // The overwrite must come before clear(), while size() still covers the text; unlike a plain
    // memset, explicit_bzero is not optimised away.
    explicit_bzero(secret.data(), secret.size());
    secret.clear();
}

}  // namespace

void LoginConnection::Begin(const std::string& accountUtf8, std::string passwordUtf8) {
    Cancel();
    if (accountUtf8.size() > tevrano::sample::kMaxFieldBytes || passwordUtf8.size() > tevrano::sample::kMaxFieldBytes) {
        // Longer than any account or password the server keeps: refused without asking it.
        Wipe(passwordUtf8);
        m_fd = kRefusedAtOnce;
        return;
    }
    m_unsent = tevrano::sample::EncodeLoginRequest(accountUtf8, passwordUtf8);
    Wipe(passwordUtf8);
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        m_fd = kFailedAtOnce;  // no socket at all (none allowed, or none left): Poll reports it at once
        return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(m_port);
    const int result = connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    m_connected = result == 0;
    // EINPROGRESS is the normal result for a non-blocking connect still under way; Poll finds out
    // how it ended.
    if (result != 0 && errno != EINPROGRESS) {
        close(m_fd);
        m_fd = kFailedAtOnce;  // failed at once: Poll reports it
    }
}

LoginOutcome LoginConnection::Poll() {
    if (m_fd == kFailedAtOnce) return Finish(LoginOutcome::Unreachable);
    if (m_fd == kRefusedAtOnce) return Finish(LoginOutcome::Refused);
    if (m_fd < 0) return LoginOutcome::Pending;

    // Waits for one direction at a time: POLLOUT while request bytes remain, which also signals
    // the end of the connect, then POLLIN. The zero timeout below keeps the frame from blocking.
    pollfd polled{m_fd, static_cast<short>(m_unsent.empty() ? POLLIN : POLLOUT), 0};
    if (poll(&polled, 1, 0) <= 0) return LoginOutcome::Pending;
    if (!m_connected) {
        int error = 0;
        socklen_t length = sizeof error;
        // Readiness only says that the connect has ended; SO_ERROR tells success (0) from failure.
        if (getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
            return Finish(LoginOutcome::Unreachable);
        }
        m_connected = true;
    }
    if (!m_unsent.empty()) {
        const ssize_t sent = send(m_fd, m_unsent.data(), m_unsent.size(), MSG_NOSIGNAL);
        if (sent < 0) return errno == EAGAIN ? LoginOutcome::Pending : Finish(LoginOutcome::Unreachable);
        explicit_bzero(m_unsent.data(), static_cast<std::size_t>(sent));
        // send may take only part: with 15 of 40 bytes gone, 25 stay queued for the next Poll.
        m_unsent.erase(0, static_cast<std::size_t>(sent));
        return LoginOutcome::Pending;
    }
    char bytes[64];
    const ssize_t got = recv(m_fd, bytes, sizeof bytes, 0);
    if (got < 0) return errno == EAGAIN ? LoginOutcome::Pending : Finish(LoginOutcome::Unreachable);
    if (got == 0) return Finish(LoginOutcome::Unreachable);
    m_answer.append(bytes, static_cast<std::size_t>(got));
    tevrano::sample::LoginAnswer answer = tevrano::sample::LoginAnswer::Bad;
    if (!tevrano::sample::ParseAnswer(m_answer, answer)) {
        // The answer can arrive in pieces, so unparsed bytes wait for more; 64 of them still give
        // Pending, 65 end as Garbled.
        return m_answer.size() > 64 ? Finish(LoginOutcome::Garbled) : LoginOutcome::Pending;
    }
    switch (answer) {
        case tevrano::sample::LoginAnswer::Ok: return Finish(LoginOutcome::Accepted);
        case tevrano::sample::LoginAnswer::Denied: return Finish(LoginOutcome::Refused);
        case tevrano::sample::LoginAnswer::Busy: return Finish(LoginOutcome::Busy);
        case tevrano::sample::LoginAnswer::Bad: break;
    }
    return Finish(LoginOutcome::Garbled);
}

void LoginConnection::Cancel() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
    m_connected = false;
    Wipe(m_unsent);
    m_answer.clear();
}

LoginOutcome LoginConnection::Finish(LoginOutcome outcome) {
    Cancel();
    return outcome;
}
