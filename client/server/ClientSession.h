#pragma once
// One connection to the login server: its request as it arrives, and when to answer it.
#include "LoginProtocol.h"

#include <chrono>
#include <string>

namespace tevrano::sample {

struct ClientSession {
    using Clock = std::chrono::steady_clock;

    int fd = -1;
    LoginRequestParser parser;
    Clock::time_point openedAt = Clock::now();
    Clock::time_point answerAt = Clock::time_point::max();  // set once the request is complete
    bool silent = false;                                   // complete, but never to be answered
    bool malformed = false;
};

}  // namespace tevrano::sample
