#pragma once
// A small login server for the sample client: listens on 127.0.0.1, reads one login request
// per connection and answers after a fixed delay, as a real server across a network would.
#include "AccountFile.h"

#include <chrono>
#include <set>
#include <string>

namespace tevrano::sample {

struct LoginServerSettings {
    unsigned short port = 0;                              // 0: any free port
    std::string portFile;                                 // where the chosen port is written
    std::chrono::milliseconds answerDelay{800};
    std::set<std::string> silentAccounts;                 // requests for these are never answered
    std::chrono::seconds maxLifetime{3600};
    bool stopWithParent = true;                           // stop when the starting process is gone
};

class LoginServer {
public:
    LoginServer(AccountFile accounts, LoginServerSettings settings);

    // Serves until SIGINT/SIGTERM, the parent's exit or the lifetime ends; the exit status.
    int Run();

private:
    bool Listen();
    bool WritePortFile() const;

    AccountFile m_accounts;
    LoginServerSettings m_settings;
    int m_listenFd = -1;
    unsigned short m_boundPort = 0;
};

}  // namespace tevrano::sample
