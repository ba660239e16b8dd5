#pragma once
// A fresh temporary working directory with a login-like screen's settings and imageset files
// and a real PNG imageset picture, over a headless CEGUI; plus a screen object that records
// what the toolkit tells it.
#include "HeadlessCegui.h"
#include "TempWorkingDir.h"

#include <QmrGui/Button.h>
#include <QmrGui/CheckBox.h>
#include <QmrGui/Editbox.h>
#include <QmrGui/GUICreateEx.h>
#include <QmrGui/Msgbox.h>
#include <QmrGui/StaticImage.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

struct MouseSeen {
    int button;  // -1 for a move (OnGuiMousePosition)
    float x;
    float y;
    int state;
};

struct ClickSeen {
    std::string name;
    int id;
    int kind;
    std::string value;
};

// The test's own screen: the real toolkit builds it; the overrides only note the callbacks and
// run an optional action (to unload, delete or unregister from inside a callback).
class RecordingScreen : public GUICreateEx {
public:
    std::vector<ClickSeen> clicks;
    std::vector<std::pair<int, int>> keys;  // (state, scan code)
    std::vector<int> timers;
    std::vector<MouseSeen> mice;
    std::function<void(RecordingScreen&)> onClick;
    std::function<void(RecordingScreen&)> onKey;
    std::function<void(RecordingScreen&)> onTimer;

    void OnSystemClickEvent(CString& name, int id, int kind, CString value) override;
    void OnGuiListenKey(int state, int scanCode) override;
    void OnWindowTimer(int id) override;
    void OnGuiListenMouse(int button, float x, float y, int state) override;
    using GUICreateEx::OnGuiMousePosition;
    void OnGuiMousePosition(float x, float y) override;
};

// The controls of a small login-like screen, in the same tree the login screen uses.
struct BuiltScreen {
    GUI::StaticImage* realBack = nullptr;
    GUI::StaticImage* background = nullptr;
    GUI::StaticImage* textBack = nullptr;
    GUI::Button* enter = nullptr;
    GUI::Button* exit = nullptr;
    GUI::Editbox* name = nullptr;
    GUI::Editbox* password = nullptr;
    GUI::CheckBox* saveName = nullptr;
    GUI::Msgbox* box = nullptr;
};

inline constexpr const char* kScreenName = "background.pRealBack";

class ToolkitTest : public ::testing::Test {
protected:
    ToolkitTest();

    // Writes the two INI files and the imageset picture (60 x 20 PNG).
    void WriteScreenFiles();
    // Registers the imageset and builds the screen on `screen` (not shown yet).
    BuiltScreen Build(RecordingScreen& screen);
    // Builds and registers the listener (shows the screen).
    BuiltScreen BuildShown(RecordingScreen& screen);
    std::string LogText() const;

    TempWorkingDir m_dir;
    HeadlessCegui m_cegui;
};
