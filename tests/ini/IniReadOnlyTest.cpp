// Permissions, tried as an unprivileged user (root would ignore them): a read-only settings file
// is never replaced, and a folder where no new file can be made refuses the write as well, since
// the atomic replace needs one there. Each refusal leaves the folder exactly as it was and is
// reported to the diagnostics hook, without the value.
#include "IniDiagnosticsCapture.h"
#include "IniTestCalls.h"

#include <TempWorkingDir.h>
#include <UnprivilegedChild.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kOriginal = "[SaveName]\r\nSave=1\r\ncsName=\xE6\x97\xA7\xE5\x90\x8D\r\n";  // 旧名
const char16_t* const kNewName = u"\u65B0\u540D";                                             // 新名

struct PermissionCase {
    const char* what;
    bool fileThere;
    mode_t fileMode;
    mode_t folderMode;
    bool lockFileThere;     // a lock file left by an earlier write
    const char16_t* value;  // null: delete the key
    bool stored;
    const char* reason;  // part of the diagnostic's "found" when refused
};

const PermissionCase kCases[] = {
    {"read-only file, writable folder", true, 0444, 0755, false, kNewName, false, "read-only"},
    {"read-only file, deleting a key", true, 0444, 0755, false, nullptr, false, "read-only"},
    {"read-only file, lock file there", true, 0444, 0755, true, kNewName, false, "read-only"},
    {"writable file, read-only folder", true, 0644, 0555, false, kNewName, false, "lock file"},
    {"writable file, read-only folder, lock file there", true, 0644, 0555, true, kNewName, false, "temporary file"},
    {"no file, read-only folder", false, 0644, 0555, false, kNewName, false, "lock file"},
    {"writable file, writable folder", true, 0644, 0755, false, kNewName, true, ""},
    {"no file, writable folder", false, 0644, 0755, false, kNewName, true, ""},
};

std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(IniReadOnly, RefusedWritesLeaveTheFolderAsItWasAndAreReported) {
    for (const PermissionCase& c : kCases) {
        SCOPED_TRACE(c.what);
        TempWorkingDir dir;
        const fs::path game = dir.Path() / "game";
        fs::create_directory(game);
        if (c.fileThere) dir.WriteFile("game/settings.ini", kOriginal);
        if (c.lockFileThere) dir.WriteFile("game/.settings.ini.lock", "");
        GiveToUnprivilegedUser(game);
        if (c.fileThere) {
            ASSERT_EQ(0, ::chmod((game / "settings.ini").c_str(), c.fileMode));
        }
        ASSERT_EQ(0, ::chmod(game.c_str(), c.folderMode));
        const std::vector<std::string> before = Listing(game);

        const UnprivilegedRun run = RunUnprivileged([&] {
            if (::chdir(game.c_str()) != 0) return std::string("cannot enter the folder");
            IniTest::DiagnosticsCapture diagnostics;
            const bool stored = IniTest::Write(u"SaveName", u"csName", c.value);
            std::string report = stored ? "stored" : "refused";
            for (const IniTest::SeenDiagnostic& d : diagnostics.seen) {
                const bool right = d.kind == GUI::DiagnosticKind::SettingsWriteFailed && d.file == ".\\settings.ini" &&
                                   d.found.find(c.reason) != std::string::npos &&
                                   !d.Mentions("\xE6\x96\xB0\xE5\x90\x8D");
                report += right ? " reported" : " wrong report (" + d.file + ": " + d.found + ")";
            }
            return report;
        });
        ASSERT_EQ(0, ::chmod(game.c_str(), 0755));
        ASSERT_TRUE(run.ran) << run.report;
        if (!c.stored) {
            EXPECT_EQ("refused reported", run.report);
            EXPECT_EQ(before, Listing(game));
            if (c.fileThere) {
                EXPECT_EQ(kOriginal, dir.ReadFile("game/settings.ini"));
                struct stat info {};
                ASSERT_EQ(0, ::stat((game / "settings.ini").c_str(), &info));
                EXPECT_EQ(c.fileMode, info.st_mode & 07777);
            }
        } else {
            EXPECT_EQ("stored", run.report);
            EXPECT_NE(std::string::npos, dir.ReadFile("game/settings.ini").find("csName=\xE6\x96\xB0\xE5\x90\x8D"));
        }
    }
}

}  // namespace
