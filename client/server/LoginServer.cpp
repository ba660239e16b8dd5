#include "LoginServer.h"

#include "LogText.h"
#include "PasswordHashing.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>

namespace tevrano::sample {
namespace {

volatile std::sig_atomic_t g_stopRequested = 0;
void RequestStop(int) { g_stopRequested = 1; }

// A complete request for a silent account is kept this long (the client gives up after ten
// seconds); then it goes.
constexpr std::chrono::seconds kSilentLimit{60};
constexpr int kPollMilliseconds = 100;
// Descriptors kept free for the listening socket, the log and the account file.
constexpr rlim_t kSpareDescriptors = 16;

std::string AddressText(in_addr_t peer) {
    char text[INET_ADDRSTRLEN] = "?";
    in_addr address{};
    address.s_addr = peer;
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

// As many connections as asked, but never more than the process may open descriptors for.
std::size_t UsableConnections(std::size_t wanted) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return wanted;
    const rlim_t usable = limit.rlim_cur > kSpareDescriptors ? limit.rlim_cur - kSpareDescriptors : 1;
    return std::min<std::size_t>(wanted, static_cast<std::size_t>(usable));
}

void CloseSession(ClientSession& session) {
    if (session.fd >= 0) close(session.fd);
    session.fd = -1;
}

// Argon2id takes a core and 64 MiB per check: a few threads, however many cores there are.
std::size_t HashWorkers(std::size_t wanted) {
    if (wanted > 0) return wanted;
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 4);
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
    if (listen(m_listenFd, SOMAXCONN) != 0) return false;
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

void LoginServer::AcceptPending() {
    for (;;) {
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        const int fd = accept4(m_listenFd, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;  // none left (EAGAIN), or none can be taken now: the next round tries again
        }
        Admit(fd, peer.sin_addr.s_addr);
    }
}

// A new connection gets a place. When its address already holds its share, or the server is
// full, the oldest idle connection (of that address, or of the address holding most places)
// makes room; only when there is none to drop is the newcomer turned away.
void LoginServer::Admit(int fd, in_addr_t peer) {
    in_addr_t crowded = peer;
    bool mustMakeRoom = MustMakeRoom(peer, crowded);
    if (mustMakeRoom) {
        // Requests the crowded address has sent but the server has not read yet count: read
        // them first (one may be answered and give its place back).
        for (std::size_t i = 0; i < m_sessions.size(); ++i) {
            if (m_sessions[i].Open() && m_sessions[i].peer == crowded && !m_sessions[i].RequestComplete()) {
                ReadSession(m_sessions[i]);
            }
        }
        mustMakeRoom = MustMakeRoom(peer, crowded);
    }
    if (mustMakeRoom) {
        ClientSession* oldest = nullptr;
        for (ClientSession& session : m_sessions) {
            if (!session.Open() || session.peer != crowded || !session.Idle()) continue;
            if (!oldest || session.openedAt < oldest->openedAt) oldest = &session;
        }
        if (oldest) {
            std::cerr << "[server] idle connection from " << AddressText(crowded) << " dropped to make room\n";
            CloseSession(*oldest);
        } else if (const auto waiting = crowded != peer ? m_checks->DropNewestOf(crowded) : std::nullopt) {
            // A full server: the address holding the most places gives up a request still
            // waiting for its check, rather than another address getting no place at all.
            AnswerDropped(*waiting, "its place went to a connection from another address");
        } else {
            std::cerr << "[server] connection from " << AddressText(peer) << " turned away: no place free\n";
            close(fd);
            return;
        }
    }
    ClientSession session;
    session.fd = fd;
    session.id = m_nextSessionId++;
    session.peer = peer;
    m_sessions.push_back(std::move(session));
}

ClientSession* LoginServer::FindSession(std::uint64_t id) {
    for (ClientSession& session : m_sessions) {
        if (session.id == id && session.Open()) return &session;
    }
    return nullptr;
}

void LoginServer::AnswerDropped(std::uint64_t id, const char* why) {
    ClientSession* session = FindSession(id);
    if (!session) return;
    std::cerr << "[server] login for '" << EscapeForLog(session->parser.Request().account) << "': busy, " << why
              << '\n';
    session->checking = false;
    SendAnswer(*session, LoginAnswer::Busy);
}

// The check starts at once, on a worker; the answer still waits for the session's answer time.
void LoginServer::QueueCheck(ClientSession& session) {
    const LoginRequest& request = session.parser.Request();
    const std::string* hash = m_accounts.HashOf(request.account);
    session.knownAccount = hash != nullptr;
    PasswordCheck check;
    check.id = session.id;
    check.peer = session.peer;
    check.hash = hash ? *hash : m_unknownAccountHash;
    check.password = request.password;
    std::optional<std::uint64_t> displaced;
    if (m_checks->Submit(std::move(check), displaced) == PasswordCheckPool::Submitted::Busy) {
        std::cerr << "[server] login for '" << EscapeForLog(request.account)
                  << "': busy, the password check queue is full\n";
        SendAnswer(session, LoginAnswer::Busy);
        return;
    }
    session.checking = true;
    std::cerr << "[server] login for '" << EscapeForLog(request.account) << "': queued (" << m_checks->Waiting()
              << " waiting)\n";
    if (displaced) AnswerDropped(*displaced, "its place in the password check queue went to another address");
}

void LoginServer::TakeCheckResults() {
    for (const PasswordCheckResult& result : m_checks->TakeResults()) {
        ClientSession* session = FindSession(result.id);
        if (!session) continue;  // the client went away meanwhile
        session->checking = false;
        session->accepted = session->knownAccount && result.matches;
    }
}

bool LoginServer::MustMakeRoom(in_addr_t peer, in_addr_t& crowded) const {
    std::map<in_addr_t, std::size_t> perAddress;
    std::size_t open = 0;
    for (const ClientSession& session : m_sessions) {
        if (!session.Open()) continue;
        ++perAddress[session.peer];
        ++open;
    }
    crowded = peer;
    if (perAddress[peer] >= m_settings.maxPerAddress) return true;
    if (open < UsableConnections(m_settings.maxConnections)) return false;
    crowded = std::max_element(perAddress.begin(), perAddress.end(), [](const auto& a, const auto& b) {
                  return a.second < b.second;
              })->first;
    return true;
}

void LoginServer::ReadRequests(const std::vector<pollfd>& polled) {
    // polled[0] is the listening socket; polled[i + 1] belongs to m_sessions[i]; the last is the
    // password checks' wake-up.
    for (std::size_t i = 0; i + 1 < polled.size() && i < m_sessions.size(); ++i) {
        if (!m_sessions[i].Open() || !(polled[i + 1].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        ReadSession(m_sessions[i]);
    }
}

void LoginServer::ReadSession(ClientSession& session) {
    char bytes[512];
    const ssize_t got = recv(session.fd, bytes, sizeof bytes, MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (got <= 0) {
        if (session.checking) m_checks->Drop(session.id);
        CloseSession(session);  // the client went away (or gave up waiting)
        return;
    }
    if (session.RequestComplete()) return;
    const auto status = session.parser.Feed(std::string_view(bytes, static_cast<std::size_t>(got)));
    if (status == LoginRequestParser::Status::NeedMore) return;
    session.malformed = status == LoginRequestParser::Status::Malformed;
    session.silent = !session.malformed && m_settings.silentAccounts.count(session.parser.Request().account);
    session.answerAt = ClientSession::Clock::now() + m_settings.answerDelay;
    if (session.silent) {
        std::cerr << "[server] login for '" << EscapeForLog(session.parser.Request().account) << "': staying silent\n";
    } else if (!session.malformed) {
        QueueCheck(session);
    }
}

void LoginServer::DropExpired(ClientSession::Clock::time_point now) {
    for (ClientSession& session : m_sessions) {
        if (!session.Open()) continue;
        if (!session.RequestComplete() && now - session.openedAt > m_settings.requestTimeout) {
            std::cerr << "[server] connection from " << AddressText(session.peer)
                      << " dropped: no whole request in time\n";
            CloseSession(session);
        } else if (session.silent && now - session.openedAt > kSilentLimit) {
            CloseSession(session);
        }
    }
}

void LoginServer::AnswerDue(ClientSession::Clock::time_point now) {
    for (ClientSession& session : m_sessions) {
        if (!session.Open() || session.silent || now < session.answerAt) continue;
        if (session.malformed) {
            std::cerr << "[server] unreadable request\n";
            SendAnswer(session, LoginAnswer::Bad);
            continue;
        }
        if (!session.accepted) continue;  // its check is still waiting or running
        const bool accepted = *session.accepted;
        std::cerr << "[server] login for '" << EscapeForLog(session.parser.Request().account)
                  << "': " << (accepted ? "accepted" : "refused") << '\n';
        SendAnswer(session, accepted ? LoginAnswer::Ok : LoginAnswer::Denied);
    }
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
    std::cerr << "[server] listening on 127.0.0.1:" << m_boundPort << " with " << m_accounts.Size() << " account(s)\n";

    m_unknownAccountHash = HashPassword(GeneratePassword(16));
    m_checks = std::make_unique<PasswordCheckPool>(HashWorkers(m_settings.hashWorkers), m_settings.maxQueued);
    if (!m_checks->Started()) {
        std::cerr << "[server] cannot start the password checks\n";
        return 1;
    }
    const pid_t parent = getppid();
    const auto startedAt = ClientSession::Clock::now();

    while (!g_stopRequested) {
        const auto now = ClientSession::Clock::now();
        if (now - startedAt > m_settings.maxLifetime) break;
        if (m_settings.stopWithParent && getppid() != parent) break;

        std::vector<pollfd> polled{{m_listenFd, POLLIN, 0}};
        for (const ClientSession& session : m_sessions) polled.push_back({session.fd, POLLIN, 0});
        polled.push_back({m_checks->WakeDescriptor(), POLLIN, 0});  // a check is done
        if (poll(polled.data(), polled.size(), kPollMilliseconds) < 0 && errno != EINTR) break;

        TakeCheckResults();
        ReadRequests(polled);
        if (polled[0].revents & POLLIN) AcceptPending();
        const auto afterPoll = ClientSession::Clock::now();
        DropExpired(afterPoll);
        AnswerDue(afterPoll);
        m_sessions.erase(std::remove_if(m_sessions.begin(), m_sessions.end(),
                                        [](const ClientSession& session) { return !session.Open(); }),
                         m_sessions.end());
    }

    for (ClientSession& session : m_sessions) CloseSession(session);
    m_checks.reset();
    close(m_listenFd);
    std::cerr << "[server] stopped\n";
    return 0;
}

}  // namespace tevrano::sample
