// The sample client's login connection: the real server's answers reach the player, each
// answer line has its own outcome, and a login that cannot even start (no socket) or reaches no
// server is reported at once, not after the screen's ten-second time-out.
#include "LoginConnection.h"
#include "LoginProtocol.h"
#include "ServerProcess.h"

#include <TempWorkingDir.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace client_test {
namespace {

// Polls as the frame loop does, until the outcome is known; Pending if it is not within
// `maxPolls` rounds of 10 ms (a bound for the test only).
LoginOutcome PollUntilKnown(LoginConnection& connection, int maxPolls) {
    for (int i = 0; i < maxPolls; ++i) {
        const LoginOutcome outcome = connection.Poll();
        if (outcome != LoginOutcome::Pending) return outcome;
        poll(nullptr, 0, 10);
    }
    return LoginOutcome::Pending;
}

// While alive, the process may open no further descriptor: socket() fails as it does where
// the descriptor table is full.
class DescriptorsExhausted {
public:
    DescriptorsExhausted() {
        getrlimit(RLIMIT_NOFILE, &m_saved);
        const int lowestFree = dup(0);
        if (lowestFree >= 0) close(lowestFree);
        rlimit tight = m_saved;
        tight.rlim_cur = static_cast<rlim_t>(lowestFree >= 0 ? lowestFree : 0);
        setrlimit(RLIMIT_NOFILE, &tight);
    }
    ~DescriptorsExhausted() { setrlimit(RLIMIT_NOFILE, &m_saved); }
    DescriptorsExhausted(const DescriptorsExhausted&) = delete;
    DescriptorsExhausted& operator=(const DescriptorsExhausted&) = delete;

private:
    rlimit m_saved{};
};

// A loopback port nothing listens on: bound, never listened, closed at the end.
class DeadPort {
public:
    DeadPort() {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd >= 0 && bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            m_port = ntohs(address.sin_port);
        }
    }
    ~DeadPort() {
        if (m_fd >= 0) close(m_fd);
    }
    DeadPort(const DeadPort&) = delete;
    DeadPort& operator=(const DeadPort&) = delete;
    unsigned short Port() const { return m_port; }

private:
    int m_fd = -1;
    unsigned short m_port = 0;
};

// A loopback server of one connection that reads a request line and answers `line`.
class OneAnswerServer {
public:
    explicit OneAnswerServer(std::string line) : m_line(std::move(line)) {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd < 0 || bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_fd, 1) != 0 || getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~OneAnswerServer() {
        if (m_fd >= 0) shutdown(m_fd, SHUT_RDWR);  // ends an accept still waiting
        if (m_thread.joinable()) m_thread.join();
        if (m_fd >= 0) close(m_fd);
    }
    OneAnswerServer(const OneAnswerServer&) = delete;
    OneAnswerServer& operator=(const OneAnswerServer&) = delete;
    unsigned short Port() const { return m_port; }

private:
    void Serve() {
        const int client = accept(m_fd, nullptr, nullptr);
        if (client < 0) return;
        std::string request;
        char byte = 0;
        while (request.find('\n') == std::string::npos && recv(client, &byte, 1, 0) == 1) request += byte;
        send(client, m_line.data(), m_line.size(), MSG_NOSIGNAL);
        close(client);
    }

    std::string m_line;
    int m_fd = -1;
    unsigned short m_port = 0;
    std::thread m_thread;
};

// Each answer line the server may give reaches the player as its own outcome; "BUSY" (too many
// logins waiting) is neither a refusal nor a broken answer.
TEST(LoginConnection, EachAnswerLineHasItsOutcome) {
    const std::pair<const char*, LoginOutcome> cases[] = {{"OK\n", LoginOutcome::Accepted},
                                                          {"DENIED\n", LoginOutcome::Refused},
                                                          {"BUSY\n", LoginOutcome::Busy},
                                                          {"BAD\n", LoginOutcome::Garbled},
                                                          {"PERHAPS\n", LoginOutcome::Garbled}};
    for (const auto& [line, outcome] : cases) {
        OneAnswerServer server(line);
        ASSERT_NE(server.Port(), 0);
        LoginConnection connection(server.Port());
        connection.Begin("demo", "secret");
        EXPECT_EQ(PollUntilKnown(connection, 1000), outcome) << line;
    }
}

TEST(LoginConnection, NoSocketIsReportedAtTheFirstPoll) {
    LoginConnection connection(7301);
    {
        DescriptorsExhausted exhausted;
        ASSERT_LT(socket(AF_INET, SOCK_STREAM, 0), 0) << "the descriptor table should be full here";
        connection.Begin("demo", "secret");
    }
    EXPECT_TRUE(connection.Running()) << "a login that failed at once still has an outcome to tell";
    EXPECT_EQ(connection.Poll(), LoginOutcome::Unreachable);
    EXPECT_FALSE(connection.Running());
}

TEST(LoginConnection, NoServerIsReportedAsUnreachable) {
    DeadPort dead;
    ASSERT_NE(dead.Port(), 0);
    LoginConnection connection(dead.Port());
    connection.Begin("demo", "secret");
    EXPECT_EQ(PollUntilKnown(connection, 500), LoginOutcome::Unreachable);
    EXPECT_FALSE(connection.Running());
}

TEST(LoginConnection, TheServersAnswersReachThePlayer) {
    TempWorkingDir dir;
    ServerProcess server({"demo"}, {"--answer-delay-ms", "0"});
    ASSERT_NE(server.Port(), 0) << server.StopAndReadLog();
    LoginConnection connection(server.Port());
    const std::pair<const char*, LoginOutcome> cases[] = {{"demo-pw", LoginOutcome::Accepted},
                                                          {"wrong", LoginOutcome::Refused}};
    for (const auto& [password, outcome] : cases) {
        connection.Begin("demo", password);
        EXPECT_EQ(PollUntilKnown(connection, 1000), outcome) << password;
    }
}

// An account or password longer than the protocol carries (a player's paste) cannot belong to
// any account: refused, as a wrong password is, not sent as a request the server calls garbage.
TEST(LoginConnection, ANameOrPasswordTooLongForTheProtocolIsRefused) {
    TempWorkingDir dir;
    ServerProcess server({"demo"}, {"--answer-delay-ms", "0"});
    ASSERT_NE(server.Port(), 0) << server.StopAndReadLog();
    LoginConnection connection(server.Port());
    const std::string tooLong(tevrano::sample::kMaxFieldBytes + 1, 'a');
    const std::string longest(tevrano::sample::kMaxFieldBytes, 'a');
    const struct {
        std::string account;
        std::string password;
        LoginOutcome outcome;
    } cases[] = {{tooLong, "demo-pw", LoginOutcome::Refused},
                 {"demo", tooLong, LoginOutcome::Refused},
                 {longest, longest, LoginOutcome::Refused},  // the longest the protocol carries: the server's answer
                 {"demo", "demo-pw", LoginOutcome::Accepted}};
    for (const auto& c : cases) {
        connection.Begin(c.account, c.password);
        EXPECT_EQ(PollUntilKnown(connection, 1000), c.outcome) << c.account.size() << " " << c.password.size();
        EXPECT_FALSE(connection.Running());
    }
}

}  // namespace
}  // namespace client_test
