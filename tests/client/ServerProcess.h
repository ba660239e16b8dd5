#pragma once
// The real TevranoLoginServer as a child process on 127.0.0.1, with an account file of its own
// in the current directory, and plain TCP clients to talk to it.
#include <string>
#include <vector>

namespace client_test {

class ServerProcess {
public:
    // Writes the account file (each account's password is "<name>-pw"), starts the server with
    // `extraArguments` and waits until it has written its port; Port() is 0 when it did not.
    ServerProcess(const std::vector<std::string>& accounts, const std::vector<std::string>& extraArguments);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    unsigned short Port() const { return m_port; }
    // Stops the server (SIGTERM) and returns what it wrote to its log (stderr).
    std::string StopAndReadLog();
    // What the running server has written to its log so far.
    std::string LogSoFar() const;

private:
    int m_pid = -1;
    unsigned short m_port = 0;
};

// A socket from `fromAddress` (any 127.x.y.z) connected to the server (established, whether or
// not the server has taken it yet), or -1.
int ConnectFrom(const std::string& fromAddress, unsigned short port);
// Sends `bytes`; false when they could not all be sent.
bool SendAll(int fd, const std::string& bytes);
// What the server sent until it closed the connection, or until `seconds` passed; `closed`
// says which.
std::string ReadUntilClosed(int fd, double seconds, bool& closed);
// A whole login on a fresh connection from `fromAddress`: the server's answer line ("" when
// the server hung up without one, or did not answer within `seconds`).
std::string LoginFrom(const std::string& fromAddress, unsigned short port, const std::string& account,
                      const std::string& password, double seconds);

}  // namespace client_test
