// Two processes writing one settings file at once, as the login screen and another part of the
// game do: every write of each survives the other's, and the file is never torn.
#include "IniDiagnosticsCapture.h"
#include "IniTestCalls.h"

#include <TempWorkingDir.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

namespace {

constexpr int kWritesEach = 400;

std::u16string U16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// The other writer: a key of its own section per write. Exit code 0 when every write said TRUE.
[[noreturn]] void WriteOwnKeys(int start) {
    char go = 0;
    if (::read(start, &go, 1) != 1) ::_exit(3);
    for (int i = 0; i < kWritesEach; ++i) {
        const std::u16string key = U16("k" + std::to_string(i));
        const std::u16string value = U16("v" + std::to_string(i));
        if (!IniTest::Write(u"Other", key.c_str(), value.c_str())) ::_exit(2);
    }
    ::_exit(0);
}

TEST(IniConcurrentWriters, NoWriterLosesAnotherWritersKeys) {
    TempWorkingDir dir;
    dir.WriteFile(IniTest::kFileOnDisk, "; game settings\r\n[SaveName]\r\ncsName=\r\nSave=0\r\n");
    int start[2];
    ASSERT_EQ(0, ::pipe(start));
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        ::close(start[1]);
        WriteOwnKeys(start[0]);
    }
    ::close(start[0]);
    ASSERT_EQ(1, ::write(start[1], "g", 1));
    ::close(start[1]);

    // The screen's part: both keys of a submission, as each login writes them.
    int refused = 0;
    for (int i = 0; i < kWritesEach; ++i) {
        const std::u16string name = U16("player" + std::to_string(i));
        if (!IniTest::Write(u"SaveName", u"csName", name.c_str())) ++refused;
        if (!IniTest::Write(u"SaveName", u"Save", i % 2 == 0 ? u"1" : u"0")) ++refused;
    }
    int status = 0;
    ASSERT_EQ(other, ::waitpid(other, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status)) << "a write of the other process returned FALSE";
    EXPECT_EQ(0, refused);

    int lost = 0;
    for (int i = 0; i < kWritesEach; ++i) {
        const std::u16string key = U16("k" + std::to_string(i));
        if (IniTest::Read(u"Other", key.c_str()) != U16("v" + std::to_string(i))) ++lost;
    }
    EXPECT_EQ(0, lost) << "keys of the other writer were lost";
    EXPECT_EQ(U16("player" + std::to_string(kWritesEach - 1)), IniTest::Read(u"SaveName", u"csName"));
    EXPECT_EQ(u"0", IniTest::Read(u"SaveName", u"Save"));

    // Whole lines only: the comment, two sections, their keys, nothing else.
    const std::string file = dir.ReadFile(IniTest::kFileOnDisk);
    std::string expected = "; game settings\r\n[SaveName]\r\ncsName=player" + std::to_string(kWritesEach - 1) +
                           "\r\nSave=0\r\n[Other]\r\n";
    for (int i = 0; i < kWritesEach; ++i) expected += "k" + std::to_string(i) + "=v" + std::to_string(i) + "\r\n";
    EXPECT_TRUE(expected == file) << "the file differs from its " << expected.size() << " expected bytes from byte "
                                  << std::mismatch(expected.begin(), expected.end(), file.begin(), file.end()).first -
                                         expected.begin();
    EXPECT_TRUE(IniTest::OtherFilesIn(dir.Path()).empty());
}

// A writer that keeps the lock (a stopped process, say) makes the other writes fail after a
// few seconds instead of hanging; readers never wait for it, and once it lets go writes work.
TEST(IniConcurrentWriters, AHeldLockFailsWritesInTimeAndNeverHoldsUpReaders) {
    TempWorkingDir dir;
    dir.WriteFile(IniTest::kFileOnDisk, "[SaveName]\r\ncsName=me\r\n");
    const int holder = ::open(IniTest::kLockFileOnDisk, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(0, ::flock(holder, LOCK_EX));

    EXPECT_EQ(u"me", IniTest::Read(u"SaveName", u"csName"));
    IniTest::DiagnosticsCapture diagnostics;
    EXPECT_FALSE(IniTest::Write(u"SaveName", u"csName", u"other"));
    ASSERT_EQ(1u, diagnostics.seen.size());
    EXPECT_NE(std::string::npos, diagnostics.seen[0].found.find("lock")) << diagnostics.seen[0].found;
    EXPECT_EQ("[SaveName]\r\ncsName=me\r\n", dir.ReadFile(IniTest::kFileOnDisk));

    ::close(holder);
    EXPECT_TRUE(IniTest::Write(u"SaveName", u"csName", u"other"));
    EXPECT_EQ(u"other", IniTest::Read(u"SaveName", u"csName"));
}

// Two threads of one process take turns through the same lock as two processes do.
TEST(IniConcurrentWriters, TwoThreadsOfOneProcessLoseNothingEither) {
    TempWorkingDir dir;
    constexpr int kWritesPerThread = 200;
    std::atomic<int> refused{0};
    auto writeKeys = [&refused](const char16_t* section) {
        for (int i = 0; i < kWritesPerThread; ++i) {
            const std::u16string key = U16("k" + std::to_string(i));
            if (!IniTest::Write(section, key.c_str(), u"1")) ++refused;
        }
    };
    std::thread first(writeKeys, u"First");
    std::thread second(writeKeys, u"Second");
    first.join();
    second.join();
    EXPECT_EQ(0, refused.load());
    int lost = 0;
    for (const char16_t* section : {u"First", u"Second"}) {
        for (int i = 0; i < kWritesPerThread; ++i) {
            if (IniTest::Read(section, U16("k" + std::to_string(i)).c_str()) != u"1") ++lost;
        }
    }
    EXPECT_EQ(0, lost);
    EXPECT_TRUE(IniTest::OtherFilesIn(dir.Path()).empty());
}

}  // namespace
