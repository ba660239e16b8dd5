/*
 * Runs the login server as a child process and talks to it over non-blocking loopback sockets. The
 * constructor writes the account file, forks and polls for the port file; the child's stderr goes
 * to server.log, which both log readers open by name. These paths are relative, so the current
 * directory must stay the same for the object's lifetime, and two servers in one directory would
 * share the files. The client functions build on one another: LoginFrom connects, sends the
 * encoded request and collects the answer, each step bounded by its own time limit.
 */
#include "ServerProcess.h"

#include "AccountFile.h"
#include "LoginProtocol.h"
#include "PasswordHashing.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace client_test {
namespace {

using Clock = std::chrono::steady_clock;
const char* const kLogFile = "server.log";
const char* const kPortFile = "server.port";

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& accounts, const std::vector<std::string>& extraArguments) {
    if (!tevrano::sample::InitPasswordHashing()) return;
    tevrano::sample::AccountFile file;
    for (const std::string& name : accounts) file.Set(name, tevrano::sample::HashPassword(name + "-pw"));
    if (!file.Save("accounts")) return;
    // A port file left by an earlier server would be read below as this one's port.
    unlink(kPortFile);

    std::vector<std::string> arguments{TEVRANO_LOGIN_SERVER, "--accounts", "accounts", "--port-file", kPortFile,
                                       "--max-seconds",      "300"};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    std::vector<char*> argv;
    // These pointers reach into the strings of `arguments`, so the vector must not change from
    // here to execv; the extra arguments therefore go in first.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    m_pid = fork();
    if (m_pid == 0) {
        const int log = open(kLogFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // dup2's copy does not inherit close-on-exec, so stderr stays open across execv while
        // `log` itself closes.
        if (log < 0 || dup2(log, STDERR_FILENO) < 0) _exit(127);
        execv(argv[0], argv.data());
        // Reached only when execv failed; _exit leaves without running the parent's atexit
        // handlers or flushing its copied stdio buffers.
        _exit(127);
    }
    if (m_pid < 0) return;
    // The server writes its port file once it listens; it hashes nothing before that.
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < deadline) {
        std::ifstream in(kPortFile);
        unsigned port = 0;
        if (in >> port && port > 0 && port < 65536) {
            m_port = static_cast<unsigned short>(port);
            return;
        }
        // A server that exited early is reaped here; m_pid goes to -1 so that the destructor
        // cannot signal a reused process id.
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

ServerProcess::~ServerProcess() { StopAndReadLog(); }

std::string ServerProcess::StopAndReadLog() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        // Waiting for the exit before reading makes the log complete.
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    return ReadWhole(kLogFile);
}

std::string ServerProcess::LogSoFar() const { return ReadWhole(kLogFile); }

int ConnectFrom(const std::string& fromAddress, unsigned short port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    // local.sin_port stays 0, so the kernel picks a free port for each connection.
    if (inet_pton(AF_INET, fromAddress.c_str(), &local.sin_addr) != 1 ||
        bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        close(fd);
        return -1;
    }
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    server.sin_port = htons(port);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0 && errno != EINPROGRESS) {
        close(fd);
        return -1;
    }
    // Established: the connection is in the server's queue, ahead of any made after it.
    pollfd polled{fd, POLLOUT, 0};
    // POLLOUT also comes up when the connection was refused; SO_ERROR tells the two apart.
    int error = 0;
    socklen_t length = sizeof error;
    if (poll(&polled, 1, 10000) != 1 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool SendAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (done < bytes.size() && Clock::now() < deadline) {
        pollfd polled{fd, POLLOUT, 0};
        if (poll(&polled, 1, 100) <= 0) continue;
        const ssize_t sent = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (sent <= 0) return false;
        // A send may take only part: after 3 of 10 bytes the next round starts at offset 3.
        done += static_cast<std::size_t>(sent);
    }
    return done == bytes.size();
}

std::string ReadUntilClosed(int fd, double seconds, bool& closed) {
    std::string received;
    closed = false;
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (!closed && Clock::now() < deadline) {
        pollfd polled{fd, POLLIN, 0};
        if (poll(&polled, 1, 50) <= 0) continue;
        char bytes[256];
        const ssize_t got = recv(fd, bytes, sizeof bytes, 0);
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        // Zero is an orderly close; a remaining error, such as a reset, counts as closed too.
        if (got <= 0)
            closed = true;
        else
            received.append(bytes, static_cast<std::size_t>(got));
    }
    return received;
}

std::string LoginFrom(const std::string& fromAddress, unsigned short port, const std::string& account,
                      const std::string& password, double seconds) {
    const int fd = ConnectFrom(fromAddress, port);
    if (fd < 0) return "";
    std::string answer;
    if (SendAll(fd, tevrano::sample::EncodeLoginRequest(account, password))) {
        bool closed = false;
        answer = ReadUntilClosed(fd, seconds, closed);
    }
    close(fd);
    return answer;
}

}  // namespace client_test
