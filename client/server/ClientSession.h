#pragma once
// One connection to the login server: who it is from, its request as it arrives, and when to
// answer it.
#include "LoginProtocol.h"

#include <netinet/in.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace tevrano::sample {

struct ClientSession {
    using Clock = std::chrono::steady_clock;

    int fd = -1;
    std::uint64_t id = 0;  // the server's name for it, unique for the server's life
    in_addr_t peer = 0;    // the client's IPv4 address, network order
    LoginRequestParser parser;
    Clock::time_point openedAt = Clock::now();
    Clock::time_point answerAt = Clock::time_point::max();  // set once the request is complete
    bool silent = false;                                    // complete, but never to be answered
    bool malformed = false;
    bool knownAccount = false;     // the request names a stored account
    bool checking = false;         // its password check waits or runs
    std::optional<bool> accepted;  // the outcome, once the check is done

    bool Open() const { return fd >= 0; }
    bool RequestComplete() const { return answerAt != Clock::time_point::max(); }
    // A connection that holds a place without a request to answer: the first to go when
    // another client needs the place.
    bool Idle() const { return !RequestComplete() || silent; }
};

}  // namespace tevrano::sample
