/*
 * Prepares the game folder for a login test, drives the screen as a player would and reads back
 * what it shows. The constructor writes the settings, pictures and background first, because
 * Create reads them; BuildShown and BuildWaiting then bring the screen to a known state. Clicks
 * and lookups share Find, which starts from CEGUI's current root window, so they work only while
 * CEGUI is alive but need no test object.
 */
#include "LoginFixture.h"

#include "ImagesetFiles.h"

#include <PictureWriter.h>

#include <QmrGui/ClientInput.h>
#include <QmrIniProc/IniProc.h>

#include <CEGUI/CEGUI.h>

#include <filesystem>
#include <vector>

int RecordingLogin::OnExit() {
    ++exits;
    if (inExit) inExit(*this);
    return 0;
}

int RecordingLogin::OnRegister() {
    ++registers;
    return 0;
}

int RecordingLogin::OnLogin() {
    ++logins;
    // Noted before inLogin runs, so the entry shows the box as the callback found it, whatever the
    // action does next.
    boxDuringLogin.push_back(LoginTest::MessageBox());
    if (inLogin) inLogin(*this);
    return 0;
}

namespace {

// Each value is left, top, width, height.
const char* const kLogonPlacements =
    "[Logon]\n"
    "Enter=268,398,264,42\n"
    "Login=268,454,126,34\n"
    "Exit=406,454,126,34\n"
    "Name=318,272,214,30\n"
    "Password=318,316,214,30\n"
    "SaveName=318,362,17,17\n";

}  // namespace

// The placements follow directly, so sections must be empty or end with a line break; otherwise
// the [Logon] header would join its last line.
void WriteLoginIni(const TempWorkingDir& dir, const std::string& sections) {
    dir.WriteFile("CLogin.ini", sections + kLogonPlacements);
}

// All five rectangles lie inside the 264 x 110 picture; the lowest end at 90 + 17 = 107.
void WriteImageset(const TempWorkingDir& dir) {
    EXPECT_TRUE(WriteImagesetFiles(dir, "CLogonIni.ini",
                                   "[Logon]\n"
                                   "Picture=.\\LogonImages.png\n"
                                   "EnterImage=0,0,264,42\n"
                                   "LoginImage=0,48,126,34\n"
                                   "ExitImage=136,48,126,34\n"
                                   "SaveNameImage0=0,90,17,17\n"
                                   "SaveNameImage1=24,90,17,17\n",
                                   "LogonImages.png", 264, 110, 13));
}

void WriteBackgroundJpeg(const TempWorkingDir& dir, int width, int height) {
    // Four bytes a pixel, so 16 x 12 needs 768. The factors are widened first to keep the product
    // out of int.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 90);
    std::filesystem::create_directories(dir.Path() / "Background");
    EXPECT_TRUE(tevrano::WriteJpeg((dir.Path() / "Background/login.jpg").string(), rgba.data(), width, height, 90));
}

LoginTest::LoginTest() {
    ::WriteLoginIni(m_dir, "");
    WriteImageset(m_dir);
    WriteBackgroundJpeg(m_dir, 16, 12);
}

// A failed ASSERT returns from this helper only; the calling test goes on.
void LoginTest::BuildShown(CGuiLogin& login) {
    ASSERT_EQ(0, login.Create(m_cegui.Root()));
    ASSERT_EQ(0, login.Show(true));
    GUI::ClientFramePump(0.016);
}

void LoginTest::BuildWaiting(CGuiLogin& login) {
    BuildShown(login);
    login.SetDefaultUserName(u"someone");
    login.SetDefaultPassword(u"secret");
    login.AutoLogin();
}

CEGUI::Window* LoginTest::Find(const std::string& name) {
    CEGUI::Window* root = CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow();
    if (!root) return nullptr;
    const CEGUI::String ceguiName(reinterpret_cast<const CEGUI::utf8*>(name.c_str()));
    // getChildRecursive searches below the root only, so the root's own name is compared first.
    return root->getName() == ceguiName ? root : root->getChildRecursive(ceguiName);
}

CEGUI::Window& LoginTest::Get(const std::string& name) {
    CEGUI::Window* window = Find(name);
    if (!window) throw std::runtime_error("no CEGUI window " + name);
    return *window;
}

std::string LoginTest::TextOf(const std::string& name) { return Get(name).getText().c_str(); }

bool LoginTest::IsActive(const std::string& name) { return Get(name).isActive(); }

MessageBoxState LoginTest::MessageBox() {
    MessageBoxState state;
    CEGUI::Window* box = Find("background.pBox");
    // Without a box the result is the default: hidden, with no text.
    if (!box) return state;
    state.visible = box->isEffectiveVisible();
    state.text = box->getChild("Text")->getText().c_str();
    state.okVisible = box->getChild("OK")->isVisible();
    return state;
}

void LoginTest::Click(const std::string& name) { HeadlessCegui::Click(Get(name)); }

void LoginTest::ClickOk() { HeadlessCegui::Click(*Get("background.pBox").getChild("OK")); }

void LoginTest::Type(const std::u32string& text) {
    for (char32_t c : text) GUI::ClientChar(static_cast<unsigned int>(c));
}

bool LoginTest::SaveNameChecked() {
    return static_cast<CEGUI::ToggleButton*>(Get("background.pSaveName").getChild("Item0"))->isSelected();
}

void LoginTest::SetSaveNameChecked(bool checked) {
    // A click toggles, so it is made only when the state differs.
    if (SaveNameChecked() != checked) HeadlessCegui::Click(*Get("background.pSaveName").getChild("Item0"));
    EXPECT_EQ(checked, SaveNameChecked());
}

std::string LoginTest::IniValue(const char16_t* section, const char16_t* key) {
    WCHAR buffer[512] = {};
    // The default tells an absent key from an empty one; values over 511 characters are cut.
    _GetPrivateProfileString(section, key, u"<missing>", buffer, 512, u".\\CLogin.ini");
    return CString(buffer).ToUtf8();
}

std::string LoginTest::LogText() const { return m_cegui.LogText(); }
