#pragma once
// A small login server for the sample client: listens on 127.0.0.1, reads one login request
// per connection and answers after a fixed delay, as a real server across a network would.
// Many connections are served at once; one that sends no whole request soon is dropped, and
// no client address may hold more than a few places, so idle sockets cannot lock players out.
// Passwords are checked on a few worker threads from a bounded queue shared fairly between
// addresses (PasswordCheckPool.h): a flood from some addresses does not hold back a player's
// login, and a request that cannot be queued is answered BUSY at once.
#include "AccountFile.h"
#include "ClientSession.h"
#include "PasswordCheckPool.h"

#include <poll.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tevrano::sample {

struct LoginServerSettings {
    unsigned short port = 0;  // 0: any free port
    std::string portFile;     // where the chosen port is written
    std::chrono::milliseconds answerDelay{800};
    std::set<std::string> silentAccounts;  // requests for these are never answered
    std::chrono::seconds maxLifetime{3600};
    bool stopWithParent = true;                      // stop when the starting process is gone
    std::chrono::milliseconds requestTimeout{5000};  // a whole request must arrive within this
    std::size_t maxConnections = 256;                // open at once, from all addresses
    std::size_t maxPerAddress = 8;                   // open at once from one client address
    std::size_t hashWorkers = 0;                     // password-checking threads; 0: from the cores (2 to 4)
    std::size_t maxQueued = 128;                     // password checks waiting at once, from all addresses
};

class LoginServer {
public:
    LoginServer(AccountFile accounts, LoginServerSettings settings);

    // Serves until SIGINT/SIGTERM, the parent's exit or the lifetime ends; the exit status.
    int Run();

private:
    bool Listen();
    bool WritePortFile() const;
    void AcceptPending();
    void Admit(int fd, in_addr_t peer);
    // True when a connection from `peer` needs another's place; `crowded` is the address to
    // give one up (`peer` itself when it holds its share).
    bool MustMakeRoom(in_addr_t peer, in_addr_t& crowded) const;
    void ReadRequests(const std::vector<pollfd>& polled);
    void ReadSession(ClientSession& session);
    void QueueCheck(ClientSession& session);
    // Answers BUSY to the session whose waiting check `id` was dropped, saying why.
    void AnswerDropped(std::uint64_t id, const char* why);
    void TakeCheckResults();
    void DropExpired(ClientSession::Clock::time_point now);
    void AnswerDue(ClientSession::Clock::time_point now);
    ClientSession* FindSession(std::uint64_t id);

    AccountFile m_accounts;
    LoginServerSettings m_settings;
    int m_listenFd = -1;
    unsigned short m_boundPort = 0;
    std::string m_unknownAccountHash;  // unknown names are checked against it, to take as long
    std::vector<ClientSession> m_sessions;
    std::uint64_t m_nextSessionId = 1;
    std::unique_ptr<PasswordCheckPool> m_checks;
};

}  // namespace tevrano::sample
