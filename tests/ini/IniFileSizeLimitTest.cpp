// A write past the process's file size limit (ulimit -f): FALSE, the old file kept, no
// temporary file left, and the process alive, with its signal mask and dispositions as they were.
#include "IniDiagnosticsCapture.h"
#include "IniTestCalls.h"

#include <TempWorkingDir.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstring>
#include <string>

namespace {

constexpr rlim_t kLimitBytes = 2048;

const char* const kOriginal = "[SaveName]\r\ncsName=me\r\nSave=1\r\n";

// Exit codes of the child: 0 all held; others name the first thing that did not.
enum ChildCheck : int {
    kAllHeld = 0,
    kLimitNotSet = 10,
    kLongWriteStored = 11,
    kFileChanged = 12,
    kMaskChanged = 13,
    kDispositionChanged = 14,
    kSignalLeftPending = 15,
    kNotReported = 16,
    kShortWriteRefused = 17,
};

bool SameMask(const sigset_t& a, const sigset_t& b) {
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&a, signal) != sigismember(&b, signal)) return false;
    }
    return true;
}

[[noreturn]] void WriteUnderTheLimit(const TempWorkingDir& dir) {
    const rlimit limit{kLimitBytes, kLimitBytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(kLimitNotSet);
    // The caller's own mask has a signal blocked already; it must come back exactly so.
    sigset_t mask;
    sigemptyset(&mask);
    sigaddset(&mask, SIGUSR2);
    ::pthread_sigmask(SIG_BLOCK, &mask, nullptr);
    sigset_t maskBefore;
    ::pthread_sigmask(SIG_SETMASK, nullptr, &maskBefore);

    IniTest::DiagnosticsCapture diagnostics;
    const std::u16string longName(4000, u'n');
    if (IniTest::Write(u"SaveName", u"csName", longName.c_str())) ::_exit(kLongWriteStored);
    if (dir.ReadFile(IniTest::kFileOnDisk) != kOriginal) ::_exit(kFileChanged);

    sigset_t maskAfter;
    ::pthread_sigmask(SIG_SETMASK, nullptr, &maskAfter);
    if (!SameMask(maskBefore, maskAfter)) ::_exit(kMaskChanged);
    struct sigaction disposition {};
    ::sigaction(SIGXFSZ, nullptr, &disposition);
    if (disposition.sa_handler != SIG_DFL) ::_exit(kDispositionChanged);
    sigset_t pending;
    ::sigpending(&pending);
    if (sigismember(&pending, SIGXFSZ)) ::_exit(kSignalLeftPending);
    if (diagnostics.seen.size() != 1 || diagnostics.seen[0].found.find(std::strerror(EFBIG)) == std::string::npos ||
        diagnostics.seen[0].Mentions(std::string(100, 'n'))) {
        ::_exit(kNotReported);
    }
    // Writes that fit still work.
    if (!IniTest::Write(u"SaveName", u"Save", u"0")) ::_exit(kShortWriteRefused);
    ::_exit(kAllHeld);
}

TEST(IniFileSizeLimit, AWriteThatDoesNotFitFailsAndTheProcessLives) {
    TempWorkingDir dir;
    dir.WriteFile(IniTest::kFileOnDisk, kOriginal);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) WriteUnderTheLimit(dir);
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_FALSE(WIFSIGNALED(status)) << "the writer was killed by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(kAllHeld, WEXITSTATUS(status));
    EXPECT_EQ("[SaveName]\r\ncsName=me\r\nSave=0\r\n", dir.ReadFile(IniTest::kFileOnDisk));
    EXPECT_TRUE(IniTest::OtherFilesIn(dir.Path()).empty()) << "a temporary file was left";
}

}  // namespace
