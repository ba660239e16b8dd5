// A write changes only the lines of its key; everything else in the file stays byte-identical.
#include "IniTestCalls.h"

#include <FifoWatch.h>
#include <TempWorkingDir.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <string>

using IniTest::Read;
using IniTest::Write;

namespace {

// Holds what a careless rewrite would lose: blanks around '=', blanks after a value, comments, and
// two blank lines in a row before a section. The last line has its line end, so rows can append to
// this text directly.
const std::string kBase =
    "; settings of the login screen\r\n"
    "\r\n"
    "[Audio]\r\n"
    "Click = click.wav\r\n"
    "\r\n"
    "[SaveName]\r\n"
    "csName = old name   \r\n"
    "Save=1\r\n"
    "; remembered on every login\r\n"
    "\r\n"
    "\r\n"
    "[Logon]\r\n"
    "Enter=10,20,30,40\r\n";

// Changes the first match only. Without a match the text comes back unchanged, so a misspelled
// `from` in a row would quietly expect an untouched file.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Erases the CR of each pair and searches on from the same index, which now holds the LF: `a\r\nb`
// is found at 1 and becomes `a\nb`.
std::string WithLf(std::string text) {
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    return text;
}

struct EditCase {
    const char* what;
    const char16_t* section;
    const char16_t* key;    // null deletes the section
    const char16_t* value;  // null deletes the key
    std::string expected;   // the whole file afterwards, CR LF form
};

// Built from kBase when the program starts, in order of definition, so kBase has to stay above
// this table.
const EditCase kEdits[] = {
    {"change a value: blanks after '=' kept", u"SaveName", u"csName", u"new",
     Replaced(kBase, "csName = old name   \r\n", "csName = new\r\n")},
    {"change a value named in other case: key spelling kept", u"savename", u"SAVE", u"0",
     Replaced(kBase, "Save=1\r\n", "Save=0\r\n")},
    {"new key after the section's last line, before its blank lines", u"SaveName", u"Other", u"x",
     Replaced(kBase, "; remembered on every login\r\n", "; remembered on every login\r\nOther=x\r\n")},
    {"new key in the last section", u"Logon", u"Exit", u"1,2,3,4", kBase + "Exit=1,2,3,4\r\n"},
    {"new section appended at the end", u"Video", u"Mode", u"800x600", kBase + "[Video]\r\nMode=800x600\r\n"},
    {"delete a key", u"SaveName", u"csName", nullptr, Replaced(kBase, "csName = old name   \r\n", "")},
    {"delete a section with its comments and blank lines", u"SaveName", nullptr, nullptr,
     Replaced(kBase, "[SaveName]\r\ncsName = old name   \r\nSave=1\r\n; remembered on every login\r\n\r\n\r\n", "")},
    {"delete a missing key changes nothing", u"SaveName", u"Nothing", nullptr, kBase},
    {"same value again changes nothing", u"Audio", u"Click", u"click.wav", kBase},
};

TEST(IniWriteKeepsFile, OnlyTheKeysLinesChange) {
    // Each edit runs on both forms of the file. In the LF form the expected text is converted too,
    // so a line added to an LF file has to end in LF alone.
    for (const bool crlf : {true, false}) {
        for (const EditCase& c : kEdits) {
            TempWorkingDir dir;
            dir.WriteFile(IniTest::kFileOnDisk, crlf ? kBase : WithLf(kBase));
            ASSERT_TRUE(Write(c.section, c.key, c.value)) << c.what;
            EXPECT_EQ(dir.ReadFile(IniTest::kFileOnDisk), crlf ? c.expected : WithLf(c.expected))
                << c.what << (crlf ? " (CR LF)" : " (LF)");
            // A write must leave no temporary file behind; the lock file is not counted.
            EXPECT_TRUE(IniTest::OtherFilesIn(dir.Path()).empty()) << c.what;
        }
    }
}

// Where a section or key occurs twice, a value goes to the first section of that name, and there
// to the first such key.
TEST(IniWriteKeepsFile, DuplicatesOnlyTheFirstIsChanged) {
    TempWorkingDir dir;
    dir.WriteFile(IniTest::kFileOnDisk, "[S]\nk=1\nk=2\n[S]\nk=3\nj=4\n");
    ASSERT_TRUE(Write(u"S", u"k", u"x"));
    EXPECT_EQ(dir.ReadFile(IniTest::kFileOnDisk), "[S]\nk=x\nk=2\n[S]\nk=3\nj=4\n");
    ASSERT_TRUE(Write(u"S", u"j", u"y"));  // j is not in the first [S]: that section gets it
    EXPECT_EQ(dir.ReadFile(IniTest::kFileOnDisk), "[S]\nk=x\nk=2\nj=y\n[S]\nk=3\nj=4\n");
    // Three k lines are present at this point: x and 2 in the first [S], 3 in the second. Removing
    // only the first would make a later one the value that is read, so the default is expected
    // here.
    ASSERT_TRUE(Write(u"S", u"k", nullptr));  // no hidden duplicate comes back into view
    EXPECT_EQ(Read(u"S", u"k"), u"<default>");
    // The lower-case name matches both [S] blocks, and deleting the section removes both, which
    // leaves no text at all.
    ASSERT_TRUE(Write(u"s", nullptr, nullptr));
    EXPECT_EQ(dir.ReadFile(IniTest::kFileOnDisk), "");
}

// The section that receives `j=2`, and the whole file expected afterwards.
struct UnterminatedCase {
    const char16_t* section;
    const char* expected;
};

TEST(IniWriteKeepsFile, LastLineWithoutLineEndGetsOne) {
    const UnterminatedCase cases[] = {
        {u"A", "[A]\nk=1\nj=2\n"},
        {u"B", "[A]\nk=1\n[B]\nj=2\n"},
    };
    for (const UnterminatedCase& c : cases) {
        TempWorkingDir dir;
        // Without a line end added first, the new text would run on as `k=1j=2` or `k=1[B]`. The
        // LF after [A] shows which kind the file uses.
        dir.WriteFile(IniTest::kFileOnDisk, "[A]\nk=1");
        ASSERT_TRUE(Write(c.section, u"j", u"2"));
        EXPECT_EQ(dir.ReadFile(IniTest::kFileOnDisk), c.expected);
    }
}

TEST(IniWriteKeepsFile, MissingFileIsCreatedOnlyForAValue) {
    TempWorkingDir dir;
    EXPECT_TRUE(Write(u"SaveName", u"csName", nullptr));
    EXPECT_TRUE(Write(u"SaveName", nullptr, nullptr));
    EXPECT_FALSE(std::filesystem::exists(IniTest::kFileOnDisk));
    // An empty string is a value, unlike null, so this write creates the file and stores
    // `csName=`. A new file gets CR LF line ends.
    ASSERT_TRUE(Write(u"SaveName", u"csName", u""));
    ASSERT_TRUE(Write(u"SaveName", u"Save", u"0"));
    EXPECT_EQ(dir.ReadFile(IniTest::kFileOnDisk), "[SaveName]\r\ncsName=\r\nSave=0\r\n");
}

TEST(IniWriteKeepsFile, PermissionBitsAndSymbolicLinksSurvive) {
    TempWorkingDir dir;
    dir.WriteFile("real.ini", "[S]\nk=1\n");
    // Set by chmod, which the umask does not narrow, so the bits to be kept are exactly these.
    ASSERT_EQ(::chmod("real.ini", 0640), 0);
    std::filesystem::create_symlink("real.ini", IniTest::kFileOnDisk);
    ASSERT_TRUE(Write(u"S", u"k", u"2"));
    // A write that put a new file in place of the name it was given would turn the link into an
    // ordinary file and leave real.ini with the old value.
    EXPECT_TRUE(std::filesystem::is_symlink(IniTest::kFileOnDisk));
    EXPECT_EQ(dir.ReadFile("real.ini"), "[S]\nk=2\n");
    struct stat info {};
    ASSERT_EQ(::stat("real.ini", &info), 0);
    // The mask drops the file type that st_mode also carries and keeps the permission, set-id and
    // sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(IniWriteKeepsFile, TargetThatIsNoFileIsRefused) {
    TempWorkingDir dir;
    std::filesystem::create_directory(IniTest::kFileOnDisk);
    EXPECT_FALSE(Write(u"S", u"k", u"1"));
    EXPECT_FALSE(Write(u"S", u"k", u"1", nullptr));
    EXPECT_FALSE(Write(u"S", u"k", u"1", u""));
    // A missing folder is not created for the write; the count of entries below would show it.
    EXPECT_FALSE(Write(u"S", u"k", u"1", u".\\no-such-folder\\settings.ini"));
    EXPECT_TRUE(std::filesystem::is_directory(IniTest::kFileOnDisk));
    EXPECT_EQ(IniTest::OtherFilesIn(dir.Path()).size(), 0u);
}

// A FIFO or a device under the settings file's name: reads give the default at once, writes
// fail, and neither waits for a writer that never comes nor touches the device.
TEST(IniWriteKeepsFile, AFifoOrADeviceIsNeitherReadNorWrittenAndNothingBlocks) {
    TempWorkingDir dir;
    FifoWatch fifo((dir.Path() / "fifo.ini").string());
    ASSERT_TRUE(fifo.Created());
    std::filesystem::create_symlink("/dev/null", dir.Path() / "device.ini");
    for (const char16_t* file : {u".\\fifo.ini", u".\\device.ini"}) {
        // Opening a FIFO to read normally waits until something opens it to write, so a plain open
        // would hang here.
        EXPECT_EQ(IniTest::Read(u"S", u"k", u"<default>", file), u"<default>");
        EXPECT_FALSE(Write(u"S", u"k", u"1", file));
    }
    EXPECT_FALSE(fifo.StopAndSayIfItBlocked()) << "a read or write blocked on the FIFO";
    // Both names must still be what they were: a new file moved over them would also avoid
    // blocking, but would destroy the FIFO or the link.
    EXPECT_TRUE(std::filesystem::is_fifo(dir.Path() / "fifo.ini"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "device.ini"));
}

}  // namespace
