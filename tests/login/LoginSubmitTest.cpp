// Submitting: the checks and their prompts, what the settings file holds afterwards, the
// password never reaching a file, and callbacks that unload the screen or delete the facade.
#include "FileBytes.h"
#include "LoginFixture.h"

#include <QmrGui/ClientInput.h>
#include <QmrGui/Diagnostics.h>
#include <UnprivilegedChild.h>

#include <CEGUI/CEGUI.h>

#include <sys/stat.h>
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

// A read-only CLogin.ini, as an unprivileged user (root ignores file modes): both writes of the
// submission are refused and reported without the name, the file keeps its bytes and its mode,
// and the login goes on all the same.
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
    EXPECT_EQ("logins=1 reports=2 files=.\\CLogin.ini;.\\CLogin.ini;", run.report);
    EXPECT_EQ(before, m_dir.ReadFile("CLogin.ini"));
    struct stat info {};
    ASSERT_EQ(0, ::stat((m_dir.Path() / "CLogin.ini").c_str(), &info));
    EXPECT_EQ(0444u, info.st_mode & 07777);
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
