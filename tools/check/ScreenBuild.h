#pragma once
// The real login screen, built the way a game builds it: a CGuiLogin of our own (its callbacks
// do nothing) on the client record, in the game folder, with every diagnostic the toolkit
// reports meanwhile kept.
#include "WorkingDirectory.h"

#include <QmrGui/Diagnostics.h>
#include <TevranoLogin/GuiLogin.h>

#include <memory>
#include <string>
#include <vector>

namespace CEGUI {
class System;
}

namespace screen_check {

// What the screen hands to the toolkit as its root: the record's first member is the System.
struct ClientRecord {
    CEGUI::System* system = nullptr;
};

// A screen whose buttons do nothing: no login is sent, nothing is written, nothing quits.
class SilentLogin : public CGuiLogin {
private:
    void OnQuit() override {}
    void OnMsgBox(int, int) override {}
    int OnExit() override { return 0; }
    int OnRegister() override { return 0; }
    int OnLogin() override { return 0; }
    int SaveUserName(int) override { return 0; }
};

struct KeptDiagnostic {
    GUI::DiagnosticKind kind = GUI::DiagnosticKind::FileMissing;
    std::string file;
    int line = 0;
    std::string found;
    std::string expected;
    std::string message;
};

// Listens on the toolkit's diagnostics hook while it lives.
class DiagnosticCollector {
public:
    DiagnosticCollector();
    ~DiagnosticCollector();
    DiagnosticCollector(const DiagnosticCollector&) = delete;
    DiagnosticCollector& operator=(const DiagnosticCollector&) = delete;

    const std::vector<KeptDiagnostic>& Diagnostics() const { return m_diagnostics; }

private:
    static void Keep(const GUI::Diagnostic& diagnostic, void* context);

    std::vector<KeptDiagnostic> m_diagnostics;
};

// The silent screen built in the game folder, as a game in that folder builds it, with what
// the toolkit reported; also every key of the screen's settings files that the build never
// asked for. While it lives the current directory is the game folder; then the screen is
// released and the old directory comes back.
class GameFolderScreen {
public:
    GameFolderScreen() = default;
    ~GameFolderScreen();
    GameFolderScreen(const GameFolderScreen&) = delete;
    GameFolderScreen& operator=(const GameFolderScreen&) = delete;

    // False, with the reason in `error`, when the game folder cannot be entered.
    bool Build(const std::string& gameDir, ClientRecord& record, std::string& error);

    SilentLogin& Screen() { return m_screen; }
    const std::vector<KeptDiagnostic>& Diagnostics() const { return m_collector.Diagnostics(); }

private:
    DiagnosticCollector m_collector;
    std::unique_ptr<ScopedWorkingDirectory> m_inGame;
    SilentLogin m_screen;
    bool m_bBuilt = false;
};

}  // namespace screen_check
