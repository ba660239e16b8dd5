// Settings writes of a screen while another process holds the file's lock (a stopped or hung
// writer): the write is kept, not waited for, and lands on the first frame of the toolkit's
// driven clock after the lock is let go; with its screen gone it is given up and reported; and
// the screen's writes and another process's never lose each other's keys.
#include <LockHoldingChild.h>
#include <TempWorkingDir.h>

#include <QmrGui/ClientInput.h>
#include <QmrGui/Diagnostics.h>
#include <QmrGui/GUICreateEx.h>
#include <QmrGui/SettingsWrites.h>
#include <QmrGui/Window.h>
#include <QmrIniProc/IniProc.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char16_t* const kFile = u".\\settings.ini";
const char* const kFileOnDisk = "settings.ini";
const char* const kLockOnDisk = ".settings.ini.lock";
const char* const kBefore = "[SaveName]\r\ncsName=old\r\nSave=0\r\n";

struct Seen {
    std::string file, found, message;
};

// What the diagnostics hook hears of settings writes during one test.
class WriteReports {
public:
    WriteReports() { GUI::SetDiagnosticHook(&WriteReports::Note, this); }
    ~WriteReports() { GUI::SetDiagnosticHook(nullptr, nullptr); }
    WriteReports(const WriteReports&) = delete;
    WriteReports& operator=(const WriteReports&) = delete;
    std::vector<Seen> seen;

private:
    static void Note(const GUI::Diagnostic& d, void* context) {
        if (d.kind != GUI::DiagnosticKind::SettingsWriteFailed) return;
        static_cast<WriteReports*>(context)->seen.push_back({d.file, d.found, d.message});
    }
};

std::vector<GUI::SettingsValue> Remember(const char16_t* name) {
    return {{u"SaveName", u"csName", name}, {u"SaveName", u"Save", u"1"}};
}

void Frames(int count) {
    for (int i = 0; i < count; ++i) GUI::ClientFramePump(0.016);
}

TEST(SettingsWrites, AWriteThatFindsTheLockTakenIsKeptJoinedAndStoredOnTheFirstFrameAfterItIsLetGo) {
    TempWorkingDir dir;
    dir.WriteFile(kFileOnDisk, kBefore);
    WriteReports reports;
    GUI::Window screen;
    LockHoldingChild holder(kLockOnDisk);
    ASSERT_TRUE(holder.Holding());

    EXPECT_EQ(1, GUI::WriteSettingsForScreen(&screen, kFile, Remember(u"玩家一")));
    EXPECT_EQ(1, GUI::KeptSettingsWrites(&screen));
    Frames(3);
    // A later write of the same file joins the kept one: the later name, both keys once.
    EXPECT_EQ(1, GUI::WriteSettingsForScreen(&screen, kFile, Remember(u"玩家二")));
    EXPECT_EQ(1, GUI::KeptSettingsWrites(nullptr));
    Frames(3);
    EXPECT_EQ(kBefore, dir.ReadFile(kFileOnDisk));

    holder.LetGo();
    EXPECT_EQ(kBefore, dir.ReadFile(kFileOnDisk));  // nothing lands between frames
    Frames(1);
    EXPECT_EQ(0, GUI::KeptSettingsWrites(nullptr));
    EXPECT_EQ("[SaveName]\r\ncsName=玩家二\r\nSave=1\r\n", dir.ReadFile(kFileOnDisk));
    EXPECT_TRUE(reports.seen.empty());
}

// Unloaded or destroyed, the screen's kept write gets a last try and is then given up, with a
// report that names the file and the keys, never the name.
TEST(SettingsWrites, AKeptWriteIsGivenUpAndReportedWhenItsScreenGoes) {
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "unloaded");
        TempWorkingDir dir;
        dir.WriteFile(kFileOnDisk, kBefore);
        WriteReports reports;
        LockHoldingChild holder(kLockOnDisk);
        ASSERT_TRUE(holder.Holding());
        auto screen = std::make_unique<GUICreateEx>();  // a screen as a game makes one
        ASSERT_EQ(1, GUI::WriteSettingsForScreen(screen.get(), kFile, Remember(u"秘密的名字")));
        EXPECT_TRUE(reports.seen.empty());
        if (destroyed) {
            screen.reset();
        } else {
            screen->UnloadGui();
        }
        EXPECT_EQ(0, GUI::KeptSettingsWrites(nullptr));
        ASSERT_EQ(1u, reports.seen.size());
        const Seen& report = reports.seen[0];
        EXPECT_EQ(".\\settings.ini", report.file);
        EXPECT_NE(std::string::npos, report.found.find("released")) << report.found;
        EXPECT_NE(std::string::npos, report.message.find("[SaveName] csName, Save")) << report.message;
        EXPECT_EQ(std::string::npos, (report.file + report.found + report.message).find("秘密"));
        holder.LetGo();
        Frames(2);
        EXPECT_EQ(kBefore, dir.ReadFile(kFileOnDisk));
        EXPECT_EQ(1u, reports.seen.size());
    }
}

