#pragma once
// A login screen test: a fresh working directory with the screen's two settings files, its
// imageset picture and a background picture, a headless CEGUI, and a client class that notes
// every callback. Everything is read back from CEGUI, the toolkit and the files on disk.
#include "HeadlessCegui.h"
#include "LoginProbe.h"
#include "TempWorkingDir.h"

#include <TevranoLogin/GuiLogin.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace CEGUI {
class Window;
}

// What the screen's message box shows.
struct MessageBoxState {
    bool visible = false;
    std::string text;
    bool okVisible = false;
};

// The client: notes each callback, what the message box showed during OnLogin, and runs an
// optional action inside OnLogin or OnExit.
class RecordingLogin : public CGuiLogin {
public:
    std::vector<std::pair<int, int>> answers;  // OnMsgBox(id, value)
    int exits = 0;
    int registers = 0;
    int logins = 0;
    std::vector<MessageBoxState> boxDuringLogin;
    std::function<void(RecordingLogin&)> inLogin;
    std::function<void(RecordingLogin&)> inExit;

    void OnMsgBox(int id, int value) override { answers.emplace_back(id, value); }
    int OnExit() override;
    int OnRegister() override;
    int OnLogin() override;

    int CallbackCount() const { return static_cast<int>(answers.size()) + exits + registers + logins; }
};

// The screen's files in `dir`: CLogin.ini (`sections`, for example "[SaveName]\nSave=1\n",
// then the placements of section [Logon]), CLogonIni.ini with its PNG picture, and a real
// JPEG of `width` x `height` at Background\login.jpg.
void WriteLoginIni(const TempWorkingDir& dir, const std::string& sections);
void WriteImageset(const TempWorkingDir& dir);
void WriteBackgroundJpeg(const TempWorkingDir& dir, int width, int height);

class LoginTest : public ::testing::Test {
public:
    // ---- what CEGUI shows, and input as a client gives it ----

    // The CEGUI window of that name, or null.
    static CEGUI::Window* Find(const std::string& name);
    static CEGUI::Window& Get(const std::string& name);
    static std::string TextOf(const std::string& name);
    static bool IsActive(const std::string& name);
    static MessageBoxState MessageBox();
    // A real click on the centre of the named window.
    static void Click(const std::string& name);
    static void ClickOk();
    // Each code point through ClientChar.
    static void Type(const std::u32string& text);
    // Checks or unchecks the save-name box with a real click, when it is not that way yet.
    static void SetSaveNameChecked(bool checked);
    static bool SaveNameChecked();
    // A value of CLogin.ini read back through the INI library; "<missing>" when absent.
    static std::string IniValue(const char16_t* section, const char16_t* key);

protected:
    LoginTest();

    void WriteLoginIni(const std::string& sections) const { ::WriteLoginIni(m_dir, sections); }
    // Create on m_cegui's root and Show(true).
    void BuildShown(CGuiLogin& login);
    // BuildShown, then a submission that passes its checks: the screen waits.
    void BuildWaiting(CGuiLogin& login);
    // CEGUI's log so far.
    std::string LogText() const;

    TempWorkingDir m_dir;
    HeadlessCegui m_cegui;
};
