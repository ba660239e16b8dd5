// Submitting: the checks and their prompts, what the settings file holds afterwards, the
// password never reaching a file, and callbacks that unload the screen or delete the facade.
#include "FileBytes.h"
#include "LoginFixture.h"

#include <LockHoldingChild.h>
#include <QmrGui/ClientInput.h>
#include <QmrGui/Diagnostics.h>
#include <QmrGui/SettingsWrites.h>
#include <UnprivilegedChild.h>

#include <CEGUI/CEGUI.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The files under `dir`, and CEGUI's log, that hold `text` in UTF-8 or UTF-16LE.
std::vector<std::string> FilesHolding(const std::filesystem::path& dir, const std::string& ceguiLog,
                                      const CString& text) {
    std::vector<std::filesystem::path> files{ceguiLog};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::vector<std::string> holding;
    for (const auto& file : files) {
        const std::string bytes = ReadWholeFile(file);
        if (bytes.find(text.ToUtf8()) != std::string::npos || bytes.find(Utf16Le(text.Str())) != std::string::npos) {
            holding.push_back(file.filename().string());
        }
    }
    return holding;
}

}  // namespace

TEST_F(LoginTest, ASubmissionChecksBothTextsThenRemembersOrForgetsTheName) {
    struct Row {
        const char16_t* account;
        const char16_t* password;
        bool remember;
        const char* prompt;  // "" when the submission passes
        const char* csName;  // what the file holds afterwards
        const char* save;
    };
    const Row rows[] = {
        {u"", u"", true, "请输入账号", "old", "1"},         {u"", u"pw", false, "请输入账号", "old", "1"},
        {u"someone", u"", false, "请输入密码", "old", "1"}, {u"   ", u"pw", true, "", "   ", "1"},
        {u" 玩家 X ", u"pw", true, "", " 玩家 X ", "1"},    {u"someone", u"pw", false, "", "", "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(CString(row.account).ToUtf8() + " / " + CString(row.password).ToUtf8());
        WriteLoginIni("[SaveName]\nSave=1\ncsName=old\n");
        const std::string iniBefore = m_dir.ReadFile("CLogin.ini");
        RecordingLogin login;
        BuildShown(login);
        ASSERT_EQ(u"old", login.GetUserNameW());
        login.SetDefaultUserName(row.account);
        login.SetDefaultPassword(row.password);
        SetSaveNameChecked(row.remember);

        Click("background.pLogon");

        EXPECT_EQ(row.csName, IniValue(u"SaveName", u"csName"));
        EXPECT_EQ(row.save, IniValue(u"SaveName", u"Save"));
        const bool passes = *row.prompt == '\0';
        EXPECT_EQ(passes ? 1 : 0, login.logins);
        EXPECT_TRUE(MessageBox().visible);
        if (passes) {
            ASSERT_EQ(1u, login.boxDuringLogin.size());
            EXPECT_TRUE(login.boxDuringLogin[0].visible);
            EXPECT_EQ("请稍后", login.boxDuringLogin[0].text);
            EXPECT_FALSE(login.boxDuringLogin[0].okVisible);
        } else {
            EXPECT_EQ(iniBefore, m_dir.ReadFile("CLogin.ini"));
            EXPECT_EQ(row.prompt, MessageBox().text);
            EXPECT_TRUE(MessageBox().okVisible);
            GUI::ClientFramePump(10.0);  // no wait was begun: nothing times out
            EXPECT_EQ(row.prompt, MessageBox().text);
        }
        EXPECT_EQ(row.account, login.GetUserNameW());  // never trimmed
        EXPECT_EQ(row.password, login.GetPassword());
        login.Release();
    }
}

namespace {

struct SettingsWriteReports {
    int count = 0;
    bool valueShown = false;
    std::string files;
};

void NoteSettingsWriteFailure(const GUI::Diagnostic& d, void* context) {
    if (d.kind != GUI::DiagnosticKind::SettingsWriteFailed) return;
    auto& reports = *static_cast<SettingsWriteReports*>(context);
    ++reports.count;
    reports.files += std::string(d.file) + ";";
    for (const char* text : {d.file, d.found, d.expected, d.message}) {
        if (std::string(text).find("新名") != std::string::npos) reports.valueShown = true;
    }
}

}  // namespace

// A read-only CLogin.ini, as an unprivileged user (root ignores file modes): the submission's one
// write of both keys is refused and reported once without the name, the file keeps its bytes and
// its mode, and the login goes on all the same.
TEST_F(LoginTest, AReadOnlySettingsFileIsKeptAndTheLoginStillGoesOn) {
    WriteLoginIni("[SaveName]\nSave=1\ncsName=旧名\n");
    const std::string before = m_dir.ReadFile("CLogin.ini");
    GiveToUnprivilegedUser(m_dir.Path());
    ASSERT_EQ(0, ::chmod((m_dir.Path() / "CLogin.ini").c_str(), 0444));
    const UnprivilegedRun run = RunUnprivileged([&] {
        SettingsWriteReports reports;
        GUI::SetDiagnosticHook(&NoteSettingsWriteFailure, &reports);
        RecordingLogin login;
        if (login.Create(m_cegui.Root()) != 0) return std::string("Create failed");
        login.SetDefaultUserName(u"新名");
        login.SetDefaultPassword(u"pw");
        login.AutoLogin();
        GUI::SetDiagnosticHook(nullptr, nullptr);
        login.Release();
        return "logins=" + std::to_string(login.logins) + " reports=" + std::to_string(reports.count) +
               " files=" + reports.files + (reports.valueShown ? " value shown" : "");
    });
    ASSERT_TRUE(run.ran) << run.report;
    EXPECT_EQ("logins=1 reports=1 files=.\\CLogin.ini;", run.report);
    EXPECT_EQ(before, m_dir.ReadFile("CLogin.ini"));
    struct stat info {};
    ASSERT_EQ(0, ::stat((m_dir.Path() / "CLogin.ini").c_str(), &info));
    EXPECT_EQ(0444u, info.st_mode & 07777);
}

// Both keys of a submission go into the file together, csName then Save, in one replace of it:
// one temporary file made and renamed over it. (The kernel folds an event into the one queued
// before it when they are alike, so the temporary files' creations, which come between the
// renames, keep the renames apart.)
TEST_F(LoginTest, ASubmissionStoresBothKeysInOneReplaceOfTheFile) {
    WriteLoginIni("");
    RecordingLogin login;
    BuildShown(login);
    login.SetDefaultUserName(u"玩家");
    login.SetDefaultPassword(u"pw");
    SetSaveNameChecked(true);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, m_dir.Path().c_str(), IN_CREATE | IN_MOVED_TO), 0);
    login.AutoLogin();
    std::string seen;
    alignas(inotify_event) char events[4096];
    for (ssize_t got; (got = ::read(watch, events, sizeof events)) > 0;) {
        for (char* at = events; at < events + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            const std::string name = event->len > 0 ? event->name : "";
            if (name.rfind(".CLogin.ini.tmp-", 0) == 0 && (event->mask & IN_CREATE)) seen += "temporary file;";
            if (name == "CLogin.ini" && (event->mask & IN_MOVED_TO)) seen += "renamed over;";
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    EXPECT_EQ("temporary file;renamed over;", seen);
    const std::string file = m_dir.ReadFile("CLogin.ini");
    const std::string tail = "[SaveName]\ncsName=玩家\nSave=1\n";
    EXPECT_EQ(tail, file.substr(file.size() - std::min(file.size(), tail.size())));
    login.Release();
}

// Another process holding CLogin.ini's lock (a stopped or hung writer) never holds the screen
// up: the submission shows 请稍后 and calls OnLogin at once, the name it is to remember is kept,
// and it lands on the first frame after the lock is let go, while the wait goes on.
TEST_F(LoginTest, AHeldSettingsLockNeverHoldsUpASubmissionAndTheNameLandsOnTheFirstFrameAfter) {
    WriteLoginIni("[SaveName]\nSave=0\ncsName=\n");
    const std::string before = m_dir.ReadFile("CLogin.ini");
    RecordingLogin login;
    BuildShown(login);
    login.SetDefaultUserName(u"玩家");
    login.SetDefaultPassword(u"pw");
    SetSaveNameChecked(true);
    LockHoldingChild holder(".CLogin.ini.lock");
    ASSERT_TRUE(holder.Holding());

    Click("background.pLogon");
    ASSERT_EQ(1, login.logins);
    ASSERT_EQ(1u, login.boxDuringLogin.size());
    EXPECT_EQ("请稍后", login.boxDuringLogin[0].text);
    EXPECT_EQ(1, GUI::KeptSettingsWrites());
    for (int frame = 0; frame < 3; ++frame) GUI::ClientFramePump(0.016);
    EXPECT_EQ(before, m_dir.ReadFile("CLogin.ini"));

    holder.LetGo();
    GUI::ClientFramePump(0.016);
    EXPECT_EQ(0, GUI::KeptSettingsWrites());
    EXPECT_EQ("玩家", IniValue(u"SaveName", u"csName"));
    EXPECT_EQ("1", IniValue(u"SaveName", u"Save"));
    EXPECT_EQ("请稍后", MessageBox().text);
    login.Release();
}

// Released while the name still waits for the lock, the screen gives the write up: the game
// hears of it once, without the name, and the file stays as it was.
TEST_F(LoginTest, ReleasingTheScreenWithTheNameStillKeptGivesItUpWithADiagnostic) {
    WriteLoginIni("[SaveName]\nSave=1\ncsName=旧名\n");
    const std::string before = m_dir.ReadFile("CLogin.ini");
    SettingsWriteReports reports;
    GUI::SetDiagnosticHook(&NoteSettingsWriteFailure, &reports);
    LockHoldingChild holder(".CLogin.ini.lock");
    ASSERT_TRUE(holder.Holding());
    {
        RecordingLogin login;
        BuildShown(login);
        login.SetDefaultUserName(u"新名");
        login.SetDefaultPassword(u"pw");
        login.AutoLogin();
        EXPECT_EQ(1, login.logins);
        EXPECT_EQ(0, reports.count);
        login.Release();
        EXPECT_EQ(1, reports.count);
    }
    GUI::SetDiagnosticHook(nullptr, nullptr);
    EXPECT_EQ(".\\CLogin.ini;", reports.files);
    EXPECT_FALSE(reports.valueShown);
    EXPECT_EQ(0, GUI::KeptSettingsWrites());
    holder.LetGo();
    GUI::ClientFramePump(0.016);
    EXPECT_EQ(before, m_dir.ReadFile("CLogin.ini"));
}

TEST_F(LoginTest, ThePasswordNeverReachesAnyFile) {
    const CString password(u"Pw-秘密-42");
    const CString account(u"account-账号-7");
    {
        RecordingLogin login;
        login.inLogin = [&](RecordingLogin& self) { EXPECT_EQ(password, self.GetPassword()); };
        BuildShown(login);
        Click("background.pName");
        Type(account.ToCodePoints());
        Click("background.pPasd");
        Type(password.ToCodePoints());
        for (bool remember : {true, false, true}) {
            SetSaveNameChecked(remember);
            Click("background.pPasd");
            GUI::ClientKeyDown(28);  // Return in the password box
            GUI::ClientFramePump(10.0);
            ClickOk();
        }
        login.AutoLogin();
        EXPECT_EQ(4, login.logins);
        login.Release();
    }
    EXPECT_EQ(std::vector<std::string>{}, FilesHolding(m_dir.Path(), m_cegui.LogFile(), password));
    // The same scan finds what was stored.
    EXPECT_EQ(std::vector<std::string>{"CLogin.ini"}, FilesHolding(m_dir.Path(), m_cegui.LogFile(), account));
}

namespace {

// A client that deletes itself from inside a callback; `seen` outlives it.
class SelfDeletingLogin : public CGuiLogin {
public:
    explicit SelfDeletingLogin(int& seen) : m_seen(seen) {}
    int OnExit() override { return Leave(); }
    int OnLogin() override { return Leave(); }

private:
    int Leave() {
        ++m_seen;
        delete this;
        return 0;
    }
    int& m_seen;
};

enum class Trigger { ExitClick, EnterClick, ReturnKey, AutoLogin };

void Fire(Trigger trigger, CGuiLogin& login) {
    switch (trigger) {
        case Trigger::ExitClick: LoginTest::Click("background.pExit"); break;
        case Trigger::EnterClick: LoginTest::Click("background.pLogon"); break;
        case Trigger::ReturnKey:
            LoginTest::Click("background.pPasd");
            GUI::ClientKeyDown(28);
            GUI::ClientKeyUp(28);
            break;
        case Trigger::AutoLogin: login.AutoLogin(); break;
    }
}

}  // namespace

TEST_F(LoginTest, ACallbackMayReleaseTheScreenOrDeleteTheFacade) {
    for (Trigger trigger : {Trigger::ExitClick, Trigger::EnterClick, Trigger::ReturnKey, Trigger::AutoLogin}) {
        SCOPED_TRACE(static_cast<int>(trigger));
        {
            RecordingLogin login;
            login.inExit = [](RecordingLogin& self) { EXPECT_EQ(0, self.Release()); };
            login.inLogin = login.inExit;
            BuildShown(login);
            login.SetDefaultUserName(u"a");
            login.SetDefaultPassword(u"b");
            Fire(trigger, login);
            EXPECT_EQ(1, login.exits + login.logins);
            EXPECT_FALSE(CGuiLoginProbe::IsCreated(login));
            GUI::ClientFramePump(11.0);
            EXPECT_EQ(nullptr, Find("background.pRealBack"));
            // And it builds again on the same facade.
            BuildShown(login);
            EXPECT_NE(nullptr, Find("background.pRealBack"));
            GUI::ClientFramePump(11.0);
            EXPECT_FALSE(MessageBox().visible);
            login.Release();
        }
        {
            int seen = 0;
            auto* login = new SelfDeletingLogin(seen);
            BuildShown(*login);
            login->SetDefaultUserName(u"a");
            login->SetDefaultPassword(u"b");
            Fire(trigger, *login);  // deletes it
            EXPECT_EQ(1, seen);
            GUI::ClientFramePump(11.0);
            EXPECT_EQ(nullptr, Find("background.pRealBack"));
        }
    }
}
