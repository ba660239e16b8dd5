// Every write that returns FALSE tells the diagnostics hook which file and what failed, and
// never the value; a write that succeeds tells nothing. An exception of the hook is the game's.
#include "IniDiagnosticsCapture.h"
#include "IniTestCalls.h"

#include <TempWorkingDir.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

// Must spell the same text as kValue: the test searches the diagnostics for this one and writes
// the other, so if they differed the search would prove nothing.
const std::string kSecretish = "Zq7-name";  // stands for a value that must not be shown
const std::u16string kValue = u"Zq7-name";

// One write that must fail and the diagnostic it must cause. `fileShown` is compared whole, with
// the backslashes the caller passed, while `found` need only occur somewhere in the diagnostic's
// text.
struct FailedWriteCase {
    const char* what;
    std::function<void(const TempWorkingDir&)> prepare;
    const char16_t* section;
    const char16_t* key;
    std::u16string value;
    const char16_t* file;
    const char* fileShown;  // the diagnostic's file
    const char* found;      // part of the diagnostic's "found"
};

const std::vector<FailedWriteCase>& Cases() {
    static const std::vector<FailedWriteCase> cases = {
        {"a value with a line break", [](const TempWorkingDir&) {}, u"SaveName", u"csName", kValue + u"\r\nSave=0",
         IniTest::kFile, ".\\settings.ini", "refused"},
        {"a key with '='", [](const TempWorkingDir&) {}, u"SaveName", u"a=b", kValue, IniTest::kFile, ".\\settings.ini",
         "refused"},
        {"a folder that does not exist", [](const TempWorkingDir&) {}, u"SaveName", u"csName", kValue,
         u".\\missing\\settings.ini", ".\\missing\\settings.ini", "lock file"},
        {"a directory in the file's place",
         [](const TempWorkingDir& d) { std::filesystem::create_directory(d.Path() / "settings.ini"); }, u"SaveName",
         u"csName", kValue, IniTest::kFile, ".\\settings.ini", "other than a regular file"},
        {"no file named", [](const TempWorkingDir&) {}, u"SaveName", u"csName", kValue, u"", "", "no settings file"},
        {"a file that would pass 64 MiB",
         [](const TempWorkingDir& d) {
             // The file ends 5 bytes short of 64 MiB: 9 bytes up to `k=`, 64 MiB less 16 of `b`,
             // and 2 for the line end. The new section and key need 29 more bytes, so the write
             // would pass the limit.
             d.WriteFile("settings.ini", "[Big]\r\nk=" + std::string((64u << 20) - 16, 'b') + "\r\n");
         },
         u"SaveName", u"csName", kValue, IniTest::kFile, ".\\settings.ini", "64 MiB"},
    };
    return cases;
}

TEST(IniWriteDiagnostics, EachFailedWriteIsReportedOnceWithoutTheValue) {
    for (const FailedWriteCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        TempWorkingDir dir;
        c.prepare(dir);
        // Read after `prepare`, so that what it put there counts as the state to be kept.
        const std::string before = dir.ReadFile(IniTest::kFileOnDisk);
        // A new capture for each row, so the count below covers this row's write alone.
        IniTest::DiagnosticsCapture diagnostics;
        EXPECT_FALSE(IniTest::Write(c.section, c.key, c.value.c_str(), c.file));
        // An ASSERT, because the next line indexes the first entry.
        ASSERT_EQ(1u, diagnostics.seen.size());
        const IniTest::SeenDiagnostic& d = diagnostics.seen[0];
        EXPECT_EQ(GUI::DiagnosticKind::SettingsWriteFailed, d.kind);
        EXPECT_EQ(c.fileShown, d.file);
        EXPECT_NE(std::string::npos, d.found.find(c.found)) << d.found;
        EXPECT_FALSE(d.expected.empty());
        EXPECT_FALSE(d.message.empty());
        EXPECT_FALSE(d.Mentions(kSecretish)) << "the value was shown: " << d.found << " / " << d.message;
        // Compared inside EXPECT_TRUE so that a failure prints the short message and not both
        // texts, which are nearly 64 MiB in the last row.
        EXPECT_TRUE(before == dir.ReadFile(IniTest::kFileOnDisk)) << "the file changed";
    }
}

TEST(IniWriteDiagnostics, WritesThatSucceedReportNothing) {
    TempWorkingDir dir;
    IniTest::DiagnosticsCapture diagnostics;
    EXPECT_TRUE(IniTest::Write(u"SaveName", u"csName", kValue.c_str()));
    EXPECT_TRUE(IniTest::Write(u"SaveName", u"csName", kValue.c_str()));  // unchanged
    EXPECT_TRUE(IniTest::Write(u"SaveName", u"csName", nullptr));
    // Deleting from a file that is not there counts as success: there is nothing to remove.
    EXPECT_TRUE(IniTest::Write(u"Gone", u"k", nullptr, u".\\absent.ini"));
    EXPECT_TRUE(diagnostics.seen.empty());
}

void ThrowingHook(const GUI::Diagnostic&, void*) { throw std::runtime_error("the game's own"); }

TEST(IniWriteDiagnostics, AnExceptionOfTheHookLeavesThroughTheWrite) {
    TempWorkingDir dir;
    GUI::SetDiagnosticHook(&ThrowingHook, nullptr);
    // The '=' in the key gets the write refused, which calls the hook; its exception then takes
    // the place of the FALSE result.
    EXPECT_THROW(IniTest::Write(u"SaveName", u"a=b", u"1"), std::runtime_error);
    // The hook outlives the test unless it is taken off. EXPECT_THROW records a failure and goes
    // on, so this line is reached even when the expectation fails.
    GUI::SetDiagnosticHook(nullptr, nullptr);
    EXPECT_FALSE(std::filesystem::exists(IniTest::kFileOnDisk));
}

}  // namespace
