// Reads inside an IniReadScope (a screen being built) keep each file parsed, and must still see
// every change to it: written through the profile functions, rewritten by another program,
// replaced by another file, removed. Both ways of reading: the profile function and the
// screen's entry lookup.
#include "IniTestCalls.h"

#include <QmrIniProc/IniReadScope.h>
#include <QmrIniProcDetail/IniEntryLookup.h>

#include <TempWorkingDir.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

using IniTest::Read;

namespace {

void WriteInPlace(const char* bytes) {
    std::FILE* file = std::fopen(IniTest::kFileOnDisk, "r+b");
    ASSERT_NE(nullptr, file);
    std::fputs(bytes, file);
    std::fclose(file);
}

}  // namespace

TEST(IniReadScopeTest, AReadInsideAScopeSeesEveryChangeToTheFile) {
    struct Row {
        const char* what;
        std::function<void(const TempWorkingDir&)> change;
        const char16_t* expected;
    };
    const Row rows[] = {
        {"written through the profile functions",
         [](const TempWorkingDir&) { ASSERT_TRUE(IniTest::Write(u"Login", u"Name", u"second")); }, u"second"},
        {"rewritten in place with another length",
         [](const TempWorkingDir& dir) { dir.WriteFile(IniTest::kFileOnDisk, "[Login]\nName=much longer\n"); },
         u"much longer"},
        {"replaced by another file of the same length",
         [](const TempWorkingDir& dir) {
             dir.WriteFile("other.ini", "[Login]\nName=othr\n");
             std::filesystem::rename(dir.Path() / "other.ini", dir.Path() / IniTest::kFileOnDisk);
         },
         u"othr"},
        {"removed", [](const TempWorkingDir& dir) { std::filesystem::remove(dir.Path() / IniTest::kFileOnDisk); },
         u"<default>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempWorkingDir dir;
        dir.WriteFile(IniTest::kFileOnDisk, "[Login]\nName=first\n");
        const IniProc::IniReadScope scope;
        ASSERT_EQ(u"first", Read(u"Login", u"Name"));
        ASSERT_EQ(u"first", Read(u"login", u" name "));  // the kept copy answers as the file did
        ASSERT_EQ(u"first", IniProc::LookUpEntry(IniTest::kFile, u"Login", u"Name").value);
        row.change(dir);
        EXPECT_EQ(row.expected, Read(u"Login", u"Name"));
        // The screen's own lookups, which also say why an entry is missing, read the same way.
        const IniProc::EntryLookup lookup = IniProc::LookUpEntry(IniTest::kFile, u"Login", u"Name");
        EXPECT_EQ(row.expected == std::u16string(u"<default>") ? u"" : row.expected, lookup.value);
    }
}

TEST(IniReadScopeTest, AfterTheScopeNothingKeptIsUsed) {
    TempWorkingDir dir;
    dir.WriteFile(IniTest::kFileOnDisk, "[Login]\nName=first\n");
    {
        const IniProc::IniReadScope outer;
        {
            const IniProc::IniReadScope inner;
            ASSERT_EQ(u"first", Read(u"Login", u"Name"));
        }
        ASSERT_EQ(u"first", Read(u"Login", u"Name"));  // still in the outer scope
    }
    // Same length, same modification time: only a fresh read can tell.
    const auto modified = std::filesystem::last_write_time(dir.Path() / IniTest::kFileOnDisk);
    WriteInPlace("[Login]\nName=later\n");
    std::filesystem::last_write_time(dir.Path() / IniTest::kFileOnDisk, modified);
    EXPECT_EQ(u"later", Read(u"Login", u"Name"));
}
