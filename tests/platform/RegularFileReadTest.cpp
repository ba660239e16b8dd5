// The whole-file read: only regular files are read, anything else is told apart by its status,
// and nothing blocks (a FIFO with no writer) or reads past the caller's limit.
#include <platform/RegularFileRead.h>

#include <FifoWatch.h>
#include <TempWorkingDir.h>
#include <UnprivilegedChild.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Small enough that files of exactly 1000 and 1001 bytes can test both sides of the limit.
constexpr std::size_t kLimit = 1000;

// One kind of thing at the path, with the status, bytes and error its read must give.
struct ReadCase {
    const char* what;
    std::function<void(const TempWorkingDir&)> make;  // puts something (or nothing) at "file"
    FileReadStatus status;
    std::string bytes;  // read when Ok
    // False for a file that is too large or not regular: those are verdicts on what was found, not
    // failed system calls.
    bool errnoGiven;    // a system error comes with the status
};

// The CR LF and the bytes above 0x7F would show up any text translation in the read. It must stay
// above kCases, which copies it while the file's globals are initialised from top to bottom.
const std::string kText = "[SaveName]\r\ncsName=\xE7\x99\xBB\r\n";

// Links are judged by what they lead to: a link to a regular file is read, one to a device is
// refused and a dangling one counts as missing. /dev/zero has no end, so a read that skipped the
// type check would not finish with NotRegularFile. The binary row passes its length of 4 because
// the bytes start with a NUL.
const ReadCase kCases[] = {
    {"regular file", [](const TempWorkingDir& d) { d.WriteFile("file", kText); }, FileReadStatus::Ok, kText, false},
    {"empty file", [](const TempWorkingDir& d) { d.WriteFile("file", ""); }, FileReadStatus::Ok, "", false},
    {"exactly at the limit", [](const TempWorkingDir& d) { d.WriteFile("file", std::string(kLimit, 'x')); },
     FileReadStatus::Ok, std::string(kLimit, 'x'), false},
    {"one byte over the limit", [](const TempWorkingDir& d) { d.WriteFile("file", std::string(kLimit + 1, 'x')); },
     FileReadStatus::TooLarge, "", false},
    {"binary bytes", [](const TempWorkingDir& d) { d.WriteFile("file", std::string("\0\xFF\0\n", 4)); },
     FileReadStatus::Ok, std::string("\0\xFF\0\n", 4), false},
    {"missing", [](const TempWorkingDir&) {}, FileReadStatus::Missing, "", true},
    {"a directory", [](const TempWorkingDir& d) { fs::create_directory(d.Path() / "file"); },
     FileReadStatus::NotRegularFile, "", false},
    {"a symlink to a device", [](const TempWorkingDir& d) { fs::create_symlink("/dev/zero", d.Path() / "file"); },
     FileReadStatus::NotRegularFile, "", false},
    {"a symlink to a regular file",
     [](const TempWorkingDir& d) {
         d.WriteFile("target", kText);
         // The relative target is resolved from the link's own folder, where "target" was just
         // written.
         fs::create_symlink("target", d.Path() / "file");
     },
     FileReadStatus::Ok, kText, false},
    {"a dangling symlink", [](const TempWorkingDir& d) { fs::create_symlink("nowhere", d.Path() / "file"); },
     FileReadStatus::Missing, "", true},
};

TEST(RegularFileRead, EachKindOfPathGetsItsStatus) {
    for (const ReadCase& c : kCases) {
        SCOPED_TRACE(c.what);
        TempWorkingDir dir;
        c.make(dir);
        // Both outputs start with values no row expects, so a read that leaves them untouched
        // fails: the bytes must be replaced or emptied even on failure, and the error set to 0
        // when there is none.
        std::string bytes = "left over";
        int error = -1;
        EXPECT_EQ(c.status, ReadRegularFile("file", kLimit, bytes, &error)) << DescribeFileReadStatus(c.status);
        EXPECT_EQ(c.bytes, bytes);
        EXPECT_EQ(c.errnoGiven, error != 0) << error;
    }
}

TEST(RegularFileRead, AMissingFolderOnTheWayIsMissing) {
    TempWorkingDir dir;
    dir.WriteFile("plain", "x");
    std::string bytes;
    EXPECT_EQ(FileReadStatus::Missing, ReadRegularFile("no/such/file", kLimit, bytes));
    // Here "plain" is a file used as a folder, which the system reports with another error
    // (ENOTDIR) than a name that is absent (ENOENT); both must come out as Missing, and so must
    // the empty path.
    EXPECT_EQ(FileReadStatus::Missing, ReadRegularFile("plain/file", kLimit, bytes));
    EXPECT_EQ(FileReadStatus::Missing, ReadRegularFile("", kLimit, bytes));
}

TEST(RegularFileRead, AFifoWithoutAWriterIsNotReadAndDoesNotBlock) {
    TempWorkingDir dir;
    // Opening a FIFO for reading normally waits until a writer comes, so the watch is set up
    // before the read.
    FifoWatch fifo((dir.Path() / "fifo").string());
    ASSERT_TRUE(fifo.Created());
    std::string bytes;
    EXPECT_EQ(FileReadStatus::NotRegularFile, ReadRegularFile("fifo", kLimit, bytes));
    EXPECT_EQ("", bytes);
    EXPECT_FALSE(fifo.StopAndSayIfItBlocked()) << "the read blocked on the FIFO";
}

TEST(RegularFileRead, AFileThatMayNotBeReadIsUnreadable) {
    TempWorkingDir dir;
    fs::create_directory(dir.Path() / "game");
    dir.WriteFile("game/secret", kText);
    // Mode 0200 lets the owner write but not read. Root is not held back by the mode, so the read
    // has to run in an unprivileged child.
    ASSERT_EQ(0, ::chmod((dir.Path() / "game/secret").c_str(), 0200));
    GiveToUnprivilegedUser(dir.Path() / "game");
    const std::string path = (dir.Path() / "game/secret").string();
    // The child's findings come back as one string: the status, whether the error was EACCES, and
    // a suffix if bytes were left. A correct read gives "unreadable EACCES" with nothing after it.
    const UnprivilegedRun run = RunUnprivileged([&] {
        std::string bytes;
        int error = 0;
        const FileReadStatus status = ReadRegularFile(path, kLimit, bytes, &error);
        return std::string(DescribeFileReadStatus(status)) + (error == EACCES ? " EACCES" : " other") +
               (bytes.empty() ? "" : " with bytes");
    });
    // If the child did not run, the report is shown and not compared.
    ASSERT_TRUE(run.ran) << run.report;
    EXPECT_EQ("unreadable EACCES", run.report);
}

}  // namespace
