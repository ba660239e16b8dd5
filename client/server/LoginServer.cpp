#include "LoginServer.h"

#include "ClientSession.h"
#include "PasswordHashing.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

namespace tevrano::sample {
namespace {

volatile std::sig_atomic_t g_stopRequested = 0;
void RequestStop(int) { g_stopRequested = 1; }

constexpr std::size_t kMaxSessions = 16;
// A connection that has not sent a whole request by then, or waits on a silent account, is closed.
constexpr std::chrono::seconds kSessionLimit{60};
constexpr int kPollMilliseconds = 100;

void CloseSession(ClientSession& session) {
    if (session.fd >= 0) close(session.fd);
    session.fd = -1;
}

void SendAnswer(ClientSession& session, LoginAnswer answer) {
    const std::string_view line = AnswerLine(answer);
    // The line is a few bytes on a fresh socket: one send either takes it all or the peer is gone.
    const ssize_t sent = send(session.fd, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    (void)sent;
    CloseSession(session);
}

}  // namespace

LoginServer::LoginServer(AccountFile accounts, LoginServerSettings settings)
    : m_accounts(std::move(accounts)), m_settings(std::move(settings)) {}

bool LoginServer::Listen() {
    m_listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_listenFd < 0) return false;
    const int reuse = 1;
    setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // loopback only, never the network
    address.sin_port = htons(m_settings.port);
    if (bind(m_listenFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return false;
    if (listen(m_listenFd, 8) != 0) return false;
    socklen_t length = sizeof address;
    if (getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return false;
    m_boundPort = ntohs(address.sin_port);
    return true;
}

bool LoginServer::WritePortFile() const {
    if (m_settings.portFile.empty()) return true;
    const std::string temporary = m_settings.portFile + ".new";
    {
        std::ofstream out(temporary);
        out << m_boundPort << '\n';
        if (!out.flush()) return false;
    }
    return std::rename(temporary.c_str(), m_settings.portFile.c_str()) == 0;
}

int LoginServer::Run() {
    if (!Listen()) {
        std::perror("[server] cannot listen on 127.0.0.1");
        return 1;
    }
    if (!WritePortFile()) {
        std::cerr << "[server] cannot write the port file " << m_settings.portFile << '\n';
        return 1;
    }
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    std::cerr << "[server] listening on 127.0.0.1:" << m_boundPort << " with " << m_accounts.Size()
              << " account(s)\n";

    // Unknown names are checked against this hash too, so they take as long as known ones.
    const std::string unknownAccountHash = HashPassword(GeneratePassword(16));
    const pid_t parent = getppid();
    const auto startedAt = ClientSession::Clock::now();
    std::vector<ClientSession> sessions;

    while (!g_stopRequested) {
        const auto now = ClientSession::Clock::now();
        if (now - startedAt > m_settings.maxLifetime) break;
        if (m_settings.stopWithParent && getppid() != parent) break;

        std::vector<pollfd> polled{{m_listenFd, POLLIN, 0}};
        for (const ClientSession& session : sessions) polled.push_back({session.fd, POLLIN, 0});
        if (poll(polled.data(), polled.size(), kPollMilliseconds) < 0 && errno != EINTR) break;

        for (std::size_t i = 0; i < sessions.size(); ++i) {
            ClientSession& session = sessions[i];
            if (!(polled[i + 1].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char bytes[512];
            const ssize_t got = recv(session.fd, bytes, sizeof bytes, MSG_DONTWAIT);
            if (got <= 0) {
                CloseSession(session);  // the client went away (or gave up waiting)
                continue;
            }
            if (session.answerAt != ClientSession::Clock::time_point::max()) continue;
            const auto status = session.parser.Feed(std::string_view(bytes, static_cast<std::size_t>(got)));
            if (status == LoginRequestParser::Status::NeedMore) continue;
            session.malformed = status == LoginRequestParser::Status::Malformed;
            session.silent = !session.malformed && m_settings.silentAccounts.count(session.parser.Request().account);
            session.answerAt = ClientSession::Clock::now() + m_settings.answerDelay;
            if (session.silent) {
                std::cerr << "[server] login for '" << session.parser.Request().account
                          << "': staying silent\n";
            }
        }

        if (polled[0].revents & POLLIN) {
            const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd >= 0 && sessions.size() < kMaxSessions) {
                ClientSession session;
                session.fd = fd;
                sessions.push_back(std::move(session));
            } else if (fd >= 0) {
                close(fd);
            }
        }

        const auto afterPoll = ClientSession::Clock::now();
        for (ClientSession& session : sessions) {
            if (session.fd < 0) continue;
            if (afterPoll - session.openedAt > kSessionLimit) {
                CloseSession(session);
                continue;
            }
            if (session.silent || afterPoll < session.answerAt) continue;
            if (session.malformed) {
                std::cerr << "[server] unreadable request\n";
                SendAnswer(session, LoginAnswer::Bad);
                continue;
            }
            const LoginRequest& request = session.parser.Request();
            const std::string* hash = m_accounts.HashOf(request.account);
            const bool matches = VerifyPassword(hash ? *hash : unknownAccountHash, request.password);
            const bool accepted = hash && matches;
            std::cerr << "[server] login for '" << request.account << "': "
                      << (accepted ? "accepted" : "refused") << '\n';
            SendAnswer(session, accepted ? LoginAnswer::Ok : LoginAnswer::Denied);
        }
        sessions.erase(std::remove_if(sessions.begin(), sessions.end(),
                                      [](const ClientSession& session) { return session.fd < 0; }),
                       sessions.end());
    }

    for (ClientSession& session : sessions) CloseSession(session);
    close(m_listenFd);
    std::cerr << "[server] stopped\n";
    return 0;
}

}  // namespace tevrano::sample
