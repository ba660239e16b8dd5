// A writer killed at any moment leaves the old file or the new one, never a mix, and at most
// the one temporary file it was filling, which the next write removes.
#include "IniTestCalls.h"

#include <TempWorkingDir.h>
#include <gtest/gtest.h>
#include <platform/CString.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <thread>

namespace {

constexpr int kRounds = 200;

// Equal in length and different in every character: a file mixing the two matches neither expected
// text.
const std::u16string kValueA(4000, u'A');
const std::u16string kValueB(4000, u'B');

std::string FileWith(const std::u16string& value) {
    return "; kept as it is\r\n[Audio]\r\nClick=click.wav\r\n[SaveName]\r\ncsName=" + CString(value).ToUtf8() +
           "\r\nSave=1\r\n";
}

// Writes A and B in turn until killed; reports each finished write on `ready`.
[[noreturn]] void RunWriter(int ready) {
    for (unsigned i = 0;; ++i) {
        const std::u16string& value = (i % 2 == 0) ? kValueA : kValueB;
        if (!IniTest::Write(u"SaveName", u"csName", value.c_str())) _exit(2);
        // Only the first write is reported; the test reads one byte and then closes its end.
        if (i == 0 && ::write(ready, "w", 1) != 1) _exit(3);
    }
}

// Kills the writer if a failed assertion leaves the round early.
class ChildProcess {
public:
    explicit ChildProcess(pid_t pid) : m_pid(pid) {}
    ~ChildProcess() { KillAndReap(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    void KillAndReap() {
        // After a first kill m_pid is -1, and kill(-1, ...) would signal every process the user
        // may signal.
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
};

TEST(IniCrashSafety, KilledWriterLeavesOldOrNewFile) {
    TempWorkingDir dir;
    dir.WriteFile(IniTest::kFileOnDisk, FileWith(u"initial"));
    const std::string withA = FileWith(kValueA);
    const std::string withB = FileWith(kValueB);
    // The fixed seed repeats the same delays on each run, though where in a write the kill lands
    // still varies.
    std::mt19937 random(20240607u);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);

    for (int round = 0; round < kRounds; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipeEnds[0]);
            // RunWriter never returns, so the child cannot go on into the test's own code.
            RunWriter(pipeEnds[1]);
        }
        ChildProcess writer(pid);
        ::close(pipeEnds[1]);
        char signal = 0;
        // With the parent's write end closed, a child that dies before reporting makes this read
        // return 0 instead of blocking forever.
        const bool wroteOnce = ::read(pipeEnds[0], &signal, 1) == 1;
        ::close(pipeEnds[0]);
        ASSERT_TRUE(wroteOnce) << "round " << round << ": the writer failed before its first write";

        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        writer.KillAndReap();

        const std::string content = dir.ReadFile(IniTest::kFileOnDisk);
        // The first write finished before the kill, so the initial text is no longer a valid
        // outcome: only A or B is.
        ASSERT_TRUE(content == withA || content == withB) << "round " << round << ": file is neither old nor new";
        const std::u16string read = IniTest::Read(u"SaveName", u"csName");
        ASSERT_TRUE(read == kValueA || read == kValueB) << "round " << round;
        ASSERT_LE(IniTest::OtherFilesIn(dir.Path()).size(), 1u) << "round " << round << ": temporary files pile up";
    }

    // This write runs to its end, so a temporary file from the last kill must be gone after it.
    ASSERT_TRUE(IniTest::Write(u"SaveName", u"Save", u"0"));
    EXPECT_TRUE(IniTest::OtherFilesIn(dir.Path()).empty()) << "the leftover of a killed writer was not removed";
    // A key the writers never touched comes through all the rounds.
    EXPECT_EQ(IniTest::Read(u"Audio", u"Click"), u"click.wav");
}

}  // namespace
