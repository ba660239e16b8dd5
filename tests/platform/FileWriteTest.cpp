// The whole-buffer write: every byte lands, and a write past the file size limit fails with
// EFBIG instead of killing the process with SIGXFSZ, leaving the signal mask as it was.
#include <platform/FileWrite.h>

#include <TempWorkingDir.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <string>

namespace {

TEST(FileWrite, WritesEveryByte) {
    TempWorkingDir dir;
    const int fd = ::open("out", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const std::string bytes(300000, 'b');
    EXPECT_EQ(0, WriteAllBytes(fd, bytes.data(), bytes.size()));
    EXPECT_EQ(0, WriteAllBytes(fd, "", 0));
    ::close(fd);
    EXPECT_TRUE(bytes == dir.ReadFile("out"));
}

TEST(FileWrite, ABadDescriptorSaysWhy) { EXPECT_EQ(EBADF, WriteAllBytes(-1, "x", 1)); }

// In a child with `ulimit -f` of 1 KiB. Exit codes name what did not hold.
[[noreturn]] void WritePastTheLimit() {
    const rlimit limit{1024, 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
    sigset_t before;
    ::pthread_sigmask(SIG_SETMASK, nullptr, &before);
    const int fd = ::open("big", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) ::_exit(11);
    const std::string bytes(4096, 'x');
    if (WriteAllBytes(fd, bytes.data(), bytes.size()) != EFBIG) ::_exit(12);
    sigset_t after;
    ::pthread_sigmask(SIG_SETMASK, nullptr, &after);
    if (sigismember(&after, SIGXFSZ) != sigismember(&before, SIGXFSZ)) ::_exit(13);
    sigset_t pending;
    ::sigpending(&pending);
    if (sigismember(&pending, SIGXFSZ)) ::_exit(14);
    ::_exit(0);
}

TEST(FileWrite, PastTheFileSizeLimitItFailsAndTheProcessLives) {
    TempWorkingDir dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) WritePastTheLimit();
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(0, WEXITSTATUS(status));
}

}  // namespace
