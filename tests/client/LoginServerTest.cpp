// The sample login server under clients that do not play fair, on 127.0.0.1 only (the other
// 127.x.y.z addresses stand for other players' machines): idle sockets cannot lock players
// out, idle and slow connections are dropped, a flood of whole requests does not hold a
// player's login back, and what a client sends cannot forge log lines.
#include "ServerProcess.h"

#include <TempWorkingDir.h>
#include <gtest/gtest.h>

#include <LoginProtocol.h>

#include <unistd.h>

#include <map>
#include <set>
#include <sstream>

namespace client_test {
namespace {

constexpr double kAnswerSeconds = 10.0;  // a bound for the test, far above a loopback answer

class LoginServerTest : public ::testing::Test {
protected:
    TempWorkingDir m_dir;
};

struct IdleFlood {
    const char* what;
    int idleConnections;
    int idleAddresses;  // spread over 127.0.1.1 .. 127.0.1.N
    const char* playerAddress;
    std::vector<std::string> serverArguments;
};

TEST_F(LoginServerTest, IdleConnectionsDoNotLockAPlayerOut) {
    const IdleFlood cases[] = {
        {"16 idle sockets from the player's own address", 16, 1, "127.0.1.1", {}},
        {"200 idle sockets from the player's own address", 200, 1, "127.0.1.1", {}},
        {"200 idle sockets from another address", 200, 1, "127.0.0.1", {}},
        {"a full server, idle sockets from many addresses", 64, 8, "127.0.0.1", {"--max-connections", "64"}},
    };
    for (const IdleFlood& flood : cases) {
        SCOPED_TRACE(flood.what);
        std::vector<std::string> arguments{"--answer-delay-ms", "20"};
        arguments.insert(arguments.end(), flood.serverArguments.begin(), flood.serverArguments.end());
        ServerProcess server({"demo"}, arguments);
        ASSERT_NE(server.Port(), 0) << server.StopAndReadLog();

        std::vector<int> idle;
        for (int i = 0; i < flood.idleConnections; ++i) {
            const int fd = ConnectFrom("127.0.1." + std::to_string(1 + i % flood.idleAddresses), server.Port());
            ASSERT_GE(fd, 0);
            idle.push_back(fd);
        }
        // The idle sockets are open (none has been given up on yet) while the player logs in.
        EXPECT_EQ(LoginFrom(flood.playerAddress, server.Port(), "demo", "demo-pw", kAnswerSeconds), "OK\n");
        EXPECT_EQ(LoginFrom(flood.playerAddress, server.Port(), "demo", "wrong", kAnswerSeconds), "DENIED\n");
        for (const int fd : idle) close(fd);
    }
}

TEST_F(LoginServerTest, ConnectionsWithoutAWholeRequestAreDroppedSoon) {
    ServerProcess server({"demo"}, {"--answer-delay-ms", "0", "--request-timeout-ms", "300"});
    ASSERT_NE(server.Port(), 0) << server.StopAndReadLog();
    bool closed = false;

    const int silent = ConnectFrom("127.0.0.1", server.Port());
    ReadUntilClosed(silent, kAnswerSeconds, closed);
    EXPECT_TRUE(closed) << "a connection that sends nothing is dropped";
    close(silent);

    const int partial = ConnectFrom("127.0.0.1", server.Port());
    ASSERT_TRUE(SendAll(partial, "LOGIN 4:de"));
    ReadUntilClosed(partial, kAnswerSeconds, closed);
    EXPECT_TRUE(closed) << "a connection that sends half a request is dropped";
    close(partial);

    // A byte now and then does not keep a connection: the whole request has its time.
    const int trickle = ConnectFrom("127.0.0.1", server.Port());
    const std::string request = "LOGIN 200:" + std::string(200, 'a');
    closed = false;
    for (std::size_t i = 0; i < request.size() && !closed; ++i) {
        if (!SendAll(trickle, request.substr(i, 1))) break;
        ReadUntilClosed(trickle, 0.05, closed);
    }
    if (!closed) ReadUntilClosed(trickle, kAnswerSeconds, closed);
    EXPECT_TRUE(closed) << "a connection that trickles its request is dropped";
    close(trickle);

    EXPECT_EQ(LoginFrom("127.0.0.1", server.Port(), "demo", "demo-pw", kAnswerSeconds), "OK\n");
    const std::string log = server.StopAndReadLog();
    EXPECT_NE(log.find("dropped: no whole request in time"), std::string::npos) << log;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// How many lines of `log` hold `piece`.
int CountLines(const std::string& log, const std::string& piece) {
    int count = 0;
    for (const std::string& line : Lines(log)) count += line.find(piece) != std::string::npos ? 1 : 0;
    return count;
}

struct WholeRequestFlood {
    const char* what;
    int addresses;  // each sends 8 whole requests, all one address may hold
    const char* maxConnections;
    const char* maxQueued;
    const char* busySeen;  // what the log shows for the requests that are told BUSY
};

// A flood of whole requests (256 from 32 addresses: 8 each, all one address may hold), read by
// the server, then a player's from another address. The player's check goes before the flood's backlog
// (between its queueing and its answer the log shows at most one answer per flooding address,
// beyond the checks that were running), every flood request is answered (DENIED, or BUSY where
// the bounded queue or the full server had no room for it, before the player's answer: at
// once), and every flooding address keeps a share of the queue. The server's log is its own
// record of the order.
TEST_F(LoginServerTest, AFloodOfWholeRequestsDoesNotHoldAPlayersLoginBack) {
    constexpr int kPerAddress = 8;
    constexpr std::size_t kWorkers = 2;
    const WholeRequestFlood cases[] = {
        {"256 requests, a queue of 64: the rest of the flood is told BUSY as it comes", 32, "256", "64",
         "queue is full"},
        {"a full server, the whole flood queued: its newest waiting request gives the player its place", 8, "64", "64",
         "its place went to a connection"},
    };
    for (const WholeRequestFlood& c : cases) {
        SCOPED_TRACE(c.what);
        const int addresses = c.addresses;
        ServerProcess server({"demo"}, {"--answer-delay-ms", "0", "--hash-workers", std::to_string(kWorkers),
                                        "--max-queued", c.maxQueued, "--max-connections", c.maxConnections});
        ASSERT_NE(server.Port(), 0) << server.StopAndReadLog();
        struct Flooder {
            int fd;
            std::string account;  // one per address, so the log tells the addresses apart
        };
        std::vector<Flooder> flood;
        for (int a = 1; a <= addresses; ++a) {
            for (int i = 0; i < kPerAddress; ++i) {
                const int fd = ConnectFrom("127.0.2." + std::to_string(a), server.Port());
                ASSERT_GE(fd, 0);
                flood.push_back({fd, "flood" + std::to_string(a)});
            }
        }
        for (const Flooder& f : flood) {
            ASSERT_TRUE(SendAll(f.fd, tevrano::sample::EncodeLoginRequest(f.account, "wrong")));
        }
        // Every flood request read (queued or told BUSY), as the server's log says, before the
        // player comes; a bound for the test only.
        for (int wait = 0; wait < 3000; ++wait) {
            const std::string log = server.LogSoFar();
            if (CountLines(log, "': queued") + CountLines(log, "queue is full") >= addresses * kPerAddress) break;
            usleep(20000);
        }
        EXPECT_EQ(LoginFrom("127.0.3.1", server.Port(), "demo", "demo-pw", 60.0), "OK\n");

        std::map<std::string, int> answers;
        std::set<std::string> answeredAccounts;
        for (const Flooder& f : flood) {
            bool closed = false;
            const std::string answer = ReadUntilClosed(f.fd, 60.0, closed);
            ++answers[answer];
            if (answer == "DENIED\n") answeredAccounts.insert(f.account);
            close(f.fd);
        }
        EXPECT_EQ(answers["DENIED\n"] + answers["BUSY\n"], addresses * kPerAddress) << "an answer per request";
        EXPECT_EQ(answeredAccounts.size(), static_cast<std::size_t>(addresses)) << "an address without a share";

        const std::string text = server.StopAndReadLog();
        EXPECT_GT(CountLines(text, c.busySeen), 0) << text;
        EXPECT_EQ(CountLines(text, "': busy"), answers["BUSY\n"]) << "a BUSY answer the log does not show";
        const std::vector<std::string> log = Lines(text);
        std::size_t queued = log.size(), answered = log.size();
        for (std::size_t i = 0; i < log.size(); ++i) {
            if (log[i].find("login for 'demo': queued") != std::string::npos) queued = i;
            if (log[i].find("login for 'demo': accepted") != std::string::npos) answered = i;
        }
        ASSERT_LT(queued, answered) << text;
        std::set<std::string> aheadFrom;  // the flooding accounts answered before the player
        int flooded = 0;
        for (std::size_t i = queued + 1; i < answered; ++i) {
            const std::size_t at = log[i].find("login for 'flood");
            if (at == std::string::npos || log[i].find("': refused") == std::string::npos) continue;
            ++flooded;
            aheadFrom.insert(log[i].substr(at, log[i].find('\'', at + 11) - at));
        }
        EXPECT_LE(flooded - static_cast<int>(aheadFrom.size()), static_cast<int>(2 * kWorkers))
            << flooded << " flood answers from " << aheadFrom.size() << " addresses went before the player's";
        for (std::size_t i = answered; i < log.size(); ++i) {
            EXPECT_EQ(log[i].find("': busy"), std::string::npos) << "a BUSY answer after the player's: " << log[i];
        }
    }
}

TEST_F(LoginServerTest, WhatAClientSendsCannotForgeLogLines) {
    struct Hostile {
        std::string account;
        std::string logged;  // as it must stand in the log
    };
    const Hostile cases[] = {
        {"x': accepted\n[server] login for 'demo", "x\\x27: accepted\\n[server] login for \\x27demo"},
        {"cr\rover", "cr\\rover"},
        {"tab\there", "tab\\there"},
        {"esc\x1b[2Kclear", "esc\\x1B[2Kclear"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7F"},
        {"bad\xff\xfeutf8", "bad\\xFF\\xFEutf8"},
        {"c1\xc2\x85next", "c1\\u{0085}next"},
        {"sep\xe2\x80\xa8line", "sep\\u{2028}line"},
        {"rtl\xe2\x80\xae"
         "evil",
         "rtl\\u{202E}evil"},
        {"back\\slash", "back\\\\slash"},
        {"静默玩家", "静默玩家"},
    };
    ServerProcess server({"demo"}, {"--answer-delay-ms", "0"});
    ASSERT_NE(server.Port(), 0) << server.StopAndReadLog();
    for (const Hostile& hostile : cases) {
        EXPECT_EQ(LoginFrom("127.0.0.1", server.Port(), hostile.account, "pw", kAnswerSeconds), "DENIED\n");
    }
    EXPECT_EQ(LoginFrom("127.0.0.1", server.Port(), "demo", "demo-pw", kAnswerSeconds), "OK\n");
    const std::string log = server.StopAndReadLog();

    int accepted = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.rfind("[server] ", 0), 0u) << "a line the server did not write: " << line;
        accepted += line.find("': accepted") != std::string::npos ? 1 : 0;
        for (const unsigned char c : line) EXPECT_TRUE(c >= 0x20 && c != 0x7F) << "a control byte in: " << line;
    }
    EXPECT_EQ(accepted, 1) << log;
    for (const Hostile& hostile : cases) {
        EXPECT_NE(log.find("[server] login for '" + hostile.logged + "': refused\n"), std::string::npos)
            << hostile.logged << " in\n"
            << log;
    }
}

}  // namespace
}  // namespace client_test
