/*
 * Starts a program with posix_spawn under an adjusted environment, reads its standard output and
 * standard error through two pipes, and then reaps it. The order matters: the parent closes its
 * write ends after the spawn, drains both pipes to their end, and only then collects the exit
 * status. If a pipe or the spawn fails, the caller gets empty output and exit code -1.
 */
#include "ChildProcess.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace {
// Watches both pipes at once, since a child blocked on a full error pipe would never finish an
// output pipe that was read first. Takes over both descriptors and closes each at end of file or
// on a read error.
void ReadAll(int outFd, int errFd, ChildResult& result) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) continue;
        for (int i = 0; i < 2; ++i) {
            // A closed entry has fd -1, which poll skips. A bare hang-up also leads to a read,
            // which gives 0 bytes and closes the entry.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof(buffer));
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
}
}  // namespace

ChildResult RunChild(const std::vector<std::string>& argv, const std::string& preload) {
    ChildResult result;
    std::vector<std::string> env;
    // A sanitized build: the runtime must come first, and the library is found by path.
    const std::string runtimeFirst = TEVRANO_CHILD_PRELOAD_FIRST;
    const std::string libraryPath = TEVRANO_CHILD_LIBRARY_PATH;
    for (char** e = environ; *e; ++e) {
        // An inherited LD_PRELOAD is dropped, so an empty `preload` really means none.
        if (std::strncmp(*e, "LD_PRELOAD=", 11) == 0) continue;
        if (!libraryPath.empty() && std::strncmp(*e, "LD_LIBRARY_PATH=", 16) == 0) continue;
        env.emplace_back(*e);
    }
    if (!preload.empty())
        env.push_back("LD_PRELOAD=" + (runtimeFirst.empty() ? preload : runtimeFirst + ":" + preload));
    if (!libraryPath.empty()) env.push_back("LD_LIBRARY_PATH=" + libraryPath);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    // These pointers reach into the strings of `env`, which must not change from here until the
    // spawn.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int outPipe[2];
    int errPipe[2];
    if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    if (spawned != 0) {
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        return result;
    }
    ReadAll(outPipe[0], errPipe[0], result);
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}