struct HookThrew : std::runtime_error {
    HookThrew() : std::runtime_error("the game's hook") {}
};
void ThrowingHook(const GUI::Diagnostic&, void*) { throw HookThrew(); }

// The game's hook throwing: a kept write given up with its screen still lets the release or the
// destruction complete; a kept write that fails for another reason on a later frame (the file
// turned into a folder) is reported, and the hook's exception leaves through that frame's pump.
TEST(SettingsWrites, AThrowingHookNeverStopsAReleaseAndLeavesThroughTheFramePump) {
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "unloaded");
        TempWorkingDir dir;
        dir.WriteFile(kFileOnDisk, kBefore);
        LockHoldingChild holder(kLockOnDisk);
        auto screen = std::make_unique<GUICreateEx>();  // a screen as a game makes one
        ASSERT_EQ(1, GUI::WriteSettingsForScreen(screen.get(), kFile, Remember(u"玩家")));
        GUI::SetDiagnosticHook(&ThrowingHook, nullptr);
        EXPECT_NO_THROW(destroyed ? screen.reset() : static_cast<void>(screen->UnloadGui()));
        GUI::SetDiagnosticHook(nullptr, nullptr);
        EXPECT_EQ(0, GUI::KeptSettingsWrites(nullptr));
    }

    TempWorkingDir dir;
    dir.WriteFile(kFileOnDisk, kBefore);
    GUI::Window screen;
    LockHoldingChild holder(kLockOnDisk);
    ASSERT_EQ(1, GUI::WriteSettingsForScreen(&screen, kFile, Remember(u"玩家")));
    std::filesystem::remove(dir.Path() / kFileOnDisk);
    std::filesystem::create_directory(dir.Path() / kFileOnDisk);
    holder.LetGo();
    GUI::SetDiagnosticHook(&ThrowingHook, nullptr);
    EXPECT_THROW(GUI::ClientFramePump(0.016), HookThrew);
    GUI::SetDiagnosticHook(nullptr, nullptr);
    EXPECT_EQ(0, GUI::KeptSettingsWrites(nullptr));
    EXPECT_NO_THROW(GUI::ClientFramePump(0.016));
}

// What could add a line is refused at once, reported and not kept, as a profile write refuses it.
TEST(SettingsWrites, ARefusedWriteIsReportedAtOnceAndNotKept) {
    TempWorkingDir dir;
    dir.WriteFile(kFileOnDisk, kBefore);
    WriteReports reports;
    GUI::Window screen;
    EXPECT_EQ(-1, GUI::WriteSettingsForScreen(&screen, kFile, Remember(u"two\r\nlines")));
    EXPECT_EQ(0, GUI::KeptSettingsWrites(nullptr));
    ASSERT_EQ(1u, reports.seen.size());
    EXPECT_EQ(kBefore, dir.ReadFile(kFileOnDisk));
}

// Another process writes a key of its own section per write while the screen writes its two
// keys again and again, from frames as a game does: when both are done every key of each is
// there.
TEST(SettingsWrites, TheScreensWritesAndAnotherProcesssNeverLoseEachOthersKeys) {
    constexpr int kWrites = 200;
    TempWorkingDir dir;
    dir.WriteFile(kFileOnDisk, kBefore);
    int start[2];
    ASSERT_EQ(0, ::pipe(start));
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        char go = 0;
        if (::read(start[0], &go, 1) != 1) ::_exit(3);
        for (int i = 0; i < kWrites; ++i) {
            const std::string key = "k" + std::to_string(i);
            if (!_WritePrivateProfileString(u"Other", CString::FromUtf8(key), u"v", kFile)) ::_exit(2);
        }
        ::_exit(0);
    }
    ::close(start[0]);
    ASSERT_EQ(1, ::write(start[1], "g", 1));
    ::close(start[1]);

    GUI::Window screen;
    int failed = 0;
    for (int i = 0; i < kWrites; ++i) {
        const CString name = CString::FromUtf8("player" + std::to_string(i));
        if (GUI::WriteSettingsForScreen(&screen, kFile, {{u"SaveName", u"csName", name}}) < 0) ++failed;
        Frames(1);
    }
    int status = 0;
    ASSERT_EQ(other, ::waitpid(other, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status)) << "a write of the other process failed";
    Frames(1);
    EXPECT_EQ(0, failed);
    EXPECT_EQ(0, GUI::KeptSettingsWrites(nullptr));

    EXPECT_EQ(u"player" + std::u16string(u"199"),
              _GetPrivateProfileValue(u"SaveName", u"csName", u"<missing>", kFile).Str());
    int lost = 0;
    for (int i = 0; i < kWrites; ++i) {
        const CString key = CString::FromUtf8("k" + std::to_string(i));
        if (_GetPrivateProfileValue(u"Other", key, u"<missing>", kFile) != u"v") ++lost;
    }
    EXPECT_EQ(0, lost);
}

}  // namespace
