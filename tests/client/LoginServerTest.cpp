// The sample login server under clients that do not play fair, on 127.0.0.1 only (the other
// 127.x.y.z addresses stand for other players' machines): idle sockets cannot lock players
// out, idle and slow connections are dropped, and what a client sends cannot forge log lines.
#include "ServerProcess.h"

#include <TempWorkingDir.h>
#include <gtest/gtest.h>

#include <unistd.h>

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
