// The screen's files as game folders hold them: a file whose name differs from the screen's
// only in case is used all the same, as in the Windows folders these screens come from, and the
// game hears both names once; a folder without the screen's files is told of each missing file
// once, with the folder that was searched.
#include "HeardDiagnostics.h"
#include "LoginFixture.h"

#include <QmrGui/Diagnostics.h>

#include <CEGUI/Window.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using GUI::DiagnosticKind;

std::string HeardText(const std::vector<Heard>& heard) {
    std::string text;
    for (const Heard& h : heard) text += "\n  " + h.file + ":" + std::to_string(h.line) + ": " + h.message;
    return text;
}

class LoginFileNameTest : public LoginTest {
protected:
    LoginFileNameTest() { GUI::SetDiagnosticHook(&NoteHeard, &m_heard); }
    ~LoginFileNameTest() override { GUI::SetDiagnosticHook(nullptr, nullptr); }

    std::vector<Heard> m_heard;
};

std::string Property(const char* window, const char* property) {
    return LoginTest::Get(window).getProperty(property).c_str();
}

struct CaseRow {
    const char* name;
    const char* from;  // the file as the screen names it, in the game folder
    const char* to;    // its name on disk
    const char* file;  // the diagnostic's file and line
    int line;
    const char* write;           // the name to write or rename to, in the diagnostic's expected text
    std::function<bool()> used;  // the screen shows what the file holds
};

const CaseRow kCaseRows[] = {
    {"SettingsFile", "CLogin.ini", "clogin.ini", ".\\CLogin.ini", 0, "CLogin.ini",
     [] { return LoginTest::Get("background.pLogon").getUnclippedOuterRect().get().getWidth() > 0.0f; }},
    {"ImagesetFile", "CLogonIni.ini", "CLOGONINI.INI", ".\\CLogonIni.ini", 0, "CLogonIni.ini",
     [] { return !Property("background.pLogon", "NormalImage").empty(); }},
    // The picture's name is written in the imageset file: the line to write names it exactly.
    {"ImagesetPicture", "LogonImages.png", "logonimages.PNG", ".\\CLogonIni.ini", 2, "Picture=.\\logonimages.PNG",
     [] { return !Property("background.pLogon", "NormalImage").empty(); }},
    {"BackgroundFolderAndFile", "Background/login.jpg", "background/Login.JPG", ".\\Background\\login.jpg", 0,
     "Background/login.jpg", [] { return !Property("background.pBackground", "Image").empty(); }},
};

// A row by its name in a failure, not by its bytes.
void PrintTo(const CaseRow& row, std::ostream* out) { *out << row.name; }

class LoginFileNameCaseTest : public LoginFileNameTest, public ::testing::WithParamInterface<CaseRow> {};

TEST_P(LoginFileNameCaseTest, TheFileIsUsedAndTheGameHearsBothNamesOnce) {
    const CaseRow& row = GetParam();
    const fs::path from = m_dir.Path() / row.from;
    const fs::path to = m_dir.Path() / row.to;
    fs::create_directories(to.parent_path());
    fs::rename(from, to);
    if (from.parent_path() != to.parent_path() && fs::is_empty(from.parent_path())) fs::remove(from.parent_path());

    RecordingLogin login;
    BuildShown(login);

    EXPECT_TRUE(row.used()) << row.to << " was not used";
    ASSERT_EQ(1u, m_heard.size()) << HeardText(m_heard);
    const Heard& heard = m_heard[0];
    EXPECT_EQ(DiagnosticKind::FileNameCaseDiffers, heard.kind);
    EXPECT_EQ(row.file, heard.file);
    EXPECT_EQ(row.line, heard.line);
    const std::string onDisk = fs::path(row.to).filename().string();
    EXPECT_NE(std::string::npos, heard.message.find(onDisk)) << heard.message;
    EXPECT_NE(std::string::npos, heard.message.find(m_dir.Path().string())) << heard.message;
    EXPECT_EQ(0u, heard.expected.rfind(row.write, 0)) << heard.expected;
    login.Release();
}

INSTANTIATE_TEST_SUITE_P(Files, LoginFileNameCaseTest, ::testing::ValuesIn(kCaseRows),
                         [](const ::testing::TestParamInfo<CaseRow>& row) { return std::string(row.param.name); });

// What the screen writes goes into the file it read, not into a new file of the exact name.
TEST_F(LoginFileNameTest, TheRememberedNameIsWrittenIntoTheFileThatWasRead) {
    fs::rename(m_dir.Path() / "CLogin.ini", m_dir.Path() / "clogin.ini");
    RecordingLogin login;
    BuildShown(login);
    login.SetDefaultUserName(u"player");
    login.SetDefaultPassword(u"pw");
    SetSaveNameChecked(true);
    Click("background.pLogon");
    EXPECT_EQ(1, login.logins);
    login.Release();

    EXPECT_FALSE(fs::exists(m_dir.Path() / "CLogin.ini"));
    EXPECT_NE(std::string::npos, m_dir.ReadFile("clogin.ini").find("csName=player"));
    EXPECT_NE(std::string::npos, m_dir.ReadFile("clogin.ini").find("Enter="));
}

// From a folder without the screen's files: one diagnostic for each, naming the folder that
// was searched as an absolute path.
TEST_F(LoginFileNameTest, EachMissingFileIsToldOnceWithTheFolderSearched) {
    for (const char* file : {"CLogin.ini", "CLogonIni.ini", "LogonImages.png", "Background/login.jpg"}) {
        fs::remove(m_dir.Path() / file);
    }
    RecordingLogin login;
    BuildShown(login);

    const std::string game = m_dir.Path().string();
    const struct {
        const char* file;
        std::string folder;
    } missing[] = {
        {".\\CLogin.ini", game}, {".\\CLogonIni.ini", game}, {".\\Background\\login.jpg", game + "/Background"}};
    EXPECT_EQ(std::size(missing), m_heard.size()) << HeardText(m_heard);
    for (const auto& file : missing) {
        int told = 0;
        for (const Heard& heard : m_heard) {
            if (heard.file != file.file) continue;
            ++told;
            EXPECT_EQ(DiagnosticKind::FileMissing, heard.kind);
            EXPECT_EQ("no such file in " + file.folder, heard.found);
            EXPECT_NE(std::string::npos, heard.message.find(" is missing from " + file.folder + ":")) << heard.message;
        }
        EXPECT_EQ(1, told) << file.file << HeardText(m_heard);
    }
    login.Release();
}

}  // namespace
